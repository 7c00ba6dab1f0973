#pragma once

// What every component file needs: the world's types, `Padding` for the gaps that check points hash, and the field
// lists.

#include "Engine/Common/FQuaternion.h"
#include "Platform/Entities/Entity.h"

#include <cstddef>

namespace ZEVO::Platform {
class CommandBuffer;
class Query;
class World;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::Components {

/// Fills a gap that alignment would leave in a unit's component. Check points hash those byte for byte, and only
/// bytes that belong to a member are sure to stay zero when a value is copied.
template <std::size_t Size>
struct Padding {
    std::uint8_t Bytes[Size] = {};
};

/// Names a hashed type's fields for difference reports. A field that is added to such a type is added to its list in
/// the simulation's check points too.
template <typename T>
struct FieldList;

} // namespace ZEVO::Engine::Components

// Every layer from the catalogues up speaks of entities and components.
namespace ZEVO::Engine {
using namespace Components;
using Platform::CommandBuffer;
using Platform::Entity;
using Platform::Query;
using Platform::World;
} // namespace ZEVO::Engine
