// The fields `ZEVO.Triggering...` and `ZEVO.Platform`, which read and write the running event's context
// (Events/TriggerContext.h).
#include "Engine/Scripting/Api/ScriptFunctions.h"
#include "Engine/Scripting/ScriptingSystem.h"

namespace ZEVO::Engine::Scripting {
namespace {

// Binds one member of TriggerContext as a script variable with a reader and a writer. Field is a
// template argument, so both lambdas can use it without capturing it. They go to `side.Context`
// when they run, so a script sees the context as it stands at that moment. The reader returns a
// copy; changing the context takes the writer.
template <auto Field>
void AddContextField(Api api, const char* name, const char* category)
{
    using Value = std::remove_cvref_t<decltype(TriggerContext().*Field)>;
    // Value is stripped of its reference because `.*` on a temporary yields an rvalue reference,
    // while the writer takes its argument by value.
    api.AddVariable(
        name, [](ScriptingApi& side) { return side.Context.*Field; },
        [](ScriptingApi& side, Value value) { side.Context.*Field = std::move(value); }, category);
}

std::string PlatformName(ScriptingApi& side)
{
    return side.Owner.Scripts().Host().PlatformName();
}

} // namespace

void DeclareContextFields(Api api)
{
    using C = TriggerContext;
    // Platform gets a reader and no writer, and its value comes from the script host, not from the
    // context.
    api.AddField("Platform", PlatformName, "Service");
    // These names must match the `ZEVO.Triggering...` strings given to `Global` in
    // EventRegistrations.cpp, such as `ZEVO.TriggeringUnit`, so a rename has to be made in both
    // places.
    AddContextField<&C::TriggeringUnit>(api, "TriggeringUnit", "Unit");
    AddContextField<&C::TriggeringEffectContext>(api, "TriggeringEffectContext", "Effect");
    AddContextField<&C::TriggeringWaveId>(api, "TriggeringWaveId", "Tower Defense");
    AddContextField<&C::TriggeringWaveStatus>(api, "TriggeringWaveStatus", "Tower Defense");
    AddContextField<&C::TriggeringAbilityId>(api, "TriggeringAbilityId", "Ability");
    AddContextField<&C::TriggeringAbilityName>(api, "TriggeringAbilityName", "Ability");
    AddContextField<&C::TriggeringWeaponId>(api, "TriggeringWeaponId", "Weapon");
    AddContextField<&C::TriggeringWeaponName>(api, "TriggeringWeaponName", "Weapon");
    AddContextField<&C::TriggeringBehaviorId>(api, "TriggeringBehaviorId", "Behavior");
    AddContextField<&C::TriggeringBehaviorName>(api, "TriggeringBehaviorName", "Behavior");
    AddContextField<&C::TriggeringRegion>(api, "TriggeringRegion", "Region");
    AddContextField<&C::TriggeringEffectId>(api, "TriggeringEffectId", "Effect");
    AddContextField<&C::TriggeringEffectName>(api, "TriggeringEffectName", "Effect");
    AddContextField<&C::TriggeringJoystickAxes>(api, "TriggeringJoystickAxes", "Input");
    AddContextField<&C::TriggeringJoystickId>(api, "TriggeringJoystickId", "Input");
    AddContextField<&C::TriggeringJoystickButtonId>(api, "TriggeringJoystickButtonId", "Input");
    AddContextField<&C::TriggeringJoystickButtonEventType>(api, "TriggeringJoystickButtonEventType", "Input");
    AddContextField<&C::TriggeringPlayerId>(api, "TriggeringPlayerId", "Player");
    AddContextField<&C::TriggeringEffectIsCritical>(api, "TriggeringEffectIsCritical", "Effect");
}

} // namespace ZEVO::Engine::Scripting
