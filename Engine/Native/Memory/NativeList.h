#pragma once

// Lists (`NativeList`), maps (`NativeMap`) and strings (`NativeString`) stored in an arena.

#include "Engine/Native/Memory/NativeArena.h"
#include "Engine/Native/Views/NativeStringView.h"

namespace ZEVO::Engine::Native {

struct ElementLayout {
    int Size;
    int Alignment;
};

template <ArenaValue T>
constexpr ElementLayout LayoutOf{sizeof(T), alignof(T)};

/// The stored header of a list, and the list's operations for any element type. A header never moves; the element
/// block is replaced when the list grows. `arena` is always the one that holds the header.
struct NativeListHeader {
    /// The stored size of a header, in every image.
    static constexpr int HeaderSize = 16;
    static constexpr int InitialCapacity = 8;

    std::int32_t Size;
    std::int32_t Capacity;
    BlockPointer Data;

    static NativePointer<NativeListHeader> Create(NativeArena& arena, ElementLayout element, int capacity);

    /// The first element, or null without a block. Throws when the header does not describe a block of the arena.
    std::uint8_t* Elements(const NativeArena& arena, ElementLayout element) const;

    /// Adds a zeroed element and returns it.
    std::uint8_t* Append(NativeArena& arena, ElementLayout element);

    /// New elements are zeroed.
    void Resize(NativeArena& arena, ElementLayout element, int size);

private:
    void UpdateCapacity(NativeArena& arena, ElementLayout element, std::int64_t capacity);
};
static_assert(sizeof(NativeListHeader) == NativeListHeader::HeaderSize && alignof(NativeListHeader) == 4);

/// A growable array in an arena. Copies name the same list. Only `IsNull` accepts the null list.
template <typename T>
class NativeList {
public:
    NativeList() = default;
    NativeList(int capacity, NativeArena& arena) : m_header(NativeListHeader::Create(arena, LayoutOf<T>, capacity)) {}

    bool IsNull() const { return m_header.IsNull(); }
    int Count(const NativeArena& arena) const { return Header(arena).Size; }

    /// Names the list, as a key for caches: the header's address, which stays put while the list grows. Null for the
    /// null list.
    const void* GetDataPointer(const NativeArena& arena) const { return IsNull() ? nullptr : &Header(arena); }

    /// The elements as they are now: it follows neither later growth nor a change of size.
    std::span<T> GetAccessor(const NativeArena& arena) const
    {
        const NativeListHeader& header = Header(arena);
        T* elements = reinterpret_cast<T*>(header.Elements(arena, LayoutOf<T>));
        return {elements, static_cast<std::size_t>(header.Size)};
    }

    void Add(NativeArena& arena, T value) { new (Header(arena).Append(arena, LayoutOf<T>)) T(value); }
    void Resize(NativeArena& arena, int size) { Header(arena).Resize(arena, LayoutOf<T>, size); }

    NativeListHeader& Header(const NativeArena& arena) const { return m_header.Resolve(arena); }

private:
    NativePointer<NativeListHeader> m_header;
};

/// Pairs in insertion order. It neither looks keys up nor minds repeated ones: a view's look-up takes the first of a
/// name (`FindEntry`, Engine/Native/Views/MessageCollections.cpp).
template <typename K, typename V>
class NativeMap {
public:
    struct KeyValuePair {
        K Key;
        V Value;
    };

    NativeMap() = default;
    NativeMap(int capacity, NativeArena& arena) : m_values(capacity, arena) {}

    bool IsNull() const { return m_values.IsNull(); }
    int Count(const NativeArena& arena) const { return m_values.Count(arena); }
    std::span<KeyValuePair> GetAccessor(const NativeArena& arena) const { return m_values.GetAccessor(arena); }
    void Add(NativeArena& arena, K key, V value) { m_values.Add(arena, {key, value}); }

private:
    NativeList<KeyValuePair> m_values;
};

/// Stored text: UTF-16 code units without a terminator. Once made it never changes.
class NativeString {
public:
    NativeString() = default;

    /// A null view gives an empty string, not a null one.
    NativeString(NativeArena& arena, NativeStringView text);
    NativeString(NativeArena& arena, std::string_view utf8);

    bool IsNull() const { return m_data.IsNull(); }

    /// Throws for the null string, as `GetStringValue` does.
    int Length(const NativeArena& arena) const { return m_data.Count(arena); }
    std::string GetStringValue(const NativeArena& arena) const;

    /// The null string gives the null view.
    NativeStringView View(const NativeArena& arena) const;

private:
    NativeList<char16_t> m_data;
};

} // namespace ZEVO::Engine::Native
