// What every catalogue shares (`GameDataBase`): ids by name, definitions left out by the level, and names that are
// missing.

#include "Engine/Data/Catalogue/GameData.h"

#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Data {

namespace Log = Platform::Log;

void ThrowIdOutOfRange(int id, int length)
{
    // `length` is one more than the highest valid id: with three entries the valid ids are 0 to 2,
    // and asking for 3 reports "3 vs. 3".
    throw std::out_of_range(fmt::format("Data object ID out-of-range: {} vs. {}", id, length));
}

// The list starts with one entry even if the placeholder is null. That makes `Count()` 1, so the
// first item added gets id 1 and 0 stays free to mean "none".
GameDataBase::GameDataBase(std::string_view itemTypeName, std::shared_ptr<DataObject> placeholder)
    : m_itemTypeName(itemTypeName),
      m_unknownReports(
          ReportedUnknowns, Platform::LogLevel::Warning,
          fmt::format("More than {} names or ids that the {} data lacks were asked for; the others are not "
                      "reported.",
                      ReportedUnknowns, itemTypeName)),
      m_items{std::move(placeholder)}
{}

GameDataBase::~GameDataBase() = default;

int GameDataBase::IdOf(std::string_view name) const
{
    const int* id = m_ids.Find(name);
    // A name that the level doesn't use has an id but an empty slot, and gives 0 like an unknown
    // one. `HasName` tells the two apart.
    return id && m_items[*id] ? *id : 0;
}

std::vector<std::string> GameDataBase::Names() const
{
    std::vector<std::string> names;
    for (const auto& [name, id] : m_ids)
        names.push_back(name);
    return names;
}

void GameDataBase::ClearUnusedData(const NameSet& usedData)
{
    for (const auto& [name, id] : m_ids) {
        // Only the slot is emptied; the list keeps its length, so no other id shifts. This gives
        // up the catalogue's share of the item, so plain pointers fetched earlier mustn't be used
        // afterwards.
        if (!usedData.Contains(name))
            m_items[id] = nullptr;
    }
}

DataObject* GameDataBase::GetObject(std::string_view name) const
{
    // A known name returns here even if its slot is empty, so an unused definition gives null
    // without a log line and without using up the budget.
    if (const int* id = m_ids.Find(name))
        return m_items[*id].get();
    if (m_unknownReports.Take())
        Log::Error("Get Data Error: Invalid name <{}> to get ZEVO.Engine.Data.{}.", Log::Name(name), m_itemTypeName);
    return nullptr;
}

DataObject* GameDataBase::ReportMissing(int id) const
{
    // The range is tested first, so only an id out of range spends the budget. Id 0 and empty
    // slots give null silently.
    if ((id < 0 || id >= Count()) && m_unknownReports.Take())
        Log::Error("Get Data Error: Invalid ID <{}> to get ZEVO.Engine.Data.{}.", id, m_itemTypeName);
    return nullptr;
}

void GameDataBase::AddObject(std::string_view name, std::shared_ptr<DataObject> item, bool listed)
{
    // `Count()` is the id that the item is about to get. A repeated name throws before the list
    // has grown, so the catalogue keeps its earlier entry.
    if (listed && !m_ids.Add(name, Count()))
        throw std::logic_error(fmt::format("There is already a {} named \"{}\".", m_itemTypeName, name));
    if (item) {
        // The id must be taken before `push_back` raises the count. A null item is pushed as well,
        // which is how an unused name uses up its id.
        item->Id = Count();
        item->Name = name;
    }
    m_items.push_back(std::move(item));
}

void GameDataBase::AddUnused(std::string_view name)
{
    // Must come before `AddEmpty`, while `Count()` is still the id to be given. With a count of 5
    // the name gets id 5, and a later unused name overwrites this with its higher id.
    m_unusedId = Count();
    AddEmpty(name);
}

int GameDataBase::IdOrLog(std::string_view name, std::string_view before, std::string_view after) const
{
    // Only a name that the data lacks is logged; an unused one returns 0 silently.
    if (!HasName(name) && m_unknownReports.Take())
        Log::Error("{}{}{}", before, Log::Name(name), after);
    return IdOf(name);
}

bool GameDataBase::CheckIds(std::string_view format) const
{
    bool valid = true;
    // Starts at 0, so a placeholder is checked too and must keep its default id of 0.
    for (int id = 0; id < Count(); ++id) {
        if (m_items[id] && m_items[id]->Id != id) {
            // The format arrives at run time, so the compiler can't check it against the two
            // numbers: the item's id first, then its place.
            Log::Error(fmt::runtime(format), m_items[id]->Id, id);
            valid = false;
        }
    }
    return valid;
}

// Expects a name already found to have no item. The order of the tests matters: once empty and
// unknown names are ruled out, what remains is a name that the data has but the level doesn't use,
// and the last message tells the script how to declare it.
std::string GameDataBase::DescribeMissing(std::string_view name, std::string_view typeName) const
{
    if (name.empty())
        return "Error: Empty data name.";
    if (!HasName(name))
        return fmt::format(R"(Error: "{}" is not a valid "{}" type asset name.)", Log::Name(name), typeName);
    return fmt::format("Error: \"{0}\" is an undeclared \"{1}\" type asset. "
                       "Please declare this asset in your code with ZEVO.{1}(\"{0}\").",
                       Log::Name(name), typeName);
}

} // namespace ZEVO::Engine::Data
