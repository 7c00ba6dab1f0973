#pragma once

// Pointers to records owned by others, which throw when they are null (`RawPointer`), and values together with the
// arena that they live in (`NativeObject`).

#include "Engine/Native/Errors.h"

namespace ZEVO::Engine::Native {

class NativeArena;

/// The address of something that another object owns. Following a null one throws instead of crashing.
template <typename T>
class RawPointer {
public:
    RawPointer() = default;
    RawPointer(T* pointer) : m_pointer(pointer) {}

    bool IsNull() const { return m_pointer == nullptr; }
    T* Address() const { return m_pointer; }

    T& Value() const
    {
        if (IsNull())
            ThrowNullPointer();
        return *m_pointer;
    }

    T* operator->() const { return &Value(); }

private:
    T* m_pointer = nullptr;
};

/// A value in an arena, together with that arena: the pointers stored in the value mean nothing without it.
template <typename T>
class NativeObject {
public:
    NativeObject() = default;
    NativeObject(T& value, NativeArena& arena) : m_pointer(&value), m_arena(&arena) {}

    bool IsNull() const { return m_pointer.IsNull(); }
    T& Value() const { return m_pointer.Value(); }
    NativeArena& Arena() const { return m_arena.Value(); }

    /// The same object with its type forgotten, for code that is driven by descriptors.
    NativeObject<unsigned char> Untyped() const
    {
        if (IsNull())
            return {};
        return {reinterpret_cast<unsigned char&>(Value()), Arena()};
    }

private:
    RawPointer<T> m_pointer;
    RawPointer<NativeArena> m_arena;
};

/// The first byte of a record whose layout a descriptor gives.
using UntypedRecord = NativeObject<unsigned char>;

} // namespace ZEVO::Engine::Native
