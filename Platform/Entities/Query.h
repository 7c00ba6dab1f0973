#pragma once

// Queries that select entities by their components; `World::Matches` in World.cpp applies them.

#include "Platform/Entities/ComponentType.h"

namespace ZEVO::Platform {

/// Selects entities by the components they have and lack: `Query().With<Health>().Without<Dying, Removing>()`.
/// The empty query selects every entity. A small value that allocates nothing.
class Query {
public:
    template <typename... Ts>
    Query With() const
    {
        Query query = *this;
        (query.Require(ComponentIdOf<Ts>()), ...);
        return query;
    }

    template <typename... Ts>
    Query Without() const
    {
        Query query = *this;
        (query.Exclude(ComponentIdOf<Ts>()), ...);
        return query;
    }

    void Require(ComponentId id);
    void Exclude(ComponentId id);

private:
    friend class World;

    ComponentId m_required[46] = {};
    ComponentId m_excluded[16] = {};
    std::uint8_t m_requiredCount = 0;
    std::uint8_t m_excludedCount = 0;
};

} // namespace ZEVO::Platform
