/*
 * Checks the components that work on the whole screen: the scaled post-effect texture, the blurred
 * background, the dialog blur and the shadow camera. Where pixels matter, the stage renders
 * through OpenGL; elsewhere the null backend suffices, and the tests look at textures, meshes and
 * recorded draws. The resolution level and the low-memory mode are set before the components that
 * depend on them are added.
 */
#include "Engine/Assets/DeviceProfile.h"
#include "Engine/Presentation/Renderers/Screen/BackgroundQuad.h"
#include "Engine/Presentation/Renderers/Screen/BlurScreen.h"
#include "Engine/Presentation/Renderers/Shadows/ShadowCamera.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Graphics/Components/Light.h"
#include "Platform/Graphics/Components/Renderer.h"
#include "Platform/Ui/Widgets/UiImage.h"
#include "Tests/Platform/Graphics/Support/TestStage.h"

namespace ZEVO::Engine::Presentation {
namespace {

using namespace Platform;
using namespace Testing;
using ::testing::ElementsAre;

/// Fills the left half of the view with white.
MeshRenderer& AddHalfWall(TestStage& stage)
{
    stage.AddMainCamera({0, 0, -5}, {0, 0, 0}).Object().Add<PostEffects>();
    MeshRenderer& wall = stage.Scene.Create("Wall").Add<MeshRenderer>();
    wall.Mesh = MakeQuad();
    wall.SetMaterial(stage.Graphics.CreateMaterial("Unlit/Opaque"));
    // The wall is 100 wide and centred at x = -50, so it ends at x = 0, the middle of the camera's
    // view.
    wall.Object().LocalPosition.x = -50;
    wall.Object().LocalScale = Vec3(100);
    return wall;
}

TEST(PostEffects, TheTextureFollowsTheLevelAndThenTheScreen)
{
    // Level 2 brings the short side to 720 and level 1 to 540, with the proportions kept: 2400 *
    // 720 / 1080 = 1600. A small screen is not scaled up, and level 7 leaves the size as it is.
    for (const auto [width, height, level, textureWidth, textureHeight] : {std::array{2400, 1080, 2, 1600, 720},
                                                                           {1080, 2400, 1, 540, 1200},
                                                                           {640, 360, 2, 640, 360},
                                                                           {2000, 1000, 7, 2000, 1000}}) {
        TestStage stage(Backend::Null, width, height);
        stage.Scene.Service<Preferences>().SetInt("settings_resolution_level", level);
        const PostEffects& effects = stage.AddMainCamera({}, {0, 0, 1}).Object().Add<PostEffects>();
        stage.RunFrames(3);
        EXPECT_EQ(effects.OutputTexture()->Size(), Vec2(textureWidth, textureHeight)) << width;
        EXPECT_TRUE(effects.PostEffectMat);

        // A screen that changes later gets a texture of its full size, whatever the level.
        stage.Scene.Screen().Width = 3000;
        stage.RunFrames();
        EXPECT_EQ(effects.OutputTexture()->Size(), Vec2(3000, height));
    }
}

TEST(BackgroundQuad, ShowsABlurredCaptureUntilItIsDisabled)
{
    for (const bool withUi : {false, true}) {
        TestStage stage(Backend::Gl);
        MeshRenderer& wall = AddHalfWall(stage);
        BackgroundQuad& quad = stage.Scene.Create("Background").Add<BackgroundQuad>();
        stage.RunFrames(3);
        quad.BlurUI = withUi;
        quad.SetBlend(1);
        quad.SetBlurScreenAsTexture();
        // With the wall hidden, white on the left has to come from the capture.
        wall.Visible = false;
        stage.RunFrames(2);

        const Image picture = stage.Graphics.ReadPixels();
        EXPECT_THAT(picture.At(20, 90), ColorNear(Color::White));
        // This point lies on the dark side of the wall's edge, where a sharp picture would be
        // black.
        EXPECT_THAT(picture.At(163, 90), ColorNear({0.3f, 0.3f, 0.3f}, 0.15f));
        quad.SetEnabled(false);
        quad.SetEnabled(true);
        stage.RunFrames();
        EXPECT_THAT(stage.Graphics.ReadPixels().At(20, 90), ColorNear(Color::Black));
    }
}

TEST(BackgroundQuad, ListsItsCornersUpTheColumnsAndTakesAPictureWithoutABlur)
{
    TestStage stage(Backend::Null);
    BackgroundQuad& quad = stage.Scene.Create("Background").Add<BackgroundQuad>();
    quad.SetTexture(std::make_shared<Texture>(1, 1));
    EXPECT_THAT(quad.QuadMesh->Positions,
                ElementsAre(Vec3(-0.5f, -0.5f, 0), Vec3(-0.5f, 0.5f, 0), Vec3(0.5f, -0.5f, 0), Vec3(0.5f, 0.5f, 0)));
    EXPECT_THAT(quad.QuadMesh->Uv0, ElementsAre(Vec2(0, 0), Vec2(0, 1), Vec2(1, 0), Vec2(1, 1)));
    // The two triangles share the diagonal from corner 1 to corner 2 and run the same way round,
    // clockwise in these coordinates.
    EXPECT_THAT(quad.QuadMesh->Indices, ElementsAre(0, 1, 2, 3, 2, 1));
    EXPECT_TRUE(quad.BackgroundMat->GetTexture(Property::MainTexture));
    EXPECT_FALSE(quad.BackgroundMat->GetTexture("_SecondTex"));
}

TEST(BlurScreen, FallsBackToADimStandByImageWithLittleMemory)
{
    for (const bool lowMemory : {false, true}) {
        TestStage stage(Backend::Null);
        Assets::DeviceProfile::Of(stage.Scene).SetEnableLowMemoryMode(lowMemory);
        AddHalfWall(stage);
        SceneObject& dialog = stage.Scene.Create("Dialog");
        // The child is created before BlurScreen is added, which switches it off at once.
        const SceneObject& standBy = dialog.CreateChild("StandBy").Add<UiImage>().Object();
        BlurScreen& blur = dialog.Add<BlurScreen>();
        blur.Image = dialog.Add<RawImage>();
        EXPECT_FALSE(standBy.IsActive());

        stage.RunFrames(2);
        blur.RenderToTarget();
        // With little memory no picture is kept: the child shows, and the image has no texture and
        // half its alpha.
        EXPECT_EQ(standBy.IsActive(), lowMemory);
        EXPECT_EQ(blur.Image->Texture == nullptr, lowMemory);
        EXPECT_EQ(blur.Image->Tint.A, lowMemory ? 0.5f : 1);
    }
}

TEST(ShadowCamera, RendersOnceForSeveralRefreshes)
{
    TestStage stage(Backend::Null);
    stage.Scene.Create("Sun").Add<Light>().Object().LocalRotation = FromEuler({45, 0, 0});
    MeshRenderer& rock = stage.Scene.Create("Rock").Add<MeshRenderer>();
    rock.Mesh = MakeCube();
    rock.Object().Layer = Layers::Props;
    rock.Object().LocalPosition = {15, 0, 15};
    ShadowCamera& shadows = stage.Scene.Create("shadowCam").Add<ShadowCamera>();
    shadows.Refresh();
    shadows.Refresh();

    long renders = 0;
    // The test adds no other camera, so a draw of the rock's mesh comes from the shadow camera.
    // Adding up four frames also catches a render that comes late or twice.
    for (int frame = 0; frame < 4; ++frame) {
        stage.RunFrames();
        renders +=
            std::ranges::count_if(stage.Drawn, [&](const DrawCommand& drawn) { return drawn.Call.Mesh == rock.Mesh; });
    }
    EXPECT_EQ(renders, 1);
    EXPECT_LT(glm::distance(shadows.Object().Position(), Vec3(15.5f, 15.96f, 4.54f)), 0.01f);
    EXPECT_NEAR(shadows.Object().Get<Camera>()->OrthographicSize, 16.91f, 0.01f);
    // The global holds the reciprocal, so dividing 1 by it gives back the far plane's distance.
    EXPECT_NEAR(1 / stage.Graphics.Globals().GetFloat("_OneOverFarPlane"), 29.64f, 0.01f);
    EXPECT_EQ(stage.Graphics.Globals().GetTexture("_ShadowMap"), shadows.SmallShadowTexture);
    shadows.SetEnabled(false);
    // Disabling puts the black texture in place of the map, so shaders still have one to sample.
    EXPECT_EQ(stage.Graphics.Globals().GetTexture("_ShadowMap"), stage.Graphics.BlackTexture());
}

} // namespace
} // namespace ZEVO::Engine::Presentation
