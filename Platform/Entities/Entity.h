#pragma once

// Entity handles: an index and a version. When an index is given out again is decided by `World::NewEntity` in
// World.cpp.

#include <compare>
#include <cstdint>
#include <string>

namespace ZEVO::Platform {

/// Names one entity of a world. An index is used again after its entity is destroyed, with the next version, so an
/// old handle never names a new entity. The default value is the null entity, which exists in no world.
struct Entity {
    std::int32_t Index = 0;
    std::int32_t Version = 0;

    static const Entity Null;

    constexpr bool IsNull() const { return Index == 0 && Version == 0; }
    constexpr explicit operator bool() const { return !IsNull(); }

    /// "Entity(5:1)", or "Entity.Null".
    std::string ToString() const;

    friend constexpr auto operator<=>(Entity, Entity) = default;
};

inline constexpr Entity Entity::Null{};

} // namespace ZEVO::Platform

template <>
struct std::hash<ZEVO::Platform::Entity> {
    std::size_t operator()(ZEVO::Platform::Entity entity) const noexcept
    {
        return static_cast<std::size_t>(entity.Index) * 397 ^ static_cast<std::size_t>(entity.Version);
    }
};
