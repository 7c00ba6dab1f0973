#pragma once

// The types of components and buffers that the frame hash covers; HashedTypes.cpp decides which.

#include "Engine/Simulation/CheckPoints/Hash.h"
#include "Engine/Simulation/CheckPoints/ValueType.h"
#include "Platform/Entities/ComponentType.h"

namespace ZEVO::Engine::Simulation {

/// One type of a unit's components that check points cover.
struct HashedType {
    std::string_view Name;
    bool IsBuffer;
    /// Units need not have it; where it is absent it counts as zeros.
    bool IsOptional;
    Platform::ComponentId (*Id)();
    /// Of the component, or of one element of the buffer.
    const ValueType& (*Value)();

    /// Hashes the type on each of `units`. If there is a `block`, the values' images are appended to it; a buffer's
    /// come after a header, an image that is zero but for the number of elements in its first four bytes.
    HashResult (*HashAndSnapshot)(const World& world, std::span<const Entity> units, std::string* block);
};

/// In the order of their hashes in a frame's hash and of their blocks in a snapshot. The order and the sizes of the
/// types are a file format, and what the players of a match must agree on.
std::span<const HashedType> HashedTypes();

} // namespace ZEVO::Engine::Simulation
