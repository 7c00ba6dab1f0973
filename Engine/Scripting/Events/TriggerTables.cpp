// Decides how registrations are kept and counted, and removes a unit's triggers with it; see TriggerTables.h.
#include "Engine/Scripting/Events/TriggerTables.h"

namespace ZEVO::Engine::Scripting {
namespace {

/// Visits the managers that can hold triggers on one entity.
template <typename Tables, typename Visit>
void ForEachEntityManager(Tables& t, Visit visit)
{
    // The managers differ in type, so a generic lambda folds over them instead of a loop. A
    // manager with entity keys that is missing from these lists keeps its triggers when the entity
    // goes, and both counts below miss them too.
    const auto each = [&](auto&... managers) { (visit(managers), ...); };
    each(t.UnitSelected, t.UnitDeselected, t.UnitSpawn, t.UnitDied, t.UnitRemoved, t.UnitMoveCommand, t.UnitIdle);
    each(t.UnitDamage, t.UnitCriticalDamage, t.UnitHeal, t.UseWeapon, t.Timers);
    each(t.CastAbility, t.UseAbility, t.ActivateAbility, t.DeactivateAbility, t.AbilityOnOff, t.AbilityOn,
         t.AbilityOff);
    each(t.BehaviorAdd, t.BehaviorRemove, t.BehaviorExpire, t.BehaviorEnabled, t.BehaviorDisabled,
         t.BehaviorStackIncrease, t.BehaviorStackDecrease);
}

} // namespace

void TriggerTables::Register(UnitRegionEventManager& manager, Entity region, Entity unit, Trigger trigger)
{
    manager.RegisterTrigger({region, unit}, std::move(trigger));
    // The note bears only on `RegisteredEntities()`: removing an entity doesn't visit the region
    // managers.
    if (unit == Entity())
        NoteRegistered(region);
}

void TriggerTables::RegisterTimer(Entity timer, Trigger trigger)
{
    Timers.RegisterTrigger(timer, std::move(trigger));
    // Timers share the set with units, so a finished timer is cleaned up by the same
    // `RemoveAllTriggersFromEntity`.
    NoteRegistered(timer);
}

void TriggerTables::NoteRegistered(Entity entity)
{
    // The null entity stands for any unit. Since it is never noted, a removal called with it finds
    // nothing and leaves the triggers on any unit alone.
    if (entity != Entity())
        m_registeredEntities.insert(entity);
}

void TriggerTables::RemoveAllTriggersFromEntity(Entity entity)
{
    // `erase` returns 0 for an entity without registrations, so its removal costs one lookup
    // instead of a visit to 26 managers, and a second removal does nothing.
    if (m_registeredEntities.erase(entity))
        ForEachEntityManager(*this, [&](auto& manager) { manager.RemoveTriggers(entity); });
}

int TriggerTables::SimpleTriggers() const
{
    int count = Effects.CountSimple() + EffectHooks.CountSimple() + m_listItemCallbacks;
    ForEachEntityManager(*this, [&](const auto& manager) { count += manager.CountSimple(); });
    return count;
}

std::size_t TriggerTables::Count() const
{
    std::size_t count = Effects.Entries() + EffectHooks.Entries() + JoystickButtons.Entries() +
                        UnitEnterRegion.Entries() + UnitLeaveRegion.Entries() + Update.size() + OnDestroy.size();
    ForEachEntityManager(*this, [&](const auto& manager) { count += manager.Entries(); });
    // These have only triggers on any unit, so the visit above leaves them out and they are added
    // here once. Pointers avoid copying the managers into the list.
    for (const auto* manager : {&WaveStatusChange, &CallWave, &GoldChanged, &MouseTracking})
        count += manager->Entries();
    // An empty slot adds 0 and a filled one 1.
    for (const Slot& slot : MouseDown)
        count += slot.has_value();
    for (const Slot& slot : MouseUp)
        count += slot.has_value();
    for (const Slot* slot : {&TouchDown, &TouchUp, &SwipeTouchDown, &SwipeTouchUp, &FastForward, &TextCommand,
                             &PresentationCommand, &NextSpawnWave, &Victory, &Defeat})
        count += slot->has_value();
    for (const Slots<int>* slots : {&Joystick, &JoystickRelease, &JoystickTap, &JoystickSwipe, &SimulationCommand})
        count += slots->size();
    return count + KeyMappedDown.size() + KeyMappedUp.size();
}

} // namespace ZEVO::Engine::Scripting
