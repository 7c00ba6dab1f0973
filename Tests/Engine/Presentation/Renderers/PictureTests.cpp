/*
 * Renders scenes through OpenGL and judges the pixels. The fixture holds the stage and the most
 * recent picture; ExpectChange draws a frame and demands that it differ visibly from that picture,
 * and At samples a world point in it. Because the comparison is with the picture before, the steps
 * of a test build on one another and cannot be reordered freely. Errors logged during a test are
 * checked in the fixture's destructor.
 */
#include "Engine/Presentation/Renderers/Effects/ParticleManager.h"
#include "Engine/Presentation/Renderers/Lines/LineAnimationManager.h"
#include "Engine/Presentation/Renderers/Lines/LineRenderingManager.h"
#include "Engine/Presentation/Renderers/Map/DotRenderingManager.h"
#include "Engine/Presentation/Renderers/Map/RegionRenderingManager.h"
#include "Engine/Presentation/Renderers/Models/GpuAnimationManager.h"
#include "Engine/Presentation/Renderers/Props/PropModelManager.h"
#include "Engine/Presentation/Renderers/Sprites/SpriteManager.h"
#include "Engine/Presentation/Renderers/Weather/WeatherManager.h"
#include "Tests/Engine/Presentation/Renderers/Support/RendererStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;
using namespace Testing;
using ::testing::ElementsAre;

namespace {

/// The pixels in which two pictures differ.
int Difference(const Image& a, const Image& b)
{
    // Alpha is left out, and a pixel counts once however many of its channels differ. Both
    // pictures need the same size.
    int count = 0;
    for (std::size_t i = 0; i < a.Rgba.size(); i += 4)
        count += a.Rgba[i] != b.Rgba[i] || a.Rgba[i + 1] != b.Rgba[i + 1] || a.Rgba[i + 2] != b.Rgba[i + 2];
    return count;
}

// The members are built in the order declared: the log first, so that it catches errors from
// setting up the stage, then the stage, then a first picture for ExpectChange to compare with. The
// destructor's body runs while the log still exists.
struct RendererPictures : ::testing::Test {
    ~RendererPictures() override { EXPECT_THAT(Log.Errors, ElementsAre()); }

    /// Draws a frame, which has to differ from the one looked at before.
    void ExpectChange(std::string_view what)
    {
        Stage.RunFrames();
        // The exchange stores the new picture and hands back the old one. With a limit of 50
        // pixels, a few stray ones are not enough to pass.
        const Image before = std::exchange(Last, Stage.Graphics.ReadPixels());
        EXPECT_GT(Difference(before, Last), 50) << what;
    }

    Color At(Vec3 point) const
    {
        // Screen y grows upwards while picture rows run down: at a height of 540, a y of 100 is
        // row 540 - 1 - 100 = 439. The sample comes from Last, so a new picture has to be stored
        // there first.
        const Vec3 pixel = Stage.MainCamera.WorldToScreen(point);
        return Last.At(static_cast<int>(pixel.x), Last.Height - 1 - static_cast<int>(pixel.y));
    }

    LogCapture Log;
    RendererStage Stage{Backend::Gl, 960, 540};
    Image Last = (Stage.RunFrames(), Stage.Graphics.ReadPixels());
};

} // namespace

TEST_F(RendererPictures, WalkersDrawInBatchesOfFiftyAndMove)
{
    auto& models = Stage.AddLoaded<GpuAnimationManager>({"Goblin"});
    // Fifteen columns and eight rows, 0.6 apart. The 120 walkers fill two batches of 50 and leave
    // 20 for a third.
    for (int i = 0; i < 120; ++i)
        models.PlayClip(models.SpawnAnimator("Goblin", {Vec3(i % 15 - 7, 0, i / 15 - 3) * 0.6f}), "walk");
    for (int frame = 0; frame < 3; ++frame) {
        models.UpdateAllAnimator();
        ExpectChange("a step");
    }
    EXPECT_THAT(Stage.BatchSizes("AnimationInstancing/ToonLit"), ElementsAre(50, 50, 20));
}

TEST_F(RendererPictures, Models)
{
    const NameList names{"Goblin",     "Ogre",      "Bat",         "Soldier",     "Hero",     "Arrow",
                         "Cannonball", "TowerSlot", "ArcherTower", "CannonTower", "Barracks", "Ship"};
    auto& models = Stage.AddLoaded<GpuAnimationManager>(names);
    models.ApplyGraphicsSettings({});
    for (int i = 0; i < std::ssize(names); ++i) {
        // The first seven stand at x from -3.6 to 3.6, with Arrow and Cannonball raised by 0.5;
        // the other five form a second row from -4 to 3.6.
        const Vec3 place = i < 7 ? Vec3(i * 1.2 - 3.6, i < 5 ? 0 : 0.5, -2.2) : Vec3(i * 1.9 - 17.3, 0, 0.4);
        const int id = models.SpawnAnimator(names[i], {place, FromEuler({0, 150, 0})});
        models.PlayClip(id, "walk");
        ExpectChange(names[i]);
    }
    Stage.RunFrames(1, 0.12);
    models.UpdateAllAnimator();
    Stage.RunFrames();
    // The time step has moved the poses, so the picture to compare with is taken anew; otherwise
    // that motion alone could satisfy the outline check.
    Last = Stage.SavePicture("models");

    // Ids follow the order of spawning, so they index names: 1 is Ogre, 9 CannonTower, 11 Ship and
    // 4 Hero.
    models.SetOutlineRender(1, true, 2, {1, 1, 0, 1});
    ExpectChange("outline");
    models.SetUnitTeamColor(9, {1, 0, 1, 1}, {0, 1, 1, 1});
    ExpectChange("team colour");
    models.SetTintColor(11, {1, 0.3f, 0.3f, 1}, 0, Ease::Linear, 1, 0, 0);
    ExpectChange("tint");
    models.ApplyMeshEffect(4, models.GetMeshEffectId("Frozen"));
    ExpectChange("mesh effect");
    models.ApplyGraphicsSettings({.IsSimpleShadowDevice = true});
    ExpectChange("simple shadows");
    Stage.SavePicture("model-looks");
}

TEST_F(RendererPictures, OutlineStylesAndTransparentModels)
{
    auto& models = Stage.AddLoaded<GpuAnimationManager>({"Ogre"});
    const auto unit = models.FindModel("Ogre")->Unit;
    const Placement placement{{}, FromEuler({0, 150, 0}), Vec3(2)};
    models.ApplyGraphicsSettings({});
    models.SetOutlineRender(models.SpawnAnimator("Ogre", placement), true, 2, {1, 1, 0, 1});
    ExpectChange("outline");
    models.ApplyGraphicsSettings({.OutlineHasInnerLines = true});
    ExpectChange("inner lines");
    models.ApplyGraphicsSettings({.OutlineHasInnerLines = true, .OutlineUseHeightMode = true});
    ExpectChange("height mode");
    Stage.SavePicture("outline");

    // These flags go into the unit that the loaded model refers to. Init then drops that model, so
    // the reload builds one with the new flags and the ogre has to be spawned again.
    unit->Transparent = unit->HideShadow = unit->Use2BoneWeightsSkinning = true;
    models.Init();
    Stage.Finish(models.ASyncLoadUnits({"Ogre"}));
    const int ghost = models.SpawnAnimator("Ogre", placement);
    models.SetOutlineRender(ghost, true, 2, {1, 1, 0, 1});
    ExpectChange("transparent");
    EXPECT_EQ(Stage.Drawn.size(), 1u) << "it has neither shadow nor outline";
    models.SetTintColor(ghost, {1, 1, 1, 0}, 0, Ease::Linear, 1, 0, 0);
    ExpectChange("faded out");
    // With a tint alpha of 0, the background shows through at a point inside the ogre.
    EXPECT_THAT(At({0, 1, 0}), ColorNear(Stage.MainCamera.BackgroundColor));
}

TEST_F(RendererPictures, PropsSpritesLinesAndEffects)
{
    auto& props = Stage.Add<PropModelManager>();
    props.Init(Stage.Assets.Require<MeshEffectCollection>(MeshEffectCollection::AssetPath));
    Stage.Finish(props.ASyncLoadUnits({"Oak"}));
    const int tree = props.SpawnAnimator("Oak");
    props.Animators.Transforms[tree]->SetPosition({-4, 0, 1});
    ExpectChange("prop");
    props.SetTintColor(tree, {1, 0.6f, 1, 1}, 0, Ease::Linear, 1, 0, 0);
    ExpectChange("prop tint");

    auto& sprites = Stage.Add<SpriteManager>();
    Stage.Finish(sprites.AsyncLoadUnits({"Banner"}));
    const int banner = sprites.SpawnAnimator("Banner");
    sprites.Animators.Transforms[banner]->SetPosition({-2.3f, 0, 1});
    ExpectChange("sprite");
    sprites.SetUnitTeamColor(banner, {1, 0, 0, 1}, {1, 1, 0, 1});
    ExpectChange("sprite mask");

    auto& lines = Stage.Add<LineRenderingManager>();
    lines.CreateLine({-4, 0, -2.5f}, {-2, 0, -1.5f}, {.Width = 0.3f, .TintColor = {1, 0, 0, 1}});
    lines.CreateLine(
        {-4, 0, -1.5f}, {-2, 0, -0.5f},
        {0.3f, Color::White, true, Stage.Assets.Require<Sprite>("Assets/BakedAssets/Sprites/Coin.png"), 0.3f});
    ExpectChange("line");
    EXPECT_THAT(At({-3, 0, -2}), ColorNear({1, 0, 0}));
    lines.CreateGrid({0, 0, -2}, 2, 2, 4, 4, {.Width = 0.04f});
    ExpectChange("grid");

    auto& dots = Stage.Add<DotRenderingManager>();
    dots.SetCamera(&Stage.MainCamera);
    dots.CreateSprite({1, 1}, Stage.Assets.Require<Sprite>("Assets/BakedAssets/Sprites/circle_mask.png"), 0.15f,
                      {1.7f, -3.3f}, {0, 0, 1, 1}, 1);
    dots.CreateSimpleDot({2, 1}, 0.3f, {1.7f, -3.3f}, Color::White, 0);
    ExpectChange("dot");
    EXPECT_THAT(At({1.7f, 1, -3.3f}), ColorNear({0, 0, 1}));

    auto& fog = Stage.Add<RegionRenderingManager>();
    fog.AddMatrices({3.5f, 0, -1.5f}, {1.5f, 1, 2});
    ExpectChange("fog");
    EXPECT_LT(At({3.5f, 0.2f, -1.5f}).G, 0.3f);

    auto& beams = Stage.AddLoaded<LineAnimationManager>({"Lightning"});
    const int beam = beams.SpawnAnimator("Lightning");
    beams.UpdateUnitTransform(beam, {-2, 1, 3}, {4, 1, 4}, {1, 4, 1});
    auto& effects = Stage.AddLoaded<ParticleManager>({"Explosion", "Trail", "Aura", "Impact", "Fireball"});
    Stage.Scene.Time().Scale = 0; // The fog holds still.
    ExpectChange("beam");
    Stage.Scene.Time().Scale = 1;
    EXPECT_THAT(Stage.BatchSizes("Effects/Beam"), ElementsAre(1));

    effects.SpawnNewUnit("Aura", {{1.7f, 0, 1}});
    effects.SpawnNewUnit("Fireball", {{3, 1, 1}});
    // The aura and the fireball get 0.8 s to emit particles before the blast starts, so that one
    // picture can show them together.
    Stage.RunFrames(8, 0.1);
    const int blast = effects.SpawnNewUnit("Explosion"), trail = effects.SpawnNewUnit("Trail", {{-1, 0.2f, -0.6f}});
    // The particle manager hands out ids across several inner managers; AnimatorIdOf gives the id
    // within the one that holds this effect.
    effects.SiManager->Animators.Transforms[AnimatorIdOf(blast)] = Compose({-0.3f, 0.7f, 1}, NoRotation, Vec3(1.6f));
    effects.Play(blast);
    effects.SpawnNewUnit("Impact", {{4.3f, 0.7f, 1}});
    for (int frame = 0; frame < 12; ++frame) {
        // The trail is moved a little before each frame so that it gains length. Its head goes
        // from x = -1 to 11 * 0.3 - 1 = 2.3, just past the point sampled at x = 2.
        effects.TlManager->UpdateUnitTransform(AnimatorIdOf(trail), {Vec3(frame * 0.3 - 1, 0.2, -0.6)});
        Stage.RunFrames();
    }
    Last = Stage.SavePicture("effects");
    const auto isWarm = [](Color color) { return color.R > 0.8f && color.B < color.R; };
    EXPECT_TRUE(isWarm(At({-0.3f, 0.7f, 1}))) << "flip book";
    EXPECT_TRUE(isWarm(At({3, 1, 1}))) << "particles";
    EXPECT_GT(At({2, 0.2f, -0.6f}).B, 0.6f) << "trail";
}

TEST_F(RendererPictures, AConeIsCutToItsAngleAndInnerRadius)
{
    // The collection and the assets it names have to be written before AddLoaded reads them.
    Stage.WriteCollection(R"("ParticleNameList": ["Cone"], "ParticleAddressList": ["Cone.prefab"],
        "ParticleTypeList": [3])");
    Stage.WriteAsset("Cone.mat", R"({"Shader": "Effects/DynamicConeAOE"})");
    Stage.WriteAsset("Cone.prefab", R"({"components": [{"type": "ParticleSystem", "Materials": ["Cone.mat"],
        "Look": "Horizontal", "StartSpeed": 0, "StartSize": 4, "Bursts": [{"Count": 1}]}]})");
    auto& effects = Stage.AddLoaded<ParticleManager>({"Cone"});
    effects.SetDynamicAoeParams(effects.SpawnNewUnit("Cone"), 90, 0.5f);
    ExpectChange("cone");
    // A start size of 4 gives a radius of 2. The point at z = 1.5 lies straight ahead at 0.75 of
    // it and is filled. The one at z = 0.5 lies at 0.25, inside the inner radius of 0.5, and the
    // one at x = 1.5 is 90 degrees off the axis, beyond the 45 on either side.
    EXPECT_THAT(At({0, 0, 1.5f}), ColorNear(Color::White));
    for (const Vec3 outside : {Vec3(0, 0, 0.5f), Vec3(1.5f, 0, 0)})
        EXPECT_THAT(At(outside), ColorNear(Stage.MainCamera.BackgroundColor));
}

TEST_F(RendererPictures, Weather)
{
    Stage.MainCamera.Object().SetPosition({25, 16, 0});
    Stage.MainCamera.Object().LookAt({25, 0, 17});
    Stage.AddLoaded<GpuAnimationManager>({"Ship"}).SpawnAnimator("Ship",
                                                                 {{25, 0, 17}, FromEuler({0, 120, 0}), Vec3(2)});
    auto& weather = Stage.Scene.Create("Weather").Add<WeatherManager>();
    Stage.Finish(weather.LoadDataAndInit(0, 0, true, true, true, true));
    weather.SetWeather(1, 0);
    Stage.RunFrames(12, 0.1);
    Stage.SavePicture("rain");
    EXPECT_GT(weather.RainController->Object().Get<ParticleSystem>()->ParticleCount(), 10);

    weather.SetWeather(0, 0);
    weather.SetWeather(2, 0);
    weather.SetTimeOfTheDay(1, 0);
    // Twenty frames of 0.3 s give the change 6 s to settle, as the background has to equal the
    // night colour exactly.
    Stage.RunFrames(20, 0.3);
    Stage.SavePicture("snowy-night");
    EXPECT_EQ(Stage.MainCamera.BackgroundColor, Sky::Night.Background);
}

} // namespace ZEVO::Engine::Presentation
