/*
 * Checks the presentation's links between scripts, camera, HUD state and player input while a
 * level runs. The fixture loads the sample with the presentation attached and ticks twice, so the
 * camera and input objects exist when a test asks for them. A flag in the level source decides
 * whether mouse events are treated as touches, which is why it is set before the player is made.
 */
#include "Engine/Player/Stage/ScenePresentation.h"
#include "Engine/UI/MatchCamera/CameraController.h"
#include "Engine/UI/PlayerInput/LocalInputSystem.h"
#include "Engine/UI/UiState/UiStateSystem.h"
#include "Tests/Engine/Player/Support/PlayerStage.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace Engine;
using Engine::Player::ScenePresentation;
using Scripting::ScriptHud;

/// The sample played unseen, with the presentation that a window would have; the mouse may stand in for a finger, as
/// a level source may ask.
class MatchStage : public PlayerStage {
protected:
    explicit MatchStage(bool mouseAsTouch = false)
    {
        Player::LevelSource source = Sample("Sample");
        // Has to be in the source before the source is moved into the player.
        source.SimulateTouchInputWithMouseInput = mouseAsTouch;
        NewPlayer(std::move(source)).Presentation = Presentation;
        EXPECT_EQ(FinishLoading(), "");
        Tick(2);
    }

    std::shared_ptr<ScenePresentation> Presentation = std::make_shared<ScenePresentation>();
};

class MatchInput : public testing::Test, public MatchStage {};

TEST_F(MatchInput, TheCameraAreaIsTheMatchCamerasAndScriptsSteerIt)
{
    UI::CameraController* camera = Presentation->Camera();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->LoadFinished()) << "the intro starts with the game";
    const std::optional<Simulation::VisibleArea> area = Presentation->CameraArea();
    ASSERT_TRUE(area.has_value());
    // The camera gives the centre as a point on the ground plane, so its y is the world's z.
    EXPECT_EQ(area->CenterX, camera->GetVisibleAreaCenter().x);
    EXPECT_EQ(area->CenterZ, camera->GetVisibleAreaCenter().y);
    EXPECT_EQ(area->Width, camera->GetVisibleAreaWidth());
    EXPECT_EQ(area->Height, camera->GetVisibleAreaHeight());

    ScriptHud& hud = *Presentation;
    // Asks for 120 degrees with no transition time. One tick later both the script's port and the
    // camera report the limit of 90.
    hud.CameraPort().SetPitchToSmooth(120, 0, false);
    Tick();
    EXPECT_EQ(hud.CameraPort().Pitch(), 90) << "the steepest pitch";
    EXPECT_EQ(camera->GetPitch(), 90);
}

TEST_F(MatchInput, TheGamesUiNewsReachTheHudStateUntilTheLevelEnds)
{
    UI::UiStateSystem* state = Presentation->UiState();
    ASSERT_NE(state, nullptr);
    Presentation->AddUiMessage(Components::WaveStartMessage{.WaveId = 7});
    const auto news = state->GetMessages<Components::WaveStartMessage>();
    ASSERT_TRUE(news.has_value());
    // One message was added, so exactly one may come back.
    ASSERT_EQ(news->size(), 1u);
    EXPECT_EQ(news->front().WaveId, 7);

    // The HUD holds the joysticks and buttons that scripts ask for.
    ScriptHud& hud = *Presentation;
    EXPECT_EQ(hud.SupportedJoystickButtonCount(), 4);
    EXPECT_EQ(hud.SetOrCreateJoystick(false, Scripting::JoystickOptions::Default(), nullptr), "");

    // After this call the state and input pointers are null and the camera area is empty, so
    // callers have to check them between levels.
    Presentation->CleanUp();
    EXPECT_EQ(Presentation->UiState(), nullptr);
    EXPECT_EQ(Presentation->LocalInput(), nullptr);
    EXPECT_FALSE(Presentation->CameraArea().has_value()) << "the camera waits for the next level";
}

class MouseAsTouch : public testing::Test, public MatchStage {
protected:
    MouseAsTouch() : MatchStage(true) {}
};

TEST_F(MouseAsTouch, ALeftPressIsHandledAsATouch)
{
    UI::LocalInputSystem* input = Presentation->LocalInput();
    ASSERT_NE(input, nullptr);
    using Type = UI::LocalInputSystem::InputEventType;
    // Far from every unit, straight down onto the ground.
    input->EnqueueInputEvent({.Type = Type::MouseLeftButtonDown,
                              .MousePosition = {123, 45},
                              .RayStart = {90, 20, 90},
                              .RayDirection = {0, -1, 0}});
    // The ray starts 20 above the ground at (90, 90), and the screen position (123, 45) is
    // unrelated to it. Finding that position below can therefore come only from the event's screen
    // coordinates.
    Tick(3);
    EXPECT_EQ(input->TouchSwipePosition, FVector2(123, 45))
        << "a touch keeps its screen position; a mouse press does not";
    // The release repeats the position and ray of the press, so the reset to zero comes from the
    // touch ending and not from movement.
    input->EnqueueInputEvent({.Type = Type::MouseLeftButtonUp,
                              .MousePosition = {123, 45},
                              .RayStart = {90, 20, 90},
                              .RayDirection = {0, -1, 0}});
    Tick(3);
    EXPECT_EQ(input->TouchSwipePosition, FVector2()) << "the touch ended";
}

} // namespace
} // namespace ZEVO::Testing
