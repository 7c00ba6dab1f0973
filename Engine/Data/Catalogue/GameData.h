#pragma once

// Catalogues: definitions by name and by id in name order (`GameData`), and what every one shares (`GameDataBase`).

#include "Engine/Data/Catalogue/Names.h"
#include "Engine/Data/Catalogue/UnsafeList.h"
#include "Platform/Core/LogBudget.h"

#include <memory>

namespace ZEVO::Engine::Native {
class IReferenceResolver;
class NativeDataFile;
} // namespace ZEVO::Engine::Native

namespace ZEVO::Engine::Data {

class SharedData;

/// What every catalogue item has. The catalogue sets both.
struct DataObject {
    int Id = 0;
    std::string Name;
};

/// The part of a catalogue that does not depend on its kind of item: names, ids, and who owns the items.
///
/// Ids run from 1 without gaps. A name that the level does not use keeps its id but has no item, so that ids depend on
/// the data file alone. Items never move, and live as long as the catalogue.
class GameDataBase {
public:
    /// A level's scripts may ask for an unknown name or id in every frame: so many of a catalogue's are logged.
    static constexpr int ReportedUnknowns = 100;

    GameDataBase(const GameDataBase&) = delete;
    GameDataBase& operator=(const GameDataBase&) = delete;

    /// One more than the highest id.
    int Count() const { return static_cast<int>(m_items.size()); }

    /// Whether there is an item.
    bool Exists(int id) const { return id > 0 && id < Count() && m_items[id]; }
    bool Exists(std::string_view name) const { return IdOf(name) != 0; }

    /// Whether the data knows the name, used or not.
    bool HasName(std::string_view name) const { return m_ids.Contains(name); }

    /// The id of the name's item, or 0 if there is none. Logs nothing.
    int IdOf(std::string_view name) const;

    /// The highest id of a name that the level does not use, or 0.
    int UnusedId() const { return m_unusedId; }

    /// In the order of their ids, used or not.
    std::vector<std::string> Names() const;

    /// Drops the item of every name that `usedData` lacks, as if the level had been loaded with that set of used
    /// names: the name keeps its id, and items found by id alone stay. For a catalogue loaded without a used set; the
    /// level load prunes while it loads.
    void ClearUnusedData(const NameSet& usedData);

protected:
    /// `itemTypeName` is for error messages and must be a literal. Id 0 holds the placeholder, if there is one.
    GameDataBase(std::string_view itemTypeName, std::shared_ptr<DataObject> placeholder);
    ~GameDataBase();

    DataObject* Slot(int id) const
    {
        if (id < 0 || id >= Count())
            ThrowIdOutOfRange(id, Count());
        return m_items[id].get();
    }
    DataObject* GetObject(int id) const { return Exists(id) ? m_items[id].get() : ReportMissing(id); }
    DataObject* GetObject(std::string_view name) const;

    /// Gives the item the next id. One that is not `listed` is found by its id alone.
    void AddObject(std::string_view name, std::shared_ptr<DataObject> item, bool listed);
    /// Gives the next id to a name without an item.
    void AddEmpty(std::string_view name) { AddObject(name, nullptr, true); }
    void AddUnused(std::string_view name);

    /// `IdOf`, which logs `before` + name + `after` for a name that the data does not know.
    int IdOrLog(std::string_view name, std::string_view before, std::string_view after) const;

    /// Logs `format`, with an item's id and its place, for each item whose id was changed after it was added.
    bool CheckIds(std::string_view format) const;

    std::string DescribeMissing(std::string_view name, std::string_view typeName) const;

private:
    DataObject* ReportMissing(int id) const;

    std::string_view m_itemTypeName;
    /// Counts the names and ids asked for that the catalogue lacks.
    mutable Platform::LogBudget m_unknownReports;
    std::vector<std::shared_ptr<DataObject>> m_items;
    Platform::OrderedMap<std::string, int> m_ids;
    int m_unusedId = 0;
};

/// A catalogue of one kind of definition. It is loaded once, then validated, which may look into any other catalogue,
/// and then builds its table of resolved definitions, if it has one; `SharedData` drives these steps.
template <typename T>
class GameData : public GameDataBase {
public:
    /// Null if there is no item. That is logged for an id out of range and for a name that the data does not know.
    T* Get(int id) { return static_cast<T*>(GetObject(id)); }
    T* Get(std::string_view name) { return static_cast<T*>(GetObject(name)); }
    const T* Get(int id) const { return static_cast<T*>(GetObject(id)); }
    const T* Get(std::string_view name) const { return static_cast<T*>(GetObject(name)); }

    /// `Get` without the log line.
    const T* TryGet(std::string_view name) const { return Exists(name) ? Get(name) : nullptr; }

    /// For scripts: null, with the reason in `error`, if there is no item. `typeName` is the script's word for the
    /// kind.
    const T* TryGetDataByNameWithValidate(std::string_view name, std::string_view typeName, std::string& error) const
    {
        const T* item = name.empty() ? nullptr : TryGet(name);
        error = item ? std::string() : DescribeMissing(name, typeName);
        return item;
    }

    /// The items in the order of their ids, without the placeholder and without gaps.
    std::vector<T*> Items() { return Collect<T>(); }
    std::vector<const T*> Items() const { return Collect<const T>(); }

protected:
    explicit GameData(std::string_view itemTypeName, std::shared_ptr<T> placeholder = nullptr)
        : GameDataBase(itemTypeName, std::move(placeholder))
    {}

    /// The entry at an id, be it null or the placeholder. Throws for an id out of range.
    T* At(int id) const { return static_cast<T*>(Slot(id)); }

    T& Add(std::string_view name, std::shared_ptr<T> item = std::make_shared<T>(), bool listed = true)
    {
        T& added = *item;
        AddObject(name, std::move(item), listed);
        return added;
    }

    /// Calls `load(name, view)` for each of a data file's definitions that is in `used`, or for all when that is null.
    /// A name for which `load` adds nothing takes no id.
    template <typename Definitions, typename Load>
    void LoadInNameOrder(const Definitions& definitions, const NameSet* used, Load load)
    {
        std::vector<std::string> names;
        for (const auto& definition : definitions)
            names.emplace_back(definition.Name);
        SortNames(names);
        for (const std::string& name : names) {
            if (used && !used->Contains(name))
                AddUnused(name);
            else
                load(name, definitions.Find(name));
        }
    }

    /// Checks every item, also after one has failed, so that a load reports all its faults at once.
    template <typename Check>
    bool ValidateEach(Check check)
    {
        bool valid = true;
        for (T* item : Items())
            valid &= check(*item);
        return valid;
    }

    /// Each item's `Proto` at its id, with the names in it resolved.
    template <typename View>
    UnsafeListHandle<View> BuildTable(Native::IReferenceResolver& resolver) const
    {
        UnsafeListHandle<View> table(Count());
        for (const T* item : Items()) {
            item->Proto.ResolveReferences(resolver);
            table[item->Id] = item->Proto;
        }
        return table;
    }

private:
    template <typename Item>
    std::vector<Item*> Collect() const
    {
        std::vector<Item*> items;
        for (int id = 1; id < Count(); ++id) {
            if (Exists(id))
                items.push_back(At(id));
        }
        return items;
    }
};

/// An item that is little more than its definition. A derived item hides `Validate` if it has something to check.
template <typename View>
struct GameDataItemTemplate : DataObject {
    View Proto;

    bool Validate(const SharedData&) const { return true; }
};

/// A catalogue of `GameDataItemTemplate`s. It is never pruned.
template <typename Item>
class GameDataTemplate : public GameData<Item> {
public:
    bool Validate(const SharedData& sharedData)
    {
        return this->ValidateEach([&](Item& item) { return item.Validate(sharedData); });
    }

protected:
    using GameData<Item>::GameData;

    template <typename Definitions>
    void LoadAll(const Definitions& definitions)
    {
        this->LoadInNameOrder(definitions, nullptr,
                              [this](const std::string& name, auto view) { this->Add(name).Proto = view; });
    }
};

} // namespace ZEVO::Engine::Data

// Every layer above reads the catalogues.
namespace ZEVO::Engine {
using namespace Data;
} // namespace ZEVO::Engine
