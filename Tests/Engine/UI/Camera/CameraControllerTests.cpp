/*
 * Drives a camera controller through simulated frames of 1/60 s and checks its distance, focal
 * point and limits after timed moves, panning, zooming and the intro. Most tests share a rig that
 * is already loaded: they write the controller's public fields to set a starting state, call one
 * of its moves, run frames and compare. Several switch pan clipping off first, so that the borders
 * of the visible area do not alter the positions they measure.
 */
#include "Engine/UI/Camera/CameraController.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ZEVO::Engine::UI {
namespace {

using Platform::Vec2;
using Testing::TestScene;

constexpr double Frame = 1.0 / 60;

/// A rig over a 1280 by 720 screen, without the intro. Its area is wide enough for the view, which then zooms out to
/// about 22.6.
struct CameraRig : TestScene {
    // With loaded false the rig stops after its first frame, and the test decides what happens
    // before Initialize and SetLoadFinished.
    explicit CameraRig(bool loaded = true)
    {
        Platform::SceneObject& rig = Scene.Create("Rig");
        Controller = &rig.Add<CameraController>();
        // The camera has to be set before the first frame runs, because the controller looks for
        // it then and logs an error without one.
        Controller->Camera = rig.CreateChild("Camera").Add<Platform::Camera>();
        Controller->SkipIntroSequence = true;
        Controller->VisibleAreaWidth = 120;
        RunFrames(1, Frame);
        if (loaded) {
            Controller->Initialize();
            Controller->SetLoadFinished(true);
            RunFrames(1, Frame);
        }
    }

    // Adding 0.5 rounds to the nearest frame. 0.35 s is 21 frames, but a quotient just below 21
    // would be cut to 20 without it.
    void Run(double seconds) { RunFrames(static_cast<int>(seconds / Frame + 0.5), Frame); }

    // Not owned: it points at the component that belongs to the rig's scene object.
    CameraController* Controller;
};

TEST(CameraController, TimedMovesClampTheirTargetAndApplyAtOnceWithoutDuration)
{
    struct Case {
        void (CameraController::*Move)(float, float, bool);
        float Target;
        float CameraController::*Field;
        float Expected;
    };
    using C = CameraController;
    // Pitch is held between 1 and 90 and distance between 16 and 45, while a yaw of 400 is neither
    // clamped nor wrapped to 40.
    for (const Case c : {Case{&C::SetPitchToSmooth, 120, &C::Pitch, 90}, Case{&C::SetPitchToSmooth, -4, &C::Pitch, 1},
                         Case{&C::SetYawToSmooth, 400, &C::Yaw, 400}, Case{&C::ZoomToSmooth, 100, &C::Distance, 45},
                         Case{&C::ZoomToSmooth, 3, &C::Distance, 16}}) {
        CameraRig rig(/*loaded=*/false);
        (rig.Controller->*c.Move)(c.Target, 0.0005f, false);
        // No frame has run since the call, so a duration as short as 0.0005 s must have set the
        // field at once.
        EXPECT_FLOAT_EQ(rig.Controller->*c.Field, c.Expected) << "target " << c.Target;
    }
}

TEST(CameraController, OrthographicSizeLimitsStayOrdered)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    camera.SetMinOrthographicSize(0);
    EXPECT_FLOAT_EQ(camera.MinZoomSize, 0.001f);
    camera.SetMaxOrthographicSize(-3);
    EXPECT_FLOAT_EQ(camera.MaxZoomSize, 0.001f);
    // The maximum has to rise first: while it is 0.001, a new minimum would be cut down to that.
    // Then 9 is cut to 6, both limits are 6, and a wish for size 1 ends at 6 as well.
    camera.SetMaxOrthographicSize(6);
    camera.SetMinOrthographicSize(9);
    EXPECT_FLOAT_EQ(camera.MinZoomSize, 6);
    camera.SetOrthographicSizeSmooth(1, 0, false);
    EXPECT_FLOAT_EQ(camera.GetOrthographicSize(), 6);
}

TEST(CameraController, EasesOutOnRealTimeAndArrivesExactly)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    camera.DisablePanClip = true;
    // Makes room for the target of 50, which would otherwise be clamped.
    camera.MaxDistance = 60;
    camera.Distance = 30;
    camera.ZoomToSmooth(50, 2, /*useGameTime=*/false);
    std::vector<float> path;
    // The move takes 120 frames; the ten extra ones show that the distance stays put after
    // arriving. Being sorted and ending on 50, the path cannot have overshot.
    for (int i = 0; i < 130; ++i) {
        rig.RunFrames(1, Frame);
        path.push_back(camera.Distance);
    }
    EXPECT_TRUE(std::ranges::is_sorted(path));
    // Half way the ease-out has covered three quarters of the way.
    EXPECT_NEAR(path[59], 45, 0.4);
    // For a quadratic ease-out the early step is about 0.33 and the late one about 0.004.
    EXPECT_LT(path[118] - path[117], path[1] - path[0]);
    EXPECT_FLOAT_EQ(path.back(), 50);
}

TEST(CameraController, GameTimeWithoutAClockFallsBackToRealTime)
{
    Testing::LogCapture log;
    CameraRig rig;
    EXPECT_FLOAT_EQ(rig.Controller->GetDt(true), static_cast<float>(Frame));
    // The message must be the first error, so setting up the rig may not log one either. With an
    // empty log, at() throws and the test fails cleanly instead of reading past the end.
    EXPECT_EQ(log.Errors.at(0), "Camera controller get game delta time failed: InputSystem has not been set.");
}

TEST(CameraController, CameraTargetJumpsWithoutDelayAndPansOverOne)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    camera.DisablePanClip = true;
    const Vec2 start = camera.FocalPoint;
    camera.SetCameraTarget(start + Vec2(4, 0), 0);
    EXPECT_EQ(camera.FocalPoint, start + Vec2(4, 0));

    camera.SetCameraTarget(start, 0.5f);
    // Half of the 0.5 s, so the focal point must be strictly between the two ends. The next 0.35 s
    // run past the end, where it has to match the target exactly.
    rig.Run(0.25);
    EXPECT_GT(camera.FocalPoint.x, start.x);
    EXPECT_LT(camera.FocalPoint.x, start.x + 4);
    rig.Run(0.35);
    EXPECT_EQ(camera.FocalPoint, start);
    EXPECT_EQ(camera.PanTarget(), start);
}

TEST(CameraController, AZoomPastTheLimitSpringsBackOnceNothingIsHeld)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    camera.DisablePanClip = true;
    // Written straight into the field, because ZoomToSmooth would clamp the value and never get
    // past the limit.
    camera.Distance = camera.MinDistance - 10;
    rig.RunFrames(1, Frame);
    EXPECT_FLOAT_EQ(camera.Distance, camera.MinDistance - CameraController::ZoomBounceLength) << "stops at the bound";

    rig.Scene.Input().InjectKey(Platform::Key::MouseMiddle, true);
    // A held button suspends the spring, so after half a second the distance is still more than 2
    // past the limit.
    rig.Run(0.5);
    EXPECT_LT(camera.Distance, camera.MinDistance - 2) << "held";
    rig.Scene.Input().InjectKey(Platform::Key::MouseMiddle, false);
    rig.Run(0.3);
    // The excess decays exponentially with a time constant of 0.3 s: from 2.5 to about 0.92 here,
    // and to about 0.001 after the further 2 s.
    EXPECT_NEAR(camera.MinDistance - camera.Distance, 2.5 * std::exp(-1.0), 0.1) << "one time constant";
    rig.Run(2);
    EXPECT_NEAR(camera.Distance, camera.MinDistance, 0.01);
}

TEST(CameraController, AnAreaNarrowerThanTheViewStopsPanningAndPullsTheCameraIn)
{
    for (const float yaw : {0.0f, 30.0f}) {
        CameraRig rig;
        CameraController& camera = *rig.Controller;
        camera.Yaw = yaw;
        camera.Distance = camera.MaxDistance;
        // The width of 1 is raised to the smallest one allowed. MaxDistance is left alone, so that
        // a change of distance can come only from the frames that follow.
        camera.SetVisibleAreaWidth(1, /*updateMaxDistance=*/false);
        EXPECT_FLOAT_EQ(camera.VisibleAreaWidth, camera.MinVisibleAreaWidth());
        const float before = camera.Distance;
        rig.Run(1);
        if (yaw == 0) {
            EXPECT_FALSE(camera.IsPanAllowedX());
            // The camera comes in by one unit per second; the tolerance of 0.02 is a little more
            // than one frame's share of 1/60.
            EXPECT_NEAR(before - camera.Distance, 1, 0.02);
        } else {
            EXPECT_TRUE(camera.IsPanAllowedX()) << "a turned camera is never clamped";
            EXPECT_FLOAT_EQ(camera.Distance, before);
        }
    }
}

TEST(CameraController, ClampingKeepsTheViewInsideTheArea)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    // The nearest distance keeps the view small, so that there is room to pan up to the border.
    camera.Distance = camera.MinDistance;
    camera.SetControllerPosition(camera.VisibleAreaCenter + Vec2(100, 0));
    rig.RunFrames(1, Frame);
    const float right = camera.VisibleAreaCenter.x + camera.VisibleAreaWidth / 2;
    EXPECT_LT(camera.FocalPoint.x, right);
    const Platform::Camera& lens = *camera.Camera;
    // The ray through the screen corner with the largest pixel coordinates meets the ground at the
    // border itself: the edge of the view is clamped, not its centre.
    const Platform::Ray corner = lens.ScreenRay(lens.PixelSize());
    EXPECT_NEAR(corner.At(*corner.DistanceToPlane({}, Platform::Axis::Up)).x, right, 1e-3);
    // The target is pulled back as well, or the focal point would go on chasing a place outside
    // the area.
    EXPECT_EQ(camera.PanTarget().x, camera.FocalPoint.x);
}

TEST(CameraController, TheIntroStartsFartherOutAndBlocksInput)
{
    // The rig's own loading skips the intro, so this test loads it by hand after turning the intro
    // on.
    CameraRig rig(/*loaded=*/false);
    CameraController& camera = *rig.Controller;
    camera.SkipIntroSequence = false;
    camera.Initialize();
    const float target = camera.Distance;
    camera.SetLoadFinished(true);
    EXPECT_FLOAT_EQ(camera.Distance, target + CameraController::ZoomInStartOffset);
    // Given during the intro, this zoom must have no effect; the distance one second later is
    // unchanged.
    camera.DirectZoom(3);
    rig.Run(1);
    EXPECT_FLOAT_EQ(camera.Distance, target + CameraController::ZoomInStartOffset) << "waits one second";
    // Three seconds after loading the camera is on its way and input still blocked; at 5.1 s the
    // intro is over and the distance is exactly the target.
    rig.Run(2);
    EXPECT_TRUE(camera.BlockInputControl());
    EXPECT_LT(camera.Distance, target + CameraController::ZoomInStartOffset);
    rig.Run(2.1);
    EXPECT_FALSE(camera.BlockInputControl());
    EXPECT_FLOAT_EQ(camera.Distance, target);
}

TEST(CameraController, PanningFollowsTheTargetAndSlidesOnAfterRelease)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    camera.DisablePanClip = true;
    const Vec2 start = camera.FocalPoint;
    camera.InputInProgress = true;
    camera.AddPanMoveForce({2, 0, 1});
    // The target moves at once, with x and z of the force becoming x and y on the ground. The
    // focal point follows over the next frames.
    EXPECT_EQ(camera.PanTarget(), start + Vec2(2, 1));
    rig.Run(0.05);
    const float moved = camera.FocalPoint.x - start.x;
    EXPECT_GT(moved, 0);
    EXPECT_LE(moved, 2);
    // Sliding starts while the input is still in progress, and the view then drifts on with
    // nothing held.
    camera.StartPanSliding();
    camera.InputInProgress = false;
    rig.Run(0.5);
    EXPECT_GT(camera.FocalPoint.x, start.x + moved);

    camera.SetBlockInput(true);
    camera.AddPanMoveForce({5, 0, 0});
    // The refused force adds nothing, and the target left from the slide falls back to the focal
    // point.
    EXPECT_EQ(camera.PanTarget(), camera.FocalPoint) << "blocked";
}

TEST(CameraController, TheWheelZoomsTowardThePointer)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    const float before = camera.Distance;
    const Platform::Camera& lens = *camera.Camera;
    const Vec2 corner = lens.PixelSize() * 0.9f;
    camera.Zoom(corner, 5);
    rig.Run(0.5);
    EXPECT_LT(camera.Distance, before);
    // A zoom may run past the nearest distance by the bounce length before it springs back, so the
    // bound includes it.
    EXPECT_GE(camera.Distance, camera.MinDistance - CameraController::ZoomBounceLength);
}

TEST(CameraController, ATowerNearTheEdgeMovesTheViewToLeaveRoomForItsMenu)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    camera.DisablePanClip = true;
    const Platform::Camera& lens = *camera.Camera;
    const Vec2 size = lens.PixelSize();
    // Casting through a pixel 100 from the right edge gives a ground point that is known to appear
    // there. The adjustment then has to bring it 45 pixels farther in.
    const Platform::Ray ray = lens.ScreenRay({size.x - 100, size.y / 2});
    const Platform::Vec3 tower = ray.At(*ray.DistanceToPlane({}, Platform::Axis::Up));
    camera.AdjustForTowerMenu(tower);
    rig.Run(0.2);
    EXPECT_NEAR(lens.WorldToScreen(tower).x, size.x - 145, 0.5);
}

TEST(CameraController, RefusesToStartWithoutACamera)
{
    Testing::LogCapture log;
    // A bare scene, because the rig would supply a camera.
    TestScene stage;
    stage.Scene.Create("Rig").Add<CameraController>();
    stage.RunFrames(1);
    EXPECT_TRUE(log.Contains("CameraController doesn't have a valid camera"));
}

} // namespace
} // namespace ZEVO::Engine::UI
