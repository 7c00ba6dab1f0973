#include "Engine/Presentation/Actors/SimpleFlashingSystem.h"
#include "Tests/Engine/Presentation/Actors/ActorStage.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using Type = ActorEventType;

/// The cow counts the firings of its timer "tick" in the variable "fired".
constexpr std::string_view Clockwork = R"({"units": {"Cow": {}}, "actors": {
    "Cow": {"unitActor": {"resource": {"type": "None"}, "events": [{"actorTerm": {"onTimer": {"name": "tick"}},
        "actions": [{"setVariable": {"name": "fired", "valueExpression": {"add": {"expressions": [
            {"variable": {"name": "fired"}}, {"constant": {"value": 1}}]}}}}]}]}}}})";

// A stage with one cow whose scope is already open. The Cow member is initialised after the base
// and before the constructor's body, so the unit exists when Play(1) handles its spawn.
struct Clocks : ActorStage {
    Clocks() : ActorStage(Clockwork) { Play(1); }

    // Valid while the body is the scope's root. A test that turns the body into an orphan has to
    // reach it through the scope's Orphans.
    ActorNode& Body() { return *ScopeOf(Cow)->Root; }
    // The variable does not exist until the first firing sets it, so a missing one counts as 0.
    int Fired() { return Body().Variables.contains("fired") ? Body().Variables.at("fired").AsInt() : 0; }
    int Timers() { return Shown().Count(Query().With<ActorTimerComponent>()); }
    // Queues the action and draws one frame. That frame also moves the clock on, so a timer
    // created here has already run for one step when this returns.
    void Run(std::string_view json)
    {
        Actors().EnqueueCompiledActorAction(Cow, Compile(json), "");
        Draw();
    }

    const Entity Cow = Spawn("Cow");
};

TEST(ActorTimers, ATimerFiresInTheFrameAfterItRunsOutAndARepeatingOneCatchesUpOneFiringAFrame)
{
    struct Case {
        std::string_view Timer;
        float Step;
        std::vector<int> FiredAfterEachFrame;
        int TimersLeft;
    };
    // The frame drawn by Run counts towards the timer. At step 0.5 a timer of 1 stands at 0.5
    // after Run, runs out in the first frame and fires in the second, then runs out again in the
    // third and fires in the fourth: 0, 1, 1, 2. At step 2.5 it runs out during Run with firings
    // to spare, yet they are given one a frame: 1, 2, 3.
    const Case cases[] = {
        {R"({"createTimer": {"name": "tick", "duration": 0}})", 0, {1, 1, 1}, 0},
        {R"({"createTimer": {"name": "tick", "duration": 1, "repeat": true}})", 2.5f, {1, 2, 3}, 1},
        {R"({"createTimer": {"name": "tick", "duration": 1, "repeat": true}})", 0.5f, {0, 1, 1, 2}, 1},
        {R"({"createTimer": {"name": "tick", "duration": 2}})", 0.75f, {0, 0, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        Clocks clocks;
        clocks.FrameStep() = c.Step;
        clocks.Run(c.Timer);
        std::vector<int> fired;
        for (std::size_t i = 0; i < c.FiredAfterEachFrame.size(); ++i) {
            clocks.Draw();
            fired.push_back(clocks.Fired());
        }
        EXPECT_EQ(fired, c.FiredAfterEachFrame) << c.Timer << " at " << c.Step;
        EXPECT_EQ(clocks.Timers(), c.TimersLeft) << c.Timer;
    }
}

TEST(ActorTimers, ARemovedTimerNeverFiresAndLeavesTheOthersOfItsActor)
{
    Clocks clocks;
    clocks.FrameStep() = 0.5f;
    // Queued without a Draw, so that tock and tick are created in the same frame and stand at the
    // same 0.5 afterwards.
    clocks.Actors().EnqueueCompiledActorAction(clocks.Cow, clocks.Compile(R"({"createTimer": {"name": "tock",
        "duration": 1}})"),
                                               "");
    clocks.Run(R"({"createTimer": {"name": "tick", "duration": 1}})");
    // Removed in the frame in which it would have run out.
    clocks.Run(R"({"removeTimer": {"name": "tick"}})");
    // The removal is handled before the timers advance in that frame. Otherwise tick would reach 1
    // together with tock and leave an event of its own.
    EXPECT_EQ(clocks.Timers(), 0) << "tick is removed and tock ran out";
    EXPECT_EQ(clocks.Shown().Count(Query().With<ActorTimerEventComponent>()), 1) << "tock's";
    clocks.Draw();
    EXPECT_EQ(clocks.Fired(), 0);
    // Removing a name that no timer has must pass without an exception.
    clocks.Run(R"({"removeTimer": {"name": "nothing"}})");
}

TEST(ActorTimers, AFiredTimerReachesItsNodeAsAnOrphanAndDiesWithItsActor)
{
    Clocks clocks;
    clocks.FrameStep() = 1;
    clocks.Run(R"({"createTimer": {"name": "tick", "duration": 1.5, "repeat": true}})");
    ActorScope& scope = *clocks.ScopeOf(clocks.Cow);
    // Moves the body out of the root by hand. The timer stands at 1 of 1.5 here, so it runs out in
    // the next Draw and fires in the one after, which makes the count 1.
    scope.AddOrphan(std::move(scope.Root));
    clocks.Draw();
    clocks.Draw();
    EXPECT_EQ(scope.Orphans[0]->Variables.at("fired").AsInt(), 1);

    // Once the actor is destroyed, the timer goes in the next timer update.
    scope.Orphans[0]->PendingEvents.push_back({.Type = Type::ActorDestroy});
    clocks.Draw();
    clocks.Draw();
    EXPECT_EQ(clocks.Timers(), 0);
    EXPECT_EQ(clocks.ScopeOf(clocks.Cow), nullptr);
}

/// Animators that remember what they were told.
struct Animators final : SimpleAnimatorAccess {
    Entity AnimatorOf(Entity unit) const override { return unit == Unit ? Animator : Entity(); }
    bool SetTintColor(Entity, const Platform::Color& tint) override
    {
        Tints.push_back(tint);
        return true;
    }
    bool PlayDeathClip(Entity) override { return ++Deaths, true; }

    // Plain handles: the flashing tests spawn nothing for them.
    Entity Unit{1, 1}, Animator{5, 1};
    std::vector<Platform::Color> Tints;
    int Deaths = 0;
};

TEST(SimpleFlashing, AFlashTintsUntilItsTimeIsNegativeAndThenGivesTheTintBack)
{
    struct Case {
        float Duration;
        /// The game time of each drawn frame.
        float Step;
        std::size_t Coloured;
    };
    // A flash that ends on exactly 0 keeps its colour for that frame. Drawn four times as often as the simulation
    // steps, a flash still lasts its time, over four times as many frames.
    for (const Case c :
         {Case{0.5f, 0.0625f, 8}, Case{0.0625f, 0.0625f, 1}, Case{0, 0.0625f, 0}, Case{0.5f, 0.015625f, 32}}) {
        ActorStage stage(Clockwork);
        stage.Play(1);
        stage.FrameStep() = c.Step;
        Animators animators;
        SimpleFlashingSystem flashing(stage.Shown(), stage.Sim, stage.Clock(), &animators);
        const Platform::Color red{0.9f, 0.1f, 0.29f, 1};
        flashing.Enqueue({.Type = SimpleAnimationCommand::Kind::PlayFlashAnimation,
                          .SimulationEntity = animators.Unit,
                          .Color = {red.R, red.G, red.B, red.A},
                          .TotalDuration = c.Duration});
        flashing.Enqueue(
            {.Type = SimpleAnimationCommand::Kind::PlayFlashAnimation, .SimulationEntity = {9, 1}, .TotalDuration = 1});
        // Forty updates outlast the longest case, which needs 32 coloured ones and 1 to reset. The
        // extra updates show that nothing is tinted after the reset.
        for (int i = 0; i < 40; ++i)
            flashing.Update();
        ASSERT_EQ(animators.Tints.size(), c.Coloured + 1) << c.Duration << " at " << c.Step;
        EXPECT_EQ(animators.Tints.front(), c.Coloured ? red : SimpleFlashingSystem::NoTint) << c.Duration;
        EXPECT_EQ(animators.Tints.back(), SimpleFlashingSystem::NoTint);
        EXPECT_EQ(stage.Shown().Count(Query().With<PlayFlashAnimation>()), 0) << "both commands are gone";

        flashing.Enqueue(
            {.Type = SimpleAnimationCommand::Kind::PlayDeathAnimation, .SimulationEntity = animators.Unit});
        flashing.Enqueue({.Type = SimpleAnimationCommand::Kind::PlayDeathAnimation, .SimulationEntity = {9, 1}});
        // The second Update shows that a death clip is played once, and that the command without
        // an animator is dropped and not retried.
        flashing.Update();
        flashing.Update();
        EXPECT_EQ(animators.Deaths, 1);
        EXPECT_EQ(stage.Shown().Count(Query().With<PlayDeathAnimation>()), 0);
    }
}

TEST(SimpleFlashing, AFlashHoldsItsColourWhileTheGameStandsStill)
{
    ActorStage stage(Clockwork);
    stage.Play(1);
    stage.FrameStep() = 0;
    Animators animators;
    SimpleFlashingSystem flashing(stage.Shown(), stage.Sim, stage.Clock(), &animators);
    flashing.Enqueue({.Type = SimpleAnimationCommand::Kind::PlayFlashAnimation,
                      .SimulationEntity = animators.Unit,
                      .Color = {0, 0, 1, 1},
                      .TotalDuration = 0.5f});
    for (int i = 0; i < 20; ++i)
        flashing.Update();
    // Every update sets the tint again even though no time passes, and the command stays because
    // its remaining time never falls below 0.
    EXPECT_EQ(animators.Tints.size(), 20u);
    EXPECT_EQ(animators.Tints.back(), (Platform::Color{0, 0, 1, 1}));
    EXPECT_EQ(stage.Shown().Count(Query().With<PlayFlashAnimation>()), 1);
}

} // namespace
} // namespace ZEVO::Testing
