/*
 * Puts touches and direct input on a joystick and compares the handler calls it makes with text
 * written down by the fixture. A touch is injected, the stage runs a frame, and the stick turns
 * the finger's distance from its centre into a share of its radius, limited to 1. Tap and swipe
 * handlers, a stick that appears under the finger, and a stick outside a canvas are covered as
 * well.
 */
#include "Engine/Scripting/Runtime/ScriptTypes.h"
#include "Engine/UI/PlayerInput/Joystick.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Ui/Support/UiStage.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace ZEVO::Engine::UI {
namespace {

using Platform::TouchPhase;
using Platform::Vec2;
using testing::ElementsAre;

/// A stick of radius 50 in the middle of a 400 by 300 screen, that writes down what it reports.
struct Stick : Testing::UiStage {
    Stick()
    {
        Platform::SceneObject& canvas = BuildCanvas(R"(
          {"name": "Stick", "components": [{"type": "RectTransform", "SizeDelta": [100, 100]}, {"type": "Image"}],
           "children": [{"name": "Handle", "components": [{"type": "RectTransform", "SizeDelta": [40, 40]},
                                                          {"type": "Image"}]}]})");
        Joystick = &canvas.Find("Stick")->Add<UI::Joystick>();
        Configure(0);
        RunFrames();
    }

    // May be called more than once on the same stick; each call hands over a further pair of
    // handlers. The id in the text is the one the stick passes to the handler, not the argument
    // given here, so a report shows which id the stick holds at that time.
    void Configure(int id)
    {
        Joystick->Initialize(
            id, true, true,
            [this](int id, float h, float v) { Reports.push_back(fmt::format("move {} {:.1f} {:.1f}", id, h, v)); },
            [this](int id) { Reports.push_back(fmt::format("release {}", id)); }, false);
    }

    // The offset is measured from the middle of the stick, at (200, 150), so 50 is one full
    // radius. The finger's id is 1, while the id in the reports is the stick's.
    void Touch(TouchPhase phase, Vec2 offset, int frames = 1)
    {
        Scene.Input().InjectTouch(1, phase, Vec2(200, 150) + offset);
        RunFrames(frames);
    }

    UI::Joystick* Joystick = nullptr;
    std::vector<std::string> Reports;
};

TEST(Joysticks, ALoneFingerReportsMovesAndARelease)
{
    Stick stick;
    stick.Touch(TouchPhase::Began, {25, 0});
    stick.Touch(TouchPhase::Moved, {0, 100});
    stick.Touch(TouchPhase::Ended, {0, 100}, 3);
    // 25 of 50 gives 0.5, and 100 of 50 would give 2 but is held at 1. The extra frames after the
    // release bring no second report.
    EXPECT_THAT(stick.Reports, ElementsAre("move 0 0.5 0.0", "move 0 0.0 1.0", "release 0"));
    EXPECT_EQ(stick.Joystick->Input(), Vec2(0, 0));
}

TEST(Joysticks, TheDeadZoneAndTheUnitCircleBoundTheInput)
{
    Stick stick;
    // The limit is given as a negative number, and a push of 0.1 still counts as none.
    stick.Joystick->SetDeadZone(-0.2f);
    struct Case {
        Vec2 Force, Input;
    };
    // The push of (0.3, 0.4) has length 0.5 and comes through unchanged, so input beyond the dead
    // zone isn't rescaled. 1.7 is cut to length 1.
    for (const Case c : {Case{{0.1f, 0}, {0, 0}}, Case{{0.3f, 0.4f}, {0.3f, 0.4f}}, Case{{0, 1.7f}, {0, 1}}}) {
        stick.Joystick->SetJoystickInput(c.Force);
        EXPECT_EQ(stick.Joystick->Input(), c.Input) << c.Force.x << ", " << c.Force.y;
    }
}

TEST(Joysticks, ConfiguringAgainAddsHandlers)
{
    Stick stick;
    // The fixture has already configured the stick once with id 0, so this is the second pair of
    // handlers.
    stick.Configure(4);
    stick.Joystick->SetJoystickInput({1, 0});
    // No finger touches the stick here; the input set above is reported with this flag on.
    stick.Joystick->HasKeyboardJoystickInput = true;
    stick.RunFrames();
    EXPECT_THAT(stick.Reports, ElementsAre("move 4 1.0 0.0", "move 4 1.0 0.0")) << "both handlers, under the new id";
}

TEST(Joysticks, AQuickTouchIsATapAndAFlickASwipe)
{
    Stick stick;
    std::vector<std::string> gestures;
    stick.Joystick->SetOrAddJoystickTap(0.3f, 0.2f, [&](int id) { gestures.push_back(fmt::format("tap {}", id)); });
    // 5 of 50 is 0.1 of the radius, below both limits of the tap. With a tap handler present, such
    // a small offset isn't reported as a move, though the release still is.
    stick.Touch(TouchPhase::Began, {5, 0});
    stick.Touch(TouchPhase::Ended, {5, 0}, 2);
    EXPECT_THAT(gestures, ElementsAre("tap 0"));
    EXPECT_THAT(stick.Reports, ElementsAre("release 0")) << "no move";

    // A fresh stick, so the tap handler above plays no part in the swipe. The list of gestures is
    // shared, which is why the tap is still its first entry.
    Stick flick;
    flick.Joystick->SetOrAddJoystickSwipe(
        0.5f, [&](int, float h, float v) { gestures.push_back(fmt::format("swipe {:.1f} {:.1f}", h, v)); });
    flick.Touch(TouchPhase::Began, {0, 0});
    flick.Touch(TouchPhase::Moved, {-50, 0});
    flick.Touch(TouchPhase::Ended, {-50, 0}, 2);
    EXPECT_THAT(gestures, ElementsAre("tap 0", "swipe -1.0 0.0"));
}

TEST(Joysticks, ADynamicStickAppearsUnderTheFingerAndGoesWithIt)
{
    Testing::UiStage stage;
    Platform::SceneObject& canvas = stage.BuildCanvas(R"(
      {"name": "Area", "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1]}, {"type": "Image"}],
       "children": [{"name": "Stick", "components": [{"type": "RectTransform", "SizeDelta": [100, 100]}, {"type": "Image"}],
                     "children": [{"name": "Handle", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})");
    canvas.Find("Area/Stick")->Add<Joystick>();
    auto& area = canvas.Find("Area")->Add<JoystickPositionController>();
    std::vector<std::string> reports;
    area.Initialize(
        Scripting::JoystickOptions{.joystick_id = 2, .dynamic_position = true},
        [&](int id, float h, float v) { reports.push_back(fmt::format("move {} {:.1f} {:.1f}", id, h, v)); },
        [&](int id) { reports.push_back(fmt::format("release {}", id)); });
    Joystick& stick = *area.Joystick;
    stage.RunFrames();
    EXPECT_FALSE(stick.IsShow());

    stage.Scene.Input().InjectTouch(1, TouchPhase::Began, {100, 100});
    stage.RunFrames();
    EXPECT_TRUE(stick.IsShow());
    EXPECT_EQ(Platform::RectOf(stick).ScreenRect().Center(), Vec2(100, 100));
    // 30 above the point where the finger came down, and 30 of 50 is 0.6. The touch itself brought
    // no move, since the stick had just been centred under it.
    stage.Scene.Input().InjectTouch(1, TouchPhase::Moved, {100, 130});
    stage.RunFrames();
    stage.Scene.Input().InjectTouch(1, TouchPhase::Ended, {100, 130});
    stage.RunFrames(2);
    EXPECT_THAT(reports, ElementsAre("move 2 0.0 0.6", "release 2"));
    EXPECT_FALSE(stick.IsShow());
}

TEST(Joysticks, AStickOutsideACanvasIsAnError)
{
    Testing::LogCapture log;
    Testing::UiStage stage;
    // The error is logged as the component is added, before any frame runs, so the log capture has
    // to exist by then.
    stage.Scene.Create("Loose").Add<Joystick>();
    EXPECT_TRUE(log.Contains("The Joystick is not placed inside a canvas"));
}

} // namespace
} // namespace ZEVO::Engine::UI
