#pragma once

#include "Platform/Entities/World.h"

#include <vector>

namespace ZEVO::Engine::UI {

/// One entity's component, read at most once for each version of its owner. Version 0 means never read.
template <typename T>
struct LazyComponentData {
    int Version = 0;
    T Data{};

    /// Reads the component again when the owner's version has moved on. A missing component reads as zero.
    const T& Get(const Platform::World& world, Platform::Entity entity, int version)
    {
        if (Version != version) {
            const T* found = world.TryGet<T>(entity);
            Data = found ? *found : T{};
            Version = version;
        }
        return Data;
    }
};

/// The same for a dynamic buffer, copied.
template <typename T>
struct LazyDynamicBuffer {
    int Version = 0;
    std::vector<T> Buffer;

    const std::vector<T>& Get(const Platform::World& world, Platform::Entity entity, int version)
    {
        if (Version != version) {
            Buffer.clear();
            if (const auto* found = world.TryBuffer<T>(entity))
                Buffer = *found;
            Version = version;
        }
        return Buffer;
    }
};

} // namespace ZEVO::Engine::UI
