#pragma once

// An arena together with its root record (`NativeObjectHandle`), and a record with a view over it that has no parent
// (`NativeProtoWithParent`).

#include "Engine/Native/Memory/DataImage.h"
#include "Engine/Native/Memory/NativeObject.h"
#include "Engine/Native/Reflection/ImageVerifier.h"

namespace ZEVO::Engine::Native {

/// An arena and the root value at its very start. Copies share the arena, which is freed with the last of them.
/// Only making a handle needs T to be complete.
template <typename T>
class NativeObjectHandle {
public:
    /// A new arena with a zero-filled root.
    NativeObjectHandle() : m_arena(std::make_shared<NativeArena>())
    {
        NativePointer<T> root;
        m_value = &m_arena->Allocate(root);
    }

    /// Reads an image and, when T is a generated record, verifies all that it holds. Throws for a damaged one.
    static NativeObjectHandle FromByteArray(Platform::ByteSpan data)
    {
        NativeObjectHandle handle(ReadImage(data, sizeof(T)));
        if constexpr (requires { T::Descriptor; })
            VerifyImage(handle.Object().Untyped(), T::Descriptor);
        return handle;
    }

    NativeArena& Arena() const { return *m_arena; }
    T& Value() const { return *m_value; }
    NativeObject<T> Object() const { return {*m_value, *m_arena}; }

private:
    explicit NativeObjectHandle(std::shared_ptr<NativeArena> arena)
        : m_arena(std::move(arena)), m_value(&m_arena->Resolve<T>(1, 0))
    {}

    std::shared_ptr<NativeArena> m_arena;
    T* m_value;
};

/// A record together with a view over it that has no parent and an arena of its own. Copies share both.
template <typename Record, typename View>
class NativeProtoWithParent {
public:
    explicit NativeProtoWithParent(NativeObjectHandle<Record> value) : m_value(std::move(value))
    {
        m_valueWithParent.Value() = View(Arena(), m_value.Object());
    }

    const NativeObjectHandle<Record>& Self() const { return m_value; }
    View Value() const { return m_valueWithParent.Value(); }

    /// The view's arena, not the record's.
    NativeArena& Arena() const { return m_valueWithParent.Arena(); }

private:
    NativeObjectHandle<Record> m_value;
    NativeObjectHandle<View> m_valueWithParent;
};

} // namespace ZEVO::Engine::Native
