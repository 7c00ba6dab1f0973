/*
 * Renders small scenes to check full-screen camera effects by the colour of the middle pixel, and
 * feeds in touches to check dragging and zooming. The effect test needs real pixels and uses the
 * GL backend; the drag test reads only positions and does without one. Both run frames after each
 * change, since effects and input show their result only then.
 */
#include "Engine/Terrain/Cameras/CameraDrag.h"
#include "Engine/Terrain/Cameras/ImageEffects.h"
#include "Tests/Engine/Terrain/Support/TerrainStage.h"

namespace ZEVO::Engine::Terrain {
namespace {

using namespace Platform;
using namespace Testing;

TEST(ImageEffects, EachChangesThePictureBeforeThePostEffectShowsIt)
{
    TerrainStage stage(Backend::Gl);
    SceneObject& camera = stage.Camera.Object();
    QuickGlow& glow = camera.Add<QuickGlow>();
    DeferredFogEffect& fog = camera.Add<DeferredFogEffect>();
    fog.DeferredFog = stage.Graphics.FindShader("Effect/DeferredFog");
    fog.SetEnabled(false);
    stage.Load("{}");
    const auto centre = [&] {
        stage.RunFrames();
        return stage.Graphics.ReadPixels().At(160, 90);
    };
    // The reference for all later colours; it is taken while neither effect changes the picture.
    const Color plain = centre();
    EXPECT_GT(plain.G, 0.5f) << "grass";

    glow.BlurMaterial = stage.Graphics.CreateMaterial("Effect/GlowBlur");
    glow.AddMaterial = stage.Graphics.CreateMaterial("Effect/GlowAdd");
    glow.Iterations = glow.DownRes = 1;
    glow.Intensity = 0.25f;
    // The fields are set directly, so the effect has to be told before the next frame.
    glow.OnSettingsEdited();
    // Blurring evenly coloured grass leaves its colour alone, and adding a quarter of it gives
    // 1.25 times the plain colour.
    EXPECT_THAT(centre(), ColorNear(plain * Color{1.25f, 1.25f, 1.25f, 1}, 0.04f));
    glow.SetEnabled(false);

    // The ground is 62 away.
    fog.SetEnabled(true);
    // The ground keeps a share of exp(-0.93), about 0.39, and the fog colour supplies the other
    // 0.61.
    EXPECT_THAT(centre(), ColorNear(Platform::Lerp({0.75f, 0.82f, 0.9f, 1}, plain, std::exp(-0.015f * 62))));
    fog.SetEnabled(false);

    ReplacementShaderEffect& overdraw = camera.Add<ReplacementShaderEffect>();
    overdraw.SetEnabled(false);
    overdraw.ReplacementShader = stage.Graphics.FindShader("Effect/Overdraw");
    overdraw.OverDrawColor = {0.5f, 0, 0, 1};
    // Enabled only after the shader and colour are in place.
    overdraw.SetEnabled(true);
    EXPECT_THAT(centre(), ColorNear(overdraw.OverDrawColor));
    overdraw.SetEnabled(false);
    // Switching the replacement off must bring the ordinary materials back.
    EXPECT_THAT(centre(), ColorNear(plain));
}

TEST(CameraDrag, OneFingerDragsTheGroundAndTwoZoom)
{
    TestStage stage(Backend::Null);
    SceneObject& rig = stage.Scene.Create("Rig");
    rig.LocalRotation = FromEuler({50, 0, 0});
    Camera& camera = rig.CreateChild("Camera").Add<Camera>();
    camera.Object().Add<CameraSetUp>().SetCameraDistance(-45);
    const CameraDrag& drag = rig.Add<CameraDrag>();
    // Runs frames after each touch, so that a press and the following move are not handled
    // together.
    const auto touch = [&](int finger, TouchPhase phase, Vec2 position) {
        stage.Scene.Input().InjectTouch(finger, phase, position);
        stage.RunFrames();
    };

    touch(0, TouchPhase::Began, {160, 90});
    touch(0, TouchPhase::Moved, {200, 90});
    // The world's origin begins in the middle of the screen at x = 160 and must stay under the
    // finger that moved to 200.
    EXPECT_NEAR(camera.WorldToScreen({}).x, 200, 1);
    touch(1, TouchPhase::Began, {150, 90});
    touch(1, TouchPhase::Moved, {50, 90});
    // The first finger still rests at 200, so the gap grows from 50 to 150 pixels. Those 100
    // pixels give a zoom of 10, which moves the camera from -45 to -35.
    EXPECT_EQ(drag.CurrentZoom, 10);
    EXPECT_EQ(camera.Object().LocalPosition.z, -35);
}

} // namespace
} // namespace ZEVO::Engine::Terrain
