// Checks and resolves the actors' events and terms once the catalogues are loaded (`ActorData::Validate`). An actor's
// events are its own (the parent's first), then each macro's; an event with a non-zero `index` takes the place of the
// earlier one of that index, so a macro's may replace its own, and an `index` of 0 is always appended.

#include "Engine/Data/Actors/ActorTerms.h"
#include "Engine/Data/Catalogue/Conversions.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Engine::Data {
namespace {

namespace Log = Platform::Log;

// Returns true for a resolved model actor and also for an empty name, since a model is optional. A
// name fails if it is unknown, if the level leaves its actor out, or if it stands for another type
// of actor.
bool ResolveModelActorReference(StrongDataReference<ActorInfo>& model, const ActorData& actors,
                                std::string_view context)
{
    if (!model.Resolve(actors)) {
        Log::Error("Invalid model actor reference {} used in {}", model.Name(), context);
        return false;
    }
    // An empty name has resolved without an item, so the reference must be tested before its type
    // is read.
    if (model && model->ActorType != ActorType::ModelActor) {
        Log::Error("A ModelActor is expected in {} but {} is a {}", context, model.Name(), ToString(model->ActorType));
        return false;
    }
    return true;
}

// An action actor reacts to the events of its effect, so an effect type that sends none would
// leave it idle. For a missile, the impact model depends in the same way on the impact effect,
// which is checked as well.
bool CheckEffectSendsEvents(const ActorInfo& actor, const EffectBase& effect, const EffectData& effects)
{
    if (!ActorData::HasActionEvent(effect.EffectType())) {
        Log::Error("Action actor won't be triggered because its effect {} doesn't fire actor events.", effect.Name);
        return false;
    }
    const std::string& impactModel = actor.ActionActorImpactModel.Name();
    // The impact effect is looked up only for a missile whose actor names an impact model; in
    // other cases there is nothing more to check.
    if (effect.EffectType() != EffectType::LaunchMissile || impactModel.empty())
        return true;
    // `TryGet` logs nothing, and null means that the name is empty or unknown, or that the level
    // leaves the effect out. This check lets all three pass.
    const EffectBase* impact = effects.TryGet(effect.Proto().LaunchMissile().ImpactEffect().ToString());
    if (!impact || ActorData::HasActionEvent(impact->EffectType()))
        return true;
    Log::Error("Action actor's impact model {} won't be created because the impact effect {}@{} "
               "doesn't fire actor messages.",
               impactModel, impact->Name, ToString(impact->EffectType()));
    return false;
}

bool ValidateActionActor(ActorInfo& actor, const SharedData& sharedData)
{
    WeakDataReference<EffectBase>& effect = actor.ActionActorEffect;
    // This fails only for a name that the data lacks. An empty name, or an effect that the level
    // doesn't use, resolves without an item.
    if (!effect.Resolve(sharedData.EffectData)) {
        Log::Error("Action actor {} has an invalid effect: {}", actor.Name, effect.Name());
        return false;
    }
    // Without an effect in the level the actor has nothing to react to, so its models stay
    // unresolved and aren't checked. The test also guards the use of `effect.Value()` below.
    if (!effect.IsUsed())
        return true;
    const ActorData& actors = sharedData.ActorData;
    bool valid = ResolveModelActorReference(actor.ActionActorImpactModel, actors, actor.Name + ".ImpactModel");
    // `&=` on bools doesn't short-circuit, so the later checks still run after a failure and one
    // load reports all the faults.
    valid &= ResolveModelActorReference(actor.ActionActorBeamModel, actors, actor.Name + ".BeamModle");
    valid &= ResolveModelActorReference(actor.ActionActorLaunchModel, actors, actor.Name + ".LaunchModel");
    valid &= CheckEffectSendsEvents(actor, *effect.Value(), sharedData.EffectData);
    return valid;
}

/// An event with an index takes the place of an earlier one with the same index. That is how an actor overrides its
/// parent's events, and a macro the actor's.
void MergeEvents(Native::NativeMessageListView<Views::ActorEvent> events, std::vector<Views::ActorEvent>& merged)
{
    for (const Views::ActorEvent event : events) {
        // The search covers what this same list has already added, so a repeated index within one
        // list also replaces.
        const auto earlier = std::ranges::find(merged, event.Index(), &Views::ActorEvent::Index);
        // The replacement keeps the earlier event's position. With indices 0, 2 merged so far, a
        // list of 2, 0 gives 0, the new 2, 0.
        if (event.Index() != 0 && earlier != merged.end())
            *earlier = event;
        else
            merged.push_back(event);
    }
}

// Works for any view that has `Events` and `EventMacros`, here those of unit and model actors.
// Events are merged before any is read, so a replaced event is never interpreted. An unknown macro
// is skipped and makes the result false, while the remaining events are still added.
template <typename View>
bool InterpretEvents(ActorInfo& actor, View model, const ActorEventMacroData& macros)
{
    bool valid = true;
    std::vector<Views::ActorEvent> events;
    MergeEvents(model.Events(), events);
    for (const std::string& name : ToVector(model.EventMacros())) {
        if (const ActorEventMacroInfo* macro = macros.TryGet(name)) {
            MergeEvents(macro->Proto.Events(), events);
        } else {
            Log::Error("{} used invalid actor event macro: {}", actor.Name, name);
            valid = false;
        }
    }
    for (const Views::ActorEvent event : events) {
        ActorActionTerm term = ReadActorEvent(event);
        if (term.EventType != ActorEventType::Invalid) {
            // Items are appended and nothing here empties the list first, so this should run once
            // for each actor.
            actor.ActionItems.push_back(std::move(term));
        } else {
            // The event is dropped, but `valid` is left alone: an unknown term doesn't fail the
            // actor.
            Log::Error("Actor Data Error: Unknown event term <{}> on actor {}.",
                       Native::EnumName(event.ActorTerm().OneofTermTypeCase()), actor.Name);
        }
    }
    return valid;
}

// Tries all five references of each term. At most one is filled by `ReadActorEvent`, and the empty
// ones resolve at once, so there is no need to switch on the event type.
bool ResolveTerms(ActorInfo& actor, const SharedData& sharedData)
{
    bool valid = true;
    const auto resolve = [&](auto& reference, const auto& catalogue, std::string_view kind) {
        // Weak references fail only for names that the data lacks. A name that the level leaves
        // out resolves to the catalogue's unused id.
        if (!reference.Resolve(catalogue)) {
            Log::Error("Actor validation failed for {} with invalid {} name {}", actor.Name, kind, reference.Name());
            valid = false;
        }
    };
    for (ActorActionTerm& term : actor.ActionItems) {
        resolve(term.EffectRef, sharedData.EffectData, "effect");
        resolve(term.BehaviorRef, sharedData.BehaviorData, "behavior");
        resolve(term.WeaponRef, sharedData.WeaponData, "weapon");
        resolve(term.AbilityRef, sharedData.AbilityData, "ability");
        resolve(term.UnitRef, sharedData.UnitTypeData, "unit");
    }
    return valid;
}

bool ValidateActor(ActorInfo& actor, const SharedData& sharedData)
{
    bool valid = true;
    if (actor.ActorType == ActorType::UnitActor) {
        WeakDataReference<UnitInfo> unit(actor.Name);
        // The result is ignored, so an actor whose name no unit has isn't rejected and its id
        // stays 0. A unit that the level leaves out gives the catalogue's unused id.
        unit.Resolve(sharedData.UnitTypeData);
        actor.UnitActorUnitTypeId = unit.Id();
        valid = InterpretEvents(actor, actor.Proto.UnitActor(), sharedData.ActorEventMacroData);
    } else if (actor.ActorType == ActorType::ModelActor) {
        valid = InterpretEvents(actor, actor.Proto.ModelActor(), sharedData.ActorEventMacroData);
    } else if (actor.ActorType == ActorType::ActionActor) {
        valid = ValidateActionActor(actor, sharedData);
    }
    // `ResolveTerms` stands first so that it runs, and logs its faults, even when `valid` is
    // already false.
    return ResolveTerms(actor, sharedData) && valid;
}

} // namespace

bool ActorData::Validate(const SharedData& sharedData)
{
    return ValidateEach([&](ActorInfo& actor) { return ValidateActor(actor, sharedData); });
}

} // namespace ZEVO::Engine::Data
