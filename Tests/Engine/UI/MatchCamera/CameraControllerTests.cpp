/*
 * Runs CameraController in a small test scene and checks its timed moves, limits, clamping, intro
 * and level settings. CameraRig gives the controller a camera and preset fields before the first
 * frame, then optionally takes it through Initialize and SetLoadFinished; tests of the intro or of
 * early calls leave that step out. Tests give orders to the controller, let frames of a sixtieth
 * of a second run and read the result from its getters or from the camera's rays. LevelCamera adds
 * settings read from JSON. Several tests set DisablePanClip so that the area's bounds do not
 * interfere with the movement they measure.
 */
#include "Engine/Common/DebugToggle.h"
#include "Engine/Presentation/DebugDraw/DebugDrawer.h"
#include "Engine/UI/MatchCamera/CameraController.h"
#include "Platform/Core/Json.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Tests/Engine/Definitions/Support/GameData.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace ZEVO::Engine::UI {
namespace {

using Platform::Vec2;
using Testing::TestScene;

constexpr double Frame = 1.0 / 60;

/// A rig over a 1280 by 720 screen, without the intro. Its area is wide enough for the view, which then zooms out to
/// about 22.6.
struct CameraRig : TestScene {
    // With `loaded` false the rig stops after its first frame, before Initialize, so a test can
    // choose the intro or load settings first.
    explicit CameraRig(bool loaded = true)
    {
        Platform::SceneObject& rig = Scene.Create("Rig");
        Controller = &rig.Add<CameraController>();
        // The camera has to be set before the first frame, in which a controller without one
        // reports an error.
        Controller->Camera = rig.CreateChild("Camera").Add<Platform::Camera>();
        Controller->SkipIntroSequence = true;
        // As a scene's template presets the rig.
        Platform::FieldReader(Platform::Json::Parse(R"({"VisibleAreaWidth": 120})"), Assets)
            .ReadFields(Platform::FieldsOf(*Controller));
        RunFrames(1, Frame);
        if (loaded) {
            Controller->Initialize();
            Controller->SetLoadFinished(true);
            RunFrames(1, Frame);
        }
    }

    // Adding 0.5 before the cut rounds to whole frames, so 0.25 seconds are 15 frames even if the
    // division comes out slightly low.
    void Run(double seconds) { RunFrames(static_cast<int>(seconds / Frame + 0.5), Frame); }

    CameraController* Controller;
};

TEST(CameraController, TimedMovesClampTheirTargetAndApplyAtOnceWithoutDuration)
{
    struct Case {
        void (CameraController::*Move)(float, float, bool);
        float Target;
        float (CameraController::*Read)() const;
        float Expected;
    };
    using C = CameraController;
    // Pitch is held between 1 and 90 and distance between 16 and 45, while yaw passes unchanged,
    // even 400. A duration of 0.0005 counts as none: no frame runs between the move and the
    // reading.
    for (const Case c :
         {Case{&C::SetPitchToSmooth, 120, &C::GetPitch, 90}, Case{&C::SetPitchToSmooth, -4, &C::GetPitch, 1},
          Case{&C::SetYawToSmooth, 400, &C::GetYaw, 400}, Case{&C::ZoomToSmooth, 100, &C::GetDistance, 45},
          Case{&C::ZoomToSmooth, 3, &C::GetDistance, 16}}) {
        CameraRig rig(/*loaded=*/false);
        (rig.Controller->*c.Move)(c.Target, 0.0005f, false);
        EXPECT_FLOAT_EQ((rig.Controller->*c.Read)(), c.Expected) << "target " << c.Target;
    }
}

TEST(CameraController, TimedMovesRunBeforeLoadingHasFinishedAndDuringTheIntro)
{
    CameraRig waiting(/*loaded=*/false);
    waiting.Controller->SetPitchToSmooth(60, 0.5f, false);
    waiting.Run(1);
    EXPECT_FLOAT_EQ(waiting.Controller->GetPitch(), 60) << "not loaded yet";

    CameraRig rig(/*loaded=*/false);
    CameraController& camera = *rig.Controller;
    camera.SkipIntroSequence = false;
    camera.Initialize();
    camera.SetLoadFinished(true);
    camera.SetYawToSmooth(30, 0.5f, false);
    rig.Run(1);
    ASSERT_TRUE(camera.IsIntroRunning());
    EXPECT_FLOAT_EQ(camera.GetYaw(), 30) << "during the intro";
}

TEST(CameraController, OrthographicSizeLimitsStayOrdered)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    // Each setter is held by the other limit and by a floor of 0.001. With the maximum at 6 a
    // minimum of 9 becomes 6, which leaves 6 as the one possible size, so a size of 1 also ends
    // there.
    camera.SetMinOrthographicSize(0);
    EXPECT_FLOAT_EQ(camera.GetMinOrthographicSize(), 0.001f);
    camera.SetMaxOrthographicSize(-3);
    EXPECT_FLOAT_EQ(camera.GetMaxOrthographicSize(), 0.001f);
    camera.SetMaxOrthographicSize(6);
    camera.SetMinOrthographicSize(9);
    EXPECT_FLOAT_EQ(camera.GetMinOrthographicSize(), 6);
    camera.SetOrthographicSizeSmooth(1, 0, false);
    EXPECT_FLOAT_EQ(camera.GetOrthographicSize(), 6);
}

TEST(CameraController, EasesOutOnRealTimeAndArrivesExactly)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    camera.DisablePanClip = true;
    // A wider area lets the camera go further out than the move goes.
    camera.SetVisibleAreaWidth(4 * camera.GetVisibleAreaWidth(), /*updateMaxDistance=*/true);
    ASSERT_GT(camera.GetMaxDistance(), 50);
    camera.ZoomToSmooth(30, 0, /*useGameTime=*/false);
    camera.ZoomToSmooth(50, 2, /*useGameTime=*/false);
    std::vector<float> path;
    // Two seconds are 120 frames; the ten more show that the camera stays at 50. path[59] is the
    // distance after 60 frames, half of the time: 30 + 0.75 * 20 = 45.
    for (int i = 0; i < 130; ++i) {
        rig.RunFrames(1, Frame);
        path.push_back(camera.GetDistance());
    }
    EXPECT_TRUE(std::ranges::is_sorted(path));
    // Half way the ease-out has covered three quarters of the way.
    EXPECT_NEAR(path[59], 45, 0.4);
    EXPECT_LT(path[118] - path[117], path[1] - path[0]);
    EXPECT_FLOAT_EQ(path.back(), 50);
}

TEST(CameraController, GameTimeWithoutAClockFallsBackToRealTime)
{
    Testing::LogCapture log;
    CameraRig rig;
    // Asking for game time with no InputSystem set logs the error and returns the real frame time
    // instead of zero.
    EXPECT_FLOAT_EQ(rig.Controller->GetDt(true), static_cast<float>(Frame));
    EXPECT_EQ(log.Errors.at(0), "Camera controller get game delta time failed: InputSystem has not been set.");
}

TEST(CameraController, CameraTargetJumpsWithoutDelayAndPansOverOne)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    camera.DisablePanClip = true;
    const Vec2 start = camera.GetFocalPoint();
    camera.SetCameraTarget(start + Vec2(4, 0), 0);
    EXPECT_EQ(camera.GetFocalPoint(), start + Vec2(4, 0));

    // After 0.25 seconds the focus is between the two points, and after 0.6, past the 0.5 of the
    // move, it is exactly at the target, with nothing left over from the interpolation.
    camera.SetCameraTarget(start, 0.5f);
    rig.Run(0.25);
    EXPECT_GT(camera.GetFocalPoint().x, start.x);
    EXPECT_LT(camera.GetFocalPoint().x, start.x + 4);
    rig.Run(0.35);
    EXPECT_EQ(camera.GetFocalPoint(), start);
    EXPECT_EQ(camera.PanTarget(), start);
}

TEST(CameraController, AJumpReplacesAPanUnderWay)
{
    using Jump = void (*)(CameraController&, Vec2);
    for (const Jump jump : {Jump{[](CameraController&c, Vec2 p) { c.SetFocusSmooth(p.x, p.y, 0.0005f, false); }},
                            Jump{[](CameraController&c, Vec2 p) { c.SetCameraTarget(p, 0); }}}) {
        CameraRig rig;
        CameraController& camera = *rig.Controller;
        camera.DisablePanClip = true;
        const Vec2 start = camera.GetFocalPoint();
        camera.SetFocusSmooth(start.x + 6, start.y, 1, /*useGameTime=*/false);
        rig.Run(0.25);
        jump(camera, start - Vec2(3, 0));
        // Longer than what was left of the one-second pan, so a pan that had survived the jump
        // would have moved the focus by now.
        rig.Run(1.5);
        EXPECT_EQ(camera.GetFocalPoint(), start - Vec2(3, 0)) << "the last word stands";
        EXPECT_EQ(camera.PanTarget(), camera.GetFocalPoint());
    }
}

TEST(CameraController, AZoomPastTheLimitSpringsBackOnceNothingIsHeld)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    camera.DisablePanClip = true;
    // A direct zoom runs past the limit unclamped; the next frame stops it at the bound.
    camera.DirectZoom(camera.GetDistance() - (camera.MinDistance - 10));
    // The call aims 10 below MinDistance, and the frame brings it back to ZoomBounceLength below.
    rig.RunFrames(1, Frame);
    EXPECT_FLOAT_EQ(camera.GetDistance(), camera.MinDistance - CameraController::ZoomBounceLength)
        << "stops at the bound";

    // A held middle button counts as a hold on the camera, so the distance stays past the limit
    // while it is down.
    rig.Scene.Input().InjectKey(Platform::Key::MouseMiddle, true);
    rig.Run(0.5);
    EXPECT_LT(camera.GetDistance(), camera.MinDistance - 2) << "held";
    rig.Scene.Input().InjectKey(Platform::Key::MouseMiddle, false);
    rig.Run(0.3);
    // The overshoot fades exponentially: 2.5 at the release, 2.5 / e or about 0.92 after 0.3
    // seconds.
    EXPECT_NEAR(camera.MinDistance - camera.GetDistance(), 2.5 * std::exp(-1.0), 0.1) << "one time constant";
    rig.Run(2);
    EXPECT_NEAR(camera.GetDistance(), camera.MinDistance, 0.01);
}

TEST(CameraController, AnAreaNarrowerThanTheViewStopsPanningAndPullsTheCameraIn)
{
    for (const float yaw : {0.0f, 30.0f}) {
        CameraRig rig;
        CameraController& camera = *rig.Controller;
        camera.SetYawToSmooth(yaw, 0, /*useGameTime=*/false);
        // At the farthest distance the view is wider than the area that the next line leaves.
        // `updateMaxDistance` is false so that the limit does not shrink along with the area.
        camera.ZoomToSmooth(camera.GetMaxDistance(), 0, /*useGameTime=*/false);
        camera.SetVisibleAreaWidth(1, /*updateMaxDistance=*/false);
        EXPECT_FLOAT_EQ(camera.GetVisibleAreaWidth(), camera.MinVisibleAreaWidth());
        const float before = camera.GetDistance();
        rig.Run(1);
        if (yaw == 0) {
            EXPECT_FALSE(camera.IsPanAllowedX());
            EXPECT_NEAR(before - camera.GetDistance(), 1, 0.02);
        } else {
            EXPECT_TRUE(camera.IsPanAllowedX()) << "a turned camera is never clamped";
            EXPECT_FLOAT_EQ(camera.GetDistance(), before);
        }
    }
}

/// The view's width and depth on the ground, from the corner rays.
Vec2 Footprint(const Platform::Camera& lens)
{
    // Each corner ray has to meet the ground, as there is no distance to use otherwise: the camera
    // must look down steeply enough that the top of the screen stays below the horizon.
    const auto ground = [&](Vec2 pixel) {
        const Platform::Ray ray = lens.ScreenRay(pixel);
        return ray.At(*ray.DistanceToPlane({}, Platform::Axis::Up));
    };
    const Vec2 size = lens.PixelSize();
    const Platform::Vec3 topLeft = ground({0, size.y}), topRight = ground(size), bottomLeft = ground({0, 0});
    // Width is taken along the far edge, where a tilted view is widest. The two values run along
    // world x and z, so they fit a camera without yaw.
    return {topRight.x - topLeft.x, topLeft.z - bottomLeft.z};
}

TEST(CameraController, ANewAreaOfItsOwnHeightSetsHowFarTheCameraMayZoomOut)
{
    // A level that gives the area's height itself: the width and the length are set apart, and the farthest view
    // spans the new side, not the one the area had before.
    struct Case {
        void (CameraController::*Set)(float, bool);
        float Width, Height, NewSide;
        bool Along;
    };
    using C = CameraController;
    // In each row one side gets a new value and the other is large enough not to limit the view,
    // so the footprint at the farthest distance has to equal NewSide. The sides shrink as well as
    // grow, 120 to 80 and 60 to 100.
    for (const Case c :
         {Case{&C::SetVisibleAreaWidth, 120, 400, 80, /*x*/ true}, Case{&C::SetVisibleAreaWidth, 60, 400, 100, true},
          Case{&C::SetVisibleAreaLength, 400, 90, 60, /*z*/ false},
          Case{&C::SetVisibleAreaLength, 400, 40, 70, false}}) {
        CameraRig rig;
        CameraController& camera = *rig.Controller;
        camera.DisablePanClip = true;
        const std::string preset = R"({"IndependentPanAreaHeight": true, "VisibleAreaWidth": )" +
                                   std::to_string(c.Width) + R"(, "VisibleAreaHeight": )" + std::to_string(c.Height) +
                                   "}";
        Platform::FieldReader(Platform::Json::Parse(preset), rig.Assets).ReadFields(Platform::FieldsOf(camera));
        // The fields were written directly, past the setters, so the controller has to be told
        // that the area changed.
        camera.OnPanAreaChanged();
        (camera.*c.Set)(c.NewSide, /*updateMaxDistance=*/true);
        // Otherwise MinDistance would decide the view and the new side could not be measured.
        ASSERT_GT(camera.GetMaxDistance(), camera.MinDistance) << c.NewSide;
        EXPECT_FLOAT_EQ(c.Along ? camera.GetVisibleAreaHeight() : camera.GetVisibleAreaWidth(),
                        c.Along ? c.Height : c.Width)
            << "the other side stays";

        camera.ZoomToSmooth(camera.GetMaxDistance(), 0, /*useGameTime=*/false);
        rig.RunFrames(1, Frame);
        ASSERT_FLOAT_EQ(camera.GetDistance(), camera.GetMaxDistance());
        const Vec2 seen = Footprint(*camera.Camera);
        EXPECT_NEAR(c.Along ? seen.x : seen.y, c.NewSide, 0.01) << "from " << (c.Along ? c.Width : c.Height);
    }
}

TEST(CameraController, ClampingKeepsTheViewInsideTheArea)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    camera.ZoomToSmooth(camera.MinDistance, 0, /*useGameTime=*/false);
    // The area reaches 60 to each side of its centre, so 100 lies well outside.
    camera.SetControllerPosition(Vec2(camera.GetVisibleAreaCenter()) + Vec2(100, 0));
    rig.RunFrames(1, Frame);
    const float right = camera.GetVisibleAreaCenter().x + camera.GetVisibleAreaWidth() / 2;
    EXPECT_LT(camera.GetFocalPoint().x, right);
    const Platform::Camera& lens = *camera.Camera;
    // The upper right corner sees farthest to the right; the clamp places that point, not the
    // focus, on the area's edge.
    const Platform::Ray corner = lens.ScreenRay(lens.PixelSize());
    EXPECT_NEAR(corner.At(*corner.DistanceToPlane({}, Platform::Axis::Up)).x, right, 1e-3);
    EXPECT_EQ(camera.PanTarget().x, camera.GetFocalPoint().x);
}

TEST(CameraController, AViewThatCannotBeClampedIsReportedAsItBecomesSoAndOnlySoOften)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    Testing::LogCapture log;
    const auto look = [&](float pitch, int frames) {
        camera.SetPitchToSmooth(pitch, 0, /*useGameTime=*/false);
        rig.RunFrames(frames, Frame);
    };
    // Near the horizon the top of the screen sees no ground, whatever the frame.
    look(0, 100);
    // The 100 frames fail alike and give one error, since the report comes when the view turns
    // unusable. The pitch of 0 is held at 1, the value used below.
    EXPECT_EQ(log.Errors.size(), 1);
    look(51, 2);
    look(1, 50);
    EXPECT_EQ(log.Errors.size(), 2) << "a view that becomes unusable again";
    // A hundred more changes to an unusable view reach the cap on errors, and a single warning
    // says that the rest go unreported.
    for (int turn = 0; turn < 100; ++turn) {
        look(51, 1);
        look(1, 1);
    }
    EXPECT_EQ(log.Errors.size(), CameraController::ReportedClampFailures);
    EXPECT_EQ(log.Warnings.size(), 1);
    EXPECT_TRUE(log.Contains("the others are not reported"));
}

TEST(CameraController, DevelopersSeeTheViewAndThePanAreaOnTheGround)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    const auto& drawer = rig.Scene.Create("Drawer").Add<Presentation::DebugDrawer>();
    DebugToggle& toggles = rig.Scene.AddService<DebugToggle>();
    rig.RunFrames(1, Frame);
    EXPECT_TRUE(drawer.Meshes().empty()) << "not while the developer's panel is hidden";

    toggles.IsPanelActive = true;
    rig.RunFrames(1, Frame);
    ASSERT_EQ(drawer.Meshes().size(), 1u);
    const Presentation::DebugMesh& lines = drawer.Meshes().front();
    EXPECT_TRUE(lines.RemoveAfterDrawing);
    std::map<std::tuple<float, float, float>, int> perColour;
    float left = 1e9f, farthest = -1e9f;
    // Each outline is four lines, so the eight red ones make two rectangles. The minimum of x and
    // the maximum of z over them belong to the larger one.
    for (const auto& line : lines.Mesh) {
        ++perColour[{line.Color.R, line.Color.G, line.Color.B}];
        EXPECT_NEAR(line.Start.y, 0, 1e-3) << "on the ground";
        if (line.Color == Platform::Color(1, 0, 0, 1)) {
            left = std::min(left, line.Start.x);
            farthest = std::max(farthest, line.Start.z);
        }
    }
    EXPECT_EQ(perColour,
              (std::map<std::tuple<float, float, float>, int>{{{1, 1, 0}, 4}, {{0, 1, 0}, 4}, {{1, 0, 0}, 8}}));
    // The view grows in proportion to the distance, so the area seen from ZoomInStartOffset
    // farther out is larger by this ratio.
    const float scale = (camera.GetMaxDistance() + camera.ZoomInStartOffset) / camera.GetMaxDistance();
    EXPECT_NEAR(left, camera.GetVisibleAreaCenter().x - camera.GetVisibleAreaWidth() / 2 * scale, 1e-3)
        << "the area as the intro's start sees it";
    EXPECT_NEAR(farthest, camera.GetVisibleAreaCenter().y + camera.GetVisibleAreaHeight() / 2 * scale, 1e-3);

    camera.SetDrawCameraBounds(false);
    rig.RunFrames(1, Frame);
    EXPECT_EQ(drawer.Meshes().size(), 1u) << "nothing more once switched off";
}

TEST(CameraController, TheIntroStartsFartherOutAndBlocksInput)
{
    CameraRig rig(/*loaded=*/false);
    CameraController& camera = *rig.Controller;
    camera.SkipIntroSequence = false;
    camera.Initialize();
    const float target = camera.GetDistance();
    camera.SetLoadFinished(true);
    EXPECT_FLOAT_EQ(camera.GetDistance(), target + CameraController::ZoomInStartOffset);
    // Tries to zoom while the intro runs; the distance checked after a second shows that it was
    // ignored.
    camera.DirectZoom(3);
    rig.Run(1);
    EXPECT_FLOAT_EQ(camera.GetDistance(), target + CameraController::ZoomInStartOffset) << "waits one second";
    // Three seconds in, the approach has begun but input is still blocked; 2.1 seconds later it is
    // over and the distance is the one from before the intro.
    rig.Run(2);
    EXPECT_TRUE(camera.BlockInputControl());
    EXPECT_LT(camera.GetDistance(), target + CameraController::ZoomInStartOffset);
    rig.Run(2.1);
    EXPECT_FALSE(camera.BlockInputControl());
    EXPECT_FLOAT_EQ(camera.GetDistance(), target);
}

TEST(CameraController, PanningFollowsTheTargetAndSlidesOnAfterRelease)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    camera.DisablePanClip = true;
    const Vec2 start = camera.GetFocalPoint();
    camera.SetInputInProgress(true);
    // The force lies on the ground: its x and z become x and y of the pan target, hence (2, 1).
    camera.AddPanMoveForce({2, 0, 1});
    EXPECT_EQ(camera.PanTarget(), start + Vec2(2, 1));
    rig.Run(0.05);
    // After three frames the focus trails the target and has not passed it.
    const float moved = camera.GetFocalPoint().x - start.x;
    EXPECT_GT(moved, 0);
    EXPECT_LE(moved, 2);
    camera.StartPanSliding();
    camera.SetInputInProgress(false);
    rig.Run(0.5);
    EXPECT_GT(camera.GetFocalPoint().x, start.x + moved);

    camera.SetBlockInput(true);
    camera.AddPanMoveForce({5, 0, 0});
    EXPECT_EQ(camera.PanTarget(), camera.GetFocalPoint()) << "blocked";
}

TEST(CameraController, TheWheelZoomsTowardThePointer)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    const float before = camera.GetDistance();
    const Platform::Camera& lens = *camera.Camera;
    const Vec2 corner = lens.PixelSize() * 0.9f;
    camera.Zoom(corner, 5);
    rig.Run(0.5);
    EXPECT_LT(camera.GetDistance(), before);
    EXPECT_GE(camera.GetDistance(), camera.MinDistance - CameraController::ZoomBounceLength);

    // A touch screen zooms with its fingers: there, a stepped zoom that no touch holds is dropped.
    const float stood = camera.GetDistance();
    camera.GetScene().Screen().TouchCapable = true;
    Platform::InputState& input = camera.GetScene().Input();
    input.InjectTouch(0, Platform::TouchPhase::Began, lens.PixelSize() * 0.5f);
    rig.RunFrames(1, Frame);
    camera.Zoom(lens.PixelSize() * 0.5f, -5);
    rig.Run(0.5);
    EXPECT_FLOAT_EQ(camera.GetDistance(), stood);

    // A machine with a touch screen may have a wheel too, whose zoom no finger holds.
    input.InjectTouch(0, Platform::TouchPhase::Ended, lens.PixelSize() * 0.5f);
    rig.Run(0.1);
    camera.Zoom(lens.PixelSize() * 0.5f, -5);
    rig.Run(0.5);
    EXPECT_GT(camera.GetDistance(), stood);
}

TEST(CameraController, ATowerNearTheEdgeMovesTheViewToLeaveRoomForItsMenu)
{
    CameraRig rig;
    CameraController& camera = *rig.Controller;
    camera.DisablePanClip = true;
    const Platform::Camera& lens = *camera.Camera;
    const Vec2 size = lens.PixelSize();
    // Picks the ground point 100 pixels from the right edge. Afterwards it has to stand 145 from
    // the edge, so the view moves 45 pixels to the right.
    const Platform::Ray ray = lens.ScreenRay({size.x - 100, size.y / 2});
    const Platform::Vec3 tower = ray.At(*ray.DistanceToPlane({}, Platform::Axis::Up));
    camera.AdjustForTowerMenu(tower);
    rig.Run(0.2);
    EXPECT_NEAR(lens.WorldToScreen(tower).x, size.x - 145, 0.5);
}

/// Loads a level's camera settings, given as JSON, into a rig whose own pitch is 40.
struct LevelCamera : CameraRig {
    explicit LevelCamera(std::string_view json, bool orthographic = false) : CameraRig(/*loaded=*/false)
    {
        // 40 differs from 51, the pitch that empty settings give, so a test can tell whether the
        // rig's own value was kept.
        Platform::FieldReader(Platform::Json::Parse(R"({"Pitch": 40})"), Assets)
            .ReadFields(Platform::FieldsOf(*Controller));
        Controller->Camera->Orthographic = orthographic;
        Controller->LoadSettings(Testing::MakeView<Views::CameraSettings>(Arena, json));
    }

    Native::NativeArena Arena;
};

TEST(CameraController, LevelSettingsClampThePitchAndAZeroOrUnusableOneKeepsTheRigsOwn)
{
    struct Case {
        std::string_view json;
        float pitch;
    };
    // Missing means the default 51, and exactly 0 means that the rig keeps its 40. Other numbers
    // are held between 1 and 90, so 0.5 becomes 1 and is not taken for 0. A value that is not a
    // number logs one error and also leaves 40.
    for (const Case c : {Case{"{}", 51}, Case{R"({"pitchAngleDegree": 0})", 40},
                         Case{R"({"pitchAngleDegree": 120})", 90}, Case{R"({"pitchAngleDegree": -5})", 1},
                         Case{R"({"pitchAngleDegree": 0.5})", 1}, Case{R"({"pitchAngleDegree": "NaN"})", 40}}) {
        Testing::LogCapture log;
        LevelCamera rig(c.json);
        EXPECT_FLOAT_EQ(rig.Controller->GetPitch(), c.pitch) << c.json;
        EXPECT_FLOAT_EQ(Platform::ToEuler(rig.Controller->Object().Rotation()).x, c.pitch) << c.json;
        EXPECT_EQ(log.Errors.size(), c.json.find("NaN") != std::string_view::npos) << c.json;
    }
}

TEST(CameraController, LevelSettingsSetTheProjectionAndTheAreasDepth)
{
    struct Case {
        int viewMode;
        bool orthographicBefore, orthographicAfter;
    };
    // Mode 1 turns the orthographic projection on and 2 turns it off. 0 and the unknown 7 leave
    // the camera as it was, which is why they appear with both starting values.
    for (const Case c : {Case{0, true, true}, Case{0, false, false}, Case{1, false, true}, Case{2, true, false},
                         Case{7, true, true}, Case{7, false, false}}) {
        LevelCamera rig(fmt::format(R"({{"viewMode": {}}})", c.viewMode), c.orthographicBefore);
        EXPECT_EQ(rig.Controller->Camera->Orthographic, c.orthographicAfter)
            << c.viewMode << " " << c.orthographicBefore;
    }

    // Looking straight down with a field of view of 60, the depth is three quarters of the width.
    LevelCamera derived(R"({"pitchAngleDegree": 90, "panAreaLengthX": 40})");
    EXPECT_FLOAT_EQ(derived.Controller->GetVisibleAreaHeight(), 30);
    // A height given by the level is used as it stands instead of the derived 30.
    LevelCamera fixed(R"({"pitchAngleDegree": 90, "panAreaLengthX": 40, "panAreaHeightY": 12})");
    EXPECT_FLOAT_EQ(fixed.Controller->GetVisibleAreaHeight(), 12);

    Testing::LogCapture log;
    LevelCamera unusable(R"({"focalPointX": "NaN", "panAreaLengthX": "Infinity", "panAreaHeightY": "-Infinity"})");
    EXPECT_FLOAT_EQ(unusable.Controller->GetVisibleAreaWidth(), 120) << "the rig's own";
    EXPECT_TRUE(std::isfinite(unusable.Controller->GetFocalPoint().x));
    // In general the depth is 0.75 * width * sin(60) / sin(pitch + 30), where 30 is half the field
    // of view. At a pitch of 90 the two sines are equal, which gives the 30 above; at 51 it comes
    // to about 78.9.
    EXPECT_FLOAT_EQ(unusable.Controller->GetVisibleAreaHeight(),
                    120 * 0.75f * std::sin(glm::radians(60.f)) / std::sin(glm::radians(81.f)))
        << "derived from the width at the default pitch of 51";
    EXPECT_EQ(log.Errors.size(), 3);
}

TEST(CameraController, RefusesToStartWithoutACamera)
{
    Testing::LogCapture log;
    TestScene stage;
    stage.Scene.Create("Rig").Add<CameraController>();
    stage.RunFrames(1);
    EXPECT_TRUE(log.Contains("CameraController doesn't have a valid camera"));
}

} // namespace
} // namespace ZEVO::Engine::UI
