// Numbers a game's tags, the built-in ones first, and finds a tag by name whatever its letter case.

#include "Engine/Data/Shared/TagTable.h"

#include "Platform/Core/Text.h"

namespace ZEVO::Engine::Data {

int TagTable::IdOf(std::string_view name) const
{
    const Tag* tag = m_tags.Find(Platform::ToLower(name));
    return tag ? tag->Id : Unknown;
}

std::string_view TagTable::GetTagName(int id) const
{
    for (const auto& [key, tag] : m_tags) {
        if (tag.Id == id)
            return tag.Name;
    }
    return {};
}

void TagTable::AddUsedTags(const NameSet& names)
{
    for (const auto& [name, number] : NumberNames(names)) {
        if (!Platform::Trim(name).empty())
            Add(name);
    }
    m_tags.Set("", {"", 0});
}

void TagTable::AddBuiltinTag(std::string_view name)
{
    m_builtin.Add(name);
    Add(name);
}

void TagTable::Add(std::string_view name)
{
    m_tags.Add(Platform::ToLower(name), {std::string(name), static_cast<int>(m_tags.size()) + 1});
}

} // namespace ZEVO::Engine::Data
