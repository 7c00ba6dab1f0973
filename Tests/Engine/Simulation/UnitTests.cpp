/*
 * Covers the life of a unit: creation, change of type, troops, removal, selection, vital values,
 * behaviour, queries and tags. The fixture is itself a TestGame, so the tests call its helpers
 * directly and read its recorders. Functions named Apply act at once, while those named Enqueue,
 * and the player's commands, wait for the next Step; many checks sit on either side of that step
 * on purpose. Expected frame counts rest on 16 frames to the second.
 */
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Input/PlayerCommands.h"
#include "Engine/Simulation/Units/InterpolationInitializationSystem.h"
#include "Engine/Simulation/Units/TagSystem.h"
#include "Engine/Simulation/Units/UnitCreation.h"
#include "Engine/Simulation/Units/UnitQueries.h"
#include "Engine/Simulation/Units/UnitState.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The Mage's start values differ from its maxima, so the tests can tell which one was used. Only
// the Barracks binds the ability UI, on which the selection test relies.
const char* const Definitions = R"({
    "units": {
        "Soldier": {"components": {"health": {"maxHealth": 100}, "unitStats": {"radius": 1}},
                    "references": {"tagList": [{"name": "Armed", "count": 2}, {"name": "Nothing"}]}},
        "Barracks": {"bindAbilityUi": true},
        "Mage": {"components": {"health": {"maxHealth": 100, "startHealth": 99, "regeneration": 2},
                                "mana": {"maxMana": 100, "startMana": 0}, "shield": {"maxShield": 8},
                                "movement": {"unitHeight": 1}},
                 "references": {"weaponList": ["Staff"], "abilityList": ["Blink"], "onStartAbility": "Greet"}}},
    "effects": {"Poke": {"damage": {"damageAmount": 1}}},
    "weapons": {"Staff": {"effect": "Poke", "stats": {"period": 2, "useInitialCooldown": true}}},
    "abilities": {"Blink": {"effect": "Poke", "stats": {"maxCharge": 3}},
                  "Greet": {"effect": "Poke", "stats": {"useInitialCooldown": true}}}})";

// GoogleTest builds a new fixture for each test, so units, records and reactions do not carry
// over. The road's middle line runs along x = 10 from z = 0 to z = 10.
struct Units : testing::Test, TestGame {
    Units()
        : TestGame({.Definitions = Definitions,
                    .Waypoints = R"({"Road": {"Route": [[[9,0,0], [11,0,0]], [[9,0,10], [11,0,10]]]}})"},
                   {})
    {}

    Entity Troop(Entity parent) { return CreateChildUnit(Sim, parent, "Soldier", {}, FQuaternion::identity); }
};

TEST_F(Units, ANewUnitIsWholeWhenTheScriptsHearOfIt)
{
    // Checked inside the call: the start health of 99 must be in place already when the scripts
    // are told.
    Scripts.On("OnUnitSpawn", [&](const ScriptCall& call) { EXPECT_EQ(Health(call.Entities[0]), 99); });
    const Entity mage = CreateUnit(Sim, "Mage", 1, 1, {4, 7, 5}, FQuaternion::identity);
    EXPECT_EQ(Scripts.Count("OnUnitSpawn"), 1);
    EXPECT_EQ(Outbox.Events(ActorEventType::UnitSpawn).size(), 1u);
    // The requested height of 7 gives way to the type's unitHeight of 1, and the defence area is
    // centred on the corrected position.
    EXPECT_EQ(Position(mage), FVector(4, 1, 5));
    EXPECT_EQ(Get<TdBehaviorComponent>(mage).DefenseAreaCenter, FVector(4, 1, 5));
    EXPECT_EQ(Get<UnitManaComponent>(mage).CurMana, 0);
    // The shield has no start value in the definitions and so begins full.
    EXPECT_EQ(Get<UnitShieldComponent>(mage).CurShield, 8);
    // With useInitialCooldown the weapon starts with its whole period of 2 still to wait.
    EXPECT_EQ(Buffer<WeaponBufferElement>(mage).at(0).CooldownTimer, 2);

    const auto& abilities = Buffer<AbilityBufferElement>(mage);
    ASSERT_EQ(abilities.size(), 2u);
    // Blink begins with all 3 charges. The start ability Greet is appended behind the listed ones
    // and begins in its cooldown.
    EXPECT_EQ(abilities[0].CurrentCharge, 3);
    EXPECT_EQ(abilities[1].Id, AbilityId("Greet"));
    EXPECT_EQ(abilities[1].Stage, AbilityStage::Cooldown);
    EXPECT_THROW(Spawn("Dragon"), std::invalid_argument);
}

TEST_F(Units, AChangeOfTypeKeepsWhatBelongsToTheUnit)
{
    const Entity unit = Spawn("Mage");
    ApplySetUnitBounty(Sim, unit, 7);
    ApplySetUnitPosition(Sim, unit, {3, 0, 3}, true);
    ClearRecords();
    // InitializeUnit is given no type, so the new identity has to be in the component before the
    // call.
    Get<UnitComponent>(unit) = UnitIdentity(Sim, UnitTypeId("Soldier"), 1, 1);
    InitializeUnit(Sim, unit, true);

    // The new type's health replaces the Mage's 99, while the bounty of 7 stays.
    EXPECT_EQ(Health(unit), 100);
    EXPECT_EQ(Get<UnitValueComponent>(unit).Bounty, 7);
    // Still the place of the spawn, not (3, 0, 3): neither the move nor the change of type shifts
    // the defence area.
    EXPECT_EQ(Get<TdBehaviorComponent>(unit).DefenseAreaCenter, FVector(0, 1, 0));
    // The staff stays although Soldier lists no weapon, whereas the abilities go.
    EXPECT_EQ(Buffer<WeaponBufferElement>(unit).size(), 1u);
    EXPECT_THAT(Buffer<AbilityBufferElement>(unit), IsEmpty());
    EXPECT_EQ(Outbox.ActorEvents.at(0).MorphTargetUnitType, UnitTypeId("Soldier"));
    // A change of type reaches the outbox as an actor event, but the scripts do not hear of it as
    // a spawn.
    EXPECT_THAT(Scripts.Calls, IsEmpty());
}

TEST_F(Units, AQueuedTroopJoinsItsParentAtTheRoadUnlessOneOfThemIsGone)
{
    const Entity barracks = Spawn("Barracks", 2, 5), ruin = Spawn("Barracks");
    ApplyRemove(Sim, ruin, false);
    // Lets the ruin really disappear, so that the second troop below is queued for a parent that
    // no longer exists.
    Step();
    const UnitComponent soldier = UnitIdentity(Sim, UnitTypeId("Soldier"), 1, 1);
    // The entity is returned at once and can be named in further actions, but it is not alive
    // until the queued action runs.
    const Entity troop = EnqueueSpawnChildUnitAction(Sim, barracks, soldier, {});
    const Entity orphan = EnqueueSpawnChildUnitAction(Sim, ruin, soldier, {});
    // Removed while its spawn is still queued, so it must never appear: only two spawns are
    // counted below.
    ApplyRemove(Sim, EnqueueSpawnChildUnitAction(Sim, barracks, soldier, {}), false);
    // An action queued for a vanished unit must pass without disturbing the others in the queue.
    EnqueueSetUnitBounty(Sim, ruin, 1);
    EXPECT_FALSE(Alive(troop));

    ClearRecords();
    Step();
    // The orphan spawns too, only without a parent. That is why the barracks ends up with a single
    // child.
    EXPECT_TRUE(Alive(troop) && Alive(orphan));
    EXPECT_EQ(Scripts.Count("OnUnitSpawn"), 2);
    EXPECT_EQ(Buffer<ChildrenEntityBufferElement>(barracks).size(), 1u);
    // The barracks stands at (2, 0, 5), and the nearest point on the road's middle line is (10, 0,
    // 5).
    EXPECT_EQ(Get<ChildrenComponent>(troop).RallyPoint, FVector(10, 0, 5));
}

TEST_F(Units, TroopsAreSelectedTogetherAndARemovedOneLeavesOnce)
{
    const Entity barracks = Spawn("Barracks");
    const Entity first = Troop(barracks), second = Troop(barracks), third = Troop(barracks);
    // Removes the same unit again from within its own removal. The second request must change
    // nothing, or the event would repeat without end.
    Scripts.On("OnUnitRemoved", [&](const ScriptCall&) { ApplyRemove(Sim, first, true); });
    ClearRecords();
    ApplyRemove(Sim, first, false);
    EXPECT_EQ(Scripts.Count("OnUnitRemoved"), 1);
    // Removal marks the unit at once, but the entity stays until the next step, so code later in
    // the same frame can still refer to it.
    EXPECT_TRUE(Exists(first));

    Input().EnqueueSelectUnitAction(second);
    Input().EnqueueSelectUnitAction(third);
    Input().EnqueueSelectUnitAction(barracks);
    Step();
    EXPECT_FALSE(Exists(first));
    // Three living units give three calls, although the commands overlap with the selection of the
    // troops as a group.
    EXPECT_EQ(Scripts.Count("OnUnitSelected"), 3);
    ASSERT_EQ(Outbox.UiCommands.size(), 1u);
    EXPECT_EQ(Outbox.UiCommands[0].BindingEntity, barracks);

    ApplyRemove(Sim, barracks, false);
    Step();
    // With the barracks gone the two troops no longer form a group, so deselecting one leaves the
    // other selected.
    ApplyDeselect(Sim, second);
    EXPECT_FALSE(IsUnitSelected(Sim, second));
    EXPECT_TRUE(IsUnitSelected(Sim, third));
}

TEST_F(Units, DirectChangesClampButNeverKill)
{
    const Entity soldier = Spawn("Soldier");
    ApplySetHealth(Sim, soldier, 80);
    ApplySetMaxHealth(Sim, soldier, 50);
    // A lower maximum does not touch the current health by itself. The next change does.
    EXPECT_EQ(Health(soldier), 80);
    ApplyAddHealth(Sim, soldier, -10);
    // The health is cut to the maximum first and then changed: 80 becomes 50, then 40. Adding
    // first would give 70, cut to 50.
    EXPECT_EQ(Health(soldier), 40);
    EnqueueVitalChange(Sim, ActionType::AddHealth, soldier, -500);
    Step();
    // The sum of -460 is cut to 0. Zero health alone does not make a unit dead, so it is still
    // alive after the step.
    EXPECT_EQ(Health(soldier), 0);
    EXPECT_TRUE(Alive(soldier));
}

TEST_F(Units, RestoringTheShipOverfillsItsManaAndCutsItsCooldowns)
{
    const Entity ship = Spawn("Mage");
    ApplySetMana(Sim, ship, 90);
    Buffer<AbilityBufferElement>(ship).at(1).Cooldown = 3;
    // The added mana may pass the maximum: 90 and 50 make 140 of 100. The cooldown of 3 is shorter
    // than the 5 given and stops at 0 instead of going negative.
    ApplyRestoreShip(Sim, ship, 5);
    EXPECT_EQ(Get<UnitManaComponent>(ship).CurMana, 140);
    EXPECT_EQ(Buffer<AbilityBufferElement>(ship)[1].Cooldown, 0);
    EXPECT_EQ(Outbox.Messages<CallWaveMessage>().at(0).AddedMane, 50);
}

TEST_F(Units, AChangeOfAiFreesTheOpponent)
{
    const Entity unit = Spawn("Soldier"), opponent = Spawn("Soldier", 1, 0, -1);
    // Engages the two with each other, since a link from one side only would not show whether the
    // other side is released.
    for (const auto& [self, other] : {std::pair(unit, opponent), std::pair(opponent, unit)})
        Get<TdBehaviorComponent>(self) = {.TargetEntity = other, .EngageStatus = EngageStatus::Engaged};
    SetUnitModification(Sim, true, unit, {.TargetBehaviorType = BehaviorType::TdCreep});
    // Only the first unit was changed, yet its opponent must let go too, or it would stay engaged
    // with a unit that has left the fight.
    EXPECT_EQ(Get<TdBehaviorComponent>(opponent).EngageStatus, EngageStatus::DisEngaged);
    EXPECT_FALSE(Get<TdBehaviorComponent>(opponent).TargetEntity);
    // The modification names no player, and the unit keeps the one it had.
    EXPECT_EQ(Get<UnitComponent>(unit).PlayerId, 1);
}

TEST_F(Units, ASetBehaviourActionGivesTheUnitAFreshBehaviourOfThatType)
{
    const Entity unit = Spawn("Soldier"), other = Spawn("Soldier", 1, 0, -1);
    // Fills the fields with values that a fresh behaviour does not have, so that a leftover would
    // show.
    Get<TdBehaviorComponent>(unit) = {.Enabled = true, .TargetEntity = other, .ValidAbilityId = 4};
    EnqueueSetBehavior(Sim, unit, BehaviorType::TdTower);
    EXPECT_TRUE(Get<TdBehaviorComponent>(unit).Enabled) << "queued, not applied";
    Step();
    const TdBehaviorComponent& behavior = Get<TdBehaviorComponent>(unit);
    EXPECT_EQ(behavior.TdBehaviorType, BehaviorType::TdTower);
    EXPECT_FALSE(behavior.Enabled);
    EXPECT_FALSE(behavior.TargetEntity);
    EXPECT_EQ(behavior.ValidAbilityId, 0);
}

TEST_F(Units, NewStatsKeepTheUnitsStateAndRadiusModifier)
{
    const Entity unit = Spawn("Soldier");
    UnitStatsComponent& stats = Get<UnitStatsComponent>(unit);
    stats.RadiusModifier.Scaled = 1;
    // The state and the radius modifier in here must be ignored, while the priorities, the
    // original radius and the death mark must be taken over.
    UnitStatsComponent given{
        .EntityState = EntityState::Removing, .TargetPriority = 3, .SelectionPriority = 2, .OriginalRadius = 4};
    given.RadiusModifier.Scaled = 7;
    given.MarkDeath(true);
    InitUnitStatsComponentData(Sim, unit, given);
    // `stats` refers to the unit's own component, so it shows the new values without being fetched
    // again.
    EXPECT_EQ(stats.EntityState, EntityState::Normal);
    EXPECT_EQ(stats.TargetPriority, 3);
    EXPECT_EQ(stats.SelectionPriority, 2);
    EXPECT_TRUE(stats.UnitState[UnitStateFlags::Dead]);
    // The original radius 4 comes from the argument, the scaled 1 stays.
    EXPECT_EQ(stats.Radius(), 5);
}

TEST_F(Units, RegenerationWaitsForItsDelayAndOnlyHealthFallsBelowZero)
{
    const Entity unit = Spawn("Soldier");
    // The chained assignment yields a reference to the component itself, so writing to `health`
    // later changes the unit.
    auto& health =
        Get<UnitHealthComponent>(unit) = {.CurHealth = 99, .MaxHealth = 100, .Regeneration = 2, .RegenerationDelay = 3};
    auto& mana = Get<UnitManaComponent>(unit) = {.CurMana = 1, .MaxMana = 5, .Regeneration = -2};
    // The delay of 3 seconds is 48 frames, and the first gain comes in the one after.
    EXPECT_EQ(StepUntil([&] { return Health(unit) > 99; }), 49);
    // Two points a second are 0.125 a frame, so 8 frames restore the missing point, and the rest
    // show that health stops at its maximum. The mana loses its one point at the same rate and
    // stops at 0.
    Step(20);
    EXPECT_EQ(Health(unit), 100);
    EXPECT_EQ(mana.CurMana, 0);

    // Sixteen frames are one second, so 100 falls by 110 to -10. Negative regeneration may pass
    // zero for health, and even that leaves the unit alive.
    health.Regeneration = -110;
    Step(16);
    EXPECT_EQ(Health(unit), -10);
    EXPECT_TRUE(Alive(unit));
}

TEST_F(Units, OnlyNewAndTeleportedUnitsStartTheirInterpolationAfresh)
{
    const Entity unit = Spawn("Soldier");
    // Plays a frame and counts the entries it leaves. The list does not add up over frames, as the
    // final 0 shows.
    const auto starts = [&] {
        Step();
        return Sim.InterpolationStarts->LastFramePositionAndRotations().size();
    };
    EXPECT_EQ(starts(), 1u);
    // A jump without interpolation gives the unit a new starting point. With interpolation it
    // glides on from where it was, and no entry is made.
    for (const bool interpolate : {false, true}) {
        EnqueueSetUnitPosition(Sim, unit, {5, 0, 0}, interpolate);
        EXPECT_EQ(starts(), interpolate ? 0u : 1u);
    }
}

TEST_F(Units, QueriesPreferTheEarlierUnitAndLeaveMissilesOut)
{
    const Entity west = Spawn("Soldier", -5), east = Spawn("Soldier", 5), missile = Spawn("Barracks");
    // Turned into a missile after its creation. It has the same player and team as the others, so
    // only its type can keep it out of a result.
    Get<UnitComponent>(missile).Info.UnitType = UnitType::Missile;
    // Both soldiers are 5 away, and the tie goes to the one created first. From x = 0.5 the
    // distances are 5.5 and 4.5, so the eastern one wins.
    EXPECT_EQ(FindUnitAtPositionByName(Sim, "Soldier", 0, 0), west);
    EXPECT_EQ(FindUnitAtPositionByName(Sim, "Soldier", 0.5f, 0), east);
    // Unit names are matched with their case, unlike the tag names in the tag test.
    EXPECT_FALSE(FindUnitByName(Sim, "soldier"));
    EXPECT_THAT(FindUnitsByTeamId(Sim, 1), ElementsAre(west, east));
    // The last argument lets missiles into the result.
    EXPECT_THAT(FindUnitsByPlayerId(Sim, 1, true), ElementsAre(west, east, missile));

    EXPECT_FALSE(UnitCollisionTestCircleCircle(Sim, west, {3, 0, 0}));
    EXPECT_TRUE(UnitCollisionTestCircleCircle(Sim, west, {FP::FromDouble(2.9), 0, 0}));
}

TEST_F(Units, TagsAreCountedByTreeAndLeaveByCountBundleOrTime)
{
    TagSystem& tags = *Sim.Tags;
    const Entity unit = Spawn("Soldier");
    // The tag "Nothing" is listed without a count and leaves no entry.
    EXPECT_EQ(Buffer<UnitTagBufferElement>(unit).size(), 1u);
    // Tag names ignore case, so these 3 add to the 2 that the type brings, making 5. The returned
    // id names this bundle in later calls.
    const int bundle = tags.AddTag(unit, GlobalEffectTreeId, "ARMED", 0, 3);
    EXPECT_EQ(tags.GetGlobalTagCount(unit, "Armed"), 5);
    // Takes 2 from each entry, not 2 in all: 2 and 3 become 0 and 1.
    tags.RemoveTagCount(unit, "Armed", 2);
    EXPECT_EQ(tags.GetGlobalTagCount(unit, "Armed"), 1);

    // More time must not wrap a permanent tag's duration.
    tags.AddGlobalTagCount(unit, "Armed", 1, -1);
    EXPECT_EQ(Buffer<UnitTagBufferElement>(unit).at(0).Duration, FP::MaxValue);
    // At count 0 the bundle's entry stays in the buffer. HasTag goes by the count and says no, but
    // HasAnyTag still finds the entry, even when asked about tree 8, because global tags are seen
    // from every tree asked here.
    tags.SetTagCount(unit, bundle, "Armed", 0);
    EXPECT_FALSE(tags.HasTag(unit, "Armed"));
    EXPECT_TRUE(tags.HasAnyTag(unit, 8, std::array{"Armed"}));

    LogCapture log;
    // The definitions have no "Wet", so adding it logs an error but still works. It gets an id and
    // keeps its first spelling, whatever the case of a later lookup.
    tags.AddTag(unit, 7, "Wet", FP::One / 2, 1);
    EXPECT_THAT(log.Errors, ElementsAre(HasSubstr("adds a new tag[Wet] at runtime")));
    EXPECT_EQ(tags.GetTagName(tags.GetGlobalTagId("wet")), "Wet");
    // HasTag looks at the global tree, and this tag belongs to tree 7 alone.
    EXPECT_FALSE(tags.HasTag(unit, "Wet"));
    // Tree 7 has its own "Wet" and sees the global "Armed". Tree 8 sees only the latter, so the
    // same question fails there.
    EXPECT_TRUE(tags.HasAllTags(unit, 7, std::array{"Wet", "Armed"}));
    EXPECT_FALSE(tags.HasAllTags(unit, 8, std::array{"Wet", "Armed"}));
    // Half a second is 8 frames, after which the tag runs out by itself.
    EXPECT_EQ(StepUntil([&] { return tags.GetLocalTagCount(unit, 7, "Wet") == 0; }), 8);

    // The id still finds the bundle at count 0, and this finally takes its entry out of the
    // buffer.
    tags.RemoveTag(unit, bundle);
    EXPECT_THAT(Buffer<UnitTagBufferElement>(unit), IsEmpty());
}

} // namespace
} // namespace ZEVO::Testing
