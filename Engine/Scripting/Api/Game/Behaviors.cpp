// Script functions that apply, remove and time a unit's behaviours, at once or as queued actions.
#include "Engine/Components/PassiveBehaviors.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/PassiveBehaviors/PassiveBehaviors.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NumberFormat.h"

namespace ZEVO::Engine::Scripting {
namespace {

using PassiveBehavior = PassiveBehaviorBufferElement;

// Each element of the unit's behaviour buffer gives one entry, in buffer order, so an id held by
// two elements is listed twice. A unit without behaviours gives an empty list, while a missing
// unit gives the number 0, so a script has to tell the two results apart.
Lua::Value GetUnitBehaviorList(ScriptingApi& side, const Unit& unit)
{
    return ListOrZero<UnitBehaviorStatus>(side, unit, "GetUnitBehaviorList", [&](Entity entity, auto& list) {
        // The buffer holds only ids, but scripts know behaviours by name, so each id is looked up
        // in the behaviour data.
        for (const PassiveBehavior& buff : side.Sim.World.Buffer<PassiveBehavior>(entity))
            list.push_back({{side.Sim.Data.BehaviorData.Get(buff.BehaviorId)->Name, buff.StackCount}});
    });
}

// Unlike the list above, this reports nothing: an unknown name, a missing unit and a behaviour
// that the unit doesn't have all give 0.
int GetUnitBehaviorStackCount(ScriptingApi& side, const Unit& unit, std::string_view behaviorName)
{
    const int id = side.Sim.Data.BehaviorData.IdOf(behaviorName);
    const auto entity = Resolve(side, unit);
    // Id 0 stands for a name that was not found and is ruled out before the search. The test of
    // `entity` must also come before `*entity`. Only the first element with the id counts: if two
    // held 2 and 3 stacks in that order, the answer would be 2.
    const PassiveBehavior* buff =
        id != 0 && entity ? ElementOf(side, *entity, &PassiveBehavior::BehaviorId, id) : nullptr;
    return buff ? buff->StackCount : 0;
}

// The unit takes all three roles: caster, source and target. Scripts reach this function under two
// names, ApplyBehaviorToSelf and the short ApplyBehaviorCount, so the report gives the latter name
// for both.
void ApplyBehaviorToSelf(ScriptingApi& side, const Unit& unit, std::string_view behaviorName, int count)
{
    // The name is looked up before the unit, so a wrong name is handled by `BehaviorNamed` even
    // when the unit is missing too. The other functions here that use `BehaviorNamed` keep the
    // same order.
    const int id = side.BehaviorNamed(behaviorName).Id;
    if (const auto entity = ResolveOrReport(side, unit, "ApplyBehaviorCount called on non-existing unit {0}"))
        ApplyPassiveBehavior(side.Sim, id, *entity, *entity, *entity, {std::max(count, 1)});
}

// The form with separate roles. Nothing is applied unless all three handles name a unit, and a
// count below 1 is raised to 1, so 0 and -3 both apply one stack.
void ApplyBehaviorToUnit(ScriptingApi& side, const Unit& caster, const Unit& source, const Unit& target,
                         std::string_view behaviorName, int count)
{
    const int id = side.BehaviorNamed(behaviorName).Id;
    // The chain stops at the first handle that fails, so one call reports at most one missing
    // unit. The resolved entities serve only as a test; the call then reads `UnsafeEntity` from
    // the handles themselves, which is why every check has to come first.
    if (ResolveOrReport(side, caster, "ApplyBehaviorCount called on non-existing unit caster {0}") &&
        ResolveOrReport(side, source, "ApplyBehaviorCount called on non-existing unit source {0}") &&
        ResolveOrReport(side, target, "ApplyBehaviorCount called on non-existing unit target {0}"))
        ApplyPassiveBehavior(side.Sim, id, caster.UnsafeEntity, source.UnsafeEntity, target.UnsafeEntity,
                             {std::max(count, 1)});
}

// The count goes on exactly as given, with no lower bound here, whereas applying raises it to at
// least 1. RemoveBehavior shares this function and passes 0 when the script leaves the count out.
void RemoveBehaviorCount(ScriptingApi& side, const Unit& unit, std::string_view behaviorName, int count)
{
    const int id = side.BehaviorNamed(behaviorName).Id;
    if (const auto entity = ResolveOrReport(side, unit, "RemoveBehaviorCount called on non-existing unit '{0}'."))
        RemovePassiveBehavior(side.Sim, id, *entity, *entity, *entity, count);
}

// Changes the duration of a behaviour that the unit already has; it never applies one. Both a
// behaviour with independent stacks and a unit without the behaviour end in a reported error, with
// nothing changed.
void SetBehaviorDuration(ScriptingApi& side, const Unit& unit, std::string_view behaviorName, FP duration,
                         bool extendDuration)
{
    const BehaviorInfo& behavior = side.BehaviorNamed(behaviorName);
    // This depends on the behaviour alone, so it comes before the unit is resolved: for such a
    // behaviour a missing unit is not reported as well. The text quotes the duration from the
    // behaviour's data, which new stacks go on using.
    if (behavior.IsStackIndependent) {
        return side.ReportError(fmt::format("Independent stack behavior's duration cannot be changed. Behavior \"{0}\" "
                                            "newlly added stacks will still use {1} as duration.",
                                            behavior.Name, Platform::FormatNumber(behavior.Proto.Duration())));
    }
    const auto entity = ResolveOrReport(side, unit, "SetBehaviorDuration called on non-existing unit {0}");
    if (!entity)
        return;
    for (PassiveBehavior& buff : side.Sim.World.Buffer<PassiveBehavior>(*entity)) {
        // An element already marked for removal is passed over, since a new duration is meant for
        // one that stays. A unit whose only matching element is so marked gets the error below, as
        // if it had none.
        if (buff.BehaviorId == behavior.Id && buff.RemoveState != PassiveBehaviorRemoveState::Remove) {
            // With 5 on the element and 3 given, extending makes 8 and replacing makes 3. The
            // return that follows limits the change to the first match and keeps a success from
            // reaching the error below.
            buff.Duration = extendDuration ? buff.Duration + duration : duration;
            return;
        }
    }
    side.ReportError(
        fmt::format("Unit {0} doesn't have behavior '{1}'.", unit.ToString(), Platform::Log::Name(behaviorName)));
}

// Queues the action instead of applying it during the call, and says nothing about a missing unit.
// The count is passed on as given, not raised to 1 as in the immediate form.
void ApplyBehaviorCountAsync(ScriptingApi& side, const Unit& unit, std::string_view behaviorName, int count)
{
    const int id = side.BehaviorNamed(behaviorName).Id;
    if (const auto entity = Resolve(side, unit))
        EnqueueApplyPassiveBehaviorAction(side.Sim, id, count, *entity);
}

// The queued removal. A negative count becomes 0 here, which the immediate form does not do, and a
// missing unit is passed over in silence.
void RemoveBehaviorCountAsync(ScriptingApi& side, const Unit& unit, std::string_view behaviorName, int count)
{
    const int id = side.BehaviorNamed(behaviorName).Id;
    if (const auto entity = Resolve(side, unit)) {
        // The unit itself supplies the caster, the source and the target, as in the immediate
        // form; the action only wants each in its own wrapper type.
        const EffectCaster caster = EffectCaster::OtherCaster(*entity, side.Sim.World);
        EnqueueRemovePassiveBehaviorAction(side.Sim, id, std::max(count, 0), caster,
                                           EffectSource::UnitEffectSource(*entity, side.Sim.World),
                                           Target::FromEntity(*entity), false);
    }
}

// Fixes the count at compile time, which gives a function of just a unit and a name that can be
// declared to scripts. ApplyBehaviorAsync uses it with 1 and RemoveBehaviorAsync with 0.
template <auto Function, int Count>
void WithCount(ScriptingApi& side, const Unit& unit, std::string_view behaviorName)
{
    Function(side, unit, behaviorName, Count);
}

// Applies and sets the duration in one queued action, so no separate SetBehaviorDuration call has
// to find the behaviour first. The duration is a float here, but an `FP` in SetBehaviorDuration.
void ApplyBehaviorWithDurationAsync(ScriptingApi& side, const Unit& unit, std::string_view behaviorName, float duration,
                                    bool extendDuration)
{
    const int id = side.BehaviorNamed(behaviorName).Id;
    if (const auto entity = Resolve(side, unit))
        EnqueueApplyPassiveBehaviorWithDurationAction(side.Sim, id, *entity, duration, extendDuration);
}

} // namespace

// The quoted names are what scripts call, so changing one breaks the scripts that use it. The
// argument names follow the C++ parameters after `side`, in order, and %1, %2 and so on in the
// editor texts count the same arguments from 1.
void DeclareBehaviors(Api api)
{
    api.Add("GetUnitBehaviorList", GetUnitBehaviorList, {"unit"}).Doc("Unit");
    api.Add("GetUnitBehaviorStackCount", GetUnitBehaviorStackCount,
            {"unit", Arg("behaviorName", TriggerDataType::Behavior)})
        .Editor("Behavior", "Get Behavior Stack Count", "Behavior %2's stack count of %1");
    api.Add("ApplyBehaviorToSelf", ApplyBehaviorToSelf,
            {"unit", Arg("behaviorName", TriggerDataType::Behavior), Arg("count") = 1})
        .Editor("Behavior", "Apply Behavior", "Apply behavior %2 to %1 (count = %3)");
    // The same function as ApplyBehaviorToSelf, but here the count has no default and must be
    // given.
    api.Add("ApplyBehaviorCount", ApplyBehaviorToSelf,
            {"unit", Arg("behaviorName", TriggerDataType::Behavior), "count"});
    api.Add("ApplyBehaviorToUnit", ApplyBehaviorToUnit,
            {"caster", "source", "target", Arg("behaviorName", TriggerDataType::Behavior), Arg("count") = 1})
        .Doc("Behavior");
    // A second form of a name declared above: this one takes five arguments, the other three.
    // Their numbers of arguments must stay different for a call to show which is meant.
    api.Add("ApplyBehaviorCount", ApplyBehaviorToUnit,
            {"caster", "source", "target", Arg("behaviorName", TriggerDataType::Behavior), "count"});
    // The default count is 0 here but 1 for applying, so the two defaults should not be made
    // alike.
    api.Add("RemoveBehavior", RemoveBehaviorCount,
            {"unit", Arg("behaviorName", TriggerDataType::Behavior), Arg("count") = 0})
        .Editor("Behavior", "Remove Behavior", "Remove behavior %2 from %1 (count = %3)");
    api.Add("RemoveBehaviorCount", RemoveBehaviorCount,
            {"unit", Arg("behaviorName", TriggerDataType::Behavior), "count"});
    api.Add("SetBehaviorDuration", SetBehaviorDuration,
            {"unit", Arg("behaviorName", TriggerDataType::Behavior), "duration", "extendDuration"})
        .Editor("Behavior", "Set Behavior Duration", "Set behavior %2 on %1 duration to %3 (extend %4)");

    api.Add("ApplyBehaviorAsync", WithCount<ApplyBehaviorCountAsync, 1>,
            {"unit", Arg("behaviorName", TriggerDataType::Behavior)})
        .Editor("Behavior", "Apply Behavior Async", "Apply behavior %2 to %1")
        .HideInWiki();
    api.Add("ApplyBehaviorCountAsync", ApplyBehaviorCountAsync,
            {"unit", Arg("behaviorName", TriggerDataType::Behavior), "count"})
        .Editor("Behavior", "Apply Behavior With Stack Count Async", "Apply behavior %2 to %1 (count %3)")
        .HideInWiki();
    // The 0 matches the default of RemoveBehavior, so the queued and the immediate short forms ask
    // for the same count.
    api.Add("RemoveBehaviorAsync", WithCount<RemoveBehaviorCountAsync, 0>,
            {"unit", Arg("behaviorName", TriggerDataType::Behavior)})
        .Editor("Behavior", "Remove Behavior", "Remove behavior %2 from %1")
        .HideInWiki();
    api.Add("RemoveBehaviorCountAsync", RemoveBehaviorCountAsync,
            {"unit", Arg("behaviorName", TriggerDataType::Behavior), "count"})
        .Editor("Behavior", "Remove Behavior With Stack Count", "Remove behavior %2 from %1 (count %3)")
        .HideInWiki();
    api.Add("ApplyBehaviorWithDurationAsync", ApplyBehaviorWithDurationAsync,
            {"unit", Arg("behaviorName", TriggerDataType::Behavior), "duration", "extendDuration"})
        .Editor("Behavior", "Apply Behavior With Duration", "Apply behavior %2 to %1 with duration %3 (extend %4)")
        .HideInWiki();
}

} // namespace ZEVO::Engine::Scripting
