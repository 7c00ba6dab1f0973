#pragma once

// The merged definitions of one kind. How they are merged is decided in ModuleMerge.cpp.

#include "Engine/Native/Views/MessageView.h"

#include <vector>

namespace ZEVO::Engine::Native {

/// The merged definitions of one kind, by name, in the order in which the names first appear in the modules.
class DefinitionTable {
public:
    struct Entry {
        std::string Name;

        /// An empty layer over the modules' layers: writing to it changes no module and no other definition.
        MessageView View;

        /// The last module that defines the name.
        int ModuleIndex;
    };

    DefinitionTable() = default;

    /// The names must differ.
    explicit DefinitionTable(std::vector<Entry> entries);

    const std::vector<Entry>& Entries() const { return m_entries; }

    /// The null view when there is no such name.
    MessageView Find(std::string_view name) const;

private:
    std::vector<Entry> m_entries;
    std::vector<int> m_byName;
};

/// A `DefinitionTable` with its views typed: `for (const auto& [name, unit] : file.Units())`. Cheap to copy.
template <typename T>
class Definitions {
public:
    struct Entry {
        const std::string& Name;
        T View;
    };

    /// Without entries.
    Definitions() = default;
    Definitions(const DefinitionTable& table) : m_table(&table) {}

    int Count() const { return m_table ? static_cast<int>(m_table->Entries().size()) : 0; }
    bool Empty() const { return Count() == 0; }
    bool Contains(std::string_view name) const { return m_table && !m_table->Find(name).IsNull(); }

    /// The null view when there is no such name.
    T Find(std::string_view name) const { return m_table ? T(m_table->Find(name).SharedState()) : T(); }

    Entry operator[](int index) const
    {
        if (index < 0 || index >= Count())
            ThrowIndexOutOfRange(index);
        const DefinitionTable::Entry& entry = m_table->Entries()[index];
        return {entry.Name, T(entry.View.SharedState())};
    }

    auto begin() const { return ListIterator<Definitions, Entry>(*this); }
    ListEnd end() const { return {}; }

    const DefinitionTable& Table() const { return *m_table; }

private:
    const DefinitionTable* m_table = nullptr;
};

} // namespace ZEVO::Engine::Native
