#pragma once

// What a type must be to be a component, a tag or a list, and the id that each one gets.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace ZEVO::Platform {

/// Any default-constructible type can be a component. An empty type is a tag and takes no storage. This one is a
/// list of elements per entity; it keeps its capacity for the next entity at the same index.
template <typename T>
using DynamicBuffer = std::vector<T>;

/// Numbers a component type within this process, in the order the static initialisers run (which the build and
/// the linker decide): never order anything by them.
using ComponentId = std::uint8_t;
inline constexpr std::size_t MaxComponentTypes = 256;

/// The C++ name of the type with its namespaces; for a buffer, that of its element.
std::string ComponentName(ComponentId id);

namespace EntityDetail {

/// Components are stored by entity index, in pages that never move. One word has a bit for each slot of a page.
inline constexpr std::size_t PageSize = 64;

template <typename T>
struct BufferTraits {
    static constexpr bool IsBuffer = false;
    using Named = T;
};

template <typename T>
struct BufferTraits<DynamicBuffer<T>> {
    static constexpr bool IsBuffer = true;
    using Named = T;
};

/// What a world needs to store a type that it does not know. Tags have none of the operations.
struct TypeOperations {
    const std::type_info* Named = nullptr;
    void* (*NewPage)() = nullptr;
    void (*DeletePage)(void* page) = nullptr;
    /// Called for a slot that comes into use, and for one that goes out of use. A type has one of the two.
    void (*Acquire)(void* page, std::size_t slot) = nullptr;
    void (*Release)(void* page, std::size_t slot) = nullptr;
};

template <typename T>
TypeOperations OperationsOf()
{
    TypeOperations operations{.Named = &typeid(typename BufferTraits<T>::Named)};
    if constexpr (!std::is_empty_v<T>) {
        operations.NewPage = []() -> void* { return new T[PageSize](); };
        operations.DeletePage = [](void* page) { delete[] static_cast<T*>(page); };
        if constexpr (std::is_trivially_copyable_v<T>) {
            operations.Acquire = [](void* page, std::size_t slot) {
                // A static has zero padding, and a copy of its bytes keeps that.
                static const T blank{};
                std::memcpy(static_cast<void*>(static_cast<T*>(page) + slot), &blank, sizeof(T));
            };
        } else if constexpr (BufferTraits<T>::IsBuffer) {
            operations.Release = [](void* page, std::size_t slot) { static_cast<T*>(page)[slot].clear(); };
        } else {
            operations.Release = [](void* page, std::size_t slot) { static_cast<T*>(page)[slot] = T(); };
        }
    }
    return operations;
}

ComponentId Register(const TypeOperations& operations);
const TypeOperations& Operations(ComponentId id);

/// Assigned before `main`, so that reading it costs no guard. Worlds must not be used by static initialisers.
template <typename T>
inline const ComponentId Id = Register(OperationsOf<T>());

} // namespace EntityDetail

template <typename T>
ComponentId ComponentIdOf()
{
    return EntityDetail::Id<std::remove_const_t<T>>;
}

} // namespace ZEVO::Platform
