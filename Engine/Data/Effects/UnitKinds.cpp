// The kinds of effect that make, change and move units: their fields read and their names resolved. What each does in
// play is decided in Engine/Simulation: Effects/Spawning.cpp (spawns, morphs), PassiveBehaviors/PassiveBehaviors.cpp
// (behaviours), Effects/UnitEffects.cpp (tags, orders, disengage), Movers/PlacementEffects.cpp (waypoints, teleports),
// Movers/ForceSystem.cpp (forces) and Movers/UnitAttachSystem.cpp (attachments).

#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Effects/EffectBuilder.h"
#include "Engine/Data/Effects/EffectKinds.h"
#include "Engine/Data/Routes/WaypointsData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Data {
namespace {

namespace Log = Platform::Log;

// A template because the two morph definitions are different view types that offer the same
// accessors.
template <typename View>
void BuildMorph(MorphSettings& settings, View morph, EffectBuilder& builder)
{
    // Filled in the order of the fields in `MorphSettings`. The definition says what to reset and
    // the settings what to preserve, so a `ResetHealthPercentage` of false becomes a
    // `PreserveHealthPercentage` of true. A unit that does not resolve is stored all the same,
    // with a fault.
    settings = {builder.Reference(morph.TargetUnit(), builder.Catalogues().UnitTypeData, "unit reference"),
                !morph.Parameters().ResetHealthPercentage(), !morph.Parameters().ResetManaPercentage()};
}

StrongDataReference<BehaviorInfo> FindBehavior(Native::NativeStringView name, EffectBuilder& builder)
{
    return builder.Reference(name, builder.Catalogues().BehaviorData, "behavior reference");
}

// Tags are not looked up in a catalogue, so an empty name is the one fault found here.
void CheckTagName(Native::NativeStringView name, EffectBuilder& builder)
{
    if (name.Empty())
        builder.Fail("Tag name must not be empty.\n");
}

// Keeps the order of the names and leaves out unknown ones. If the first of two names has id 4 and
// the second is unknown, the result is just 4, and the fault makes the effect invalid.
std::vector<int> FindRoutes(Native::NativeStringListView names, EffectBuilder& builder)
{
    std::vector<int> ids;
    for (const std::string& name : ToVector(names)) {
        if (const WaypointsData& routes = builder.Catalogues().WaypointsData; routes.Exists(name))
            ids.push_back(routes.GetWaypointsId(name));
        else
            builder.Fail("Invalid waypoint reference in AllowedRoutes <{}>.\n", name);
    }
    return ids;
}

} // namespace

void EffectSpawn::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    const Views::EffectSpawn spawn = proto.Spawn();
    Unit = builder.Unit(spawn.Unit());
    // A fresh null on each run, because `OptionalEffect` does not touch it for an empty name.
    // Passing a field instead would keep the effect of an earlier run.
    const EffectBase* effect = nullptr;
    builder.OptionalEffect(spawn.Effect(), effect);
    // Null covers both an empty name, which is allowed, and an unknown one, which the builder has
    // already reported.
    Effect = effect ? StrongDataReference<EffectBase>(*effect) : ReferenceTo<EffectBase>(spawn.Effect());
    Count = spawn.Count();
    SpawnOnNavmesh = spawn.SpawnOnNavmesh();
    // `FailWith` adds no heading, so the debug name is put in front here.
    if (Count <= 0)
        builder.FailWith(DebugName() + ": invalid count.\n");
}

void EffectSpawnTroop::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    const Views::EffectSpawnTroop troop = proto.SpawnTroop();
    Unit = builder.Unit(troop.Unit());
    PositionOffset = XyzOf(troop.Offset());
    // Logged at once and not reported to the builder, so this alone does not make the effect
    // invalid. Returning here leaves `SpawnUpTo` and `Count` untouched.
    if (troop.MaxCount() == 0 && troop.SpawnCount() == 0) {
        Log::Error("Effect Data Error: SpawnTroopEffect with name \"{}\" must have <MaxCount> or <SpawnCount> defined.",
                   Name);
        return;
    }
    // `MaxCount` wins if both are given: a `MaxCount` of 5 with a `SpawnCount` of 2 fills the
    // troop up to 5, and the 2 is ignored. With a `MaxCount` of 0, the 2 is the number to add.
    SpawnUpTo = troop.MaxCount() != 0;
    Count = SpawnUpTo ? troop.MaxCount() : troop.SpawnCount();
}

void EffectMorph::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    // `*this` is passed as its `MorphSettings` base, so the helper needs no knowledge of the
    // effect class.
    BuildMorph(*this, proto.Morph(), builder);
}

void EffectMorphTroop::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    BuildMorph(*this, proto.MorphTroop(), builder);
}

void EffectApplyBehavior::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    PassiveBehavior = FindBehavior(proto.ApplyBehavior().Behavior(), builder);
}

void EffectRemoveBehavior::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    PassiveBehavior = FindBehavior(proto.RemoveBehavior().Behavior(), builder);
}

void EffectApplyTag::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    CheckTagName(proto.ApplyTag().TagName(), builder);
}

void EffectRemoveTag::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    CheckTagName(proto.RemoveTag().TagName(), builder);
}

void EffectDisengage::BuildDataAndReferences(Views::Effect proto, EffectBuilder&)
{
    // Taken anew on each run, so that the view follows the definition in force and not the one
    // that an upgrade replaced.
    Settings = proto.Disengage();
}

void EffectIssueAbility::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    const Views::EffectIssueAbility issue = proto.IssueAbility();
    // Set before the branches, so it is current even when the reference turns out to be faulty.
    IssueType = issue.OneofAbilityReferenceCase();
    if (issue.HasAbilityTag()) {
        AbilityTag = issue.AbilityTag().ToString();
        // A tag is checked for being empty and nothing more, whereas a name has to exist in the
        // catalogue of abilities.
        if (AbilityTag.empty())
            builder.Fail("Invalid ability tag: <{}>.\n ", AbilityTag);
    } else if (issue.HasAbilityName()) {
        const std::string name = issue.AbilityName().ToString();
        // The reference is made from the ability that was found. After a failed lookup
        // `AbilityRef` keeps its earlier value, and the fault marks the effect invalid.
        if (const AbilityInfo* ability = builder.Catalogues().AbilityData.TryGet(name))
            AbilityRef = StrongDataReference<AbilityInfo>(*ability);
        else
            builder.Fail("Unknown ability with name: <{}>.\n ", name);
    } else {
        // Also reached when the definition sets no ability reference at all.
        builder.Fail("Unsupported ability reference type: <{}>.\n ", Native::EnumName(IssueType));
    }
}

void EffectSetWaypoints::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    Settings = proto.SetWaypoints();
    UseNaturalDispersal = Settings.UseNaturalDispersal();
    const auto route = Settings.Waypoints();
    // A route comes in three forms: one given by name is resolved to an item, the nearest one may
    // be limited to a list, and one taken from a unit needs no lookup here.
    if (route.HasWaypointsName()) {
        Waypoints = builder.Reference(route.WaypointsName(), builder.Catalogues().WaypointsData,
                                      "waypoint reference in switch");
    } else if (route.HasNearestWaypoint()) {
        // Without names there is nothing to look up, and `AllowedRoutes` stays as it is: empty
        // after loading, which allows every route.
        if (const auto names = route.NearestWaypoint().AllowedRoutes(); !names.Empty())
            AllowedRoutes = FindRoutes(names, builder);
    } else if (!route.HasFromUnit()) {
        // No form is set. This is logged but is not a fault for the builder.
        Log::Error("Invalid waypoints in effect \"{}\".", Name);
    }
}

void EffectTeleportAlongWaypoint::BuildDataAndReferences(Views::Effect proto, EffectBuilder&)
{
    Distance = FP::FromDouble(proto.TeleportAlongWaypoint().Distance());
}

void EffectForce::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    const Views::AreaSearchType area = proto.Force().SearchArea();
    // A force works on a circle or a rectangle; another shape, or none, is refused.
    if (!area.HasCircle() && !area.HasRectangle()) {
        Log::Error("Force effect \"{}\" doesn't support search area type: {}", Name,
                   Native::EnumName(area.OneofAreaSearchTypeCase()));
        // The message has already been logged, so the empty text serves just to mark the effect
        // invalid. The run goes on, and the validators are still checked.
        builder.FailWith("");
    }
    builder.CheckValidators(proto.Force().Validators(), "force effect");
}

void EffectAttachUnit::BuildDataAndReferences(Views::Effect proto, EffectBuilder&)
{
    // Has to come first, since the next line reads the orientation from the view just stored.
    AttachOffset = proto.AttachUnit().AttachOffset();
    OrientationType = AttachOffset.Type();
    UseChildFacing = proto.AttachUnit().UseChildFacing();
}

} // namespace ZEVO::Engine::Data
