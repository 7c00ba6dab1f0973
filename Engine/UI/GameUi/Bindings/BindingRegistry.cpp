// Decides which bound values are read again each frame: only paths and units that a frame watches.

#include "Engine/UI/GameUi/Bindings/BindingRegistry.h"

namespace ZEVO::Engine::UI {
namespace {

enum class Watching { Unchanged, Began, Ended };

Watching Count(std::map<std::string, int, std::less<>>& watchers, const std::string& key, int change)
{
    // A key not seen before starts at 0. Going from 0 to 1 is `Began`, 1 to 2 `Unchanged` and 1 to
    // 0 `Ended`. Keys at 0 or less are erased, so being in the map means being watched.
    const int before = watchers[key], after = watchers[key] += change;
    if (after <= 0)
        watchers.erase(key);
    return (before > 0) == (after > 0) ? Watching::Unchanged : after > 0 ? Watching::Began : Watching::Ended;
}

template <typename Map>
const typename Map::mapped_type* FindIn(const Map& map, const std::string& key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

} // namespace

Platform::Vec3 UnitSnapshot::GetPosition(Components::UnitAttachmentPosition attachment) const
{
    using enum Components::UnitAttachmentPosition;
    // The enumerators brought in above hide the members `Origin`, `Top` and `Center` of the same
    // names, hence `this->`.
    return attachment == Origin ? this->Origin
           : attachment == Top  ? Platform::Vec3(this->Center.x, this->Top, this->Center.z)
                                : this->Center;
}

// The value table and the path counts belong to the old source and go with it. Unit names and
// their watch counts stay.
void BindingRegistry::SetSource(DataBindingSource* source)
{
    m_source = source;
    m_values = nullptr;
    m_pathWatchers.clear();
    m_snapshots.clear();
}

void BindingRegistry::RegisterBinding(const std::string& name, Platform::Entity unit)
{
    // A name stands for one unit at a time, so it first leaves its old unit's set. Empty sets are
    // removed too, which lets `UpdateUnitStatus` turn such units away at once.
    if (const auto old = m_units.extract(name)) {
        m_namesOfUnits[old.mapped()].erase(name);
        if (m_namesOfUnits[old.mapped()].empty())
            m_namesOfUnits.erase(old.mapped());
    }
    if (!unit)
        return;
    m_units[name] = unit;
    m_namesOfUnits[unit].insert(name);
    if (RequestSnapshots)
        RequestSnapshots(unit);
}

void BindingRegistry::UpdateUnitWatchCount(const std::string& name, int change)
{
    const Platform::Entity* unit = FindIn(m_units, name);
    // `Count` has to stand first, because it must run even for a name without a unit. Such a name
    // gets its snapshots requested when `RegisterBinding` binds it.
    if (Count(m_unitWatchers, name, change) == Watching::Began && unit && RequestSnapshots)
        RequestSnapshots(*unit);
}

void BindingRegistry::UpdatePathWatchCount(const std::string& path, int change)
{
    // Without a source nothing is counted, so the source hears only of the first watcher and the
    // last.
    const Watching watching = m_source ? Count(m_pathWatchers, path, change) : Watching::Unchanged;
    if (watching == Watching::Began)
        m_source->RegisterDataBindingPath(path);
    if (watching == Watching::Ended)
        m_source->RemoveDataBindingPath(path);
}

bool BindingRegistry::UpdateUnitStatus(const UnitSnapshot& snapshot)
{
    const auto names = m_namesOfUnits.find(snapshot.Unit);
    if (names == m_namesOfUnits.end())
        return false;
    bool taken = false;
    // A unit can have several names; each watched one gets its own copy of the snapshot.
    for (const std::string& name : names->second) {
        if (m_unitWatchers.contains(name)) {
            m_snapshots[name] = snapshot;
            taken = true;
        }
    }
    return taken;
}

void BindingRegistry::UpdateDataBindingValues()
{
    if (m_source)
        m_values = &m_source->GetDataBindingValues();
}

const UnitSnapshot* BindingRegistry::GetBindingFrame(const std::string& name) const
{
    return FindIn(m_snapshots, name);
}

const ScriptValue* BindingRegistry::GetDataBindingValue(const std::string& path) const
{
    // Null until `UpdateDataBindingValues` has run for the present source.
    return m_values ? FindIn(*m_values, path) : nullptr;
}

} // namespace ZEVO::Engine::UI
