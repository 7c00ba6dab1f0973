/*
 * Pins which fields an actor event carries once it is in the actor system's queue. Describe turns
 * an event into one line of text that leaves out zero fields, and both tests compare such lines.
 * The first test calls the queuing methods with made-up values and expects literal lines in call
 * order. The second lets the simulation post events during a short fight, passes their fields to
 * the matching queuing methods and expects the queue to read like the posted events. No frame is
 * drawn in either test: Draw would empty the outbox that the second one reads.
 */
#include "Engine/Simulation/Combat/Weapons.h"
#include "Engine/Simulation/Evaluation.h"
#include "Engine/Simulation/Units/UnitCreation.h"
#include "Tests/Engine/Presentation/Actors/ActorStage.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using ::testing::ElementsAre;
using Type = ActorEventType;

/// The fields that are not zero, in the order of the record, so that a field set by mistake shows too.
std::string Describe(const ActorEvent& e)
{
    // A unit target shows only its entity, so a location stored beside it would not appear in the
    // text.
    const auto target = [](const Target& t) {
        return t.IsUnit()
                   ? t.Entity.ToString()
                   : fmt::format("({},{},{})", t.Location.x.AsFloat(), t.Location.y.AsFloat(), t.Location.z.AsFloat());
    };
    // The type is written as its enum number, so renumbering ActorEventType changes the expected
    // lines below.
    std::string text = std::to_string(static_cast<int>(e.Type));
    const auto add = [&](std::string_view name, const auto& value) { text += fmt::format(" {}={}", name, value); };
    if (e.SourceEntity)
        add("source", e.SourceEntity.ToString());
    // One non-zero part is enough to write all three: team 0, player 2 and type 3 would read
    // unit=0/2/3.
    if (e.SourceUnit.TeamId || e.SourceUnit.PlayerId || e.SourceUnit.TypeId())
        add("unit", fmt::format("{}/{}/{}", e.SourceUnit.TeamId, e.SourceUnit.PlayerId, e.SourceUnit.TypeId()));
    if (!e.ActionLaunch.IsNull())
        add("launch", target(e.ActionLaunch));
    if (!e.ActionTarget.IsNull())
        add("target", target(e.ActionTarget));
    // Flags and enums are widened to one integer type so that a single loop can print them; a true
    // flag reads critical=1. The order here is the order in the text, so moving an entry breaks
    // the literals.
    const std::pair<std::string_view, std::int32_t> ints[] = {
        {"effect", e.EffectId},
        {"critical", e.EventContext.IsCriticalHit},
        {"stacks", e.EventContext.BehaviorStackCountDelta},
        {"childFacing", e.EventContext.UseChildFacing},
        {"selection", static_cast<int>(e.SelectionType)},
        {"morph", e.MorphTargetUnitType},
        {"behavior", e.BehaviorId},
        {"weapon", e.WeaponId},
        {"ability", e.AbilityId},
        {"childType", e.UnitTypeId},
        {"actor", e.ActorId},
        {"launchEffect", e.LaunchEffectContext.LaunchEffectId},
    };
    for (const auto& [name, value] : ints) {
        // Compared with zero and not by sign, so a stack delta of -2 is still written. An id of 0
        // reads the same as an id that was not set, hence the ids from 11 to 19 in the first test.
        if (value != 0)
            add(name, value);
    }
    // Fixed-point values are tested as FP and printed as floats; FP(2) reads duration=2.
    const std::pair<std::string_view, FP> fps[] = {
        {"radius", e.EventContext.AreaSearchRadius}, {"walk", e.UnitWalkSpeed}, {"duration", e.AnimationDuration}};
    for (const auto& [name, value] : fps) {
        if (value != 0)
            add(name, value.AsFloat());
    }
    if (e.Direction != FVector())
        add("direction",
            fmt::format("({},{},{})", e.Direction.x.AsFloat(), e.Direction.y.AsFloat(), e.Direction.z.AsFloat()));
    // The id of the same context is in the integer table, so one launch shows in two places:
    // launchEffect=16 in the middle and launchSource=Entity(7:1) at the end.
    if (e.LaunchEffectContext.EffectSource.Entity)
        add("launchSource", e.LaunchEffectContext.EffectSource.Entity.ToString());
    return text;
}

// Keeps the order and gives one text per event, so a lost, extra or swapped event fails the
// comparison too.
std::vector<std::string> Describe(const std::vector<ActorEvent>& events)
{
    std::vector<std::string> texts;
    for (const ActorEvent& e : events)
        texts.push_back(Describe(e));
    return texts;
}

TEST(ActorEvents, EachQueuingCallSetsTheFieldsOfItsEventAndNoOthers)
{
    ActorStage stage(R"({"units": {"Cow": {}}})");
    ActorSystem& actors = stage.Actors();
    // These entities are bare numbers that were not spawned. That is enough here, as the test only
    // reads the queue back. They differ from one another so that swapped arguments show.
    const Entity cow{5, 1}, calf{6, 2}, missile{7, 1};
    const UnitComponent unit{.TeamId = 1, .PlayerId = 2, .Info = {.TypeId = 3}};
    const Target there = Target::FromLocation({4, 0, 8});
    const FVector north{0, 0, 1};
    EffectCaster critical;
    critical.IsCriticalHit = true;

    actors.EnqueueUnitStandEvent(cow, unit);
    actors.EnqueueUnitRemoveImmediatelyEvent(cow, unit);
    actors.EnqueueUnitAbilityStartEvent(cow, 11, unit, there, north, FP(2));
    actors.EnqueueUnitAbilityStopEvent(cow, 11, unit);
    // The weapon call takes its target as an entity where the ability call takes a Target, and its
    // last argument becomes critical=1.
    actors.EnqueueUnitWeaponStartEvent(cow, 12, unit, calf, north, FP(1), true);
    actors.EnqueueUnitWeaponStopEvent(cow, 12, unit);
    actors.EnqueueUnitWeaponDamagePointEvent(cow, 12, unit);
    // The behaviour calls take the id before the entity, the reverse of the weapon and ability
    // calls.
    actors.EnqueuePassiveBehaviorOnEvent(13, cow, unit);
    actors.EnqueuePassiveBehaviorOffEvent(13, cow, unit);
    actors.EnqueuePassiveBehaviorStackIncreaseEvent(13, cow, unit, 2);
    // The caller passes the sign: -2 is stored as given and reads stacks=-2.
    actors.EnqueuePassiveBehaviorStackDecreaseEvent(13, cow, unit, -2);
    // Attaching is queued as type 29, like the action events: the first target becomes the launch,
    // the second the target, and the flag childFacing=1. It has no source entity.
    actors.EnqueueUnitAttachEvent(14, unit, Target::FromEntity(cow), Target::FromEntity(calf), true);
    actors.EnqueueUnitDetachEvent(15, Target::FromEntity(calf));
    // The armed missile launch goes into action events until another is armed; the previous one comes back.
    const LaunchEffectContext armed{.LaunchEffectId = 16, .EffectSource = {.Entity = missile}};
    // Nothing was armed before, so the context handed back has id 0.
    EXPECT_EQ(actors.SetLaunchMissileEffectIdForNextActionActorEvent(armed).LaunchEffectId, 0);
    actors.EnqueueActionEvent(17, critical, Target::FromEntity(cow), there);
    // Arming is not used up by the first event: this second one carries launchEffect=16 as well.
    actors.EnqueuePersistentEvent(17, missile, EffectCaster(), there, there, north);
    // An empty context disarms, and handing back 16 shows that the two events above left it in
    // place.
    EXPECT_EQ(actors.SetLaunchMissileEffectIdForNextActionActorEvent({}).LaunchEffectId, 16);
    // Queued after disarming, so its line has no launch fields.
    actors.EnqueueActionEvent(17, EffectCaster(), there, there, north);
    actors.EnqueueRawActorEvent(UnitSpawnEvent(cow, unit));
    // Nothing is armed by now; the launch fields of this event and the next come from the context
    // passed to the builder.
    actors.EnqueueRawActorEvent(AreaSearchActionEvent(18, critical, there, there, FP(3), north, armed));
    actors.EnqueueRawActorEvent(LaunchMissileEvent(19, missile, EffectCaster(), Target::FromEntity(cow),
                                                   Target::FromEntity(calf), north, armed));

    // ElementsAre wants the exact count and order: 19 queuing calls give 19 lines, and the two
    // arming calls add none.
    EXPECT_THAT(
        Describe(actors.QueuedEvents()),
        ElementsAre("3 source=Entity(5:1) unit=1/2/3", "41 source=Entity(5:1) unit=1/2/3",
                    "8 source=Entity(5:1) unit=1/2/3 target=(4,0,8) ability=11 duration=2 direction=(0,0,1)",
                    "9 source=Entity(5:1) unit=1/2/3 ability=11",
                    "5 source=Entity(5:1) unit=1/2/3 target=Entity(6:2) critical=1 weapon=12 duration=1 "
                    "direction=(0,0,1)",
                    "6 source=Entity(5:1) unit=1/2/3 weapon=12", "7 source=Entity(5:1) unit=1/2/3 weapon=12",
                    "23 source=Entity(5:1) unit=1/2/3 behavior=13", "24 source=Entity(5:1) unit=1/2/3 behavior=13",
                    "25 source=Entity(5:1) unit=1/2/3 stacks=2 behavior=13",
                    "26 source=Entity(5:1) unit=1/2/3 stacks=-2 behavior=13",
                    "29 unit=1/2/3 launch=Entity(5:1) target=Entity(6:2) effect=14 childFacing=1",
                    "29 target=Entity(6:2) effect=15",
                    "29 launch=Entity(5:1) target=(4,0,8) effect=17 critical=1 launchEffect=16 "
                    "launchSource=Entity(7:1)",
                    "29 source=Entity(7:1) launch=(4,0,8) target=(4,0,8) effect=17 launchEffect=16 "
                    "direction=(0,0,1) launchSource=Entity(7:1)",
                    "29 launch=(4,0,8) target=(4,0,8) effect=17 direction=(0,0,1)", "1 source=Entity(5:1) unit=1/2/3",
                    "29 launch=(4,0,8) target=(4,0,8) effect=18 critical=1 launchEffect=16 radius=3 "
                    "direction=(0,0,1) launchSource=Entity(7:1)",
                    "29 source=Entity(7:1) launch=Entity(5:1) target=Entity(6:2) effect=19 launchEffect=16 "
                    "direction=(0,0,1) launchSource=Entity(7:1)"));
}

TEST(ActorEvents, TheActorSystemQueuesWhatTheGamePostsForTheSameEvent)
{
    // The archer shoots the cow, which carries a behaviour, then both are taken away at once.
    ActorStage stage(
        R"({"units": {"Cow": {"components": {"health": {"maxHealth": 100}}, "references": {"behaviorList": ["Bell"]}},
                                   "Archer": {"references": {"weaponList": ["Bow"]}}},
                         "behaviors": {"Bell": {}}, "effects": {"Hit": {"damage": {"damageAmount": 1}}},
                         "weapons": {"Bow": {"effect": "Hit", "stats": {"range": 5}}}})");
    const Entity cow = stage.Spawn("Cow", 0, 2, -1), archer = stage.Spawn("Archer");
    stage.Step();
    Data::ValidateValidatorJob job = MakeValidatorJob(stage.Sim);
    // Stops the test on failure, since without an attack the wait below has no UnitWeaponStop to
    // end on.
    ASSERT_EQ(TryWeaponAttack(stage.Sim, job, archer, cow, 0, false, false), InitiateAttackResult::Success);
    stage.StepUntil([&] { return !stage.Outbox.Events(Type::UnitWeaponStop).empty(); });
    // Removed only after the weapon has stopped, so the whole attack is in the outbox before the
    // removal event joins it.
    Simulation::ApplyRemove(stage.Sim, cow, true);

    ActorSystem& actors = stage.Actors();
    std::vector<ActorEvent> posted;
    for (const ActorEvent& e : stage.Outbox.ActorEvents) {
        // Taken before the call, so that growth of the queue tells whether this event was queued.
        const std::size_t queued = actors.QueuedEvents().size();
        switch (e.Type) {
        case Type::UnitSpawn:
            actors.EnqueueUnitSpawnEvent(e.SourceEntity, e.SourceUnit);
            break;
        case Type::UnitStand:
            actors.EnqueueUnitStandEvent(e.SourceEntity, e.SourceUnit);
            break;
        case Type::UnitWeaponStart:
            // Only these fields are handed on. Another non-zero field in the posted event would
            // show in its text but not in the queued one, and the comparison would fail.
            actors.EnqueueUnitWeaponStartEvent(e.SourceEntity, e.WeaponId, e.SourceUnit, e.ActionTarget.Entity,
                                               e.Direction, e.AnimationDuration, e.EventContext.IsCriticalHit);
            break;
        case Type::UnitWeaponDamagePoint:
            actors.EnqueueUnitWeaponDamagePointEvent(e.SourceEntity, e.WeaponId, e.SourceUnit);
            break;
        case Type::UnitWeaponStop:
            actors.EnqueueUnitWeaponStopEvent(e.SourceEntity, e.WeaponId, e.SourceUnit);
            break;
        case Type::BehaviorOn:
            actors.EnqueuePassiveBehaviorOnEvent(e.BehaviorId, e.SourceEntity, e.SourceUnit);
            break;
        case Type::UnitRemoveImmediately:
            actors.EnqueueUnitRemoveImmediatelyEvent(e.SourceEntity, e.SourceUnit);
            break;
        // Types without a case leave the queue as it is and so stay out of posted.
        default:
            break;
        }
        if (actors.QueuedEvents().size() > queued)
            posted.push_back(e);
    }
    EXPECT_EQ(Describe(actors.QueuedEvents()), Describe(posted));

    std::vector<int> types;
    for (const ActorEvent& e : posted)
        types.push_back(static_cast<int>(e.Type));
    // Keeps the comparison above from passing on two empty lists. The numbers are spawn 1, weapon
    // start 5, stop 6, damage point 7, behaviour on 23 and immediate removal 41; stand events are
    // compared if posted but not required.
    EXPECT_THAT(types, testing::IsSupersetOf({1, 5, 6, 7, 23, 41}));
    const auto bell = std::ranges::find(posted, Type::BehaviorOn, &ActorEvent::Type);
    // Must stop here on failure, because the next line dereferences the iterator.
    ASSERT_NE(bell, posted.end());
    // The cow, spawned with -1, has -1 as both team and player, which is not zero and so is
    // written.
    EXPECT_EQ(Describe(*bell), fmt::format("23 source={} unit=-1/-1/{} behavior={}", cow.ToString(),
                                           stage.UnitTypeId("Cow"), stage.BehaviorId("Bell")));
}

} // namespace
} // namespace ZEVO::Testing
