// The lists and maps of message views that a field builds on its first read, and the look-up of a map's entries.

#include "Engine/Native/Views/MessageCollections.h"

#include "Engine/Native/Memory/NativeList.h"

#include <algorithm>

namespace ZEVO::Engine::Native {

namespace {

template <typename T>
T* AllocateArray(NativeArena& arena, int count)
{
    if (count == 0)
        return nullptr;
    // The stored list refuses a count whose size in bytes would overflow.
    NativeList<T> list(count, arena);
    return list.GetAccessor(arena).data();
}

template <typename Key>
ViewState* FindEntry(const MessageMap& map, Key key)
{
    for (const MessageMap::Entry& entry : std::span(map.Entries, map.Count)) {
        if (entry.Key == key)
            return entry.Value;
    }
    return nullptr;
}

} // namespace

MessageList* MessageList::Create(NativeArena& arena, const NativeMessageDescriptor& elementType, int capacity)
{
    MessageList& list = arena.Allocate(MessageList{.ElementType = &elementType, .Arena = &arena});
    list.Reserve(capacity);
    return &list;
}

void MessageList::Add(MessageView item)
{
    if (&item.ViewType() != ElementType)
        ThrowInvalidCast(ElementType->FullName);
    if (Count == Capacity)
        Reserve(Count == 0 ? NativeListHeader::InitialCapacity : 2 * Count);
    Items[Count++] = item.SharedState();
}

void MessageList::Reserve(int capacity)
{
    ViewState** items = AllocateArray<ViewState*>(*Arena, capacity);
    std::copy_n(Items, Count, items);
    Items = items;
    Capacity = capacity;
}

MessageMap* MessageMap::Create(NativeArena& arena, int capacity)
{
    return &arena.Allocate(MessageMap{.Entries = AllocateArray<Entry>(arena, capacity)});
}

ViewState* MessageMap::Find(NativeStringView key) const
{
    return FindEntry(*this, key);
}

ViewState* MessageMap::Find(std::string_view key) const
{
    return FindEntry(*this, key);
}

} // namespace ZEVO::Engine::Native
