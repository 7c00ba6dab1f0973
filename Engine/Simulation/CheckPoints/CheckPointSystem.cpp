// Hashes the units in every frame, and hands each hash to the input source to be recorded or compared; see
// CheckPointSystem.h.

#include "Engine/Simulation/CheckPoints/CheckPointSystem.h"

#include "Engine/Proto/multiplayer.pb.h"
#include "Engine/Simulation/CheckPoints/HashedTypes.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {

CheckPointSystem::CheckPointSystem(World& world, const InputSystem& input)
    : CheckPointSystem(world, input, EndGameCheckPointName)
{}

CheckPointSystem::CheckPointSystem(World& world, const InputSystem& input, std::string_view name)
    : DeterministicSystem(world, input.Clock(), name), m_inputSystem(input)
{}

// What the hash covers, and in what order, is decided by UnitHasher.cpp and the list in HashedTypes.cpp.
void CheckPointSystem::OnDeterministicUpdate()
{
    auto snapshot = m_inputSystem.Settings().SaveSnapshotInReplayFile ? std::make_unique<FrameSnapshot>() : nullptr;
    m_lastHash = m_hasher.Hash(m_world, snapshot.get());
    if (!m_componentListValidated && !m_hasher.Units().empty())
        ValidateComponentList();
    m_inputSystem.Proxy().RecordCheckPoint(Name(), m_lastHash, std::move(snapshot));
}

// A unit carries two types that the hash leaves out on purpose, so a sound game always names them: they are details
// for whoever asked for the log, not errors.
void CheckPointSystem::ValidateComponentList()
{
    for (const Platform::ComponentId id : m_world.ComponentsOf(m_hasher.Units().front())) {
        if (std::ranges::none_of(HashedTypes(), [&](const HashedType& type) { return type.Id() == id; }))
            Platform::Log::Info("CheckPointSystem is missing component type: {}", Platform::ComponentName(id));
    }
    m_componentListValidated = true;
}

} // namespace ZEVO::Engine::Simulation
