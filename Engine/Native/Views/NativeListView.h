#pragma once

// Views of list fields (`NativeListView`, `NativeStringListView`), and what turns the names in them into ids
// (`IReferenceResolver`, which `SharedData::Resolve` in Engine/Data/Shared/SharedData.cpp implements).

#include "Engine/Native/Memory/NativeObject.h"
#include "Engine/Native/Views/ListIterator.h"
#include "Engine/Native/Views/NativeStringView.h"

namespace ZEVO::Engine::Native {

struct NativeListHeader;

/// What all copies of a list view share: an own list that is read after a parent's items. It lives in an arena and
/// knows its elements only by size; `NativeListView` and `NativeStringListView` give them their type.
class InheritingList {
public:
    /// `own` and `parent` may be null. An own list that is needed later is made in `arena`.
    static InheritingList* OfValues(NativeArena& arena, int size, int alignment, NativeObject<NativeListHeader> own,
                                    const InheritingList* parent);
    static InheritingList* OfStrings(NativeArena& arena, NativeObject<NativeListHeader> own,
                                     const InheritingList* parent);

    /// These take a null list for an empty one.
    static int Count(const InheritingList* list);
    static UntypedRecord Locate(const InheritingList* list, int index);
    static UntypedRecord LocateForWriting(InheritingList* list, int index);

    /// A new, zeroed last element.
    UntypedRecord Append();
    void Clear();

private:
    NativeListHeader& OwnList();
    int OwnCount() const;
    UntypedRecord OwnElement(int index) const;
    void CloneAndDetachFromParent();

    NativeArena* m_arena;
    NativeObject<NativeListHeader> m_values;
    const InheritingList* m_parent;
    int m_elementSize;
    int m_elementAlignment;
    bool m_holdsStrings;
};

/// A list of plain values: the parent's items, then the own ones. Overwriting an inherited item first copies all of
/// them and cuts the link, so a parent is never written through its child. Copies of a view share one list; a default
/// view is empty and cannot be changed.
template <typename T>
class NativeListView {
public:
    NativeListView() = default;
    explicit NativeListView(InheritingList* list) : m_container(list) {}

    /// A new list in the arena, over a stored list and a parent where there are any.
    explicit NativeListView(NativeArena& arena, NativeObject<NativeListHeader> values = {}, NativeListView parent = {})
        : m_container(InheritingList::OfValues(arena, sizeof(T), alignof(T), values, parent.Container()))
    {}

    int Count() const { return InheritingList::Count(Container()); }
    bool Empty() const { return Count() == 0; }
    T operator[](int index) const { return Item(InheritingList::Locate(Container(), index)); }

    void Set(int index, const T& value) { Item(InheritingList::LocateForWriting(Container(), index)) = value; }
    void Add(const T& value) { Item(m_container->Append()) = value; }

    /// Drops the inherited items too.
    void Clear() { m_container->Clear(); }

    ListIterator<NativeListView, T> begin() const { return ListIterator<NativeListView, T>(*this); }
    ListEnd end() const { return {}; }

    InheritingList* Container() const { return m_container.Address(); }

private:
    static T& Item(UntypedRecord element) { return reinterpret_cast<T&>(element.Value()); }

    RawPointer<InheritingList> m_container;
};

/// `NativeListView` for strings. Every write stores a copy in the own list's arena.
class NativeStringListView {
public:
    using Iterator = ListIterator<NativeStringListView, NativeStringView>;

    NativeStringListView() = default;
    explicit NativeStringListView(InheritingList* list) : m_container(list) {}

    int Count() const { return InheritingList::Count(m_container.Address()); }
    bool Empty() const { return Count() == 0; }
    NativeStringView operator[](int index) const;
    bool Contains(NativeStringView text) const;
    bool Contains(std::string_view utf8) const;

    void Set(int index, NativeStringView value);
    void Set(int index, std::string_view utf8);
    void Add(NativeStringView value);
    void Add(std::string_view utf8);
    void Clear() { m_container->Clear(); }

    Iterator begin() const;
    ListEnd end() const { return {}; }

private:
    RawPointer<InheritingList> m_container;
};

/// Turns the name of a definition into the id that the simulation uses for it.
class IReferenceResolver {
public:
    /// `tag` names the id space, such as "SupportedValidatorNames". Views store the result as it comes.
    virtual int Resolve(std::string_view tag, NativeStringView name) = 0;

protected:
    ~IReferenceResolver() = default;
};

/// One id for each name, inherited names included, in a new list that inherits nothing.
NativeListView<int> ResolveReferences(IReferenceResolver& resolver, std::string_view tag, NativeStringListView names,
                                      NativeArena& arena);

} // namespace ZEVO::Engine::Native
