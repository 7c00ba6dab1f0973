#pragma once

#include "Engine/Scripting/Runtime/ScriptTypes.h"
#include "Engine/Scripting/Runtime/ScriptingEngine.h"
#include "Engine/Simulation/LevelLimits.h"

#include <algorithm>

namespace ZEVO::Engine::Scripting {

/// One registration of a script function. A simple one is called directly, which is cheaper, but it cannot wait.
struct Trigger : ValidatedCallback {
    bool Simple = false;
};

/// Throws unless `callback` is a function.
inline Trigger MakeTrigger(Lua::Value callback, bool simple = false)
{
    return {ValidateCallback(std::move(callback)), simple};
}

struct NoFilter {};

/// The bytes of script text that a filter keeps, for `TextBytesPerEntry` (LevelLimits.h).
constexpr std::size_t KeptText(NoFilter)
{
    return 0;
}

/// The triggers of one kind of event, by what they were registered on, each list in the order of registration.
template <typename Key, typename Filter = NoFilter>
class EventManager {
public:
    void RegisterTrigger(const Key& key, Trigger trigger, Filter filter = {})
    {
        std::shared_ptr<CallbackList>& list = m_triggers[key];
        if (!list)
            list = std::make_shared<CallbackList>();
        m_entries += 1 + Simulation::EntriesOfText(KeptText(filter));
        list->push_back({std::move(trigger), std::move(filter)});
        ++m_count;
    }

    bool HasTriggers(const Key& key) const { return m_triggers.contains(key); }

    void RemoveTriggers(const Key& key)
    {
        if (auto removed = m_triggers.extract(key)) {
            m_count -= removed.mapped()->size();
            for (const auto& entry : *removed.mapped())
                m_entries -= 1 + Simulation::EntriesOfText(KeptText(entry.second));
            removed.mapped()->clear();
        }
    }

    /// Triggers of every key.
    std::size_t Count() const { return m_count; }
    /// What `MaxRegistrations` (LevelLimits.h) counts of them: each trigger, and each KiB of its filter's text.
    std::size_t Entries() const { return m_entries; }

    /// Calls `run(trigger)` for those that `pass(filter)` accepts. Triggers that are added to the list meanwhile take
    /// part, and if the list is removed the walk ends.
    template <typename Pass, typename Run>
    void RunTriggers(const Key& key, Pass pass, Run run) const
    {
        const auto found = m_triggers.find(key);
        if (found == m_triggers.end())
            return;
        const std::shared_ptr<const CallbackList> list = found->second;
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (pass((*list)[i].second))
                run(Trigger((*list)[i].first));
        }
    }

    int CountSimple() const
    {
        std::ptrdiff_t count = 0;
        for (const auto& [key, list] : m_triggers)
            count += std::ranges::count_if(*list, [](const auto& entry) { return entry.first.Simple; });
        return static_cast<int>(count);
    }

private:
    using CallbackList = std::vector<std::pair<Trigger, Filter>>;

    std::map<Key, std::shared_ptr<CallbackList>> m_triggers;
    std::size_t m_count = 0;
    std::size_t m_entries = 0;
};

/// Which events of a unit a trigger hears. `Units` counts only for a trigger on any unit.
template <typename Filter>
struct UnitEventFilter {
    UnitFilter Units;
    Filter Events;
};

template <typename Filter>
std::size_t KeptText(const UnitEventFilter<Filter>& filter)
{
    return filter.Units.name.size() + KeptText(filter.Events);
}

/// By unit. The null entity holds the triggers on any unit.
template <typename Filter = NoFilter>
using UnitEventManager = EventManager<Entity, UnitEventFilter<Filter>>;

/// By region and unit. The null entity stands for any.
using UnitRegionEventManager = EventManager<std::pair<Entity, Entity>>;

} // namespace ZEVO::Engine::Scripting
