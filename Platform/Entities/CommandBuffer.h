#pragma once

// Changes to a world put off until a `Barrier` (System.cpp) plays them back.

#include "Platform/Entities/World.h"

namespace ZEVO::Platform {

/// Changes to a world, written down now and made later, in the order of writing. A command on an entity that is gone
/// by then does nothing. Values are copied as bytes, and the storage is kept for the next round.
class CommandBuffer {
public:
    template <typename... Ts>
    void Create(Ts... components)
    {
        Run([=](World& world) { world.Create(components...); });
    }

    void Destroy(Entity entity);

    /// Adds a blank component unless the entity has one.
    template <typename T>
    void Add(Entity entity)
    {
        Run([=](World& world) {
            if (world.Exists(entity))
                world.Add<T>(entity);
        });
    }

    /// Adds the component, or replaces its value.
    template <typename T>
    void Add(Entity entity, T value)
    {
        Run([=](World& world) {
            if (world.Exists(entity))
                world.Add(entity, value);
        });
    }

    template <typename T>
    void AddBuffer(Entity entity)
    {
        Add<DynamicBuffer<T>>(entity);
    }

    /// Appends to the entity's buffer, which is added if missing.
    template <typename T>
    void Append(Entity entity, T element)
    {
        Run([=](World& world) {
            if (world.Exists(entity))
                world.AddBuffer<T>(entity).push_back(element);
        });
    }

    template <typename T>
    void Remove(Entity entity)
    {
        Run([=](World& world) { world.Remove<T>(entity); });
    }

    /// Any other change: `change(world)` is called at playback. It may capture only plain values and pointers.
    template <typename Change>
    void Run(const Change& change)
    {
        static_assert(std::is_trivially_copyable_v<Change>);
        Write(&change, sizeof(Change), [](const void* stored, World& world) {
            // A copy, because the storage is unaligned and moves when the change writes further commands.
            alignas(Change) unsigned char copy[sizeof(Change)];
            std::memcpy(copy, stored, sizeof(Change));
            (*std::launder(reinterpret_cast<const Change*>(copy)))(world);
        });
    }

    bool IsEmpty() const { return m_commands.empty(); }

    /// Makes the changes and empties the buffer, also when one of them throws.
    void Playback(World& world);

private:
    using Player = void (*)(const void* stored, World& world);

    struct Command {
        Player Play;
        std::size_t Offset;
    };

    void Write(const void* change, std::size_t size, Player play);
    void Clear();

    std::vector<Command> m_commands;
    std::vector<unsigned char> m_storage;
};

} // namespace ZEVO::Platform
