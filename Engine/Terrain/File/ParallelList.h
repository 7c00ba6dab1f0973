#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <vector>

namespace ZEVO::Engine::Terrain::File {

/// An entry of one of the file's lists that must be as long as another. Throws `std::out_of_range`, naming the list.
template <typename T>
decltype(auto) EntryOf(const std::vector<T>& list, std::integral auto index, std::string_view listName)
{
    if (static_cast<std::size_t>(index) >= list.size())
        throw std::out_of_range(fmt::format("The terrain file's {} has no entry {}.", listName, index));
    return list[index];
}

} // namespace ZEVO::Engine::Terrain::File
