/*
 * Drives the match camera and the local player's input from injected mouse, keyboard and touch
 * events, then checks the camera, the simulation and the script calls they lead to. Device builds
 * the camera rig and its controllers, and its Draw carries one frame from the scene through the
 * simulation to the presentation systems. An injected event does nothing until a Draw, so the
 * tests alternate the two and leave spare frames for commands to travel. The expectations are
 * mostly directions and differences, because the exact camera path depends on smoothing and frame
 * count.
 */
#include "Engine/Common/Build.h"
#include "Engine/Common/DebugToggle.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/settings.view.h"
#include "Engine/Presentation/DebugDraw/DebugDrawer.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Units/UnitQueries.h"
#include "Engine/UI/MatchCamera/CameraController.h"
#include "Engine/UI/PlayerInput/CameraFocus.h"
#include "Engine/UI/PlayerInput/InputController.h"
#include "Engine/UI/PlayerInput/KeyboardInputSystem.h"
#include "Engine/UI/PlayerInput/SelectionRays.h"
#include "Engine/UI/UiState/UiStateSystem.h"
#include "Platform/Core/Json.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"
#include "Tests/Engine/UI/GameUi/Support/PointerGame.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::UI {
namespace {

using Platform::Key;
using Platform::Vec2;
using Type = LocalInputSystem::InputEventType;

/// A match of player 1 on a 1280 by 720 screen, with a mouse, a keyboard and a touch screen, drawn once for each
/// simulation frame.
struct Device : Testing::TestScene, Testing::PointerGame {
    // The mapping gives two names to one key, so a single press of Space has to report both. The
    // order of the body matters too: the controller is initialized with the camera, the local
    // input system and the command sink, so those have to exist before it, and the closing Draw
    // leaves every test with one complete frame behind it.
    Device()
        : PointerGame({.Definitions = R"({"units": {"Hero": {"components": {"movement": {"moveSpeed": 4},
                        "health": {"maxHealth": 10}, "behavior": {"genericControllableUnit": {}}}}}})",
                       .ProjectSettings = R"({"input": {"keyMappings": [{"name": "Jump", "key": "Space"},
                                                                    {"name": "Act", "key": "Space"}]}})"})
    {
        Platform::SceneObject& rig = Scene.Create("Rig");
        Camera = &rig.Add<CameraController>();
        Camera->Camera = rig.CreateChild("Camera").Add<Platform::Camera>();
        Camera->SkipIntroSequence = true;
        // As a scene's template presets the rig.
        Platform::FieldReader(Platform::Json::Parse(R"({"VisibleAreaWidth": 120})"), Assets)
            .ReadFields(Platform::FieldsOf(*Camera));
        // The rig's components live through one frame with the preset fields before the camera is
        // initialized from them.
        RunFrames(1);
        Camera->Initialize();
        Camera->SetLoadFinished(true);
        Local.SetCamera(Camera);
        Controller = &rig.Add<InputController>();
        Controller->Initialize({*Camera, Local, Sim.Input->Commands()}, Sim.Data.InputSettings(), 1);
        Draw();
    }

    // Each pass takes the scene first, then the simulation, then the presentation systems. A
    // command that Local or Keyboard issues at the end of one pass can therefore be simulated in
    // the next pass at the earliest, which is why tests draw several frames after an input.
    void Draw(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            RunFrames(1, 1.0 / 16);
            Simulate();
            Advance();
            for (Platform::System* system : std::initializer_list<Platform::System*>{&Interpolation, &Selected, &Target,
                                                                                     &PreSelection, &Local, &Keyboard})
                system->Update();
        }
    }

    // Converts the fixed-point position to floats and projects it with the rig's own camera, so
    // the result holds for the camera's present place only and has to be asked for again once the
    // camera or the unit moves.
    Vec2 ScreenOf(Entity unit)
    {
        const FVector at = Position(unit);
        return Vec2(Camera->Camera->WorldToScreen({at.x.AsFloat(), at.y.AsFloat(), at.z.AsFloat()}));
    }

    CameraController* Camera = nullptr;
    InputController* Controller = nullptr;
    KeyboardInputSystem Keyboard{Worlds.PresentationWorld(), Sim, Scene.Input()};
    int Drawn = 0;
};

TEST(Devices, TheMouseSelectsAndMovesAUnit)
{
    Device game;
    // The focal point is a point on the ground plane, so its y is the unit's second ground
    // coordinate. Spawning there keeps the unit in view whatever the camera starts with.
    const Entity hero = game.Spawn("Hero", FP::FromFloat(game.Camera->GetFocalPoint().x),
                                   FP::FromFloat(game.Camera->GetFocalPoint().y));
    game.Draw(2);
    game.Scene.Input().InjectClick(game.ScreenOf(hero));
    game.Draw(6);
    EXPECT_TRUE(Simulation::IsUnitSelected(game.Sim, hero));

    const FVector start = game.Position(hero);
    // 200 pixels to the right of the unit on the screen is a larger x in the world, so the order
    // shows as growth in x. The click point is worked out before the unit starts to move.
    game.Scene.Input().InjectClick(game.ScreenOf(hero) + Vec2(200, 0), Key::MouseRight);
    game.Draw(30);
    EXPECT_GT(game.Position(hero).x, start.x + 2);
}

TEST(Devices, TheWheelZoomsInAndAMiddleDragPans)
{
    Device game;
    const float before = game.Camera->GetDistance();
    // The cursor is put in the middle of the screen first, both to give the wheel a place and to
    // be the start of the drag below.
    game.Scene.Input().InjectMouseMove({640, 360});
    game.Scene.Input().InjectScroll({0, 1});
    game.Draw(10);
    EXPECT_LT(game.Camera->GetDistance(), before);

    const Vec2 focus = game.Camera->GetFocalPoint();
    game.Scene.Input().InjectKey(Key::MouseMiddle, true);
    // The press gets a frame of its own at 640. If the move to 440 came in the same frame, there
    // would be no earlier cursor place to measure the 200 pixel drag from.
    game.Draw();
    game.Scene.Input().InjectMouseMove({440, 360});
    game.Draw(4);
    game.Scene.Input().InjectKey(Key::MouseMiddle, false);
    game.Draw(4);
    // The cursor went left, so the ground under it goes left and the focal point ends up further
    // right, at a larger x.
    EXPECT_GT(game.Camera->GetFocalPoint().x, focus.x) << "the ground moves with the cursor";
}

/// An interface that covers the left half of the screen, as a developer's window or a HUD panel covers its part.
class LeftHalfHud final : public InputHud {
public:
    // Keeps a reference to the input state, which therefore has to outlive this object.
    explicit LeftHalfHud(const Platform::InputState& input) : m_input(input) {}
    // The mouse position decides for every pointer id. At x = 639 the pointer is over the
    // interface, at exactly 640 it is beside it.
    bool IsPointerOverUi(int /*pointerId*/) const override { return m_input.MousePosition().x < 640; }

private:
    const Platform::InputState& m_input;
};

TEST(Devices, AWheelTurnOrADragThatTheInterfaceTakesLeavesTheCameraAlone)
{
    Device game;
    LeftHalfHud hud(game.Scene.Input());
    // Initializing the same controller a second time replaces its setup with one that also names
    // the interface; the camera, command sink and player stay as they were.
    game.Controller->Initialize({*game.Camera, game.Local, game.Sim.Input->Commands(), &hud},
                                game.Sim.Data.InputSettings(), 1);
    // Gives the change in distance: negative after zooming in, and exactly 0 if the interface took
    // the turn.
    const auto wheel = [&](float x) {
        const float before = game.Camera->GetDistance();
        game.Scene.Input().InjectMouseMove({x, 360});
        game.Scene.Input().InjectScroll({0, 1});
        game.Draw(10);
        return game.Camera->GetDistance() - before;
    };
    // A drag to the left, from x, pressed and released with the middle button.
    const auto drag = [&](float x) {
        // The start is read before the cursor moves, and the cursor gets a frame at x before the
        // button goes down, so the place of the press is x and not wherever the previous check
        // left it.
        const Vec2 before = game.Camera->GetFocalPoint();
        game.Scene.Input().InjectMouseMove({x, 360});
        game.Draw();
        game.Scene.Input().InjectKey(Key::MouseMiddle, true);
        game.Draw();
        game.Scene.Input().InjectMouseMove({x - 400, 360});
        game.Draw(4);
        game.Scene.Input().InjectKey(Key::MouseMiddle, false);
        game.Draw(4);
        return game.Camera->GetFocalPoint().x - before.x;
    };
    EXPECT_EQ(wheel(300), 0) << "over the interface";
    EXPECT_LT(wheel(900), 0) << "beside it";
    // The next check compares with exactly 0, so camera motion left over from the wheel turn would
    // make it fail.
    game.Draw(20);
    EXPECT_EQ(drag(500), 0) << "a drag that starts over the interface";
    // This drag runs from 1000 to 600, and 600 is already over the interface. It still pans, so
    // the place of the press decides who owns a drag; the one from 500 to 100 belongs to the
    // interface throughout.
    EXPECT_GT(drag(1000), 0) << "one that starts beside it, and goes on over it";
}

TEST(Devices, PPausesTheGameAndMappedKeysReachTheScripts)
{
    Device game;
    game.Scene.Input().InjectKey(Key::Space, true);
    game.Draw(2);
    game.Scene.Input().InjectKey(Key::Space, false);
    game.Draw(2);
    // Both names arrive in one call, in the order of the mappings, rather than in one call each.
    // The matcher ignores the order of the calls and lets other script calls pass.
    EXPECT_THAT(game.Scripts.Texts(), testing::IsSupersetOf({"OnKeyMappedEvent(Jump, 0, Act, 0, 1)",
                                                             "OnKeyMappedEvent(Jump, 1, Act, 1, 1)"}));

    game.Scene.Input().InjectKey(Platform::KeyOf('p'), true);
    // The pause needs these frames to take hold; reading the frame count straight after the key
    // would catch a clock that still runs. The four draws that follow go on calling Simulate, so
    // an unchanged count comes from the pause.
    game.Draw(2);
    const int frame = game.Sim.Input->Clock().FrameCount;
    game.Draw(4);
    EXPECT_EQ(game.Sim.Input->Clock().FrameCount, frame);
}

TEST(Devices, TheDevelopersKeysSteerTheClockAndTheCheatsWaitForTheirSwitch)
{
    Device game;
    Platform::InputState& input = game.Scene.Input();
    // The key goes down and up in separate frames, so the keyboard system sees both edges. Down
    // and up within one frame could leave it with no change to notice.
    const auto press = [&](Key key) {
        input.InjectKey(key, true);
        game.Draw();
        input.InjectKey(key, false);
        game.Draw();
    };
    const Simulation::TimeScaleManager& time = game.Sim.Input->Time();
    const auto frames = [&] { return game.Sim.Input->Clock().FrameCount; };

    press(Key::PageUp);
    press(Key::PageUp);
    // Two presses from a scale of 1 fit a factor of 1.5 each: 1, 1.5, 2.25.
    EXPECT_FLOAT_EQ(time.TimeScale(), 2.25f);
    press(Platform::KeyOf('r'));
    EXPECT_FLOAT_EQ(time.TimeScale(), 1);

    press(Platform::KeyOf('p'));
    int paused = frames();
    game.Draw(3);
    // An assertion that ends the test, since the step counts below mean nothing while the clock
    // runs by itself.
    ASSERT_EQ(frames(), paused) << "paused";
    input.InjectKey(Platform::KeyOf('n'), true);
    game.Draw(4);
    // N stays down for four frames and yields one step, so the step hangs on the press and not on
    // the key being held.
    EXPECT_EQ(frames(), paused + 1) << "N steps once a press";
    input.InjectKey(Key::RightShift, true);
    // A step asked for in one drawn frame is taken two frames on.
    game.Draw(2);
    paused = frames();
    game.Draw(4);
    EXPECT_EQ(frames(), paused + 4) << "with Shift, N held steps every drawn frame";
    input.InjectKey(Platform::KeyOf('n'), false);
    game.Draw();

    // Cheats are off unless a developer turns them on, and then act at once on this machine's game.
    const FP gold = game.Gold();
    // Right Shift is still held from the stepping above, so this is Shift with the equals key.
    press(Platform::KeyOf('='));
    EXPECT_EQ(game.Gold(), gold);
    Build::EnableCheat = true;
    press(Platform::KeyOf('='));
    input.InjectKey(Key::RightShift, false);
    press(Key::KeypadPlus);
    // The switch is a global that outlives this test, so it is put back before the result is
    // checked; left on, it would change what later tests in the same process see.
    Build::EnableCheat = false;
    // Covers the equals key with Shift and the keypad's plus without it, 101000 together. The
    // first press, with the switch off, adds nothing.
    EXPECT_EQ(game.Gold(), gold + 100000 + 1000);
}

TEST(Devices, ALoneFingerPansTheCameraAndAPinchZooms)
{
    Device game;
    // Lifts the limit on panning, so that an edge of the playable area can't stop the movement
    // being measured.
    game.Camera->DisablePanClip = true;
    const Vec2 focus = game.Camera->GetFocalPoint();
    Platform::InputState& input = game.Scene.Input();
    input.InjectTouch(0, Platform::TouchPhase::Began, {640, 360});
    game.Draw(2);
    for (int step = 1; step <= 4; ++step) {
        // The finger goes to 590, 540, 490 and 440, a frame for each, as a real drag would arrive.
        input.InjectTouch(0, Platform::TouchPhase::Moved, {640.0f - 50 * step, 360});
        game.Draw();
    }
    input.InjectTouch(0, Platform::TouchPhase::Ended, {440, 360});
    game.Draw(4);
    EXPECT_GT(game.Camera->GetFocalPoint().x, focus.x + 1);

    // Read after the first finger is up and four frames have passed, so the pan is over before the
    // pinch begins.
    const float before = game.Camera->GetDistance();
    input.InjectTouch(0, Platform::TouchPhase::Began, {600, 360});
    input.InjectTouch(1, Platform::TouchPhase::Began, {680, 360});
    game.Draw();
    // The fingers part from 80 pixels to 240, by 40 a step: 580 and 700 first, 520 and 760 last.
    // Spreading them brings the camera closer.
    for (int step = 1; step <= 4; ++step) {
        input.InjectTouch(0, Platform::TouchPhase::Moved, {600.0f - 20 * step, 360});
        input.InjectTouch(1, Platform::TouchPhase::Moved, {680.0f + 20 * step, 360});
        game.Draw();
    }
    EXPECT_LT(game.Camera->GetDistance(), before);
}

TEST(Devices, TheHitRaySwitchMarksWhereThePointerMeetsTheGround)
{
    Device game;
    const auto& drawer = game.Scene.Create("Drawer").Add<Presentation::DebugDrawer>();
    DebugToggle& toggles = game.Scene.AddService<DebugToggle>();
    toggles.IsPanelActive = true;
    // The checks below count whatever the drawer holds, so the camera's own outline has to stay
    // out of it.
    game.Camera->SetDrawCameraBounds(false);
    Platform::InputState& input = game.Scene.Input();
    // Counts the meshes by lifetime: true for those that go after one drawing, false for those
    // that stay longer. This tells the mouse's marks from the finger's.
    const auto marks = [&](bool oneFrame) {
        return std::ranges::count(drawer.Meshes(), oneFrame, &Presentation::DebugMesh::RemoveAfterDrawing);
    };

    input.InjectMouseMove({640, 360});
    input.InjectKey(Key::MouseLeft, true);
    game.Draw(3);
    EXPECT_TRUE(drawer.Meshes().empty()) << "the switch is off";

    toggles.Stored.DrawHitRay = true;
    game.Draw();
    // The button has been down since before the switch was set, so the mark comes from holding it
    // and not from the press.
    EXPECT_EQ(marks(true), 2) << "a held button marks the ground for one frame, with two circles";
    input.InjectKey(Key::MouseLeft, false);
    // A frame without the button, so that the mouse's short-lived marks are gone before the finger
    // comes down.
    game.Draw();

    input.InjectTouch(0, Platform::TouchPhase::Began, {640, 360});
    game.Draw();
    EXPECT_EQ(marks(false), 2) << "a finger's mark stays for a second";
    // Guards the call to back() below, which is undefined on an empty container.
    ASSERT_FALSE(drawer.Meshes().empty());
    EXPECT_NEAR(drawer.Meshes().back().Center.y, 0, 1e-4) << "on the ground";
}

TEST(Devices, TheCameraFollowsTheUnitThatScriptsName)
{
    Device game;
    game.Camera->DisablePanClip = true;
    const Entity hero = game.Spawn("Hero", 30, 20);
    const PlayerSelection selection({game.Selected, game.Target, game.PreSelection}, game.Local);
    UiStateSystem state(game.Worlds.PresentationWorld(), game.Sim, game.Interpolation, selection);
    state.EnqueueUiCommand(
        {.Type = Components::UiCommandType::SetCameraFocusUnit, .BindingEntity = hero, .Offset = {1, 0, -2}});
    // The fixture's Draw doesn't update this UiStateSystem, so the loop does it by hand, after the
    // interpolated positions are fresh and before the focus is handed to the camera.
    for (int frame = 0; frame < 3; ++frame) {
        game.Draw();
        state.Update();
        FollowCameraFocus(state, *game.Camera);
    }
    game.RunFrames(1);
    // The unit's ground position plus the offset: 30 + 1 = 31 and 20 - 2 = 18. The offset's third
    // component moves the focal point's second one.
    EXPECT_EQ(game.Camera->GetFocalPoint(), Vec2(31, 18));
}

} // namespace
} // namespace ZEVO::Engine::UI
