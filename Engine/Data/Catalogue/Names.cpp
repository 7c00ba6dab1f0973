// Decides the order of names (`NameLess`), and so every definition's id, which `GameData::LoadInNameOrder` gives out in
// that order; `NumberNames` numbers other name sets, such as the tags.

#include "Engine/Data/Catalogue/Names.h"

#include <algorithm>
#include <array>

namespace ZEVO::Engine::Data {
namespace {

constexpr std::string_view AsciiOrder = "\t\n\v\f\r _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$"
                                        "0123456789abcdefghijklmnopqrstuvwxyz";

/// By byte. UTF-8 keeps the order of code points, so the bytes of other characters need no decoding.
constexpr std::array<int, 256> Ranks = [] {
    std::array<int, 256> ranks{};
    for (int byte = 0; byte < 256; ++byte) {
        const char folded = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
        const std::size_t place = AsciiOrder.find(folded);
        ranks[byte] = static_cast<int>(place != std::string_view::npos ? place : AsciiOrder.size() + byte);
    }
    return ranks;
}();

int Rank(char byte)
{
    return Ranks[static_cast<unsigned char>(byte)];
}

} // namespace

bool NameLess(std::string_view a, std::string_view b)
{
    const auto order = std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(),
                                                              [](char x, char y) { return Rank(x) <=> Rank(y); });
    // What is left to differ is case, and the lower case has the higher code.
    return order != 0 ? order < 0 : a > b;
}

void SortNames(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end(), NameLess);
}

Platform::OrderedMap<std::string, int> NumberNames(const NameSet& names)
{
    std::vector<std::string> sorted(names.begin(), names.end());
    SortNames(sorted);
    Platform::OrderedMap<std::string, int> numbers{{"", 0}};
    for (const std::string& name : sorted)
        numbers.Add(name, static_cast<int>(numbers.size()));
    return numbers;
}

} // namespace ZEVO::Engine::Data
