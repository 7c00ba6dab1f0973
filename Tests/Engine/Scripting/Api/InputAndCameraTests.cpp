/*
 * Runs the input, joystick and camera functions of the Lua scripts and checks what they ask of the
 * screen. A FakeHud takes the place of both HUD and camera and writes each setter call as a line
 * of text, which a test then compares in call order. What does not go through the HUD is read
 * elsewhere: handlers from the system's triggers, refusals from the captured log, unit following
 * from the outbox. The last test swaps input proxies to show where the camera getters take their
 * values from in a recorded, a replayed and a multiplayer game.
 */
#include "Engine/Scripting/ScriptHud.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/LocalInputProxy.h"
#include "Engine/Simulation/Input/LockstepClient.h"
#include "Engine/Simulation/Input/MultiplayerInputProxy.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Tests/Engine/Scripting/Support/ScriptedGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace ZEVO::Engine::Scripting {
namespace {

using namespace Testing;
using testing::ElementsAre;

TestLevel Level()
{
    // "Jump" is the one key mapping, which the mapped key test relies on. The metatable lets the
    // tests' Lua call the functions of ZEVO by their bare names.
    return {.Definitions = R"({
        "units": {"Knight": {"components": {"unitStats": {"radius": 0.25}, "health": {"maxHealth": 100}}}}})",
            .ProjectSettings = R"({"input": {"keyMappings": [{"name": "Jump", "key": "Space"}]}})",
            .Script = "setmetatable(_G, {__index = ZEVO})"};
}

/// Writes down what the script functions ask of the screen.
struct FakeHud : ScriptHud, ScriptCamera {
    ScriptCamera& CameraPort() override { return *this; }

    void SetMouseOverride(int button, PointerEvent event) override
    {
        Calls.push_back(fmt::format("mouse {} {}", button, event == PointerEvent::Down ? "down" : "up"));
    }
    void SetTouchOverride(PointerEvent event) override
    {
        Calls.push_back(event == PointerEvent::Down ? "touch down" : "touch up");
    }
    void EnableTouchSwipe() override { Calls.push_back("swipe"); }
    std::string SetOrCreateJoystick(bool presentationUi, const JoystickOptions& o, UI::Frame* parent) override
    {
        Calls.push_back(fmt::format("joystick {} {} ({},{}) ({},{}){}", o.joystick_id, presentationUi, o.anchor.x,
                                    o.anchor.y, o.offset.x, o.offset.y, parent ? " in a frame" : ""));
        return JoystickError;
    }
    void SetOrAddJoystickTap(int id, float duration, float radius) override
    {
        Calls.push_back(fmt::format("tap {} {} {}", id, duration, radius));
    }
    int SupportedJoystickButtonCount() const override { return Buttons; }
    void BindJoystickButton(int id, const std::string& icon) override
    {
        Calls.push_back(fmt::format("button {} {}", id, icon));
    }

    void SetFocusSmooth(float x, float y, float duration, bool useGameTime) override
    {
        Calls.push_back(fmt::format("focus {} {} {} {}", x, y, duration, useGameTime ? "game" : "real"));
    }
    void SetPitchToSmooth(float pitch, float duration, bool useGameTime) override
    {
        Calls.push_back(fmt::format("pitch {} {} {}", pitch, duration, useGameTime ? "game" : "real"));
    }
    void SetVisibleAreaWidth(float width, bool updateMaxDistance) override
    {
        Calls.push_back(fmt::format("width {} {}", width, updateMaxDistance));
    }
    float Pitch() const override { return PitchValue; }
    Float2 CurrentFocalPoint() const override { return FocalPoint; }

    std::vector<std::string> Calls;
    std::string JoystickError;
    int Buttons = 2;
    float PitchValue = 40;
    Float2 FocalPoint{1.5f, 2.5f};
};

struct InputFunctions : testing::Test {
    InputFunctions() { game.Play(); }

    // Leaves the list empty, so each check sees just the calls made since the one before it.
    std::vector<std::string> TakeCalls() { return std::exchange(hud.Calls, {}); }

    // The order matters: game is given the address of hud, so hud has to be built before it and
    // destroyed after it. log comes first and so is there while the game is built and started.
    LogCapture log;
    FakeHud hud;
    ScriptedGame game{Level(), {.Options = {.Hud = &hud}}};
};

TEST_F(InputFunctions, PointerRegistrationsFillTheirSlotAndSwitchOnTheirEvents)
{
    // Button 0 is registered twice. The second handler takes the slot of the first, yet the HUD is
    // asked to switch the event on both times, hence two equal lines.
    game.Run("TriggerAddMouseDownEvent(0, function(p, u) note('first', p) end)"
             "TriggerAddMouseDownEvent(0, function(p, u) note('left', p, u) end)"
             "TriggerAddMouseDownEvent(1, function(p) note('right') end)"
             "TriggerAddMouseUpEvent(2, function() end) TriggerAddTouchDownEvent(function() end)"
             "TriggerAddSwipeTouchUpEvent(function() end)");
    EXPECT_THAT(TakeCalls(),
                ElementsAre("mouse 0 down", "mouse 0 down", "mouse 1 down", "mouse 2 up", "touch down", "swipe"));
    // The point (3, 0, 4) reaches the handler as (3,4), without its y, and the empty entity as
    // Entity.Null. That 'first' is not noted shows that the replaced handler is gone.
    game.System().OnMouseButton(0, ButtonEventType::Down, Entity(), {3, 0, 4}, 1);
    EXPECT_THAT(game.Notes(), ElementsAre("left (3,4) Entity.Null"));

    // An unsupported button id is logged, does not reach the HUD and leaves the handler of button
    // 0 in place.
    game.Run("TriggerAddMouseDownEvent(3, function() note('never') end)");
    EXPECT_TRUE(log.Contains("Mouse button id <3> is not currently supported."));
    EXPECT_THAT(TakeCalls(), testing::IsEmpty());
    EXPECT_TRUE(game.System().Triggers.MouseDown[0].has_value());
}

TEST_F(InputFunctions, MappedKeysNeedAMappingOfTheirName)
{
    game.Run("TriggerAddMappedKeyDownEvent('Jump', function(name) note(name) end)"
             "TriggerAddMappedKeyUpEvent('Fly', function(name) note(name) end)");
    EXPECT_TRUE(game.System().Triggers.KeyMappedDown.contains("Jump"));
    EXPECT_TRUE(game.System().Triggers.KeyMappedUp.empty());
    EXPECT_TRUE(log.Contains("TriggerAddMappedKeyUpEvent error: No input setting defined for event <Fly>."));
}

TEST_F(InputFunctions, JoysticksAreMadeBeforeTheirGestures)
{
    // pcall turns the raised error into a return value and select(2, ...) picks its message.
    // Joystick 0 does not exist until TriggerAddJoystickEvent makes it below, after which a tap on
    // it is accepted.
    EXPECT_THAT(
        game.Run("return select(2, pcall(TriggerAddJoystickTapEvent, function() end, 0, 0.2, 10))").ToString(),
        testing::HasSubstr("Script: TriggerAddJoystickTapEvent error: joystick with id 0 has not been created."));
    game.Run("TriggerAddJoystickEvent(function() end) TriggerAddJoystickTapEvent(function() end, 0, 0.25, 10)");
    EXPECT_THAT(TakeCalls(), ElementsAre("joystick 0 false (0,0) (256,256)", "tap 0 0.25 10"));

    hud.JoystickError = "no room";
    game.Run("TriggerAddJoystickEventWithJoystickOptions(function() end, "
             "{joystick_id = 4, dynamic_position = true, anchor = {x = 3, y = -1}, offset = {x = 9, y = 9}})"
             "TriggerAddJoystickEventWithJoystickOptions(function() end, {joystick_id = 5, anchor = {x = 3, y = -1}})");
    // A dynamic position replaces the given anchor and offset with (0.5,0.5) and (0,0). Without it
    // the anchor is kept within 0 to 1 on each axis, so (3,-1) becomes (1,0).
    EXPECT_THAT(TakeCalls(), ElementsAre("joystick 4 false (0.5,0.5) (0,0)", "joystick 5 false (1,0) (0,0)"));
    EXPECT_TRUE(log.Contains("no room"));
    EXPECT_TRUE(game.System().Triggers.Joystick.contains(4)) << "stored despite the error";
}

TEST_F(InputFunctions, JoystickButtonsAreCheckedAgainstTheHud)
{
    // One of the three calls reaches the HUD: hide = true binds nothing, and id 2 equals the HUD's
    // button count of 2, so it is one past the last valid id.
    game.Run("TriggerAddJoystickButtonEvent(1, function() end, {icon = 'Fire'})"
             "TriggerAddJoystickButtonEvent(1, function() end, {icon = 'Fire', hide = true})"
             "TriggerAddJoystickButtonEvent(2, function() end, {})");
    EXPECT_THAT(TakeCalls(), ElementsAre("button 1 Fire"));
    EXPECT_TRUE(log.Contains("Invalid Joystick button ID : <2>. Only range from 0 to 1 is supported"));
    hud.Buttons = 0;
    game.Run("TriggerAddJoystickButtonEvent(0, function() end, {})");
    EXPECT_TRUE(log.Contains("Joystick button is not supported yet."));
}

TEST_F(InputFunctions, CameraFunctionsPickTheirClockAndTheirPlayer)
{
    // Nine calls leave seven lines, because the two for player 2 are dropped while the one for
    // player 1 goes through.
    game.Run("SetCameraFocus(10, 20) SetCameraFocusSmoothOvertime(10, 20, 1) SetCameraFocus(1, 2, 0.5, true)"
             "SetCameraPitchSmoothOvertime(120, 0) SetCameraPitchSmoothOvertimeForPlayer(2, 30, 1)"
             "SetCameraVisibleAreaWidth(30) SetCameraVisibleAreaWidth(31, false)"
             "SetCameraVisibleAreaWidthForPlayer(2, 30) SetCameraVisibleAreaWidthForPlayer(1, 32)");
    // SetCameraFocus without a duration takes 1 on the game clock, and true as its fourth argument
    // selects the real clock. The pitch of 120 is passed on unclamped, and the width functions
    // pass true for the maximum distance unless told false.
    EXPECT_THAT(TakeCalls(), ElementsAre("focus 10 20 1 game", "focus 10 20 1 real", "focus 1 2 0.5 real",
                                         "pitch 120 0 game", "width 30 true", "width 31 false", "width 32 true"));
    game.Expect({{"GetCameraPitch(), GetCameraCurrentFocalPoint()", "40.0,(1.5,2.5)"}});
}

TEST_F(InputFunctions, FollowingAUnitIsAskedOfTheHud)
{
    // Four camera calls give two commands: the one for player 2 and the one with UnitNull add
    // nothing.
    game.Run("knight = CreateUnit(1, 1, 'Knight', 0, 0) SetCameraFocusUnit(knight, 0.5, 1, 2)"
             "SetCameraFocusUnitForPlayer(2, knight, 1) SetCameraFocusUnit(UnitNull, 1) ClearCameraFocusUnit()");
    const auto& commands = game.Outbox.UiCommands;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].Type, UiCommandType::SetCameraFocusUnit);
    EXPECT_FLOAT_EQ(commands[0].Duration, 0.5f);
    EXPECT_FLOAT_EQ(commands[0].Offset.z, 2);
    EXPECT_EQ(commands[1].Type, UiCommandType::ClearCameraFocusUnit);
}

/// A match whose server never answers.
struct SilentServer final : Simulation::LockstepClient {
    bool NextFrame(std::string_view, Simulation::FrameInput&) override { return false; }
    void RecordInput(Simulation::OneInput&&) override {}
    float FrameRateMultiplier() override { return 1; }
    int GetLastSyncedFrame() override { return -1; }
    int GetDesyncFrame() override { return -1; }
    Simulation::ReplayRecord CreateReplayRecord(const Simulation::ReplayMapData&) override { return {}; }
    void UploadReplayFile(std::string_view, Platform::ByteSpan) override {}
    void EndGame(const Components::PlayerEndResults&) override {}
    void Quit() override {}
    Platform::Routine Finish() override { return {}; }
};

TEST(CameraGetters, AReplayReadsTheRecordedValuesAndAMatchRefusesThem)
{
    using namespace Simulation;
    LogCapture log;
    TempDirectory folder;
    // Plays one game with the given camera values and input proxy and returns the pitch, x and y
    // that the script read. Each run has its own HUD, so the values of the first can reach the
    // second only through the replay file, which the first has to save before the second loads it.
    const auto play = [&](float pitch, Float2 focus, std::unique_ptr<InputProxy> source) {
        FakeHud hud;
        hud.PitchValue = pitch;
        hud.FocalPoint = focus;
        ScriptedGame game(Level(), {.Options = {.Hud = &hud}});
        game.Sim.Input->SetInputProxy(std::move(source));
        game.Play();
        const std::string read =
            game.Run("local at = GetCameraCurrentFocalPoint() return ('%g %g %g'):format(GetCameraPitch(), at.x, at.y)")
                .ToString();
        game.Play(2);
        game.Sim.Input->Proxy().SaveReplay();
        return read;
    };
    EXPECT_EQ(play(40, {1.5f, 2.5f},
                   std::make_unique<LocalInputProxy>(LocalInputOptions{
                       .Recording = true, .MapData = ReplayMapData(), .ReplayPath = folder / "r.zip"})),
              "40 1.5 2.5");
    // The HUD now offers 10 and (7,8), but the script still reads 40 and (1.5,2.5), which come
    // from the recording.
    EXPECT_EQ(play(10, {7, 8}, std::make_unique<ReplayInputProxy>(*ReplayFile::Load(folder / "r.zip"))), "40 1.5 2.5");
    // A replay keeps a pitch in four bytes and a ground point as three singles.
    const std::optional<ReplayFile> replay = ReplayFile::Load(folder / "r.zip");
    const auto& recorded = replay->Record.context_data().trigger_data();
    // One key for each getter the script called, in call order: the focal point is read before the
    // pitch. The check also guards the access to values(1) below.
    ASSERT_EQ(recorded.keys_size(), 2);
    EXPECT_EQ(recorded.keys(0), "GetCameraCurrentFocalPoint");
    EXPECT_EQ(recorded.values(0).size(), 12u);
    EXPECT_EQ(recorded.values(1).size(), 4u);

    // server and hud are declared before match, so they outlive it and the proxy that is given the
    // server.
    SilentServer server;
    FakeHud hud;
    ScriptedGame match(Level(), {.Options = {.Hud = &hud}});
    match.Play();
    match.Sim.Input->SetInputProxy(
        std::make_unique<MultiplayerInputProxy>(server, "arena", ReplayMapData(), ReplayFolder{folder.Root()}));
    for (const char* getter :
         {"GetCameraOrthographicSize()", "GetCameraPitch()", "GetCameraYaw()", "GetCameraMaxDistance()",
          "GetCameraMinDistance()", "GetCameraCurrentFocalPoint()", "GetCameraBoundsCenterPoint()",
          "GetCameraBoundsWidth()", "GetCameraBoundsHeight()", "GetCameraTargetPointMaxDistance(1, 2)"}) {
        // Each getter is called inside a function passed to pcall, so the error it raises comes
        // back as text to compare and the loop can go on to the next one.
        EXPECT_THAT(match.Run(fmt::format("return select(2, pcall(function() return {} end))", getter)).ToString(),
                    testing::HasSubstr("Not allowed in multi-player game."))
            << getter;
    }
    // The player's own switches and shots are read on each machine of a match, as in a game of one.
    match.Sim.Data.IsMultiplayer = true;
    match.Expect(
        {{"IsMusicEnabled(), IsSoundEnabled(), TakeScreenShotTolvane(), DeleteScreenShot(0)", "true,true,-1,false"}});
}

} // namespace
} // namespace ZEVO::Engine::Scripting
