#pragma once

#include "Engine/Data/Catalogue/Names.h"

namespace ZEVO::Engine::Data {

/// The ids of a game's tags. Names that differ only in letter case are one tag.
class TagTable {
public:
    static constexpr int Unknown = -1;

    /// `Unknown` for a name that is not in the table. Once the level is loaded, the empty name is 0.
    int IdOf(std::string_view name) const;
    bool Contains(std::string_view name) const { return IdOf(name) != Unknown; }
    int Count() const { return static_cast<int>(m_tags.size()); }
    /// As it was first spelt. Empty for an id that no tag has.
    std::string_view GetTagName(int id) const;

    /// Numbers the names in name order, after the tags that are there already. Blank ones get no id.
    void AddUsedTags(const NameSet& names);

    /// A tag that the engine uses for itself, and hides from scripts and the HUD.
    void AddBuiltinTag(std::string_view name);
    bool IsBuiltinTag(std::string_view name) const { return m_builtin.Contains(name); }

private:
    struct Tag {
        std::string Name;
        int Id;
    };

    void Add(std::string_view name);

    /// By the name in lower case.
    Platform::OrderedMap<std::string, Tag> m_tags;
    NameSet m_builtin;
};

} // namespace ZEVO::Engine::Data
