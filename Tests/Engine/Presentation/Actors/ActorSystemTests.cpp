/*
 * Plays small JSON-defined games on an ActorStage and checks the trees of actor nodes that come
 * out. A test spawns units or sends events, then calls Play or Draw, since nothing sent takes
 * effect before an update; after that it reads the unit's scope, the components in the
 * presentation world, or the captured log. Names turns a tree into indented lines, so that one
 * comparison covers both parentage and order. References to scopes and nodes are held across
 * updates, which is valid as long as the update does not destroy what they point to.
 */
#include "Engine/Simulation/Units/UnitCreation.h"
#include "Tests/Engine/Presentation/Actors/ActorStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using Type = ActorEventType;

/// Every unit gets a bell when it spawns, which goes with its unit. A ghost has no body.
constexpr std::string_view Farm = R"({
    "units": {"Cow": {}, "Calf": {}, "Ghost": {}},
    "actors": {
        "Cow": {"unitActor": {"resource": {"type": "Sprite", "name": "cow"}, "hostSites": {"Head": {}}}},
        "Calf": {"unitActor": {"resource": {"type": "Sprite", "name": "calf"}}},
        "Bell": {"modelActor": {"resource": {"type": "None"}, "events": [{"actorTerm": {"unitSpawn": {}}, "actions": [{"create": {}}]},
                                           {"actorTerm": {"unitDeath": {}}, "actions": [{"destroy": {}}]},
                                           {"actorTerm": {"actorOrphan": {}}, "actions": [{"destroy": {}}]}]}}}})";

// Lists the node first and then its children in order. Every level of recursion puts two more
// spaces before the names it gets back, so a grandchild such as a rope under a bell under a cow
// reads "    Rope".
std::vector<std::string> Names(const ActorNode& node)
{
    std::vector<std::string> names{node.Name};
    for (const auto& child : node.Children) {
        for (std::string& name : Names(*child))
            names.push_back("  " + name);
    }
    return names;
}

TEST(ActorSystem, ASpawnGivesTheUnitAScopeWhoseRootIsItsBodyAndCreateTermsAddActors)
{
    // The Cow entry is the unit's own actor and becomes the root. The Bell names no unit: its
    // unitSpawn term has an empty create, which adds a Bell to the scope of the unit that spawned.
    ActorStage stage(Farm);
    const Entity cow = stage.Spawn("Cow");
    stage.Play(1);
    ActorScope* scope = stage.ScopeOf(cow);
    ASSERT_TRUE(scope && scope->Root);
    EXPECT_THAT(Names(*scope->Root), ElementsAre("Cow", "  Bell"));
    EXPECT_EQ(scope->Source.Entity, cow);
    EXPECT_EQ(scope->Key, ActorScopeKey::FromSimulationEntity(cow));
    EXPECT_EQ(stage.Shown().Get<ModelActorTierComponent>(scope->Root->Children[0]->Actor).Tier, 1);

    // A second spawn of the same unit makes a second body under the first.
    stage.Send({.Type = Type::UnitSpawn, .SourceEntity = cow, .SourceUnit = stage.Get<UnitComponent>(cow)});
    // The root keeps its place. The second body joins after the first bell, and the same event
    // rings the Bell's create term again, which gives four names, with both new nodes directly
    // under the first body.
    stage.Draw();
    EXPECT_THAT(Names(*scope->Root), ElementsAre("Cow", "  Bell", "  Cow", "  Bell"));
}

TEST(ActorSystem, AUnitWithoutABodyIsLoggedAndEventsWithoutAScopeAreDropped)
{
    LogCapture log;
    ActorStage stage(Farm);
    // Ghost is a unit type with no entry under actors, so its spawn finds no body to make and logs
    // the warning checked below.
    const Entity ghost = stage.Spawn("Ghost");
    stage.Play(1);
    EXPECT_THAT(log.Warnings, Contains(fmt::format("Unit type {} doesn't have an actor.", stage.UnitTypeId("Ghost"))));
    // The bell still comes, and is the root.
    ASSERT_NE(stage.ScopeOf(ghost), nullptr);
    EXPECT_THAT(Names(*stage.ScopeOf(ghost)->Root), ElementsAre("Bell"));

    // This entity is made straight in the simulation world, without a unit or a spawn event, so no
    // scope exists for it when the events below arrive.
    const Entity stranger = stage.Sim.World.Create<PositionComponent>();
    for (const Type type : {Type::UnitDeath, Type::UnitRemove, Type::UnitWalk, Type::DestroyActorForPresentationEntity})
        stage.Send({.Type = type, .SourceEntity = stranger});
    // A persistent effect opens a scope, which holds no actor and goes at the end of the update.
    stage.Send({.Type = Type::PersistentEffectOn, .SourceEntity = stranger});
    stage.Draw();
    // The one scope left is the ghost's. Had any of the four events in the loop opened a scope, or
    // had the persistent effect's scope outlived the update, the count would be higher.
    EXPECT_EQ(stage.Actors().ScopeCount(), 1u);
}

TEST(ActorSystem, AMorphOrphansTheOldBodyOnlyWhenTheNewTypeHasAnActor)
{
    // Root is the tree expected after the morph. Orphans tells whether the old body gives way: 1
    // expects a new root node, 0 expects the same node to stay. The scope's own list of orphans is
    // empty after the update in both cases.
    struct Case {
        std::string_view To;
        std::vector<std::string> Root;
        std::size_t Orphans;
    };
    // Calf has an actor, so a new body takes the root, without a bell, because a morph is not a
    // spawn and the old bell left with the old body. Ghost has none, so the cow's tree stays
    // whole.
    for (const Case& c : {Case{"Calf", {"Calf"}, 1}, Case{"Ghost", {"Cow", "  Bell"}, 0}}) {
        ActorStage stage(Farm);
        const Entity cow = stage.Spawn("Cow");
        stage.Play(1);
        ActorScope& scope = *stage.ScopeOf(cow);
        // Kept for its address alone. In the Calf case the node is gone after Draw, so it may be
        // compared but not dereferenced.
        const ActorNode* oldRoot = scope.Root.get();
        stage.Send({.Type = Type::UnitMorph, .SourceEntity = cow, .MorphTargetUnitType = stage.UnitTypeId(c.To)});
        stage.Draw();
        EXPECT_EQ(Names(*scope.Root), c.Root) << c.To;
        EXPECT_EQ(scope.Orphans.size(), 0u) << c.To << ": the old body and its bell destroyed themselves";
        EXPECT_EQ(oldRoot == scope.Root.get(), c.Orphans == 0) << c.To;
    }
}

TEST(ActorSystem, DestroyingANodeOrphansItsChildrenAndTheScopeLastsUntilTheOrphansGo)
{
    // This Bell has no actorOrphan term, unlike the one in Farm, so it survives the loss of its
    // parent. Its two create actions give two bells for one spawn, and it goes when it hears
    // "ring".
    ActorStage stage(R"({"units": {"Cow": {}}, "actors": {
        "Cow": {"unitActor": {"resource": {"type": "None"}, "events": [{"actorTerm": {"unitDeath": {}}, "actions": [{"destroy": {}}]}]}},
        "Bell": {"modelActor": {"resource": {"type": "None"}, "events": [
            {"actorTerm": {"unitSpawn": {}}, "actions": [{"create": {}}, {"create": {}}]},
            {"actorTerm": {"onCustomEvent": {"identifier": "ring"}}, "actions": [{"destroy": {}}]}]}}}})");
    const Entity cow = stage.Spawn("Cow");
    stage.Play(1);
    ActorScope& scope = *stage.ScopeOf(cow);
    ASSERT_THAT(Names(*scope.Root), ElementsAre("Cow", "  Bell", "  Bell"));

    // The death destroys the body alone. Its two bells move to the scope's orphans, and they keep
    // the scope alive, so the reference taken above is still valid for the checks that follow.
    stage.Send({.Type = Type::UnitDeath, .SourceEntity = cow});
    stage.Draw();
    EXPECT_EQ(scope.Root, nullptr);
    ASSERT_EQ(scope.Orphans.size(), 2u);
    EXPECT_EQ(stage.ScopeOf(cow), &scope);
    EXPECT_EQ(stage.ActorEntities(), 2) << "the body is cleaned up in its frame";

    // Each orphan still hears the events of its scope.
    const ActorEvent ring{
        .Type = Type::OnCustomEvent, .SourceEntity = cow, .EventId = scope.Orphans[0]->AllocateEventId("ring")};
    // The event already carries the id that the first orphan got for "ring". Both bells must react
    // to that one id for the node count to reach 0, so asking for the same name here has to give a
    // matching id.
    scope.Orphans[1]->AllocateEventId("ring");
    stage.Send(ring);
    stage.Draw();
    // With the last orphan gone the scope is destroyed too, so from here on the test asks the
    // stage and no longer touches the scope reference.
    EXPECT_EQ(stage.ScopeOf(cow), nullptr);
    EXPECT_EQ(stage.Actors().NodeCount(), 0u);
    EXPECT_EQ(stage.ActorEntities(), 0);
}

TEST(ActorSystem, NoActorOrScopeIsLeftOnceEveryUnitIsGone)
{
    ActorStage stage(Farm);
    std::vector<Entity> units;
    for (int i = 0; i < 6; ++i)
        units.push_back(stage.Spawn(i % 2 ? "Cow" : "Calf", i, 0));
    stage.Play(2);
    EXPECT_EQ(stage.Actors().ScopeCount(), 6u);
    // Six units with a body and a bell each make 12 actors. Even indices are calves and odd ones
    // cows, so both kinds of body are covered.
    EXPECT_EQ(stage.ActorEntities(), 12);
    for (const Entity unit : units)
        ApplyRemove(stage.Sim, unit, false);
    stage.Play(2);
    EXPECT_EQ(stage.Actors().ScopeCount(), 0u);
    EXPECT_EQ(stage.Actors().NodeCount(), 0u);
    EXPECT_EQ(stage.ActorEntities(), 0);
}

/// A bell that answers a walk with a rope, and actors whose conditions ask for a kind of viewer that no game has: their
/// evaluation fails, once at a death and once when a stand would give the cow a hat.
constexpr std::string_view Tangle = R"({
    "units": {"Cow": {}, "Calf": {}},
    "actors": {
        "Cow": {"unitActor": {"resource": {"type": "Sprite", "name": "cow"}}},
        "Calf": {"unitActor": {"resource": {"type": "Sprite", "name": "calf"}}},
        "Rope": {"modelActor": {"resource": {"type": "None"}}},
        "Bell": {"modelActor": {"resource": {"type": "None"}, "events": [
            {"actorTerm": {"unitSpawn": {}}, "actions": [{"create": {}}]},
            {"actorTerm": {"unitWalk": {}}, "actions": [{"create": {"actor": "Rope"}}]},
            {"actorTerm": {"unitDeath": {}}, "conditions": [{"viewerHasAllianceType": {"allianceType": 9}}],
             "actions": [{"create": {"actor": "Rope"}}]}]}},
        "Hat": {"modelActor": {"resource": {"type": "None"}, "events": [
            {"actorTerm": {"unitStand": {}}, "conditions": [{"viewerHasAllianceType": {"allianceType": 9}}],
             "actions": [{"create": {}}]}]}}}})";

TEST(ActorSystem, AnEventWhoseHandlingFailsIsDroppedAndNoEventIsHandledTwice)
{
    ActorStage stage(Tangle);
    const Entity cow = stage.Spawn("Cow");
    stage.Play(1);
    ActorScope& scope = *stage.ScopeOf(cow);
    ASSERT_THAT(Names(*scope.Root), ElementsAre("Cow", "  Bell"));
    // Runs one update and gives the message of the std::invalid_argument it threw, or an empty
    // string when it threw none. An exception of another type passes through and fails the test.
    const auto draw = [&] {
        try {
            stage.Draw();
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string();
    };

    // The bell handles the walk, then fails at the death: the next updates neither repeat the walk nor the failure.
    stage.Send({.Type = Type::UnitWalk, .SourceEntity = cow});
    stage.Send({.Type = Type::UnitDeath, .SourceEntity = cow});
    EXPECT_EQ(draw(), "Unhandled alliance type: 9");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(draw(), "") << "update " << i;
    // A single Rope shows that the walk was handled once, although the update that handled it
    // ended in an exception. A repeated walk would have added a second Rope.
    EXPECT_THAT(Names(*scope.Root), ElementsAre("Cow", "  Bell", "    Rope"));

    // Routing fails at the stand: the calf spawned before it is not spawned again, and the walk after it comes next.
    const Entity calf = stage.Spawn("Calf");
    // Empties the outbox so that the calf's spawn comes from the event sent next, and the order is
    // spawn, stand, walk, with the failing event in the middle.
    stage.Outbox.ActorEvents.clear();
    stage.Send({.Type = Type::UnitSpawn, .SourceEntity = calf, .SourceUnit = stage.Get<UnitComponent>(calf)});
    stage.Send({.Type = Type::UnitStand, .SourceEntity = cow});
    stage.Send({.Type = Type::UnitWalk, .SourceEntity = cow});
    EXPECT_EQ(draw(), "Unhandled alliance type: 9");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(draw(), "") << "update " << i;
    ASSERT_NE(stage.ScopeOf(calf), nullptr);
    // A spawn handled twice would put a second Calf and Bell under the first, as in the first
    // test. The cow's second Rope below comes from the walk that waited behind the failing stand.
    EXPECT_THAT(Names(*stage.ScopeOf(calf)->Root), ElementsAre("Calf", "  Bell"));
    EXPECT_THAT(Names(*scope.Root), ElementsAre("Cow", "  Bell", "    Rope", "    Rope"));
    EXPECT_TRUE(stage.Actors().QueuedEvents().empty());
}

TEST(ActorSystem, WhileActorsAreDisabledQueuedEventsAreDropped)
{
    ActorStage stage(Farm);
    const Entity cow = stage.Spawn("Cow");
    // The switch belongs to the class and not to this stage, so it must be turned back before the
    // test ends, or later tests in the same process would run without actors.
    ActorSystem::DisableActors.Override(true);
    stage.Play(1);
    ActorSystem::DisableActors.Override(false);
    // The spawn event was dropped and not put off: enabling actors again does not bring the scope
    // back.
    EXPECT_EQ(stage.ScopeOf(cow), nullptr);
    EXPECT_TRUE(stage.Actors().QueuedEvents().empty());
}

TEST(ActorSystem, AFinishedClipIsReportedOnceAndStopsTheClipThatItsKeyStarted)
{
    ActorStage stage(Farm);
    // The unit is a Calf in spite of the variable's name, which is why the Calf controller is
    // asked for its stopped clips below.
    const Entity cow = stage.Spawn("Calf");
    stage.Play(1);
    const ActorNode& body = *stage.ScopeOf(cow)->Root;
    auto& state = stage.Shown().Get<ModelActorAnimationStateComponent>(body.Actor);
    stage.Shown().Get<ModelActorAnimationCommandComponent>(body.Actor) = {
        .Key = {7, {AnimationClipKeyDataType::Weapon, 3}}, .ClipId = 7};
    // Marks clip 7 as finished, matching the command set above. Assigning the whole struct also
    // puts FinishReported back to its default, so the first Draw reports the finish, and the
    // second finds it reported and stops nothing more.
    state = {.PreviousClipId = 7, .ClipFinished = 1};
    stage.Draw();
    stage.Draw();
    EXPECT_EQ(state.FinishReported, 1);
    const auto& stopped = stage.Controller("Calf").Stopped;
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].Clip, 7);
    EXPECT_EQ(stopped[0].Key, (AnimationClipKeyData{AnimationClipKeyDataType::Weapon, 3}));
}

TEST(ActorSystem, AFailureToStopAFinishedClipMarksTheScopeBadAndItsEventsStillRun)
{
    LogCapture log;
    ActorStage stage(Farm);
    const Entity calf = stage.Spawn("Calf");
    stage.Play(1);
    ActorScope& scope = *stage.ScopeOf(calf);
    stage.Controller("Calf").FailToStop = true;
    stage.Shown().Get<ModelActorAnimationStateComponent>(scope.Root->Actor) = {.ClipFinished = 1};
    stage.Draw();
    EXPECT_TRUE(scope.Bad);
    // One failure gives two entries: the first is the node's account with the details of where it
    // happened, the second is the bare message from the loop over the scopes.
    ASSERT_EQ(log.Errors.size(), 2u);
    EXPECT_THAT(log.Errors[0],
                ::testing::StartsWith("Actor AddAnimationEvents Exception: no such clip\nNode: Calf \n"));
    EXPECT_THAT(log.Errors[0], ::testing::EndsWith("node.Controller: Calf \n")) << "a node's account names no scope";
    EXPECT_EQ(log.Errors[1], "no such clip") << "the walk over the scopes logs the failure itself";

    // No further finishes are raised for it, but its actors go on hearing events.
    stage.Shown().Get<ModelActorAnimationStateComponent>(scope.Root->Actor) = {.ClipFinished = 1};
    stage.Send({.Type = Type::UnitDeath, .SourceEntity = calf});
    stage.Draw();
    EXPECT_EQ(log.Errors.size(), 2u);
    EXPECT_TRUE(scope.Root->Children.empty()) << "the bell destroyed itself";
}

TEST(ActorSystem, AnUnresolvedResourceSaysWhyAndWhere)
{
    ActorStage stage(Farm);
    // Lists "moo" as an available sound, so the Sound case below tests a name that the data knows
    // but that has not been loaded.
    stage.Sim.Data.Available.SoundNames = {"moo"};
    using Data::ActorResourceType;
    struct Case {
        Data::ActorResource Resource;
        std::string Error;
    };
    const Case cases[] = {
        {{ActorResourceType::None, "cow"}, ""},
        {{ActorResourceType::Sprite, ""}, "Sprite resource [None] could not be found (used in actor Cow)."},
        {{ActorResourceType::GpuAnimation, "cow"}, "Gpu resource cow could not be found (used in actor Cow)."},
        {{ActorResourceType::Sound, "moo"},
         "Sound resource moo used in actor Cow is missing from load dependency "
         "analyze."},
    };
    for (const Case& c : cases) {
        const auto resolved = stage.Actors().GetAnimationTypeId(c.Resource, "Cow");
        // The type is None for a failure as well as for a resource that is meant to be None, so
        // callers have to look at Error to tell them apart.
        EXPECT_EQ(resolved.Type, ActorResourceType::None) << c.Error;
        EXPECT_EQ(resolved.Error, c.Error);
    }
}

TEST(ActorSystem, ACompiledActionIsKnownByWhatItSetsAndAFieldSetToItsDefaultStillCounts)
{
    ActorStage stage(Farm);
    // Ids follow the first compilation of each distinct action; text that does not parse uses none up.
    EXPECT_EQ(stage.Compile(R"({"playAnimation": {"clipId": 4, "speedAdditiveFactor": 0.5}})"), 0);
    EXPECT_THROW(stage.Compile(R"({"playAnimation": {"clipId": "four"}})"), std::exception);
    // The order of the keys and the unknown key "why" make no difference, so both texts share id
    // 0. Writing out "useRealTimer": false does make a new action, and its id is 1, not 2, because
    // the text that failed to parse took none.
    for (const std::string_view same : {R"({"playAnimation": {"speedAdditiveFactor": 0.5, "clipId": 4}})",
                                        R"({"playAnimation": {"clipId": 4, "speedAdditiveFactor": 0.5, "why": 1}})"})
        EXPECT_EQ(stage.Compile(same), 0) << same;
    EXPECT_EQ(stage.Compile(R"({"playAnimation": {"clipId": 4, "speedAdditiveFactor": 0.5, "useRealTimer": false}})"),
              1);
    EXPECT_EQ(stage.Compile(R"({"playAnimation": {"clipId": 5}})"), 2);
}

TEST(ActorSystem, ACompiledActionGoesToTheNamedHostSiteOrElseToTheRootAndAnUnknownIdIsDropped)
{
    LogCapture log;
    ActorStage stage(Farm);
    const Entity cow = stage.Spawn("Cow");
    stage.Play(1);
    const int tint = stage.Compile(R"({"setShadowHeight": {"shadowHeight": 2}})");
    ActorScope& scope = *stage.ScopeOf(cow);
    const auto shadowOf = [&](const ActorNode& node) {
        return stage.Shown().Get<ModelActorMiscCommandComponent>(node.Actor).SetShadowHeight;
    };
    struct Case {
        std::string_view Target;
        bool Root, Bell;
    };
    // "Bell" is found by the bell's own name, "Head" is a site of the cow's body, and "Nobody"
    // matches nothing and falls back to the root.
    for (const Case c :
         {Case{"", true, false}, Case{"Bell", false, true}, Case{"Head", true, false}, Case{"Nobody", true, false}}) {
        // Clears both commands before each case, so that a flag set by an earlier case cannot pass
        // for the result of this one.
        for (const ActorNode* node : {scope.Root.get(), scope.Root->Children[0].get()})
            stage.Shown().Get<ModelActorMiscCommandComponent>(node->Actor) = {};
        stage.Actors().EnqueueCompiledActorAction(cow, tint, c.Target);
        stage.Draw();
        EXPECT_EQ(shadowOf(*scope.Root), c.Root) << c.Target;
        EXPECT_EQ(shadowOf(*scope.Root->Children[0]), c.Bell) << c.Target;
    }

    // The limit counts characters as scripts do (a clef is two), not bytes; a name that passes it but does not fit the
    // field keeps the whole characters that fit.
    const auto times = [](int count, std::string_view text) {
        std::string repeated;
        while (count-- > 0)
            repeated += text;
        return repeated;
    };
    // In UTF-8 the accent takes 2 bytes and the clef 4; in UTF-16 they count as 1 and 2.
    const std::string accent = "\xC3\xA9", clef = "\xF0\x9D\x84\x9E";
    struct Name {
        std::string Given;
        bool Throws;
        std::string Kept;
    };
    // The limit is 31 UTF-16 units, and the field keeps 31 bytes before its terminator. Thirty-one
    // accents pass as 31 units but take 62 bytes, so 15 of them (30 bytes) are kept. Fifteen clefs
    // and an x are also 31 units; 7 clefs take 28 bytes and an eighth would need 32. Sixteen clefs
    // are 32 units and throw.
    for (const Name& n : {Name{times(31, "x"), false, times(31, "x")}, Name{times(32, "x"), true, ""},
                          Name{times(31, accent), false, times(15, accent)},
                          Name{times(15, clef) + "x", false, times(7, clef)}, Name{times(16, clef), true, ""}}) {
        if (n.Throws) {
            EXPECT_THROW(stage.Actors().EnqueueCompiledActorAction(cow, tint, n.Given), std::invalid_argument)
                << n.Given;
            continue;
        }
        stage.Actors().EnqueueCompiledActorAction(cow, tint, n.Given);
        // No update has run since the call, so the last queued event is the one just added, with
        // its name already shortened.
        EXPECT_EQ(stage.Actors().QueuedEvents().back().TargetActorName.data(), n.Kept) << n.Given;
    }
    stage.Draw();

    // This stage compiled a single action, so 99 was never given out. The event is accepted into
    // the queue, and the warning comes when Draw handles it.
    stage.Actors().EnqueueCompiledActorAction(cow, 99, "");
    stage.Draw();
    EXPECT_THAT(log.Warnings.back(), "Actor Cow: there is no compiled actor action 99.");
}

TEST(ActorSystem, AttachingAUnitMovesItsTreeBelowTheHostAndDetachingGivesItBack)
{
    ActorStage stage(Farm);
    const Entity cow = stage.Spawn("Cow");
    const Entity calf = stage.Spawn("Calf");
    stage.Play(1);
    ActorNode& cowBody = *stage.ScopeOf(cow)->Root;
    ActorNode& calfBody = *stage.ScopeOf(calf)->Root;
    const auto tierOf = [&](const ActorNode& node) {
        return stage.Shown().Get<ModelActorTierComponent>(node.Actor).Tier;
    };
    const auto hostOf = [&](const ActorNode& node) { return stage.Shown().Get<ModelActorComponent>(node.Actor).Host; };
    // Raises the host to tier 2 so that the sums can be told apart: the calf at 0 must come to 2 +
    // 1 = 3 when attached. With the host at 0, a result that ignored the host's tier would look
    // the same.
    stage.Shown().Get<ModelActorTierComponent>(cowBody.Actor).Tier = 2;

    // Detaching a unit that is not attached changes nothing.
    stage.Actors().DetachUnit(calf);
    EXPECT_EQ(hostOf(calfBody).Type, ModelHostType::SimulationEntity);
    EXPECT_EQ(tierOf(calfBody), 0);

    Data::ActorInfo attach;
    attach.LaunchSite = "Head";
    stage.Actors().AttachUnit(cow, calf, stage.Get<UnitComponent>(cow), attach, true);
    EXPECT_EQ(tierOf(calfBody), 3);
    EXPECT_EQ(hostOf(calfBody).Type, ModelHostType::AttachUnit);
    EXPECT_EQ(hostOf(calfBody).ActorHost, (ActorHost{cowBody.Actor, cowBody.HostSites.at("Head")}));
    EXPECT_TRUE(hostOf(calfBody).UseSourceFacing);

    stage.Actors().DetachUnit(calf);
    EXPECT_EQ(tierOf(calfBody), 2) << "the host's tier less the child's";
    EXPECT_EQ(hostOf(calfBody).Type, ModelHostType::SimulationEntity);
    EXPECT_EQ(hostOf(calfBody).SimulationEntityHost, calf);

    // A launch site that only an orphan of the host's scope bears is found there too.
    ActorScope& cowScope = *stage.ScopeOf(cow);
    ActorNode& bell = *cowBody.Children[0];
    // Unlink hands over ownership of the node and AddOrphan takes it, so the bell reference stays
    // valid. No frame may be drawn after this, because the bell's actorOrphan term would destroy
    // it.
    cowScope.AddOrphan(cowScope.Unlink(bell));
    bell.HostSites["Tail"] = 4;
    attach.LaunchSite = "Tail";
    stage.Actors().AttachUnit(cow, calf, stage.Get<UnitComponent>(cow), attach, false);
    // The host actor is still the cow's body; the site index 4 is what comes from the orphan.
    EXPECT_EQ(hostOf(calfBody).ActorHost, (ActorHost{cowBody.Actor, 4}));
}

} // namespace
} // namespace ZEVO::Testing
