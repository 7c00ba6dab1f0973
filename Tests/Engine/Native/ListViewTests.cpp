/*
 * Covers list views, which show a parent's items first and their own after them, and string views,
 * which compare by text. A list view is a reference: a copy of it sees later changes to the same
 * list. Writing over an inherited item makes the list take its own copy of what it inherits, after
 * which changes to the parent no longer reach it.
 */
#include "Engine/Native/Memory/NativeList.h"
#include "Engine/Native/Views/NativeListView.h"
#include "Tests/Engine/Native/Support/Failure.h"

#include <gtest/gtest.h>

namespace ZEVO::Engine::Native {
namespace {

using Testing::FailureOf;

NativeListView<char> Letters(NativeArena& arena, std::string_view own, NativeListView<char> parent = {})
{
    NativeListView<char> list(arena, {}, parent);
    for (const char letter : own)
        list.Add(letter);
    return list;
}

std::string Read(NativeListView<char> list)
{
    std::string letters;
    for (const char letter : list)
        letters += letter;
    return letters;
}

TEST(ListView, WritingAnInheritedItemDetaches)
{
    NativeArena arena;
    NativeListView<char> parent = Letters(arena, "c", Letters(arena, "ab"));
    NativeListView<char> child = Letters(arena, "de", parent);
    const NativeListView<char> copy = child;

    // The child reads a, b, c, d, e with the first three inherited, so index 4 is its own item and
    // the parent's change to c still shows through.
    child.Set(4, 'E');
    parent.Set(2, 'C');
    EXPECT_EQ(Read(copy), "abCdE") << "a write to an own item keeps the link";

    // Index 1 is inherited, so the list takes over all three inherited items; the x added to the
    // parent later stays out.
    child.Set(1, 'v');
    parent.Add('x');
    EXPECT_EQ(Read(copy), "avCdE");
    EXPECT_EQ(Read(parent), "abCx");
}

TEST(ListView, ClearDropsInheritedItemsForGood)
{
    NativeArena arena;
    const NativeListView<char> parent = Letters(arena, "ab");
    NativeListView<char> child = Letters(arena, "c", parent);
    child.Clear();
    child.Add('z');
    EXPECT_EQ(Read(child), "z");
    EXPECT_EQ(Read(parent), "ab");
}

TEST(ListView, BadUseFailsAndChangesNothing)
{
    NativeArena arena;
    NativeListView<char> list = Letters(arena, "b", Letters(arena, "a"));
    EXPECT_EQ(FailureOf([&] { list[2]; }), "Index out of range: 2");
    EXPECT_EQ(FailureOf([&] { list.Set(-1, 'x'); }), "Index out of range: -1");
    EXPECT_EQ(Read(list), "ab");

    // A null view reads as empty, so Set fails on the index, while Add and Clear need a list and
    // fail on the null pointer.
    NativeListView<char> null;
    EXPECT_EQ(Read(null), "");
    EXPECT_EQ(FailureOf([&] { null.Set(0, 'x'); }), "Index out of range: 0");
    EXPECT_EQ(FailureOf([&] { null.Add('x'); }), "RawPointer is null.");
    EXPECT_EQ(FailureOf([&] { null.Clear(); }), "RawPointer is null.");
}

TEST(ListView, DetachedStringsOutliveTheParentsArena)
{
    NativeArena arena;
    auto parentArena = std::make_unique<NativeArena>();
    InheritingList* inherited = InheritingList::OfStrings(*parentArena, {}, nullptr);
    NativeStringListView(inherited).Add("first");
    NativeStringListView(inherited).Add("second");
    NativeStringListView list(InheritingList::OfStrings(arena, {}, inherited));
    list.Add("own");

    // Replacing the inherited second item detaches the list. The text of the first must then be
    // copied into the list's own arena, not just pointed to, because the parent's memory goes
    // next.
    list.Set(1, list[2]);
    parentArena.reset();
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0].ToString() + list[1].ToString() + list[2].ToString(), "firstownown");
    EXPECT_TRUE(list.Contains("first"));
    EXPECT_FALSE(list.Contains("second"));
}

TEST(StringView, ComparesByTextAndTellsNullFromEmpty)
{
    NativeArena arena;
    const NativeStringView empty = NativeStringView::From(arena, "");
    EXPECT_FALSE(empty.IsNull());
    EXPECT_TRUE(empty == NativeStringView());
    EXPECT_EQ(NativeStringView().ToString(), "");
    EXPECT_FALSE(NativeString(arena, NativeStringView()).IsNull());

    const NativeStringView text = NativeStringView::From(arena, "Bär🐻");
    // Length counts UTF-16 units: three letters plus two for the bear. In UTF-8 the same text
    // takes 8 bytes.
    EXPECT_EQ(text.Length(), 5);
    EXPECT_EQ(text.ToString(), "Bär🐻");
    EXPECT_TRUE(text == "Bär🐻");
    for (const std::string_view other : {"", "B", "bär🐻", "Bär", "Bär🐻s", "Bar🐻"})
        EXPECT_FALSE(text == other) << other;
}

} // namespace
} // namespace ZEVO::Engine::Native
