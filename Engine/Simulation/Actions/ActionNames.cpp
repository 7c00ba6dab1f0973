// The name of each action type, for traces and errors.

#include "Engine/Simulation/Actions/ActionNames.h"

namespace ZEVO::Engine::Simulation {

// Turns an action type into text by using its number as an index into a fixed table. The names
// must stand in the order of the enumeration: a type added in the middle needs its name at the
// same position, or the names after it shift by one. The array takes its size from ActionTypeCount
// and would compile with too few names as well; the slots left over would be null pointers, from
// which a std::string must not be built.
std::string NameOf(ActionType type)
{
    // clang-format off
    static constexpr const char* Names[ActionTypeCount] = {
        "InitializeUnit", "ApplyEffect", "ApplyEffectWithParameter",
        "StartAbility", "StartAbilityCommand", "OnStartAbility",
        "ExecuteAbility", "RemoveUnit", "KillUnit",
        "SelectUnit", "DeselectUnit", "SetWaypoints",
        "InitializeTriggerScript", "MoveToLocation", "MoveToLocationCommand",
        "AttackUnit", "MoveAttackCommand", "MoveToUnitCommand",
        "InitChildren", "ApplyPassiveBehavior", "ApplyPassiveBehaviorWithDuration",
        "ApplyPassiveBehaviorInternal", "RemovePassiveBehavior", "ExpirePassiveBehavior",
        "EnablePassiveBehavior", "DisablePassiveBehavior", "SetUnitBounty",
        "StartWaves", "OnJoystick", "OnJoystickRelease",
        "OnJoystickSwipe", "OnJoystickTap", "OnJoystickButtonDown",
        "OnJoystickButtonUp", "OnMouseButtonDown", "OnMouseButtonUp",
        "OnSwipeTouchDown", "OnSwipeTouchUp", "OnTouchUp",
        "OnTouchDown", "RunTimeTrigger", "AddGold",
        "SetGold", "SetUnitPosition", "AddHealth",
        "SetHealth", "SetMaxHealth", "AddMana",
        "SetMana", "SetMaxMana", "AddShield",
        "SetShield", "SetMaxShield", "RestoreShip",
        "SetBehavior", "WaveStatusChange", "ActivateAbility",
        "AbilityOnOff", "DeactivateAbility", "SetSelectable",
        "60", "GenerateNextWave", "GameEnd",
        "TextCommand", "MaybeRunTriggerCallback", "UnitCommand",
        "OnGoldChanged", "UiAction", "OnUnitMoveCommand",
        "OnUnitEnterLeaveRegion", "AddRegion", "RemoveRegion",
        "KeyMappedEvent", "ApplyLaunchMissileImpactEffect", "OnUnitIdle",
        "OnUnitUseWeapon", "OnSetFastForward", "ApplyLaunchMissileSearchEffect",
        "RemoveUnitImmediately", "SpawnUnit", "OnMouseTracking",
        "SimulationCommand", "ApplyLaunchMissileSimpleSearchEffect",
    };
    // clang-format on
    const int number = static_cast<int>(type);
    // The range is checked before the table is read, so -1 gives "-1", and ActionTypeCount itself
    // is already outside. The entry "60" stands at index 60, so that type reads as its number too.
    return number >= 0 && number < ActionTypeCount ? Names[number] : std::to_string(number);
}

} // namespace ZEVO::Engine::Simulation
