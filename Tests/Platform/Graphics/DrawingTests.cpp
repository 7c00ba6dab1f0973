/*
 * Renders small scenes and checks them by pixel, by list of draws or by bytes held. Most tests
 * build a TestStage on the Gl or Null backend, add a camera and shapes, run frames, then read the
 * picture or the draws. Expected colours are looked up by world position, through the camera that
 * took the picture. Changed settings and injected input show up once frames run, so each change is
 * followed by RunFrames before it is checked.
 */
#include "Platform/Graphics/Components/DeveloperOverlay.h"
#include "Platform/Graphics/Components/Light.h"
#include "Platform/Graphics/Files/MeshFile.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Graphics/Support/TestStage.h"

#include <EGL/egl.h>
#include <imgui.h>

namespace ZEVO::Testing {
namespace {

using namespace Platform;

constexpr Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1}, Yellow{1, 1, 0};

// The camera must have the picture's size in pixels and the point must be in view, as nothing is
// clamped here.
Color PixelAt(const Image& picture, const Camera& camera, Vec3 point)
{
    const Vec3 pixel = camera.WorldToScreen(point);
    // Screen y counts up from the bottom, picture rows down from the top: in a picture 180 high, y
    // = 90.5 is cut to 90 and becomes row 89.
    return picture.At(static_cast<int>(pixel.x), picture.Height - 1 - static_cast<int>(pixel.y));
}

// Each call makes a material of its own, so a colour or stencil set on one shape leaves the others
// as they were.
MeshRenderer& AddShape(TestStage& stage, const char* mesh, const char* shader, Vec3 position, Color color)
{
    SceneObject& object = stage.Scene.Create(mesh);
    object.LocalPosition = position;
    MeshRenderer& renderer = object.Add<MeshRenderer>();
    renderer.Mesh = stage.Assets.Load<Mesh>(mesh);
    renderer.SetMaterial(stage.Graphics.CreateMaterial(shader));
    renderer.Materials[0]->SetColor("_Color", color);
    return renderer;
}

/// Loads a crate without blocking, and gives the camera that looks at its front and top.
Camera& ShowCrate(TestStage& stage)
{
    // Red and green lie in the top row, blue and yellow below, so a mirrored or upside-down
    // texture puts another colour at a tested point.
    Image texture(2, 2, Yellow);
    texture.Set(0, 0, Red);
    texture.Set(1, 0, Green);
    texture.Set(0, 1, Blue);
    stage.WriteAsset("crate.png", EncodePng(texture));
    stage.WriteAsset("crate.png.json", R"({"Filter": "Point"})");
    stage.WriteAsset("crate.glb", EncodeGlb(*MakeCube()));
    stage.WriteAsset("crate.mat", R"({"Shader": "Lit", "Properties": {"_MainTex": "crate.png"}})");
    // The first child is the cube, doubled so that its faces lie at -1 and 1. The second is an
    // unrotated light at half strength.
    stage.WriteAsset("crate.prefab", R"({"children": [
        {"scale": [2, 2, 2], "components": [{"type": "MeshRenderer", "Mesh": "crate.glb", "Materials": ["crate.mat"]}]},
        {"components": [{"type": "Light", "Kind": "Directional", "Intensity": 0.5}]}]})");
    stage.Graphics.AmbientLight = {0.25f, 0.25f, 0.25f};
    Camera& camera = stage.AddMainCamera({1.5f, 2.5f, -4}, {});
    // The callback runs in a later frame, so it may use the stage, which outlives this function,
    // but no local.
    camera.StartRoutine(stage.Assets.LoadAsync<ObjectTemplate>(
        "crate.prefab", [&](const std::shared_ptr<ObjectTemplate>& crate) { stage.Scene.Instantiate(*crate); }));
    // A load that blocked would already have made the crate here.
    EXPECT_EQ(stage.Scene.Find("crate"), nullptr);
    stage.RunFrames();
    return camera;
}

TEST(Drawing, ShowsALoadedTemplateTexturedLitAndTheRightWayUp)
{
    TestStage stage(Backend::Gl);
    const Camera& camera = ShowCrate(stage);
    const Image picture = stage.SavePicture("Crate");
    // The light shines along +z onto the front: 0.25 ambient + 0.5 light = 0.75. It runs level
    // with the top, which keeps just the ambient 0.25.
    const Color lit{0.75f, 0.75f, 0.75f}, shaded{0.25f, 0.25f, 0.25f};
    EXPECT_THAT(PixelAt(picture, camera, {-0.5f, 0.5f, -1}), ColorNear(Red * lit));
    EXPECT_THAT(PixelAt(picture, camera, {0.5f, 0.5f, -1}), ColorNear(Green * lit));
    EXPECT_THAT(PixelAt(picture, camera, {-0.5f, -0.5f, -1}), ColorNear(Blue * lit));
    EXPECT_THAT(PixelAt(picture, camera, {-0.5f, 1, 0.5f}), ColorNear(Red * shaded));
    // The pixel checks look points up through the same camera, so a mirrored camera could slip
    // past them; these two lines catch it.
    EXPECT_GT(camera.WorldToScreen(Axis::Right).x, camera.WorldToScreen({}).x);
    EXPECT_GT(camera.WorldToScreen(Axis::Up).y, camera.WorldToScreen({}).y);
}

TEST(Drawing, TheNullDeviceRunsTheSameSceneWithoutGl)
{
    TestStage stage(Backend::Null);
    ShowCrate(stage);
    ASSERT_EQ(stage.Drawn.size(), 1u);
    EXPECT_EQ(stage.Drawn[0].Call.Mesh->Name, "crate");
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
}

TEST(Drawing, TheGlDeviceCountsTheBytesItHoldsForMeshesAndTextures)
{
    TestStage stage(Backend::Gl);
    ShowCrate(stage);
    const std::shared_ptr<Mesh> cube = MakeCube();
    const std::int64_t screen = 320 * 180 * 4, crate = 2 * 2 * 4;
    const auto mesh =
        static_cast<std::int64_t>(std::span(cube->Positions).size_bytes() + std::span(cube->Indices).size_bytes());
    const std::int64_t held = stage.Graphics.Device().AllocatedBytes();
    // The lower bound leaves out what is not counted here, such as depth. The upper one, 921600
    // bytes, is twice what colour and depth need at four bytes a pixel each.
    EXPECT_GE(held, screen + crate + mesh);
    EXPECT_LT(held, 4 * screen) << "the screen's colour and depth, the crate and its texture";

    // The first stage is still alive, so a count shared between devices would show here.
    TestStage nothing(Backend::Null);
    ShowCrate(nothing);
    EXPECT_EQ(nothing.Graphics.Device().AllocatedBytes(), 0);
}

TEST(Drawing, AThousandInstancesTakeOneCallWhoseValuesAreCopied)
{
    TestStage stage(Backend::Gl);
    const Camera& camera = stage.AddMainCamera({20, 12, -25}, {20, 12, 0});
    std::vector<Mat4> transforms;
    std::vector<Color> colors;
    // Lays out 40 columns and 25 rows, the whole-number division i / 40 giving the row. Dividing
    // by 39 and 24 brings the last ones to 1: i = 0 is (0, 0, 1), blue, and i = 999, at column 39
    // and row 24, is (1, 1, 1), white.
    for (int i = 0; i < 1000; ++i) {
        transforms.push_back(Compose(Vec3(i % 40, i / 40, 0), NoRotation, Vec3(0.8f)));
        colors.push_back({(i % 40) / 39.0f, (i / 40) / 24.0f, 1});
    }
    PropertyBlock block;
    block.SetColors("_Color", colors);
    stage.Graphics.DrawInstanced({MakeQuad(), stage.Graphics.CreateMaterial("Unlit/Opaque"), {}, &block}, transforms);
    // The draw happens in the frames below. Had the request kept references, the quads would now
    // be red and stacked at the origin, with nothing at (39, 24).
    block.SetColor("_Color", Red);
    transforms.assign(1000, IdentityMatrix);

    stage.RunFrames();
    ASSERT_EQ(stage.Drawn.size(), 1u);
    const Image picture = stage.SavePicture("Instances");
    EXPECT_THAT(PixelAt(picture, camera, {0, 0, 0}), ColorNear(Blue));
    EXPECT_THAT(PixelAt(picture, camera, {39, 24, 0}), ColorNear(Color::White));
    // A request is spent once drawn, so later frames have nothing to draw.
    stage.RunFrames();
    EXPECT_TRUE(stage.Drawn.empty());
}

// Shapes are added out of order, so 1, 2, 3, 4 can't come from the order of creation. Each carries
// its id as the red of its colour, to be read back from the draw; those with -1 must not appear.
TEST(Drawing, OrdersByQueueThenOrderThenDistanceAndSkipsTheUnseen)
{
    TestStage stage(Backend::Null);
    stage.AddMainCamera({0, 0, -10}, {}).CullingMask = MaskOf(Layers::Default);
    const auto add = [&](const char* shader, Vec3 position, float id) -> MeshRenderer& {
        return AddShape(stage, "Builtin/Quad", shader, position, {id});
    };
    // At 19 units it is the farthest and would go first by distance, but its higher sorting order
    // puts it last.
    add("Unlit/Transparent", {0, 0, 9}, 4).SortingOrder = 1;
    // It is 11 units away and the next one 12: transparent shapes go from far to near, so 2 comes
    // before 3.
    add("Unlit/Transparent", {0, 0, 1}, 3);
    add("Unlit/Transparent", {0, 0, 2}, 2);
    add("Unlit/Opaque", {}, 1);
    // Four reasons to be skipped, one for each shape: a layer outside the mask, a renderer
    // switched off, a place behind the camera, and one 50 to the side at a depth of 10.
    add("Unlit/Opaque", {}, -1).Object().Layer = Layers::Props;
    add("Unlit/Opaque", {}, -1).Visible = false;
    add("Unlit/Opaque", {0, 0, -20}, -1);
    add("Unlit/Opaque", {50, 0, 0}, -1);
    stage.RunFrames();
    std::vector<float> ids;
    for (const DrawCommand& command : stage.Drawn)
        ids.push_back(command.Call.Material->GetColor("_Color").R);
    EXPECT_THAT(ids, testing::ElementsAre(1, 2, 3, 4));
}

TEST(Drawing, CullsBackFacesAlsoWhenMirroredAndMasksByStencil)
{
    TestStage stage(Backend::Gl);
    const Camera& camera = stage.AddMainCamera({0, 0, -4}, {});
    AddShape(stage, "Builtin/Quad", "Unlit/Opaque", {-2, 0, 0}, Red).Object().LocalRotation = AngleAxis(180, Axis::Up);
    // A negative scale reverses the winding on screen although the quad still faces the camera, so
    // culling has to allow for it.
    AddShape(stage, "Builtin/Quad", "Unlit/Opaque", {2, 0, 0}, Green).Object().LocalScale.x = -1;
    Material& mask = *AddShape(stage, "Builtin/Quad", "Unlit/Opaque", {}, Red).Materials[0];
    // The mask leaves no colour but writes 1 into the stencil. Being in the opaque queue, it is
    // drawn before the transparent quad is tested.
    mask.SetColorWrite(false);
    mask.SetStencil({.Test = Comparison::Always, .Reference = 1, .Pass = StencilOp::Replace});
    // Lies a little nearer than the mask, so that stencil and not depth decides. Tripled in height
    // it reaches y = 1.5, past the mask's 0.5, so at y = 1 the stencil alone hides it.
    MeshRenderer& masked = AddShape(stage, "Builtin/Quad", "Unlit/Transparent", {0, 0, -0.1f}, Blue.WithAlpha(0.5f));
    masked.Object().LocalScale.y = 3;
    masked.Properties.SetStencil({.Test = Comparison::Equal, .Reference = 1});
    stage.RunFrames();
    const Image picture = stage.Graphics.ReadPixels();
    EXPECT_THAT(PixelAt(picture, camera, {-2, 0, 0}), ColorNear(Color::Black));
    EXPECT_THAT(PixelAt(picture, camera, {2, 0, 0}), ColorNear(Green));
    EXPECT_THAT(PixelAt(picture, camera, {0, 0, 0}), ColorNear({0, 0, 0.5f}));
    EXPECT_THAT(PixelAt(picture, camera, {0, 1, 0}), ColorNear(Color::Black));
}

TEST(Drawing, CastsShadowsAndLightsNearAPointLight)
{
    TestStage stage(Backend::Gl);
    stage.Graphics.AmbientLight = Color::Black;
    const Camera& camera = stage.AddMainCamera({0, 6, -7}, {});
    AddShape(stage, "Builtin/Cube", "Lit", {0, -0.5f, 0}, Color::White).Object().LocalScale = {14, 1, 8};
    AddShape(stage, "Builtin/Cube", "Lit", {0, 2, 0}, Green).CastShadows = true;
    Light& sun = stage.Scene.Create("Sun").Add<Light>();
    // At 45 degrees a shadow moves one unit along x for each unit of height, so the cube centred
    // at y = 2 darkens the ground around (2, 0, 0).
    sun.Object().LookAt({1, -1, 0});
    sun.Shadows = LightShadows::Hard;
    sun.Color = Blue;
    Light& lamp = stage.Scene.Create("Lamp").Add<Light>();
    lamp.Object().LocalPosition = {-4, 1, 0};
    lamp.Kind = LightKind::Point;
    lamp.Range = 4;
    lamp.Color = Red;
    stage.RunFrames();
    const Image picture = stage.SavePicture("Lights");
    EXPECT_THAT(PixelAt(picture, camera, {2, 0, 0}), ColorNear(Color::Black));
    // Beside the shadow the ground gets the cosine of 45 degrees, 0.707. Both points are over 6
    // from the lamp, beyond its range of 4, so they have no red.
    EXPECT_THAT(PixelAt(picture, camera, {2, 0, -2}), ColorNear({0, 0, 0.707f}));
    // Straight below the lamp, at 1 of its range of 4: (1 - 1/4) squared is 0.5625, added to the
    // sun's blue.
    EXPECT_THAT(PixelAt(picture, camera, {-4, 0, 0}), ColorNear({0.5625f, 0, 0.707f}));
}

/// A sun low over a ground that shades itself, with the camera above the ground at x < 0, where nothing stands
/// between the ground and the sun. A block at the origin throws its shadow towards +x.
struct LowSun {
    explicit LowSun(TestStage& stage)
        : Stage(stage), View(stage.AddMainCamera({-3, 5, -3}, {-3, 0, 0})), Sun(stage.Scene.Create("Sun").Add<Light>())
    {
        stage.Graphics.AmbientLight = Color::Black;
        MeshRenderer& ground = AddShape(stage, "Builtin/Cube", "Lit", {0, -0.5f, 0}, Color::White);
        ground.Object().LocalScale = {14, 1, 8};
        ground.CastShadows = true;
        AddShape(stage, "Builtin/Cube", "Lit", {0, 1, 0}, Color::White).CastShadows = true;
        // The light falls just 0.4 for each unit along x, so flat ground gets 0.4 / 1.095, about
        // 0.37 of it.
        Sun.Object().LookAt({1, -0.4f, 0.2f});
        Sun.Shadows = LightShadows::Hard;
        // With the plain bias off, the normal bias that a test sets decides alone whether the
        // ground shades itself.
        Sun.ShadowBias = 0;
    }

    /// The share of the open ground that the sun does not reach.
    float ShadedShare()
    {
        Stage.RunFrames();
        const Image picture = Stage.Graphics.ReadPixels();
        int shaded = 0, all = 0;
        // Takes about 40 by 40 points, counted because the float steps may not add up exactly. The
        // limit of 0.3 parts lit ground, at about 0.37, from shaded ground at 0.
        for (float x = -5.5f; x < -1.5f; x += 0.1f) {
            for (float z = -2; z < 2; z += 0.1f, ++all)
                shaded += PixelAt(picture, View, {x, 0, z}).R < 0.3f;
        }
        return static_cast<float>(shaded) / static_cast<float>(all);
    }

    // The stage owns the camera and the light, and has to outlive this struct.
    TestStage& Stage;
    Camera& View;
    Light& Sun;
};

TEST(Drawing, ANormalBiasKeepsALitSlopeFromShadingItself)
{
    TestStage stage(Backend::Gl);
    LowSun scene(stage);
    scene.Sun.ShadowNormalBias = 0;
    // The ground has to shade itself without the bias, or the zero below would prove nothing.
    EXPECT_GT(scene.ShadedShare(), 0.2f);
    scene.Sun.ShadowNormalBias = 1.5f;
    EXPECT_EQ(scene.ShadedShare(), 0);
    stage.SavePicture("NormalBias");
}

TEST(Drawing, TheShadowMapTakesTheSunsSizeAndNearPlane)
{
    TestStage stage(Backend::Gl);
    LowSun scene(stage);
    // The map is made while frames run, so they come before the look at its width. Shadows must be
    // on, as there is no map otherwise.
    const auto mapWidth = [&] {
        stage.RunFrames();
        return stage.Graphics.Globals().GetTexture("SunShadowMap")->Width();
    };
    EXPECT_EQ(mapWidth(), 2048);
    stage.Graphics.ShadowQuality = LightShadowResolution::Medium;
    EXPECT_EQ(mapWidth(), 1024);
    const std::pair<LightShadowResolution, int> sizes[] = {{LightShadowResolution::Low, 512},
                                                           {LightShadowResolution::High, 2048},
                                                           {LightShadowResolution::VeryHigh, 4096}};
    // The quality still asks for 1024, which is none of these widths, so the sun's own setting has
    // to win. The last one stays for the rest of the test.
    for (const auto& [resolution, width] : sizes) {
        scene.Sun.ShadowResolution = resolution;
        EXPECT_EQ(mapWidth(), width);
    }

    // The block's shadow falls on the ground beside it, until the near plane lies beyond everything that casts.
    const Vec3 shadowed{2.5f, 0, 0};
    // From (2.5, 0, 0) back towards the sun, the ray meets the block's side at (0.5, 0.8, -0.4).
    // The bias rules out self-shading, so darkness there comes from the block.
    scene.Sun.ShadowNormalBias = 1.5f;
    stage.RunFrames();
    EXPECT_THAT(PixelAt(stage.Graphics.ReadPixels(), scene.View, shadowed), ColorNear(Color::Black));
    scene.Sun.ShadowNearPlane = 100;
    stage.RunFrames();
    EXPECT_GT(PixelAt(stage.Graphics.ReadPixels(), scene.View, shadowed).R, 0.3f);

    // Puts the near plane back first, so that the light at the point is due to the switch alone.
    scene.Sun.ShadowNearPlane = 0.2f;
    stage.Graphics.RealTimeShadows = false;
    stage.RunFrames();
    EXPECT_GT(PixelAt(stage.Graphics.ReadPixels(), scene.View, shadowed).R, 0.3f);
    EXPECT_EQ(stage.Graphics.Globals().GetTexture("SunShadowMap"), nullptr);
}

// Passes the camera's picture through one material. Look is empty at first and has to be set
// before frames run.
struct Tint : CameraEffect {
    std::shared_ptr<Material> Look;

    bool ProcessesImage() const override { return true; }
    void ProcessImage(Graphics& graphics, const std::shared_ptr<RenderTexture>& source,
                      const std::shared_ptr<RenderTexture>& destination) override
    {
        graphics.Blit(source, destination, Look);
    }
};

TEST(Drawing, RendersWithAReplacementShaderThroughEffectsIntoATexture)
{
    TestStage stage(Backend::Gl);
    Camera& camera = stage.AddMainCamera({0, 0, -4}, {});
    camera.Target = std::make_shared<RenderTexture>(64, 64, DepthBuffer::DepthAndStencil);
    // Shapes are matched by their RenderType tag: the Lit quad shares it with the replacement and
    // is drawn, the transparent one does not and is left out.
    camera.SetReplacementShader(stage.Graphics.FindShader("Unlit/Opaque"), "RenderType");
    AddShape(stage, "Builtin/Quad", "Lit", {0, 1, 0}, Color::White);
    AddShape(stage, "Builtin/Quad", "Unlit/Transparent", {0, -1, 0}, Color::White);
    // The effects run one into the other: white times (0.5, 1, 1) times (1, 1, 0) is (0.5, 1, 0).
    // Without the first, red would be 1; without the second, blue would.
    for (const Color color : {Color{0.5f, 1, 1}, Color{1, 1, 0}}) {
        Tint& tint = camera.Object().Add<Tint>();
        tint.Look = stage.Graphics.CreateMaterial("Blit");
        tint.Look->SetColor("_Color", color);
    }
    stage.RunFrames();
    const Image picture = stage.Graphics.ReadPixels(camera.Target);
    EXPECT_THAT(PixelAt(picture, camera, {0, 1, 0}), ColorNear({0.5f, 1, 0}));
    EXPECT_THAT(PixelAt(picture, camera, {0, -1, 0}), ColorNear(Color::Black));

    // Releasing drops the contents, not the object: reading gives an empty picture of the same
    // size until frames fill it again.
    camera.Target->Release();
    EXPECT_EQ(stage.Graphics.ReadPixels(camera.Target), Image(64, 64));
    stage.RunFrames();
    EXPECT_EQ(stage.Graphics.ReadPixels(camera.Target), picture);
}

TEST(Drawing, CompilesAVariantPerKeywordAndPassAndReportsABrokenOneOnce)
{
    TestStage stage(Backend::Gl);
    // Red tests the stored texel, green the texel size of a texture 2 wide (1 / 2 = 0.5), and blue
    // the number of the pass.
    stage.WriteAsset("Assets/Shaders/Probe.glsl", R"(#include "Include/Common.glsl"
        uniform sampler2D _MainTex;
        uniform vec4 _MainTex_TexelSize;
        #ifdef VERTEX
        void main() { gl_Position = vec4(Position, 1.0); }
        #elif defined(BROKEN)
        nonsense
        #else
        void main() { FragmentColor = vec4(texelFetch(_MainTex, ivec2(1, 0), 0).r / 8.0, _MainTex_TexelSize.x, PASS, 1); }
        #endif)");
    const auto halves = std::make_shared<Texture>(2, 1, TextureFormat::RgbaHalf);
    // Four half floats take 8 bytes, so bytes 8 and 9 are the second red, low byte first, and
    // 0x4000 is 2. It comes out as 2 / 8 = 0.25; a texture that clamped at 1 would give 0.125.
    halves->EditPixels()[9] = 0x40; // The second pixel's red is 2.
    const auto target = stage.Graphics.Temporary(1, 1);
    const auto material = stage.Graphics.CreateMaterial("Probe");
    for (const int pass : {0, 1}) {
        stage.Graphics.Blit(halves, target, material, pass);
        EXPECT_THAT(stage.Graphics.ReadPixels(target).At(0, 0), ColorNear({0.25f, 0.5f, static_cast<float>(pass)}));
    }

    LogCapture log;
    // Picks a fragment stage that can't compile. The failure has to be remembered, so that two
    // blits log one error.
    material->SetKeyword("BROKEN");
    stage.Graphics.Blit(halves, target, material);
    stage.Graphics.Blit(halves, target, material);
    EXPECT_THAT(log.Errors, testing::ElementsAre(testing::HasSubstr("Probe")));
}

TEST(Drawing, ShowsFlippedAtlasSpritesAndLines)
{
    struct Lines : CameraEffect {
        void OnPostRender(Graphics& graphics) override
        {
            const auto mesh = std::make_shared<Mesh>();
            // With 2 units above and below the centre, 180 rows make 45 a unit. A line at y = 1
            // would fall on 135.0, between two rows; 1.01 gives 135.45, inside one.
            mesh->AddLine({-9, 1.01f, 0}, {9, 1.01f, 0}, Yellow);
            graphics.DrawNow({mesh, graphics.SharedMaterial("Unlit/CameraLine")});
        }
    };
    TestStage stage(Backend::Gl);
    Image sheet(2, 2, Blue);
    sheet.Set(0, 0, Red);
    sheet.Set(1, 0, Green);
    stage.WriteAsset("sheet.png", EncodePng(sheet));
    stage.WriteAsset("sheet.png.json", R"({"Filter": "Point"})");
    // The area is x, y, width and height with y counted from the bottom, so it takes the upper
    // row, red and green. At one pixel a unit the sprite is 2 wide and 1 high.
    stage.WriteAsset("a.spriteatlas",
                     R"({"Texture": "sheet.png", "Sprites": {"top": {"Area": [0, 1, 2, 1], "PixelsPerUnit": 1}}})");
    Camera& camera = stage.AddMainCamera({0, 0, -4}, {});
    camera.Orthographic = true;
    camera.OrthographicSize = 2;
    camera.Object().Add<Lines>();
    SpriteRenderer& renderer = stage.Scene.Create("Sprite").Add<SpriteRenderer>();
    renderer.Sprite = stage.Assets.Load<Sprite>("a.spriteatlas#top");
    renderer.FlipX = true;
    stage.RunFrames();
    const Image picture = stage.Graphics.ReadPixels();
    EXPECT_THAT(PixelAt(picture, camera, {-0.5f, 0, 0}), ColorNear(Green));
    EXPECT_THAT(PixelAt(picture, camera, {0.5f, 0, 0}), ColorNear(Red));
    EXPECT_THAT(PixelAt(picture, camera, {0, 1.01f, 0}), ColorNear(Yellow));
}

TEST(Drawing, ADeveloperOverlayIsDrawnAndTakesClicks)
{
    struct Panel : DeveloperOverlay {
        int Clicks = 0;

        void OnDrawWindows() override
        {
            ImGui::SetNextWindowPos({0, 0});
            ImGui::Begin("Developer", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
            Clicks += ImGui::Button("Press", {120, 60});
            ImGui::End();
        }
    };
    TestStage stage(Backend::Gl);
    Panel& panel = stage.Scene.Create("Panel").Add<Panel>();
    // ImGui fits an auto-resizing window to its contents as frames pass, so it gets time to settle
    // before the click.
    stage.RunFrames(3);
    // Input counts y from the bottom, so 130 of 180 is 50 rows below the top, on the button.
    // Pictures count from the top: row 40 is on the button, row 170 below the window.
    stage.Scene.Input().InjectClick({60, 130});
    stage.RunFrames(3);
    EXPECT_EQ(panel.Clicks, 1);
    EXPECT_TRUE(panel.WantsPointer());
    const Image picture = stage.SavePicture("DeveloperOverlay");
    EXPECT_GT(picture.At(20, 40).B, 0.5f);
    EXPECT_EQ(picture.At(20, 170), Color::Black);
}

TEST(Drawing, ADeveloperOverlayTakesThePointerWhereItIsInTheFrameThatAsks)
{
    struct Panel : DeveloperOverlay {
        void OnDrawWindows() override
        {
            ImGui::SetNextWindowPos({0, 0});
            ImGui::Begin("Developer", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
            ImGui::Button("Press", {120, 60});
            ImGui::End();
        }
    };
    // Asks in its update, as the game's input does, before the overlay draws the frame.
    struct Asker : Component {
        const DeveloperOverlay* Overlay = nullptr;
        bool Wants = false;

        void OnUpdate() override { Wants = Overlay->WantsPointer(); }
    };
    TestStage stage(Backend::Gl);
    Asker& asker = stage.Scene.Create("Asker").Add<Asker>();
    asker.Overlay = &stage.Scene.Create("Panel").Add<Panel>();
    InputState& input = stage.Scene.Input();
    constexpr Vec2 OnTheButton{60, 130}, Beside{250, 30};
    // Gives the answer of the last frame run. With one frame that is the frame of the move itself,
    // where an overlay going by its previous frame would be late.
    const auto moveAndAsk = [&](Vec2 to, int frames) {
        input.InjectMouseMove(to);
        stage.RunFrames(frames);
        return asker.Wants;
    };

    EXPECT_FALSE(moveAndAsk(Beside, 3));
    EXPECT_TRUE(moveAndAsk(OnTheButton, 1)) << "in the frame the pointer arrives";
    EXPECT_TRUE(moveAndAsk(OnTheButton, 3));
    EXPECT_FALSE(moveAndAsk(Beside, 1)) << "in the frame the pointer leaves";
    EXPECT_TRUE(moveAndAsk(OnTheButton, 3));
    // The button goes down over the window and frames run before the pointer leaves, so the press
    // belongs to the window.
    input.InjectKey(Key::MouseLeft, true);
    stage.RunFrames(2);
    EXPECT_TRUE(moveAndAsk(Beside, 1)) << "a press that went down on the window is its own until released";
    input.InjectKey(Key::MouseLeft, false);
    stage.RunFrames(2);
    EXPECT_FALSE(asker.Wants);
}

TEST(Drawing, ADeveloperOverlayWritesInAnInstalledBoldFace)
{
    struct Panel : DeveloperOverlay {
        std::string Face;
        float Width = 0;

        void OnDrawWindows() override
        {
            ImGui::SetNextWindowPos({0, 0});
            ImGui::Begin("Developer", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoTitleBar);
            ImGui::PushFont(BoldFont());
            Face = ImGui::GetFont()->GetDebugName();
            Width = ImGui::CalcTextSize("Paused").x;
            ImGui::TextColored({1, 0, 0, 1}, "Paused");
            ImGui::PopFont();
            ImGui::End();
        }
    };
    TestStage stage(Backend::Gl);
    Panel& panel = stage.Scene.Create("Panel").Add<Panel>();
    stage.RunFrames(2);
    // The font has to be installed on the machine that runs the test; the built-in face would give
    // another name.
    EXPECT_EQ(panel.Face, "DejaVuSans-Bold.ttf, 16px");
    // Six letters of about two thirds of an em each, where the built-in face has seven pixels a letter.
    EXPECT_GT(panel.Width, 6 * 7 + 10);
    const Image picture = stage.SavePicture("DeveloperOverlayBold");
    // Counts clearly red pixels and leaves out faint letter edges. Without a title bar the text
    // starts near the window's top left corner.
    int red = 0;
    for (int x = 0; x < 80; ++x) {
        for (int y = 0; y < 40; ++y)
            red += picture.At(x, y).R > 0.5f && picture.At(x, y).G < 0.3f;
    }
    EXPECT_GT(red, 40);
}

TEST(Camera, ScreenPointsAndRaysAgree)
{
    TestStage stage(Backend::Null, 200, 100);
    Camera& camera = stage.AddMainCamera({1, 5, -5}, {1, 0, 0});
    EXPECT_EQ(Camera::Main(stage.Scene), &camera);
    for (const bool orthographic : {false, true}) {
        camera.Orthographic = orthographic;
        EXPECT_LT(glm::distance(Vec2(camera.WorldToScreen({1, 0, 0})), Vec2(100, 50)), 1e-3f);
        const Vec3 point{3, 0, 2};
        // Its z carries the depth that ScreenToWorld needs for the way back. The ray is instead
        // cut with the ground plane, on which the point lies.
        const Vec3 pixel = camera.WorldToScreen(point);
        const Ray ray = camera.ScreenRay(pixel);
        EXPECT_LT(glm::distance(camera.ScreenToWorld(pixel), point), 1e-4f);
        EXPECT_LT(glm::distance(ray.At(*ray.DistanceToPlane({}, Axis::Up)), point), 1e-4f);
    }
}

} // namespace
} // namespace ZEVO::Testing
