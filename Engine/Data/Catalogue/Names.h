#pragma once

#include "Platform/Core/OrderedMap.h"

namespace ZEVO::Engine::Data {

using NameSet = Platform::OrderedSet<std::string>;

/// The order in which definitions, families and tags get their ids: blanks, punctuation, digits, then letters whatever
/// their case, then everything else by code point. Case only breaks ties, lower case first: "a", "A", "ab", "B".
/// Ids enter inputs and hashes, so changing this order breaks every replay.
bool NameLess(std::string_view a, std::string_view b);

void SortNames(std::vector<std::string>& names);

/// Numbers the names from 1 in name order. The empty name is always there, as 0.
Platform::OrderedMap<std::string, int> NumberNames(const NameSet& names);

} // namespace ZEVO::Engine::Data
