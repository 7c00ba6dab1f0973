// Decides the roots of what a level loads: placed entities, waves, spawn groups, heroes and declared names;
// ReferenceWalk.cpp follows them.

#include "Engine/Data/Shared/UsedResourceAnalyzer.h"

#include "Engine/Data/Actors/ActorTerms.h"
#include "Engine/Data/Shared/Declarations.h"
#include "Engine/Data/Shared/ReferenceWalk.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/level_settings.view.h"
#include "Engine/Definitions/spawn.view.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Data {
namespace {

using Kind = ReferenceWalk::Kind;
using Native::NativeDataFile;

// Every call passes a name and a pair of who uses it and what kind of user that is, which the walk
// takes as the start of the chain.
void AnalyzeLevelUnits(ReferenceWalk& walk, const NativeDataFile& file, const Platform::Json& entities)
{
    for (const Platform::Json& entity : entities.GetItems("GameEntityList"))
        walk.Analyze(Kind::Unit, entity.GetString("UnitName"), {"GameEntityList", "Terrain"});
    // All waves of the data file are roots, whether or not this level starts them, so a script may
    // pick any wave at run time and find its units loaded.
    for (const auto& [name, wave] : file.SpawnWaves()) {
        for (const Views::SpawnLane lane : wave.SpawnLanes()) {
            for (const Views::SubWave subWave : lane.SubWaves())
                walk.Analyze(Kind::Unit, subWave.UnitType(), {name, "Wave"});
        }
    }
    // Pattern groups are taken whole as well: each member's unit is a root, with the group's name
    // as its user.
    for (const auto& [name, group] : file.SpawnPatternGroups()) {
        for (const Views::SpawnGroupPatternUnit member : group.SpawnGroupPattern())
            walk.Analyze(Kind::Unit, member.Unit(), {name, "Group Pattern"});
    }
    const Views::InGameSettings settings = file.IngameSettings();
    // The default hero is optional, so an empty name is left out here and not walked as if it were
    // a reference.
    if (!settings.DefaultHero().Empty())
        walk.Analyze(Kind::Unit, settings.DefaultHero(), {"InGameSettings", "DefaultHero"});
    walk.Analyze(Kind::Unit, settings.ExtraHeros(), {"InGameSettings", "ExtraHeros"});
}

// Assets and plain names go straight into `used`, while names of definitions go through the walk,
// since those lead on to further names.
void AnalyzeDeclarations(ReferenceWalk& walk, const Declarations& declared, UsedData& used)
{
    for (const auto& [name, user] : declared.Textures)
        used.AddResource(ActorResourceType::Sprite, name, user);
    for (const auto& [name, user] : declared.Sounds)
        used.AddResource(ActorResourceType::Sound, name, user);
    // Only the name is kept for tags and fonts; who declared them is dropped.
    for (const auto& [name, user] : declared.Tags)
        used.UsedTagsInTrigger.Add(name);
    for (const auto& [name, user] : declared.Fonts)
        used.UsedFontsInTrigger.Add(name);

    // The pairs hold references into `declared`, so no map is copied and `declared` must outlive
    // the loop below.
    const std::pair<Kind, const Declarations::Users&> definitions[] = {
        {Kind::Upgrade, declared.Upgrades},  {Kind::Effect, declared.Effects}, {Kind::Behavior, declared.Behaviors},
        {Kind::Ability, declared.Abilities}, {Kind::Weapon, declared.Weapons}, {Kind::Actor, declared.Actors},
        {Kind::Unit, declared.Units},
    };
    for (const auto& [kind, users] : definitions) {
        for (const auto& [name, user] : users) {
            walk.Analyze(kind, name, {user, "Trigger Lua"});
            // A unit and its actor are tied only by having the same name. A script that declares
            // unit "Guard" thus also brings in actor "Guard", with the unit as its user.
            if (kind == Kind::Unit)
                walk.Analyze(Kind::Actor, name, {name, "Unit"});
        }
    }
}

// A create action with an empty actor name means the actor that carries the event. One such action
// among the event's actions is enough.
bool CreatesItsOwnActor(Views::ActorEvent event)
{
    for (const Views::ActorAction action : event.Actions()) {
        if (action.HasCreate() && action.Create().Actor().Empty())
            return true;
    }
    return false;
}

/// An actor that creates itself on an event is used if that event can happen.
void AnalyzeSelfCreation(ReferenceWalk& walk, const UsedData& used, const std::string& actor,
                         const ActorActionTerm& term)
{
    // The actor is walked only if what triggers the event is itself used. With a weapon event for
    // "Bow" and no "Bow" in `UsedWeapons`, the actor is skipped without a log.
    const auto ifAmong = [&](const NameSet& names, const std::string& name, std::string_view type) {
        if (names.Contains(name))
            walk.Analyze(Kind::Actor, actor, {name, type});
    };
    switch (term.EventType) {
        using enum ActorEventType;
    case UnitWeaponStart:
    case UnitWeaponStop:
    case UnitWeaponDamagePoint:
        return ifAmong(used.UsedWeapons, term.WeaponRef.Name(), "Weapon");
    case UnitAbilityStart:
    case UnitAbilityStop:
    case UnitAbilityTargetingOn:
    case UnitAbilityTargetingOff:
        return ifAmong(used.UsedAbilities, term.AbilityRef.Name(), "Ability");
    case BehaviorOn:
    case BehaviorOff:
    case BehaviorStackIncrease:
    case BehaviorStackDecrease:
        return ifAmong(used.UsedBehaviors, term.BehaviorRef.Name(), "Behavior");
    case PersistentEffectOn:
    case PersistentEffectOff:
        return ifAmong(used.UsedEffects, term.EffectRef.Name(), "PersistentEffect");
    // Selection depends on no definition that could be looked up in `used`, so the actor counts as
    // used.
    case SelectionOn:
    case SelectionOff:
        return walk.Analyze(Kind::Actor, actor, {"Selection", "System"});
    // For other events there is no set to test, so the actor is kept: loading one too many costs
    // less than missing one in the game.
    default:
        Platform::Log::Warning("Unable to determine whether actor {} is used or not.", actor);
        walk.Analyze(Kind::Actor, actor, {"Unknown", "Cannot determine whether it's used"});
    }
}

// Events from a macro are tested under the name of the actor that lists the macro, since that is
// the actor an empty create action stands for. A macro name that the file does not have is passed
// over.
void AnalyzeSelfCreatingActor(ReferenceWalk& walk, const NativeDataFile& file, const UsedData& used,
                              const std::string& name, Views::ModelActor model)
{
    const auto analyze = [&](Native::NativeMessageListView<Views::ActorEvent> events) {
        for (const Views::ActorEvent event : events) {
            if (CreatesItsOwnActor(event))
                AnalyzeSelfCreation(walk, used, name, ReadActorEvent(event));
        }
    };
    analyze(model.Events());
    for (const Native::NativeStringView macroName : model.EventMacros()) {
        if (const Views::ActorEventMacro macro = file.ActorEventMacros().Find(macroName.ToString()); !macro.IsNull())
            analyze(macro.Events());
    }
}

/// No definition names these actors: they name the definitions.
void AnalyzeAttachedActors(ReferenceWalk& walk, const NativeDataFile& file, const UsedData& used)
{
    for (const std::string& unit : used.UsedUnits)
        walk.Analyze(Kind::Actor, unit, {unit, "Unit"});
    // An action actor points at its effect and not the reverse, so the whole actor list is
    // searched for those whose effect is used.
    for (const auto& [name, actor] : file.Actors()) {
        if (!actor.HasActionActor())
            continue;
        if (const std::string effect = actor.ActionActor().Effect().ToString(); used.UsedEffects.Contains(effect))
            walk.Analyze(Kind::Actor, name, {effect, "Effect"});
    }
    // These tests read the sets that the earlier walks have filled, so this pass comes after the
    // units and the action actors.
    for (const auto& [name, actor] : file.Actors()) {
        if (actor.HasModelActor())
            AnalyzeSelfCreatingActor(walk, file, used, name, actor.ModelActor());
    }
}

} // namespace

void UsedData::AddResource(ActorResourceType type, std::string_view name, std::string_view usedBy)
{
    // `Add` tells whether the name is new, and only then is the user recorded. If A and then B use
    // the same sound, the path keeps A.
    if (UsedResources[type].Add(name))
        ResourcesPathDic[type].Add(name, std::string(usedBy));
}

const NameSet& UsedData::ResourcesOf(ActorResourceType type) const
{
    // The result is a reference, so a type without an entry needs an empty set that outlives the
    // call.
    static const NameSet none;
    const NameSet* names = UsedResources.Find(type);
    return names ? *names : none;
}

UsedData AnalyzeUsedResources(const NativeDataFile& file, const LevelFiles& level,
                              const std::vector<std::string>& additionalUsedUnits, bool keepChainsOfUsers)
{
    UsedData used;
    // Added by hand, so it is loaded even if no definition refers to it.
    used.AddResource(ActorResourceType::GpuAnimation, "invisible_unit_helper", "NoModelIndicator");
    // The walk writes into `used`, which the steps below also read and fill directly.
    ReferenceWalk walk(file, used, keepChainsOfUsers);
    for (const std::string& unit : additionalUsedUnits)
        walk.Analyze(Kind::Unit, unit, {"PlayLevelUsedUnits", "Map"});
    AnalyzeLevelUnits(walk, file, level.GameEntityJsonData);
    AnalyzeDeclarations(walk, ScanUsedResourcesInScriptAndUiXML(level), used);
    // Comes last, because it asks which units, effects, weapons, abilities and behaviors the steps
    // above found used.
    AnalyzeAttachedActors(walk, file, used);
    return used;
}

} // namespace ZEVO::Engine::Data
