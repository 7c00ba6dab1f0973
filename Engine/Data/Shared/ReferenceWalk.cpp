// Decides what a used definition brings with it: it follows every reference once, and marks what it reaches as used.

#include "Engine/Data/Shared/ReferenceWalk.h"

#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/ability.view.h"
#include "Engine/Definitions/actor.view.h"
#include "Engine/Definitions/behavior.view.h"
#include "Engine/Definitions/effect.view.h"
#include "Engine/Definitions/unit.view.h"
#include "Engine/Definitions/upgrade.view.h"
#include "Engine/Definitions/weapon.view.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"

namespace ZEVO::Engine::Data {
namespace {

namespace Log = Platform::Log;

// Visit records a name before it looks it up, so a missing definition is reported for the first
// user that reaches it and not again for later ones.
void ReportMissing(std::string_view type, std::string_view name, ReferenceWalk::User user)
{
    // Every unit is asked for an actor of its name, and many have none.
    if (type == "Actor")
        return;
    if (type == "Unit") {
        Log::Error("Cannot find referenced unit: {} used by {}({})", name, user.Name, user.Type);
    } else {
        Log::Error("Cannot find referenced {0} {1} used by {2}({3}) ({3})", Platform::ToLower(type), name, user.Name,
                   user.Type);
    }
}

} // namespace

// Pairs a kind with the set that remembers its names and the table that defines them. Being in the
// set is what makes a name count as used. Upgrades and event macros go into sets of the walk
// itself, so what is reached of them does not show in UsedData.
void ReferenceWalk::Analyze(Kind kind, const std::string& name, User user)
{
    // There is no default case, so that a compiler can warn when a new Kind has no case here.
    switch (kind) {
    case Kind::Unit:
        return Visit(m_used.UsedUnits, m_file.Units(), "Unit", name, user);
    case Kind::Weapon:
        return Visit(m_used.UsedWeapons, m_file.Weapons(), "Weapon", name, user);
    case Kind::Ability:
        return Visit(m_used.UsedAbilities, m_file.Abilities(), "Ability", name, user);
    case Kind::Behavior:
        return Visit(m_used.UsedBehaviors, m_file.Behaviors(), "Behavior", name, user);
    case Kind::Effect:
        return Visit(m_used.UsedEffects, m_file.Effects(), "Effect", name, user);
    case Kind::Upgrade:
        return Visit(m_upgrades, m_file.Upgrades(), "Upgrade", name, user);
    case Kind::Actor:
        return Visit(m_used.UsedActors, m_file.Actors(), "Actor", name, user);
    case Kind::ActorEventMacro:
        return Visit(m_actorEventMacros, m_file.ActorEventMacros(), "Actor", name, user);
    }
}

// Each name is followed to its full depth before the next one, so the chain that is kept for a
// definition is the first path found, not the shortest.
void ReferenceWalk::Analyze(Kind kind, Native::NativeStringListView names, User user)
{
    for (const Native::NativeStringView name : names)
        Analyze(kind, name, user);
}

// The core of the walk. The view type that the table's Find returns selects the FollowAll
// overload, so a new kind of table needs an overload for its view.
template <typename Table>
void ReferenceWalk::Visit(NameSet& seen, const Table& table, std::string_view type, const std::string& name, User user)
{
    // The name is added before its references are followed. If a unit's weapon leads through an
    // effect back to the same unit, the second visit finds the name in the set and returns; added
    // afterwards, the recursion would not end. An empty name stands for a field that is not set,
    // so callers may pass optional fields untested.
    if (!seen.Add(name) || name.empty())
        return;
    const auto definition = table.Find(name);
    // The name stays in the set although nothing defines it, so a used set may hold names that the
    // file lacks.
    if (definition.IsNull())
        return ReportMissing(type, name, user);
    // With chains, a user "Soldier" of type "Unit" that refers to "Rifle" gives "Soldier(Unit) ->
    // Rifle". This becomes the user's name for the next step, so an effect "Hit" of that weapon
    // gets "Soldier(Unit) -> Rifle(Weapon) -> Hit". Without chains only the direct user is known.
    const std::string chain = m_keepChains ? fmt::format("{}({}) -> {}", user.Name, user.Type, name) : name;
    // The origin holds views of name and chain. Both live until FollowAll returns, which covers
    // the whole recursion below it, but an origin must not be stored beyond that.
    FollowAll(definition, {name, {chain, type}});
}

// Serves units and abilities, whose views offer the same three lists.
template <typename View>
void ReferenceWalk::FollowDependents(View definition, const Origin& origin)
{
    Follow(origin, Kind::Unit, definition.DependentUnits());
    Follow(origin, Kind::Effect, definition.DependentEffects());
    Follow(origin, Kind::Behavior, definition.DependentBehaviors());
}

// The parent is followed like any other reference, so the whole line of ancestors becomes used. No
// actor is followed from here: a caller that wants the actor of the unit's name asks for it with
// Kind::Actor.
void ReferenceWalk::FollowAll(Views::Unit unit, const Origin& origin)
{
    const Views::UnitReferences references = unit.References();
    Follow(origin, Kind::Unit, unit.Parent());
    Follow(origin, Kind::Weapon, references.WeaponList());
    Follow(origin, Kind::Ability, references.AbilityList());
    Follow(origin, Kind::Behavior, references.BehaviorList());
    AddIcon(unit.IngameIcon(), origin);
    FollowDependents(unit, origin);
    if (!references.OnStartAbility().Empty())
        Follow(origin, Kind::Ability, references.OnStartAbility());
}

// The critical effect is followed whether or not the weapon can ever score a critical hit, since
// the walk looks at names and not at numbers.
void ReferenceWalk::FollowAll(Views::Weapon weapon, const Origin& origin)
{
    Follow(origin, Kind::Weapon, weapon.Parent());
    Follow(origin, Kind::Effect, weapon.Effect(), weapon.CriticalEffect());
}

// The two cursors are actors, so their models and sounds are found through FollowAll of an actor,
// while the icons are plain images and end here.
void ReferenceWalk::FollowAll(Views::Ability ability, const Origin& origin)
{
    Follow(origin, Kind::Ability, ability.Parent());
    Follow(origin, Kind::Effect, ability.Effect(), ability.CriticalEffect());
    Follow(origin, Kind::Actor, ability.TargetingValidCursorActor(), ability.TargetingInvalidCursorActor());
    for (const Native::NativeStringView icon :
         {ability.CommandCardIcon(), ability.CommandCardConfirmIcon(), ability.CommandCardEnhancementIcon(),
          ability.CommandCardOrnamentIcon()})
        AddIcon(icon, origin);
    FollowDependents(ability, origin);
}

// The default stack type has a refresh effect of its own besides the behavior's. An effect field
// that is missing from this list would leave its effect out of UsedEffects, the set that
// EffectData is loaded with.
void ReferenceWalk::FollowAll(Views::Behavior behavior, const Origin& origin)
{
    Follow(origin, Kind::Behavior, behavior.Parent());
    Follow(origin, Kind::Effect, behavior.StartEffect(), behavior.FinalEffect(), behavior.RefreshEffect(),
           behavior.DefaultStackType().RefreshEffect(), behavior.ExpireEffect(), behavior.PeriodicEffect(),
           behavior.DamageResponse().Effect(), behavior.DeathResponse().Effect());
}

// An upgrade makes the effects that it modifies used, even if nothing else refers to them.
// Modifications stand alone or inside a range, and both places have to be searched.
void ReferenceWalk::FollowAll(Views::Upgrade upgrade, const Origin& origin)
{
    for (const Views::EffectModification change : upgrade.EffectModifications())
        Follow(origin, Kind::Effect, change.Effect());
    for (const Views::EffectModificationRange range : upgrade.EffectModificationRanges()) {
        for (const Views::EffectModification change : range.EffectModifications())
            Follow(origin, Kind::Effect, change.Effect());
    }
}

// An effect holds one of many kinds of content, and only the one that is set is read for
// references.
void ReferenceWalk::FollowAll(Views::Effect effect, const Origin& origin)
{
    using Case = Views::Effect::OneofEffectTypeOneofCase;
    const auto effects = [&](auto... names) { Follow(origin, Kind::Effect, names...); };
    // Comes before the switch, because most cases return straight away and the parent matters for
    // all of them.
    effects(effect.Parent());
    switch (const Case kind = effect.OneofEffectTypeCase()) {
    case Case::LaunchMissile: {
        const Views::EffectLaunchMissile missile = effect.LaunchMissile();
        Follow(origin, Kind::Unit, missile.MissileUnit());
        return effects(missile.StartEffect(), missile.ImpactEffect(), missile.MissileEffect(),
                       missile.AreaSearchEffect(), missile.SimpleAreaSearchEffect());
    }
    case Case::AreaSearch:
        return effects(effect.AreaSearch().Effect(), effect.AreaSearch().MissingEffect());
    case Case::SimpleAreaSearch:
        return effects(effect.SimpleAreaSearch().Effect(), effect.SimpleAreaSearch().MissingEffect());
    case Case::Persistent:
        return effects(effect.Persistent().StartEffect(), effect.Persistent().FinalEffect(),
                       effect.Persistent().PeriodicEffects());
    case Case::EnumerateUnitList:
        return effects(effect.EnumerateUnitList().SearchEffect(), effect.EnumerateUnitList().ImpactEffect(),
                       effect.EnumerateUnitList().MissingEffect());
    case Case::Set:
        return effects(effect.Set().EffectList());
    case Case::SwitchEffect:
        // The options are messages rather than a list of names, so each one's effect is taken out
        // by hand.
        for (const auto option : effect.SwitchEffect().Cases())
            effects(option.Effect());
        return;
    case Case::Spawn:
        Follow(origin, Kind::Unit, effect.Spawn().Unit());
        return effects(effect.Spawn().Effect());
    case Case::SpawnTroop:
        return Follow(origin, Kind::Unit, effect.SpawnTroop().Unit());
    case Case::Morph:
        return Follow(origin, Kind::Unit, effect.Morph().TargetUnit());
    case Case::MorphTroop:
        return Follow(origin, Kind::Unit, effect.MorphTroop().TargetUnit());
    case Case::ApplyBehavior:
        return Follow(origin, Kind::Behavior, effect.ApplyBehavior().Behavior());
    case Case::RemoveBehavior:
        return Follow(origin, Kind::Behavior, effect.RemoveBehavior().Behavior());
    // Leads from effects to upgrades, whose modifications lead back to effects; the walk's own set
    // of upgrades ends such a circle.
    case Case::ModifyUpgradeLevel:
        return Follow(origin, Kind::Upgrade, effect.ModifyUpgradeLevel().Name());
    // A kind that the descriptor knows but that has no case above passes without a message. A new
    // kind that refers to other definitions therefore needs its own case, as nothing would tell
    // that its references are skipped.
    default:
        if (kind == Case::None || !DescriptorOf(kind).Find(static_cast<int>(kind)))
            Log::Error("Unhandled effect type <{}> of effect <{}>.", Native::EnumName(kind), origin.Name);
    }
}

// Shared by model actors and unit actors, whose views have the same accessors apart from the
// additional resources. The test for these is made at compile time, so that the call is not
// compiled for the other view.
template <typename View>
void ReferenceWalk::FollowModel(View model, const Origin& origin)
{
    AddResource(model.Resource(), origin);
    if constexpr (std::is_same_v<View, Views::ModelActor>) {
        for (const Views::ActorResource resource : model.AdditionalResources())
            AddResource(resource, origin);
    }
    FollowEvents(model.Events(), origin);
    Follow(origin, Kind::Actor, model.HostSiteOperations());
    Follow(origin, Kind::ActorEventMacro, model.EventMacros());
}

// An actor with none of the three contents brings in only its parent.
void ReferenceWalk::FollowAll(Views::Actor actor, const Origin& origin)
{
    Follow(origin, Kind::Actor, actor.Parent());
    if (actor.HasActionActor())
        FollowAll(actor.ActionActor(), origin);
    else if (actor.HasModelActor())
        FollowModel(actor.ModelActor(), origin);
    else if (actor.HasUnitActor())
        FollowModel(actor.UnitActor(), origin);
}

// Site operations are looked up as actors too, hence the same kind for models and operations. Each
// additional model repeats the launch, impact and beam names with operations of its own.
void ReferenceWalk::FollowAll(Views::ActionActor actor, const Origin& origin)
{
    Follow(origin, Kind::Actor, actor.LaunchModel(), actor.ImpactModel(), actor.BeamModel(),
           actor.HostSiteOperations());
    for (const auto model : actor.AdditionalModels()) {
        Follow(origin, Kind::Actor, model.LaunchModel(), model.ImpactModel(), model.BeamModel(),
               model.LaunchSiteOperations(), model.TargetSiteOperations());
    }
    Follow(origin, Kind::Actor, actor.LaunchSiteOperations(), actor.TargetSiteOperations());
}

void ReferenceWalk::FollowAll(Views::ActorEventMacro macro, const Origin& origin)
{
    FollowEvents(macro.Events(), origin);
}

// Events are not definitions with names, so they are not recorded; what their actions name is
// booked on the actor or macro that holds them.
void ReferenceWalk::FollowEvents(Native::NativeMessageListView<Views::ActorEvent> events, const Origin& origin)
{
    for (const Views::ActorEvent event : events) {
        for (const Views::ActorAction action : event.Actions())
            FollowAll(action, origin);
    }
}

// Handles one content for each action, and ignores actions that name neither an actor nor a
// resource. Music and single sounds are both listed as Sound. A model's type is text here and is
// parsed first; the AddResource overload for the parsed form drops it if no type came out.
void ReferenceWalk::FollowAll(Views::ActorAction action, const Origin& origin)
{
    if (action.HasCreate())
        Follow(origin, Kind::Actor, action.Create().Actor(), action.Create().HostSiteOperations());
    else if (action.HasSetSiteOperations())
        Follow(origin, Kind::Actor, action.SetSiteOperations().SiteOperations());
    else if (action.HasPlayMusic())
        m_used.AddResource(ActorResourceType::Sound, action.PlayMusic().MusicName().ToString(), origin.AsUser.Name);
    else if (action.HasPlaySound())
        m_used.AddResource(ActorResourceType::Sound, action.PlaySound().SoundName().ToString(), origin.AsUser.Name);
    else if (action.HasSetModel())
        AddResource(ParseActorResource(action.SetModel().Type().ToString(), action.SetModel().Name().ToString()),
                    origin);
}

// Notes the definition's plain name as the user, where the other resources get the chain if chains
// are kept.
void ReferenceWalk::AddIcon(Native::NativeStringView name, const Origin& origin)
{
    if (!name.Empty())
        m_used.AddResource(ActorResourceType::Sprite, name.ToString(), origin.Name);
}

void ReferenceWalk::AddResource(Views::ActorResource resource, const Origin& origin)
{
    // An unknown type is reported when the actor is loaded. The catalogue forgives the letter case of a kind's name;
    // the scan takes only the name as written, so "sprite" shows but is not listed among the level's resources.
    const std::string text = resource.Type().ToString();
    // Comparing with the type's own spelling is what refuses a name in another letter case: it
    // parses, but ToString gives back a different text.
    if (const std::optional<ActorResourceType> type = ParseActorResourceType(text); type && ToString(*type) == text)
        AddResource({*type, resource.Name().ToString()}, origin);
}

// Resources of models pass through here, so blank names and the type None do not enter the used
// lists.
void ReferenceWalk::AddResource(const ActorResource& resource, const Origin& origin)
{
    if (resource.ResourceType != ActorResourceType::None && !resource.Name.empty())
        m_used.AddResource(resource.ResourceType, resource.Name, origin.AsUser.Name);
}

} // namespace ZEVO::Engine::Data
