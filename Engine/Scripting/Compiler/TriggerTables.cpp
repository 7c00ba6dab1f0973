// The events and built-in functions that visual triggers know, a row each, as the compiler and the editor read them.
#include "Engine/Scripting/Compiler/TriggerTables.h"

namespace ZEVO::Engine::Scripting {
namespace {

using Value = TypeDeclaration::Value;
using Context = TriggerEvent::ContextParameter;

// The one-word shorthands set only ValueType. VariableType stays at its default, Primitive, so a
// row that returns or takes an array or a table needs a declaration that sets it.
constexpr TypeDeclaration Void{Value::Void}, Number{Value::Number}, String{Value::String}, Boolean{Value::Boolean};
// Both structs share the value type Struct, so TypeName is what tells a Unit from a Float2.
// GenerateTriggerFunctionDefinitions copies it unchanged into the editor's typeName and
// returnTypeName.
constexpr TypeDeclaration UnitType{.ValueType = Value::Struct, .TypeName = "Unit"};
constexpr TypeDeclaration Float2Type{.ValueType = Value::Struct, .TypeName = "Float2"};

// A context parameter and not a type; the type is UnitType. The first string is the variable's id
// in the trigger, the second the Lua that fills it. The row TriggeringUnit in InternalFunctions
// has the same Lua as its Format, so a renamed global has to change in both places.
constexpr Context Unit{"triggering_unit", "ZEVO.TriggeringUnit"};
constexpr Context WaveId{"triggering_wave_id", "ZEVO.TriggeringWaveId"};
constexpr Context WaveStatus{"triggering_wave_status", "ZEVO.TriggeringWaveStatus"};
constexpr Context AbilityId{"triggering_ability_id", "ZEVO.TriggeringAbilityId"};
constexpr Context AbilityName{"triggering_ability_name", "ZEVO.TriggeringAbilityName"};
// The global holds a pair of axes: the built-in function that reads the same one returns
// Float2Type, not a number.
constexpr Context JoystickAxes{"triggering_joystick_axes", "ZEVO.TriggeringJoystickAxes"};
constexpr Context JoystickId{"triggering_joystick_id", "ZEVO.TriggeringJoystickId"};
constexpr Context WeaponId{"triggering_weapon_id", "ZEVO.TriggeringWeaponId"};
constexpr Context WeaponName{"triggering_weapon_name", "ZEVO.TriggeringWeaponName"};
constexpr Context BehaviorId{"triggering_behavior_id", "ZEVO.TriggeringBehaviorId"};
constexpr Context BehaviorName{"triggering_behavior_name", "ZEVO.TriggeringBehaviorName"};
constexpr Context JoystickButtonEventType{"triggering_joystick_button_event_type",
                                          "ZEVO.TriggeringJoystickButtonEventType"};
constexpr Context JoystickButtonId{"triggering_joystick_button_id", "ZEVO.TriggeringJoystickButtonId"};
// Used by the two region events, whose callback is the third argument (position 2).
constexpr Context Region{"triggering_region", "ZEVO.TriggeringRegion"};

} // namespace

// The rows hold vectors, so the table is built on the first call and then kept for the life of the
// program. That is why a span can be handed out: it stays valid after the return, and callers may
// keep it or the string views in the rows.
std::span<const TriggerEvent> TriggerEvents()
{
    // The columns follow the member order of TriggerEvent: name, context, callback position,
    // callback parameters. The last may be left out and is then empty. TriggerAddCallWaveEvent
    // takes its callback as first argument (0), and that callback receives remaining_seconds;
    // TriggerAddCastAbilityEvent takes it second (1), and the callback receives nothing but can
    // read three context variables. Context entries stand in the order of their ids, as WriteEvent
    // sorts them, so a row it generates can be compared with one here. A wrong position would make
    // the registering call pass the callback in another argument's place.
    static const TriggerEvent events[] = {
        {"TriggerAddUnitSelectedEvent", {Unit}, 1},
        {"TriggerAddUnitDeselectedEvent", {Unit}, 1},
        {"TriggerAddUnitDamageEvent", {Unit}, 1},
        {"TriggerAddUnitCriticalDamageEvent", {Unit}, 1},
        {"TriggerAddUnitHealEvent", {Unit}, 1},
        {"TriggerAddUnitSpawnEvent", {Unit}, 1},
        {"TriggerAddTimerEventElapsed", {}, 0},
        {"OnMapStart", {}, 0},
        {"TriggerAddTimerEventPeriodic", {}, 0},
        {"TriggerAddTimerEventPeriodicIndefinite", {}, 0},
        {"TriggerAddUnitDiedEvent", {Unit}, 1},
        {"TriggerAddUnitRemovedEvent", {Unit}, 1},
        {"TriggerAddWaveStatusChangeEvent", {WaveId, WaveStatus}, 0},
        {"TriggerAddCallWaveEvent", {}, 0, {"remaining_seconds"}},
        {"TriggerAddCastAbilityEvent", {AbilityId, AbilityName, Unit}, 1},
        {"TriggerAddMouseDownEvent", {}, 1, {"position"}},
        {"TriggerAddMouseUpEvent", {}, 1, {"position"}},
        {"TriggerAddTouchDownEvent", {}, 0, {"position"}},
        {"TriggerAddTouchUpEvent", {}, 0, {"position"}},
        {"TriggerAddJoystickEvent", {JoystickAxes, JoystickId}, 0},
        {"TriggerAddJoystickEventWithJoystickOptions", {}, 0},
        {"TriggerAddJoystickTapEvent", {JoystickId}, 0},
        {"TriggerAddJoystickSwipeEvent", {JoystickId}, 0},
        {"TriggerAddJoystickReleaseEvent", {JoystickId}, 0},
        {"TriggerAddJoystickReleaseEventWithId", {JoystickId}, 0},
        {"TriggerAddUseWeaponEvent", {Unit, WeaponId, WeaponName}, 1},
        {"TriggerAddUseAbilityEvent", {AbilityId, AbilityName, Unit}, 1},
        {"TriggerAddActivateAbilityEvent", {AbilityId, AbilityName, Unit}, 1},
        {"TriggerAddUnitAbilityOnOffEvent", {AbilityId, AbilityName, Unit}, 1},
        {"TriggerAddDeactivateAbilityEvent", {AbilityId, AbilityName, Unit}, 1},
        {"TriggerAddBehaviorAddEvent", {BehaviorId, BehaviorName, Unit}, 1},
        {"TriggerAddBehaviorExpireEvent", {BehaviorId, BehaviorName, Unit}, 1},
        {"TriggerAddBehaviorDisabledEvent", {BehaviorId, BehaviorName, Unit}, 1},
        {"TriggerAddBehaviorEnabledEvent", {BehaviorId, BehaviorName, Unit}, 1},
        {"TriggerAddBehaviorRemoveEvent", {BehaviorId, BehaviorName, Unit}, 1},
        {"TriggerAddEffectEvent", {}, 1},
        {"TriggerAddTextCommandEvent", {}, 0, {"command"}},
        {"TriggerAddJoystickButtonEvent", {JoystickButtonEventType, JoystickButtonId}, 1},
        {"TriggerAddMappedKeyDownEvent", {}, 1, {"key_event_name"}},
        {"TriggerAddMappedKeyUpEvent", {}, 1, {"key_event_name"}},
        {"TriggerAddUnitEnterRegionEvent", {Region, Unit}, 2},
        {"TriggerAddUnitLeaveRegionEvent", {Region, Unit}, 2},
    };
    // The array's length travels with the span, so a new row needs no count to be changed.
    return events;
}

// Built once and kept, like the event table. Names must differ from one another and from the
// script functions marked for triggers: GenerateTriggerFunctionDefinitions puts them into one set
// and throws on a repeat.
std::span<const InternalFunction> InternalFunctions()
{
    // Format needs as many placeholders as there are parameters, in the same order: Math.Pow with
    // 2 and 10 becomes math.pow(2, 10). Rows without parameters are finished Lua, either a global
    // to read or a whole call such as the one of Math.Randomseed. Combine.Two.Strings brings its
    // own parentheses so that the result stays one operand inside a larger expression: joining a
    // and b, then c, gives ((a .. b) .. c). Functions that return Void, such as Wait, yield no
    // value to build an expression from.
    static const InternalFunction functions[] = {
        {"Wait", "Game", "Wait For Seconds", Void, {{"seconds", Number}}, "ZEVO.Wait({})"},
        {"AnyUnit", "Variable", "Any Unit", UnitType, {}, "ZEVO.UnitAny"},
        {"TriggeringUnit", "Variable", "Triggering Unit", UnitType, {}, "ZEVO.TriggeringUnit"},
        {"TriggeringWeaponId", "Variable", "Triggering Weapon Id", Number, {}, "ZEVO.TriggeringWeaponId"},
        {"TriggeringWeaponName", "Variable", "Triggering Weapon Name", String, {}, "ZEVO.TriggeringWeaponName"},
        {"TriggeringEffectId", "Variable", "Triggering Effect Id", Number, {}, "ZEVO.TriggeringEffectId"},
        {"TriggeringEffectName", "Variable", "Triggering Effect Name", String, {}, "ZEVO.TriggeringEffectName"},
        {"TriggeringAbilityId", "Variable", "Triggering Ability Id", Number, {}, "ZEVO.TriggeringAbilityId"},
        {"TriggeringAbilityName", "Variable", "Triggering Ability Name", String, {}, "ZEVO.TriggeringAbilityName"},
        {"TriggeringBehaviorId", "Variable", "Triggering Behavior Id", Number, {}, "ZEVO.TriggeringBehaviorId"},
        {"TriggeringBehaviorName", "Variable", "Triggering Behavior Name", String, {}, "ZEVO.TriggeringBehaviorName"},
        {"TriggeringJoystickAxes",
         "Variable",
         "Triggering Joystick Axes",
         Float2Type,
         {},
         "ZEVO.TriggeringJoystickAxes"},
        {"Number.ToString", "Conversion", "Convert Number To String", String, {{"value", Number}}, "tostring({})"},
        {"Boolean.ToString", "Conversion", "Convert Boolean To String", String, {{"value", Boolean}}, "tostring({})"},
        {"Combine.Two.Strings",
         "String",
         "Combine Two Strings",
         String,
         {{"string1", String}, {"string2", String}},
         "({} .. {})"},
        {"Math.Abs", "Math", "Abs", Number, {{"value", Number}}, "math.abs({})"},
        {"Math.Randomseed", "Math", "Randomseed", Void, {}, "math.randomseed(os.time())"},
        {"Math.Random", "Math", "Random", Number, {{"x", Number}, {"y", Number}}, "math.random({}, {})"},
        {"Math.Acos", "Math", "Acos", Number, {{"value", Number}}, "math.acos({})"},
        {"Math.Asin", "Math", "Asin", Number, {{"value", Number}}, "math.asin({})"},
        {"Math.Atan", "Math", "Atan", Number, {{"value", Number}}, "math.atan({})"},
        {"Math.Ceil", "Math", "Ceil", Number, {{"value", Number}}, "math.ceil({})"},
        {"Math.Cos", "Math", "Cos", Number, {{"value", Number}}, "math.cos({})"},
        {"Math.Deg", "Math", "Deg", Number, {{"value", Number}}, "math.deg({})"},
        {"Math.Exp", "Math", "Exp", Number, {{"value", Number}}, "math.exp({})"},
        {"Math.Floor", "Math", "Floor", Number, {{"value", Number}}, "math.floor({})"},
        {"Math.Max", "Math", "Max", Number, {{"x", Number}, {"y", Number}}, "math.max({}, {})"},
        {"Math.Min", "Math", "Min", Number, {{"x", Number}, {"y", Number}}, "math.min({}, {})"},
        {"Math.Pow", "Math", "Pow", Number, {{"base", Number}, {"exponent", Number}}, "math.pow({}, {})"},
        {"Math.Sin", "Math", "Sin", Number, {{"value", Number}}, "math.sin({})"},
        {"Math.Sqrt", "Math", "Sqrt", Number, {{"value", Number}}, "math.sqrt({})"},
        {"Math.Tan", "Math", "Tan", Number, {{"value", Number}}, "math.tan({})"},
    };
    // As with the events, the span refers to the static array and copies nothing.
    return functions;
}

} // namespace ZEVO::Engine::Scripting
