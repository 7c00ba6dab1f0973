#pragma once

// From what views give to what catalogue items hold.

#include "Engine/Common/FVector.h"
#include "Engine/Data/Catalogue/DataReference.h"
#include "Engine/Native/Views/NativeListView.h"

#include <span>

namespace ZEVO::Engine::Data {

/// For a view that has `X`, `Y` and `Z`.
template <typename View>
FVector XyzOf(View view)
{
    return {FP::FromDouble(view.X()), FP::FromDouble(view.Y()), FP::FromDouble(view.Z())};
}

/// For a view that has `Right`, `Up` and `Forward`.
template <typename View>
FVector RightUpForwardOf(View view)
{
    return {FP::FromDouble(view.Right()), FP::FromDouble(view.Up()), FP::FromDouble(view.Forward())};
}

/// Strings, or unresolved references.
template <typename Item = std::string>
std::vector<Item> ToVector(Native::NativeStringListView names)
{
    std::vector<Item> items;
    for (const Native::NativeStringView name : names)
        items.emplace_back(name.ToString());
    return items;
}

/// A list of the values in `arena`, in their order. No values give the empty view, and allocate nothing.
template <typename T>
Native::NativeListView<T> CopyToNative(Native::NativeArena& arena, std::span<const T> values)
{
    if (values.empty())
        return {};
    Native::NativeListView<T> list(arena);
    for (const T& value : values)
        list.Add(value);
    return list;
}

template <typename T>
StrongDataReference<T> ReferenceTo(Native::NativeStringView name)
{
    return StrongDataReference<T>(name.ToString());
}

/// Gives each item the number of its definition's family, as `NumberNames` (Names.cpp) numbers them, and returns the
/// numbering.
template <typename Item>
Platform::OrderedMap<std::string, int> NumberFamilies(const std::vector<Item*>& items, int Item::*familyId)
{
    NameSet families;
    for (const Item* item : items)
        families.Add(item->Proto.Family().ToString());
    auto numbers = NumberNames(families);
    for (Item* item : items)
        item->*familyId = numbers.At(item->Proto.Family().ToString());
    return numbers;
}

} // namespace ZEVO::Engine::Data
