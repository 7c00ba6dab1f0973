#pragma once

#include "Engine/Scripting/Events/EventFilters.h"
#include "Engine/Scripting/Events/EventManager.h"

#include <array>
#include <unordered_set>

namespace ZEVO::Engine::Scripting {

/// All that the scripts of one side have registered. Script functions fill it, and `ScriptingSystem` runs it.
class TriggerTables {
public:
    /// These hold one trigger, or one for each key; a new registration replaces the old.
    using Slot = std::optional<Trigger>;
    template <typename Key>
    using Slots = std::map<Key, Trigger, std::less<>>;

    template <typename Filter>
    void Register(UnitEventManager<Filter>& manager, const Unit& unit, Trigger trigger, Filter filter = {})
    {
        manager.RegisterTrigger(unit.UnsafeEntity, std::move(trigger), {unit.filter, std::move(filter)});
        NoteRegistered(unit.UnsafeEntity);
    }

    void Register(UnitRegionEventManager& manager, Entity region, Entity unit, Trigger trigger);
    void RegisterTimer(Entity timer, Trigger trigger);

    /// For a unit that was removed, or a timer that is done. Triggers on any unit and on regions stay.
    void RemoveAllTriggersFromEntity(Entity entity);

    /// Every trigger and callback that this holds, for `MaxRegistrations` (LevelLimits.h), each KiB of a filter's text
    /// counted as one more.
    std::size_t Count() const;

    int RegisteredEntities() const { return static_cast<int>(m_registeredEntities.size()); }
    /// Those registered as simple, and every item callback of a list frame, which is always called directly.
    int SimpleTriggers() const;
    /// List frames keep their item callbacks themselves; they count among the simple triggers for the level's life.
    void NoteListItemCallback() { ++m_listItemCallbacks; }

    UnitEventManager<> UnitSelected, UnitDeselected, UnitSpawn, UnitDied, UnitRemoved, UnitMoveCommand, UnitIdle;
    UnitEventManager<> UnitCriticalDamage, UnitHeal;
    UnitEventManager<CriticalFilter> UnitDamage;
    UnitEventManager<WeaponFilter> UseWeapon;
    UnitEventManager<AbilityFilter> CastAbility, UseAbility, ActivateAbility, DeactivateAbility;
    UnitEventManager<AbilityFilter> AbilityOnOff, AbilityOn, AbilityOff;
    UnitEventManager<BehaviorFilter> BehaviorAdd, BehaviorRemove, BehaviorExpire, BehaviorEnabled, BehaviorDisabled;
    UnitEventManager<BehaviorFilter> BehaviorStackIncrease, BehaviorStackDecrease;
    /// These events concern no unit, so they have only triggers on any.
    UnitEventManager<> WaveStatusChange, CallWave, GoldChanged, MouseTracking;

    UnitRegionEventManager UnitEnterRegion, UnitLeaveRegion;
    EventManager<Entity> Timers;
    /// By effect id, and by button id.
    EventManager<int> Effects, EffectHooks, JoystickButtons;

    /// For the left, right and middle button.
    std::array<Slot, 3> MouseDown, MouseUp;
    Slot TouchDown, TouchUp, SwipeTouchDown, SwipeTouchUp, FastForward, TextCommand;
    Slots<int> Joystick, JoystickRelease, JoystickTap, JoystickSwipe;
    Slots<std::string> KeyMappedDown, KeyMappedUp;
    /// By player.
    Slots<int> SimulationCommand;
    Slot PresentationCommand, NextSpawnWave, Victory, Defeat;
    /// The HUD's buttons' callbacks, by their numbers in `TriggerCallbackManager`, once a script set them.
    std::optional<int> QuestionButton, BackButton;

    /// One that is added to its list while that runs waits for the next time.
    std::vector<Trigger> Update, OnDestroy;

private:
    void NoteRegistered(Entity entity);

    std::unordered_set<Entity> m_registeredEntities;
    int m_listItemCallbacks = 0;
};

} // namespace ZEVO::Engine::Scripting
