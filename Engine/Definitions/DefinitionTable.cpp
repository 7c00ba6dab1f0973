// Looks a definition up by name; a missing one is the null view.

#include "Engine/Definitions/DefinitionTable.h"

#include <algorithm>
#include <numeric>

namespace ZEVO::Engine::Native {

DefinitionTable::DefinitionTable(std::vector<Entry> entries) : m_entries(std::move(entries)), m_byName(m_entries.size())
{
    std::iota(m_byName.begin(), m_byName.end(), 0);
    std::ranges::sort(m_byName, {}, [&](int index) -> std::string_view { return m_entries[index].Name; });
}

MessageView DefinitionTable::Find(std::string_view name) const
{
    const auto nameAt = [&](int index) -> std::string_view { return m_entries[index].Name; };
    const auto found = std::ranges::lower_bound(m_byName, name, {}, nameAt);
    return found != m_byName.end() && nameAt(*found) == name ? m_entries[*found].View : MessageView();
}

} // namespace ZEVO::Engine::Native
