// Script functions that start effects at a unit or a place, inside a hook from whoever the hooked effect does.
#include "Engine/Data/Effects/EffectBase.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Effects/EffectCall.h"
#include "Engine/Simulation/Effects/Overrides.h"

namespace ZEVO::Engine::Scripting {
namespace {

// For starts whose caster is known only as an entity. The hook branch of CreateEffectAtUnit goes
// around it, because the hooked call already has a caster in the form that EnqueueEffect takes.
void Enqueue(ScriptingApi& side, int effectId, Entity caster, Entity source, const Target& target)
{
    EnqueueEffect(side.Sim, effectId, EffectCaster::OtherCaster(caster, side.Sim.World), source, target);
}

/// In a hook, the new effect comes from whoever the hooked one does.
void CreateEffectAtUnit(ScriptingApi& side, std::string_view effectName, const Unit& target)
{
    // The name is looked up before the unit, so it is checked even when the unit resolves to
    // nothing.
    const int id = side.EffectNamed(effectName).Id;
    const auto entity = Resolve(side, target);
    // A target without an entity makes the call do nothing, where CreateEffectAtUnitFrom throws.
    if (!entity)
        return;
    // Outside a hook nobody else is known, so the target is its own caster and source.
    if (const Simulation::EffectHookContext* hook = side.Owner.CurrentEffectHook())
        EnqueueEffect(side.Sim, id, hook->Call.Caster, hook->Call.Source, Target::FromEntity(*entity));
    else
        Enqueue(side, id, *entity, *entity, Target::FromEntity(*entity));
}

// The current hook plays no part here: the caster given by the script counts even inside one.
// Caster, source and target are resolved in that order, so with several invalid units the error
// names the first of them, and nothing is enqueued.
void CreateEffectAtUnitFrom(ScriptingApi& side, std::string_view effectName, const Unit& target, const Unit& caster,
                            const Unit& source)
{
    const int id = side.EffectNamed(effectName).Id;
    const Entity by = ResolveOrThrow(side, caster, "Script: CreateEffect error, invalid caster {0}.");
    // A source equal to the default Unit counts as not given, and the caster takes its place. A
    // source that is given but does not resolve throws.
    const Entity from =
        source == Unit() ? by : ResolveOrThrow(side, source, "Script: CreateEffect error, invalid source {0}.");
    const Entity at = ResolveOrThrow(side, target, "Script: CreateEffect error, invalid target {0}.");
    Enqueue(side, id, by, from, Target::FromEntity(at));
}

// Takes the target last, where the function it calls takes it first; only the order differs.
void CreateEffectFrom(ScriptingApi& side, std::string_view effectName, const Unit& caster, const Unit& source,
                      const Unit& target)
{
    CreateEffectAtUnitFrom(side, effectName, target, caster, source);
}

// The unit is caster and source alike, also inside a hook, and the target is a place on the
// ground, not an entity. A caster that does not resolve makes the call do nothing.
void CreateEffectAtPosition(ScriptingApi& side, std::string_view effectName, const Unit& caster, FP x, FP z)
{
    const int id = side.EffectNamed(effectName).Id;
    if (const auto entity = Resolve(side, caster))
        Enqueue(side, id, *entity, *entity, Target::FromLocation(Ground(x, z)));
}

std::string_view GetEffectType(ScriptingApi& side, std::string_view effectName)
{
    return ToString(side.EffectNamed(effectName).EffectType());
}

} // namespace

void DeclareEffects(Api api)
{
    // Three forms share this script name. The two with four arguments agree up to the caster and
    // differ after it: two units in one, two coordinates in the other.
    api.Add("CreateEffect", CreateEffectAtUnit, {Arg("effectName", TriggerDataType::Effect), "target"})
        .Doc("Effect")
        .Deprecated("2023-01-12", "0.22.0", "Use CreateEffectAtUnit() or CreateEffectAtPosition() instead.");
    api.Add("CreateEffect", CreateEffectFrom,
            {Arg("effectName", TriggerDataType::Effect), "caster", "source", "target"})
        .Doc("Effect")
        .Deprecated("2023-01-12", "0.22.0", "Use CreateEffectAtUnit() or CreateEffectAtPosition() instead.");
    api.Add("CreateEffect", CreateEffectAtPosition, {Arg("effectName", TriggerDataType::Effect), "caster", "x", "z"})
        .Editor("Effect", "Create Effect At Position", "Create effect %1 for %2 at (%3, %4)")
        .Deprecated("2023-01-12", "0.22.0", "Use CreateEffectAtUnit() or CreateEffectAtPosition() instead.");
    api.Add("CreateEffectAtUnit", CreateEffectAtUnit, {Arg("effectName", TriggerDataType::Effect), "target"})
        .Doc("Effect");
    // Shares its name with the form above, which takes two arguments; this one takes three or
    // four.
    api.Add("CreateEffectAtUnit", CreateEffectAtUnitFrom,
            {Arg("effectName", TriggerDataType::Effect), "target", "caster", Arg("source") = nullptr})
        .Doc("Effect");
    api.Add("CreateEffectAtPosition", CreateEffectAtPosition,
            {Arg("effectName", TriggerDataType::Effect), "caster", "x", "z"})
        .Editor("Effect", "Create Effect At Position", "Create effect %1 for %2 at (%3, %4)");
    api.Add("GetEffectType", GetEffectType, {"effectName"}).Doc("Effect");
}

} // namespace ZEVO::Engine::Scripting
