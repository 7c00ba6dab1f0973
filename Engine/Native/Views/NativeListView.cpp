// Decides a list field's items: the parent's, then the own ones, and the copy taken before an inherited list is written
// (`InheritingList::CloneAndDetachFromParent`). The own list is made on the first write, of capacity 8. A detach
// resizes it to the inherited plus the own count; when that passes the capacity, the capacity becomes that count or
// twice the old capacity, whichever is larger (20 inherited items into a fresh list of 8 give 20, 10 give 16, 5 keep
// 8). Inherited strings are copied into the own arena.

#include "Engine/Native/Views/NativeListView.h"

#include "Engine/Native/Memory/NativeList.h"
#include "Platform/Core/Text.h"

#include <algorithm>
#include <cstring>

namespace ZEVO::Engine::Native {

namespace {

NativeStringView LoadString(UntypedRecord element)
{
    // The element's bytes have to hold a `NativeString`. Its text is looked up in the arena that
    // came with the element, since an inherited item may lie in another arena than the own list.
    return reinterpret_cast<NativeString&>(element.Value()).View(element.Arena());
}

void StoreString(UntypedRecord element, NativeStringView text)
{
    // The new string is built in the element's own arena, so `text` may come from any other arena
    // or from a temporary.
    reinterpret_cast<NativeString&>(element.Value()) = NativeString(element.Arena(), text);
}

} // namespace

InheritingList* InheritingList::OfValues(NativeArena& arena, int size, int alignment,
                                         NativeObject<NativeListHeader> own, const InheritingList* parent)
{
    // `InheritingList()` zeroes the members, so `m_holdsStrings` is false here without being set;
    // `OfStrings` turns it on afterwards.
    InheritingList& list = arena.Allocate(InheritingList());
    // Used only if the own list has to be made later. A list passed in as `own` keeps the arena it
    // came with, and appended elements go there.
    list.m_arena = &arena;
    list.m_values = own;
    list.m_parent = parent;
    list.m_elementSize = size;
    list.m_elementAlignment = alignment;
    return &list;
}

InheritingList* InheritingList::OfStrings(NativeArena& arena, NativeObject<NativeListHeader> own,
                                          const InheritingList* parent)
{
    InheritingList* list = OfValues(arena, sizeof(NativeString), alignof(NativeString), own, parent);
    list->m_holdsStrings = true;
    return list;
}

// Walks the whole chain of ancestors at each call, so items that are added to a parent later show
// up here until this list detaches.
int InheritingList::Count(const InheritingList* list)
{
    int count = 0;
    for (; list; list = list->m_parent)
        count += list->OwnCount();
    return count;
}

// Goes from the last list back to the first ancestor, with `first` as the index at which the
// current list begins. With 3 inherited and 2 own items, index 4 gives `first` 3 and own element
// 1; index 1 passes on to the parent, where `first` is 0, and gives its element 1.
UntypedRecord InheritingList::Locate(const InheritingList* list, int index)
{
    int first = Count(list);
    // A null list counts 0, so every index throws here, before the loop reads through the pointer.
    if (index < 0 || index >= first)
        ThrowIndexOutOfRange(index);
    for (;; list = list->m_parent) {
        first -= list->OwnCount();
        if (index >= first)
            return list->OwnElement(index - first);
    }
}

UntypedRecord InheritingList::LocateForWriting(InheritingList* list, int index)
{
    // Only an inherited index detaches. The copy keeps all positions, so the same index is still
    // right for `Locate`, which also rejects the bad ones.
    if (list && index >= 0 && index < Count(list->m_parent))
        list->CloneAndDetachFromParent();
    return Locate(list, index);
}

UntypedRecord InheritingList::Append()
{
    // Has to come first: it may create the list, and with it the arena that `m_values` names
    // below. The parent stays linked, as a new last element changes nothing inherited.
    NativeListHeader& own = OwnList();
    return {*own.Append(m_values.Arena(), {m_elementSize, m_elementAlignment}), m_values.Arena()};
}

void InheritingList::Clear()
{
    m_parent = nullptr;
    if (!m_values.IsNull())
        m_values.Value().Size = 0;
}

NativeListHeader& InheritingList::OwnList()
{
    if (m_values.IsNull()) {
        const auto header =
            NativeListHeader::Create(*m_arena, {m_elementSize, m_elementAlignment}, NativeListHeader::InitialCapacity);
        m_values = {header.Resolve(*m_arena), *m_arena};
    }
    return m_values.Value();
}

int InheritingList::OwnCount() const
{
    return m_values.IsNull() ? 0 : m_values.Value().Size;
}

UntypedRecord InheritingList::OwnElement(int index) const
{
    std::uint8_t* elements = m_values.Value().Elements(m_values.Arena(), {m_elementSize, m_elementAlignment});
    return {elements[index * m_elementSize], m_values.Arena()};
}

void InheritingList::CloneAndDetachFromParent()
{
    // Counts all ancestors, so one detach flattens the whole chain.
    const int inherited = Count(m_parent);
    // Taken before the resize, which changes the size that it reads.
    const int own = OwnCount();
    NativeListHeader& list = OwnList();
    list.Resize(m_values.Arena(), {m_elementSize, m_elementAlignment}, inherited + own);

    // Fetched after the resize, which may have moved the elements.
    std::uint8_t* elements = &OwnElement(0).Value();
    // Makes room at the front. The two ranges may overlap: 3 own items shifted by 2 places go from
    // 0-2 to 2-4, hence not `memcpy`.
    std::memmove(elements + inherited * m_elementSize, elements, own * m_elementSize);
    for (int i = 0; i < inherited; ++i) {
        const UntypedRecord item = Locate(m_parent, i);
        // A stored string is a pointer into the parent's arena, so its text has to come along.
        if (m_holdsStrings)
            StoreString(OwnElement(i), LoadString(item));
        else
            std::memcpy(&OwnElement(i).Value(), &item.Value(), m_elementSize);
    }
    // Cut only now, since the loop reads through the link. Earlier, or left in place, the items
    // would be lost or counted twice.
    m_parent = nullptr;
}

NativeStringView NativeStringListView::operator[](int index) const
{
    return LoadString(InheritingList::Locate(m_container.Address(), index));
}

bool NativeStringListView::Contains(NativeStringView text) const
{
    return std::ranges::find(*this, text) != end();
}

bool NativeStringListView::Contains(std::string_view utf8) const
{
    return std::ranges::any_of(*this, [&](NativeStringView item) { return item == utf8; });
}

void NativeStringListView::Set(int index, NativeStringView value)
{
    StoreString(InheritingList::LocateForWriting(m_container.Address(), index), value);
}

void NativeStringListView::Set(int index, std::string_view utf8)
{
    // The UTF-16 text is a temporary that lasts until this statement ends; that is enough, because
    // the other overload copies it into the arena.
    Set(index, NativeStringView(Platform::ToUtf16(utf8)));
}

void NativeStringListView::Add(NativeStringView value)
{
    StoreString(m_container->Append(), value);
}

void NativeStringListView::Add(std::string_view utf8)
{
    Add(NativeStringView(Platform::ToUtf16(utf8)));
}

NativeStringListView::Iterator NativeStringListView::begin() const
{
    return Iterator(*this);
}

NativeListView<int> ResolveReferences(IReferenceResolver& resolver, std::string_view tag, NativeStringListView names,
                                      NativeArena& arena)
{
    const NativeList<int> storage(names.Count(), arena);
    NativeListView<int> ids(arena, {storage.Header(arena), arena});
    // Iterating the view takes inherited names first. Each name is resolved on its own, so a name
    // that occurs twice adds two ids.
    for (const NativeStringView name : names)
        ids.Add(resolver.Resolve(tag, name));
    return ids;
}

} // namespace ZEVO::Engine::Native
