#pragma once

#include "Engine/Components/Basics.h"
#include "Engine/Simulation/Input/Messages.h"
#include "Platform/Entities/Query.h"

#include <span>

namespace ZEVO::Engine::Simulation {

/// Condenses the state of all full units into one number. Once its list of units has grown it allocates nothing.
class UnitHasher {
public:
    UnitHasher();

    /// 0 for a world without units. If there is a `snapshot`, it gets the hashed data.
    std::int32_t Hash(const World& world, FrameSnapshot* snapshot = nullptr);

    /// Those that the last hash covered.
    std::span<const Entity> Units() const { return m_units; }

private:
    Query m_query;
    std::vector<Entity> m_units;
};

} // namespace ZEVO::Engine::Simulation
