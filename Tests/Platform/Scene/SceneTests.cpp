/*
 * Drives a scene frame by frame with a hand-moved clock and compares what its components, routines
 * and timers did with exact expectations. Most frame tests attach a probe that appends its
 * callbacks to a shared string, so the order of phases can be read as one line of text, and a hook
 * on the probe lets a test act from inside a callback. Further tests check rotations, parenting
 * and ray casts with small worked geometry, and feed input events into a bare input state to see
 * how they spread over frames.
 */
#include "Platform/Scene/MeshCollider.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using testing::ElementsAre, testing::HasSubstr;

/// Writes down its callbacks, and runs `Then` after each.
struct Probe : Component {
    // The log is held by reference and written to even from OnDestroy, so it must outlive the
    // component.
    explicit Probe(std::string& log, int order = 0) : Log(log), Order(order) {}

    void Note(const std::string& event)
    {
        // The name is joined straight to the event: an object named "a." logs "a.update", and one
        // with an empty name logs just "update".
        Log += Object().Name + event + " ";
        // The hook runs after the entry is written, so an event is on record even when the hook
        // throws.
        if (Then)
            Then(event);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    // Lower numbers update first; the default of 0 leaves components in the order they were made.
    int UpdateOrder() const override { return Order; }

    std::string& Log;
    int Order;
    std::function<void(const std::string&)> Then;
};

struct Frames : testing::Test {
    // Hands over the entries so far and empties the log, so the next expectation sees just what
    // came after.
    std::string TakeLog() { return std::exchange(Log, {}); }

    // Declared before World, and so destroyed after it, because the scene's end still makes probes
    // write here.
    std::string Log;
    TestScene World;
    Platform::Scene& Scene = World.Scene;
};

// Destroy takes effect at the end of the frame, so the routine lives on past it and still reaches
// its second wait.
Routine NoteBothPhases(Probe& probe)
{
    co_await NextFrame();
    probe.Note("routine");
    probe.Object().Destroy();
    co_await EndOfFrame();
    probe.Note("end");
}

TEST_F(Frames, RunTheirPhasesInOrder)
{
    Probe& probe = Scene.Create("").Add<Probe>(Log);
    const Handle<Probe> handle = probe;
    probe.StartRoutine(NoteBothPhases(probe));
    // The scene reads time from this clock, and 0.05 seconds holds two whole fixed steps, hence
    // the two "fixed" entries.
    World.Clock.Advance(0.05);
    Scene.RunFrame([&] { Log += "draw "; });
    // The routine resumes between update and late update, and its end-of-frame part comes after
    // drawing but before the destruction it asked for.
    EXPECT_EQ(Log, "create enable start fixed fixed update routine late draw end disable destroy ");
    EXPECT_FALSE(handle);
    // A handle to a destroyed component turns false, and following it throws instead of reaching
    // freed memory.
    EXPECT_THROW(handle->Note(""), std::logic_error);
}

TEST_F(Frames, ARoutineStartedInAnUpdateWaitsForTheNextFrame)
{
    Probe& probe = Scene.Create("").Add<Probe>(Log);
    probe.Then = [&](const std::string& event) {
        // The first frame counts as 1, so the routine is started once. Its phase still lies ahead
        // in that frame, yet it waits for the next.
        if (event == "update" && Scene.Time().FrameCount == 1)
            probe.StartRoutine(NoteBothPhases(probe));
    };
    World.RunFrames(1, 0);
    EXPECT_THAT(TakeLog(), testing::Not(HasSubstr("routine")));
    World.RunFrames(1, 0);
    EXPECT_THAT(TakeLog(), HasSubstr("routine"));
}

TEST_F(Frames, ComponentsWakeWithTheirAncestorsAndUpdateByOrder)
{
    SceneObject& parent = Scene.Create("parent");
    parent.SetActive(false);
    parent.CreateChild("a.").Add<Probe>(Log);
    parent.CreateChild("b.").Add<Probe>(Log, -1);
    // A frame of zero seconds has no fixed steps, which keeps "fixed" out of the expected logs.
    World.RunFrames(1, 0);
    EXPECT_EQ(TakeLog(), "");
    // The plain search skips components in an inactive tree; Search::All finds both.
    EXPECT_EQ(Scene.FindFirst<Probe>(), nullptr);
    EXPECT_EQ(Scene.FindAll<Probe>(Search::All).size(), 2u);

    parent.SetActive(true);
    World.RunFrames(1, 0);
    // Waking and starting follow the tree, so a comes first; just the updates and late updates
    // follow UpdateOrder, where b's -1 puts it ahead.
    EXPECT_EQ(TakeLog(), "a.create a.enable b.create b.enable a.start b.start b.update a.update b.late a.late ");
    Scene.Find("parent/a.")->Get<Probe>()->SetEnabled(false);
    World.RunFrames(1, 0);
    EXPECT_EQ(TakeLog(), "a.disable b.update b.late ");
}

TEST_F(Frames, ACallbackMayThrowOrDestroyItsOwnTree)
{
    for (const std::string when : {"update", "disable", "destroy"}) {
        SceneObject& parent = Scene.Create("parent");
        Probe& probe = parent.CreateChild("a.").Add<Probe>(Log);
        const Handle<Probe> sibling = parent.CreateChild("b.").Add<Probe>(Log);
        probe.Then = [&](const std::string& event) {
            if (event != when)
                return;
            // This ends the tree that holds the running callback. The nested "disable" and
            // "destroy" events call this hook again, and the check above stops them from repeating
            // the work.
            parent.DestroyNow();
            throw std::runtime_error("boom");
        };
        LogCapture log;
        // The destruction waits for the frame's end, so the "update" case still gets its callback
        // first, and the other two cases begin from this request.
        probe.Object().Destroy();
        World.RunFrames(2);
        // One error in total shows that the callback which threw was not run a second time by the
        // nested destruction.
        EXPECT_THAT(log.Errors, ElementsAre(HasSubstr("boom"))) << when;
        EXPECT_THAT(TakeLog(), testing::AllOf(HasSubstr("a.destroy"), HasSubstr("b.destroy")));
        EXPECT_TRUE(!sibling && Scene.Roots().empty());
    }
}

TEST_F(Frames, TimeIsScaledAndCappedAndTheStepCanChangeInATick)
{
    int ticks = 0;
    Scene.Create("").Add<Probe>(Log).Then = [&](const std::string& event) {
        // The event is compared first: the scene outlives the test's locals, and its closing
        // events must not touch ticks.
        if (event == "fixed" && ++ticks == 2)
            Scene.Time().FixedStep = 0.125f;
    };
    Scene.Time().FixedStep = 0.0625f;
    Scene.Time().Scale = 2;
    World.RunFrames(1, 0.25);
    // The frame lasts 0.25 * 2 = 0.5. Two ticks of 0.0625 use 0.125, and the remaining 0.375 holds
    // three of the new 0.125, which makes five. The values are binary fractions, so the sums are
    // exact.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(Scene.Time().Delta, 0.5f);
    World.RunFrames(1, 60);
    // Sixty seconds add just five ticks, so the scaled frame was cut to somewhere from 0.625 up
    // to, but not including, 0.75.
    EXPECT_EQ(ticks, 10);
    Scene.Time().Scale = 0;
    World.RunFrames(1, 1);
    EXPECT_EQ(ticks, 10);
    // Unscaled time ignores both the scale and the cap: 0.25 + 60 + 1.
    EXPECT_EQ(Scene.Time().UnscaledNow, 61.25);
}

TEST_F(Frames, APacedFrameCountsForItsPaceHoweverLongItTook)
{
    int ticks = 0;
    Scene.Create("").Add<Probe>(Log).Then = [&](const std::string& event) {
        if (event == "fixed")
            ++ticks;
    };
    Scene.Time().FixedStep = 0.0625f;
    Scene.Time().FramePace = 0.125;
    World.RunFrames(2, 5);
    // Each frame counts as 0.125, or two steps of 0.0625, although the clock moved five seconds.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(Scene.Time().Delta, 0.125f);
    EXPECT_EQ(Scene.Time().UnscaledNow, 0.25);
    Scene.Time().FramePace = 0;
    World.RunFrames(1, 0.25);
    // With pacing off the real 0.25 seconds counts, giving four more ticks; the 9.75 seconds
    // passed over earlier are not made up.
    EXPECT_EQ(ticks, 8);
    EXPECT_EQ(Scene.Time().UnscaledNow, 0.5);
}

// The unused pointer lives in the routine's frame, so its use count tells whether that frame still
// exists.
Routine FailLater(Scene& scene, [[maybe_unused]] std::shared_ptr<int> held)
{
    co_await scene.WaitSeconds(0.5f);
    throw std::runtime_error("inner");
}

Routine CatchFailure(Scene& scene, std::shared_ptr<int> held, std::string& log)
{
    try {
        co_await FailLater(scene, held);
    } catch (const std::runtime_error& error) {
        log += error.what();
    }
}

TEST_F(Frames, ANestedRoutinesExceptionReachesItsWaiterAndTheOwnersEndCancelsBoth)
{
    const auto held = std::make_shared<int>();
    // The collider serves as an owner that writes nothing to the log.
    MeshCollider& owner = Scene.Create("owner").Add<MeshCollider>();
    owner.StartRoutine(CatchFailure(Scene, held, Log));
    World.RunFrames(2, 0.25);
    EXPECT_EQ(TakeLog(), "inner");

    owner.StartRoutine(CatchFailure(Scene, held, Log));
    // The three holders are this test and the frames of the outer and inner routines, so
    // StartRoutine has already run up to the inner wait.
    EXPECT_EQ(held.use_count(), 3);
    owner.Object().Destroy();
    World.RunFrames(1, 0.25);
    EXPECT_EQ(held.use_count(), 1);
    World.RunFrames(2, 0.25);
    // The half second has passed by now, but neither routine resumed to write "inner".
    EXPECT_EQ(Log, "");
}

MATCHER_P(IsNear, expected, "")
{
    return glm::distance(arg, expected) < 1e-3f;
}

TEST(Transform, AnglesAreLeftHandedAndSurviveARoundTrip)
{
    EXPECT_THAT(FromEuler({0, 90, 0}) * Axis::Forward, IsNear(Axis::Right));
    EXPECT_THAT(FromEuler({90, 0, 0}) * Axis::Forward, IsNear(-Axis::Up));
    // Angles come back between 0 and 360, hence 290 and not -70. At a pitch of 90, yaw and roll
    // turn about the same line, and the whole turn is given as yaw.
    for (const Vec3 angles : {Vec3(60, 290, 0), Vec3(350, 20, 130), Vec3(90, 45, 0)})
        EXPECT_THAT(ToEuler(FromEuler(angles)), IsNear(angles));
    // Looking along Axis::Up is the edge case, since the up direction then says nothing about the
    // roll.
    for (const Vec3 forward : {Axis::Up, -Axis::Forward, Normalized({1, -2, 3})})
        EXPECT_THAT(LookRotation(forward) * Axis::Forward, IsNear(forward));
}

TEST_F(Frames, ReparentingKeepsTheChosenPoseAndRefusesACycle)
{
    SceneObject& parent = Scene.Create("parent");
    parent.LocalPosition = {10, 0, 0};
    parent.LocalRotation = FromEuler({0, 90, 0});
    parent.LocalScale = Vec3(2);
    SceneObject& child = Scene.Create("child");
    child.LocalPosition = {0, 0, 1};
    child.SetParent(&parent);
    // The local pose is kept: (0, 0, 1) doubles to (0, 0, 2), the quarter turn makes it (2, 0, 0),
    // and the parent adds 10.
    EXPECT_THAT(child.Position(), IsNear(Vec3(12, 0, 0)));
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);

    child.SetParent(nullptr, Keep::WorldPose);
    // With the world pose kept, the child stays at 12 with the parent's turn and scale, so its own
    // (0, 0, 1) lands at 12 + 2.
    EXPECT_THAT(TransformPoint(child.LocalToWorld(), {0, 0, 1}), IsNear(Vec3(14, 0, 0)));
    // A negative index is clamped to the front.
    child.SetSiblingIndex(-5);
    EXPECT_THAT(Scene.Roots(), ElementsAre(&child, &parent));
}

TEST_F(Frames, ARayHitsTheNearestFrontFaceOnItsLayers)
{
    const auto floor = std::make_shared<Geometry>();
    floor->Positions = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    // The winding makes the faces look up, so rays from above hit and rays from below pass
    // through.
    floor->Indices = {0, 1, 2, 0, 2, 3};
    for (const int layer : {Layers::Terrain, Layers::Props}) {
        SceneObject& object = Scene.Create("floor");
        object.Layer = layer;
        object.LocalPosition.y = layer == Layers::Props ? 3 : 1;
        object.LocalScale = {5, 2, 5};
        object.Add<MeshCollider>().Shape = floor;
    }
    const Ray down{{4, 10, 4}, {0, -2, 0}};
    // The upper floor is at 3, so the distance is 10 - 3 in world units, although the direction
    // has length 2.
    EXPECT_FLOAT_EQ(CastRay(Scene, down).value().Distance, 7);
    EXPECT_THAT(CastRay(Scene, down, MaskOf(Layers::Terrain)).value().Point, IsNear(Vec3(4, 1, 4)));
    EXPECT_FALSE(CastRay(Scene, down, AllLayers, 6));
    // Scaled by 5, the floor reaches from -5 to 5, so x = 6 misses.
    EXPECT_FALSE(CastRay(Scene, {{6, 10, 0}, -Axis::Up}));
    EXPECT_FALSE(CastRay(Scene, {{}, Axis::Up}));
}

TEST(Input, AClickWithinOneFrameIsSeenAsAPressAndThenARelease)
{
    InputState input;
    input.InjectClick({5, 5});
    input.InjectMouseMove({9, 9});
    input.InjectText("é");
    input.BeginFrame();
    EXPECT_TRUE(input.WasPressed(Key::MouseLeft));
    input.BeginFrame();
    EXPECT_TRUE(input.WasReleased(Key::MouseLeft));
    // The move to (9, 9) came after the release and waits behind it, so the release is seen where
    // the click was; the move and the text follow a frame later.
    EXPECT_EQ(input.MousePosition(), Vec2(5, 5));
    input.BeginFrame();
    EXPECT_FALSE(input.WasReleased(Key::MouseLeft));
    EXPECT_EQ(input.MouseDelta(), Vec2(4, 4));
    EXPECT_EQ(input.Text(), "é");
}

TEST(Input, ADragGatheredInOneSlowFrameIsSeenWithItsButtonHeld)
{
    InputState input;
    input.InjectMouseMove({100, 5});
    input.InjectKey(Key::MouseMiddle, true);
    input.InjectMouseMove({60, 5});
    input.InjectMouseMove({20, 5});
    input.InjectKey(Key::MouseMiddle, false);
    input.InjectKey(Key::Space, true);
    input.BeginFrame();
    EXPECT_TRUE(input.WasPressed(Key::MouseMiddle));
    input.BeginFrame();
    EXPECT_TRUE(input.IsDown(Key::MouseMiddle));
    // The press was seen at x = 100, and both later moves merge into 20 - 100 = -80 while the
    // button is still down.
    EXPECT_EQ(input.MouseDelta(), Vec2(-80, 0));
    EXPECT_FALSE(input.IsDown(Key::Space)) << "what came after the release waits with it";
    input.BeginFrame();
    EXPECT_TRUE(input.WasReleased(Key::MouseMiddle));
    EXPECT_TRUE(input.WasPressed(Key::Space));
}

TEST(Input, ATouchGoesThroughItsPhases)
{
    InputState input;
    const auto next = [&] {
        input.BeginFrame();
        return input.Touches().at(0).Phase;
    };
    input.InjectTouch(3, TouchPhase::Began, {1, 1});
    input.InjectTouch(3, TouchPhase::Moved, {2, 1});
    input.InjectTouch(3, TouchPhase::Moved, {4, 1});
    EXPECT_EQ(next(), TouchPhase::Began);
    EXPECT_EQ(next(), TouchPhase::Moved);
    // The two moves merge into one: from x = 1, where the touch began, to 4.
    EXPECT_EQ(input.Touches()[0].Delta, Vec2(3, 0));
    EXPECT_EQ(next(), TouchPhase::Stationary);
    input.InjectTouch(3, TouchPhase::Ended, {4, 1});
    // An ended touch is reported for one frame and then dropped from the list.
    EXPECT_EQ(next(), TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_TRUE(input.Touches().empty());
}

} // namespace
} // namespace ZEVO::Testing
