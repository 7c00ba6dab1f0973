#pragma once

// The element views of repeated (`NativeMessageListView`) and map (`NativeMessageMapView`) message fields;
// `FieldReader::Messages` and `FieldReader::Map` in MessageView.cpp decide what they inherit.

#include "Engine/Native/Views/MessageView.h"

namespace ZEVO::Engine::Native {

/// The element views of a repeated message field, built on the field's first read.
struct MessageList {
    const NativeMessageDescriptor* ElementType;
    NativeArena* Arena;
    ViewState** Items;
    int Count;
    int Capacity;

    static MessageList* Create(NativeArena& arena, const NativeMessageDescriptor& elementType, int capacity);
    void Add(MessageView item);

private:
    void Reserve(int capacity);
};

/// The entries of a map field, built on the field's first read.
struct MessageMap {
    struct Entry {
        NativeStringView Key;
        ViewState* Value;
    };

    Entry* Entries;
    int Count;

    static MessageMap* Create(NativeArena& arena, int capacity);

    /// The first entry's view with that key, or null.
    ViewState* Find(NativeStringView key) const;
    ViewState* Find(std::string_view key) const;
};

/// A repeated message field: the parent's items, each under an empty layer, then the own ones. A default view is empty.
template <typename View>
class NativeMessageListView {
public:
    NativeMessageListView() = default;
    explicit NativeMessageListView(MessageList* list) : m_values(list) {}

    int Count() const { return m_values.IsNull() ? 0 : m_values->Count; }
    bool Empty() const { return Count() == 0; }

    View operator[](int index) const
    {
        if (index < 0 || index >= Count())
            ThrowIndexOutOfRange(index);
        return View(m_values->Items[index]);
    }

    /// Every later read of this view's field sees the item; the record and views that have already inherited the
    /// list do not. The item must live as long as the list.
    void Add(View item) { m_values->Add(item); }

    auto begin() const { return ListIterator<NativeMessageListView, View>(*this); }
    ListEnd end() const { return {}; }

private:
    RawPointer<MessageList> m_values;
};

/// A map field: the own entries in stored order, then those of the parent's whose names are still missing. An own
/// entry replaces the parent's; it does not inherit from it. Look-ups are linear. A default view stands for no
/// map at all: nothing is found or visited in it, and counting it throws.
template <typename View>
class NativeMessageMapView {
public:
    struct Entry {
        NativeStringView Key;
        View Value;
    };

    NativeMessageMapView() = default;
    explicit NativeMessageMapView(MessageMap* map) : m_values(map) {}

    int Count() const { return m_values->Count; }
    bool Empty() const { return m_values.IsNull() || Count() == 0; }

    /// The null view when there is no such entry.
    View Find(std::string_view key) const { return View(m_values.IsNull() ? nullptr : m_values->Find(key)); }

    Entry operator[](int index) const
    {
        if (index < 0 || index >= Count())
            ThrowIndexOutOfRange(index);
        return {m_values->Entries[index].Key, View(m_values->Entries[index].Value)};
    }

    auto begin() const
    {
        static constinit MessageMap noEntries{};
        return ListIterator<NativeMessageMapView, Entry>(m_values.IsNull() ? NativeMessageMapView(&noEntries) : *this);
    }

    ListEnd end() const { return {}; }

private:
    RawPointer<MessageMap> m_values;
};

} // namespace ZEVO::Engine::Native
