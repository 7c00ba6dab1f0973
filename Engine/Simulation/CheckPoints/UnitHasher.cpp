// Condenses all full units into one hash, type by type; HashedTypes.cpp decides the types. Each step folds the entity
// (index and version) before its value (`HashResult::Add` in Hash.h), so the same units made in another order hash
// differently.

#include "Engine/Simulation/CheckPoints/UnitHasher.h"

#include "Engine/Proto/multiplayer.pb.h"
#include "Engine/Simulation/CheckPoints/HashedTypes.h"
#include "Platform/Entities/World.h"

namespace ZEVO::Engine::Simulation {

UnitHasher::UnitHasher()
{
    for (const HashedType& type : HashedTypes()) {
        if (!type.IsOptional)
            m_query.Require(type.Id());
    }
}

std::int32_t UnitHasher::Hash(const World& world, FrameSnapshot* snapshot)
{
    world.Find(m_query, m_units);
    auto* chunk = snapshot ? snapshot->add_chunks() : nullptr;
    if (chunk) {
        std::string& entities = *chunk->mutable_entities();
        for (const Entity& unit : m_units)
            entities += ImageOf(unit);
    }

    std::int32_t hash = 0;
    for (const HashedType& type : HashedTypes())
        hash = HashCombine(hash, type.HashAndSnapshot(world, m_units, chunk ? chunk->add_components() : nullptr).Hash);
    return hash;
}

} // namespace ZEVO::Engine::Simulation
