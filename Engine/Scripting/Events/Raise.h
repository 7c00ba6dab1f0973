#pragma once

#include "Engine/Scripting/ScriptingSystem.h"

// The ways in which an event runs the triggers that are registered for it: the unit's own, then those on any unit. The
// order within one list, and triggers added while it runs, are `EventManager::RunTriggers`'s (EventManager.h); whether
// an any-unit trigger's unit filter passes is `PassFilter`'s (EventFilters.cpp).
namespace ZEVO::Engine::Scripting {

inline constexpr auto AnyEvent = [](NoFilter) { return true; };

/// By value: the trigger may replace itself.
inline void RunSlot(ScriptingSystem& system, TriggerTables::Slot slot, Lua::Arguments arguments = {})
{
    if (slot)
        system.RunTrigger(*slot, arguments);
}

template <typename Key>
void RunTriggers(ScriptingSystem& system, const EventManager<Key>& manager, const Key& key,
                 Lua::Arguments arguments = {})
{
    manager.RunTriggers(key, AnyEvent, [&](const Trigger& trigger) { system.RunTrigger(trigger, arguments); });
}

/// Events are frequent, so this is asked before their values are made.
template <typename Filter>
bool IsHeard(const UnitEventManager<Filter>& manager, Entity unit)
{
    return manager.HasTriggers(Entity()) || manager.HasTriggers(unit);
}

/// Runs the unit's own triggers and then those on any unit, as far as `pass` accepts their event filters.
template <typename Filter, typename Pass = decltype(AnyEvent)>
void RaiseUnitEvent(ScriptingSystem& system, const UnitEventManager<Filter>& manager, Entity unit,
                    Lua::Arguments arguments = {}, Pass pass = {})
{
    if (!IsHeard(manager, unit))
        return;
    ScriptingApi& api = system.GetScriptingApi();
    const TriggerContextPush triggering(api.Context.TriggeringUnit, Unit{unit});
    const auto run = [&](const Trigger& trigger) { system.RunTrigger(trigger, arguments); };
    const auto passOwn = [&](const UnitEventFilter<Filter>& filter) { return pass(filter.Events); };
    const auto passAny = [&](const UnitEventFilter<Filter>& filter) {
        return PassFilter(api.Sim, unit, filter.Units) && pass(filter.Events);
    };
    if (unit != Entity())
        manager.RunTriggers(unit, passOwn, run);
    manager.RunTriggers(Entity(), passAny, run);
}

} // namespace ZEVO::Engine::Scripting
