/*
 * Drives the match camera from Lua and checks the outcome through the script getters and on the
 * controller itself.
 */
#include "Engine/Scripting/ScriptHud.h"
#include "Engine/UI/MatchCamera/ScriptedCamera.h"
#include "Tests/Engine/Scripting/Support/ScriptedGame.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gtest/gtest.h>

namespace ZEVO::Engine::UI {
namespace {

// Keeps the port within the test's reach, so a controller can be attached after the script has
// started.
struct CameraHud : Scripting::ScriptHud {
    Scripting::ScriptCamera& CameraPort() override { return Port; }
    ScriptedCamera Port;
};

TEST(ScriptedCamera, ScriptsMoveAndReadTheMatchCamera)
{
    Testing::TestScene stage;
    Platform::SceneObject& rig = stage.Scene.Create("Rig");
    CameraController& controller = rig.Add<CameraController>();
    controller.Camera = rig.CreateChild("Camera").Add<Platform::Camera>();
    stage.RunFrames(1);

    CameraHud hud;
    Testing::ScriptedGame game({.Script = "setmetatable(_G, {__index = ZEVO})"}, {.Options = {.Hud = &hud}});
    game.Play();
    // No controller is attached yet, and the getter still answers, with zero pitch.
    game.Expect({{"GetCameraPitch()", "0.0"}});
    hud.Port.Controller = controller;
    game.Run("SetCameraPitchSmoothOvertime(120, 0) SetCameraYawSmoothOvertime(-30, 0)"
             "SetCameraMinOrthographicSize(0) SetCameraFocus(4, 5, 0)");
    // Pitch 120 is held to 90, while yaw -30 comes back unchanged.
    game.Expect({{"GetCameraPitch(), GetCameraYaw(), GetCameraCurrentFocalPoint()", "90.0,-30.0,(4,5)"}});
    // The requested size of 0 is raised to 0.001.
    EXPECT_FLOAT_EQ(controller.GetMinOrthographicSize(), 0.001f);
}

} // namespace
} // namespace ZEVO::Engine::UI
