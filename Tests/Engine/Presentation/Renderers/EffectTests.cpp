/*
 * Runs the effect, beam, line, dot, sprite, prop and weather managers on a renderer stage and
 * checks what they draw and keep. Most tests load a manager, spawn or create through it, run
 * frames of a chosen length and then read the stage's draw commands or the scene objects behind
 * the ids. Batch sizes show how instances are grouped, and frame lengths are picked so that fades,
 * moves and delays fall on values that can be worked out by hand. A few tests call mesh or
 * material helpers directly, without any frames.
 */
#include "Engine/Presentation/Renderers/Effects/ParticleManager.h"
#include "Engine/Presentation/Renderers/Lines/LineAnimationManager.h"
#include "Engine/Presentation/Renderers/Lines/LineRenderingManager.h"
#include "Engine/Presentation/Renderers/Map/DotRenderingManager.h"
#include "Engine/Presentation/Renderers/Models/AnimationClips.h"
#include "Engine/Presentation/Renderers/Props/PropModelManager.h"
#include "Engine/Presentation/Renderers/Sprites/SimpleSpriteManager.h"
#include "Engine/Presentation/Renderers/Sprites/SpriteAnimator.h"
#include "Engine/Presentation/Renderers/Weather/WeatherManager.h"
#include "Tests/Engine/Presentation/Renderers/Support/RendererStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;
using namespace Testing;
using ::testing::ElementsAre;

// An id holds both the form and the place within it: id = 4 * index + form. Sequence images have
// form 0, particle systems 1 and trails 2, so the explosions get 0, 4, 8 and so on, while the
// first impact is 1 and the first trail 2.
TEST(ParticleManager, RoutesIdsByForm)
{
    LogCapture log;
    RendererStage stage;
    auto& effects = stage.AddLoaded<ParticleManager>({"Explosion", "Impact", "Trail", "Mist"});
    // A name the collection lacks is reported, and the other names still load.
    EXPECT_THAT(log.Errors, ElementsAre("Particle animation Mist not found in asset collection"));
    EXPECT_EQ(effects.SpawnNewUnit("Impact"), 1);
    EXPECT_EQ(effects.SpawnNewUnit("Trail", {.Scale = {2, 1, 1}}), 2);
    EXPECT_FLOAT_EQ(effects.TlManager->Animators.Transforms[0]->Get<TrailRenderer>()->StartWidth, 0.24f);
    for (int i = 0; i < 101; ++i)
        EXPECT_EQ(effects.SpawnNewUnit("Explosion"), i * 4);
    effects.SetVisible(0, false);
    // Playing shows the hidden explosion again: all 101 are drawn, as one full batch of 100 and
    // one of 1.
    effects.Play(0);
    stage.RunFrames(5, 0.1);
    EXPECT_THAT(stage.BatchSizes("Effects/SequenceImage"), ::testing::UnorderedElementsAre(100, 1));
    EXPECT_FALSE(effects.IsFinishPlaying(0));
    stage.RunFrames(2, 0.1);
    // Id 6 would be the second trail (4 * 1 + 2), which was never spawned. An id without an
    // animator counts as finished, but -1 does not.
    EXPECT_TRUE(effects.IsFinishPlaying(0) && effects.IsFinishPlaying(1) && effects.IsFinishPlaying(6));
    EXPECT_EQ(effects.SiManager->Animators.At(0).CurrentFrameIndex, 15);
    // The existing trail is still playing after 0.7 s.
    EXPECT_FALSE(effects.IsFinishPlaying(2) || effects.IsFinishPlaying(-1));
}

// Follows one pooled effect through fading, removal and reuse. The handle and the reference taken
// at the start stay usable because a removed object is deactivated and kept for the next spawn,
// not destroyed.
TEST(ParticleManager, FadesOutPoolsAndDelaysRemoval)
{
    LogCapture log;
    RendererStage stage;
    auto& effects = stage.AddLoaded<ParticleManager>({"Aura"});
    const auto& animators = effects.PsManager->Animators;
    const int id = effects.SpawnNewUnit("Aura");
    const Handle<SceneObject> object = animators.Transforms[0];
    const ParticleSystem& system = *object->Get<ParticleSystem>();
    effects.SetParticleStartSize(id, "delay", 3, 4);
    // A subsystem the effect does not have costs a warning, while the other two calls pass without
    // one.
    effects.SetParticleStartSize(id, "smoke", 3, 4);
    effects.SetParticleStartSpeed(id, "embers", 3, 4);
    EXPECT_EQ(object->Find("delay")->Get<ParticleSystem>()->StartSize.Max, 4);
    EXPECT_THAT(log.Warnings, ElementsAre("VFX Aura does not support subsystem smoke"));

    effects.PlayClip(id, ClipIds::VfxFadeout, false);
    // Half the opacity is gone after 1/6 s, so the fade takes 1/3 s. The next 0.2 s go past its
    // end, and the system stops emitting.
    stage.RunFrames(1, 1.0 / 6);
    EXPECT_NEAR(system.StartColor.Min.A, 0.5f, 1e-4f);
    stage.RunFrames(1, 0.2);
    EXPECT_FALSE(system.IsEmitting());

    effects.RemoveAnimator(id);
    // Removal is delayed: after 1.1 s the animator is still there, and after 1.3 s its object is
    // inactive.
    stage.RunFrames(11, 0.1);
    EXPECT_EQ(animators.Count(), 1u);
    stage.RunFrames(2, 0.1);
    EXPECT_FALSE(object->IsActive());
    effects.SetCurrentLod(2);
    // The new effect takes the pooled object, whose alpha must be set back to 1 after the earlier
    // fade. It is removed straight away, so its delay is still running when everything is cleared
    // below.
    effects.RemoveAnimator(effects.SpawnNewUnit("Aura"));
    EXPECT_EQ(animators.Transforms[0], object);
    EXPECT_TRUE(system.StartColor.Min.A == 1 && !system.Visible);

    effects.ClearAllParticles();
    effects.SpawnNewUnit("Aura");
    // Two seconds are longer than the removal delay seen above, so a leftover removal would have
    // struck by now.
    stage.RunFrames(20, 0.1);
    EXPECT_EQ(animators.Count(), 1u) << "the cleared effect's delay must not take the new one";
}

TEST(Beams, ArePackedWithoutGaps)
{
    LogCapture log;
    RendererStage stage;
    auto& beams = stage.AddLoaded<LineAnimationManager>({"Ray", "Lightning", "Lightning"});
    EXPECT_THAT(log.Errors, ElementsAre("Failed to load material for Ray at Assets/BakedAssets/Effect/Lines/Ray.mat"));
    // The beams run from the origin to (4, 0, 3).
    for (int i = 0; i < 34; ++i)
        beams.UpdateUnitTransform(beams.SpawnAnimator(0, {}, false), {}, {4, 0, 3}, Vec3(1));
    // The hidden beam leaves no hole: the 33 others fill a batch of 32 and start a second one.
    beams.SetVisible(3, false);
    stage.RunFrames();
    EXPECT_THAT(stage.BatchSizes("Effects/Beam"), ElementsAre(32, 1));
    // In the beam's own space x = 0.5 is the far end and y = 0.5 the upper edge.
    EXPECT_LT(glm::distance(TransformPoint(stage.Drawn[0].Transforms[0], {0.5f, 0.5f, 0}), Vec3(4, 0.1f, 3)), 1e-5f);
}

TEST(Beams, ACircularMoveSweepsTheUnitCircleAtARadianASecond)
{
    RendererStage stage;
    auto& beams = stage.AddLoaded<LineAnimationManager>({"Lightning"});
    const int beam = beams.SpawnAnimator(0, {}, false);
    // Time before the start must not count. With this frame included, the angle below would be
    // 1.25 instead of 1.
    stage.RunFrames(1, 0.25);
    beams.StartBeamCircularMove(beam);
    // Four frames of 0.25 s are one second, so the end stands at one radian: (0.540, 0.1, 0.841).
    stage.RunFrames(4, 0.25);
    // The far end of the beam, raised by half its width of 0.2.
    const Vec3 end = TransformPoint(stage.Drawn[0].Transforms[0], {0.5f, 0.5f, 0});
    EXPECT_LT(glm::distance(end, Vec3(std::cos(1.0f), 0.1f, std::sin(1.0f))), 1e-4f)
        << end.x << " " << end.y << " " << end.z;
}

TEST(ParticleManager, ATrailsCircularMoveTracesAFigureEightAndOtherFormsHaveNone)
{
    RendererStage stage;
    auto& effects = stage.AddLoaded<ParticleManager>({"Impact", "Trail"});
    const int impact = effects.SpawnNewUnit("Impact"), trail = effects.SpawnNewUnit("Trail");
    SceneObject& moved = *effects.TlManager->Animators.Transforms[0];
    // The impact's animator has the same index as the trail's, which must not move for it.
    effects.StartTrailCircularMove(impact);
    stage.RunFrames(3, 0.25);
    EXPECT_EQ(moved.Position(), Vec3(0));

    // It starts on the next frame, at a quarter turn, and goes half a turn a second.
    effects.StartTrailCircularMove(trail);
    stage.RunFrames(3, 0.25);
    // This is 225 degrees, which puts the trail at (cos 225, sin 450) = (-0.707, 1).
    const float angle = glm::pi<float>() * (0.5f + 0.75f);
    const Vec3 at = moved.Position();
    EXPECT_LT(glm::distance(at, Vec3(std::cos(angle), std::sin(2 * angle), 0)), 1e-4f)
        << at.x << " " << at.y << " " << at.z;
}

// Line ids count up from 1 over all grids: the first grid takes 1 to 7 and the second 8 and 9.
TEST(Lines, FormGridsAndGlide)
{
    RendererStage stage;
    auto& lines = stage.Add<LineRenderingManager>();
    const int grid = lines.CreateGrid({10, 0, 10}, 4, 6, 2, 3, {});
    // A grid has one line more than cells in each direction: (2 + 1) + (3 + 1) = 7.
    EXPECT_EQ(lines.GetGridLines(grid)->size(), 7u);
    // The last line ends in the far corner, half of each size from the centre: (10 + 2, 0, 10 +
    // 3).
    EXPECT_EQ(lines.GetLine(7)->To.EndPt, Vec3(12, 0, 13));
    lines.CreateGrid({}, 2, 2, 0, 0, {});
    // No divisions still leave one line each way, through the corner at (-1, 0, -1).
    EXPECT_EQ(lines.GetLine(8)->To.StartPt, Vec3(-1, 0, -1));
    lines.RemoveGrid(grid);
    lines.SetLineDisplay(9, false);
    lines.MoveLine(8, {3, 0, -1}, {}, 2);
    stage.RunFrames(4, 0.25);
    EXPECT_THAT(stage.BatchSizes("Effects/Line"), ElementsAre(1));
    EXPECT_EQ(stage.Drawn[0].Properties.GetVector("_StartPt"), Vec4(1, 0, -1, 0));
    EXPECT_EQ(stage.Drawn[0].Call.Material->GetVector("_UV_Offset"), Vec4(1, 1, 0, 0));
    lines.RemoveAllLines();
    // Removing all lines starts the ids again at 1, unlike removing a grid, after which they go on
    // counting.
    EXPECT_EQ(lines.CreateLine({}, {}, {}), 1);
}

// A line stores the reciprocal of the multiplier it is given, so 4 becomes 0.25. Zero has none and
// stays zero.
TEST(Lines, KeepAndSendTheirTextureMultiplierTurnedOver)
{
    RendererStage stage;
    auto& lines = stage.Add<LineRenderingManager>();
    const std::pair<float, float> cases[] = {{4, 0.25f}, {1, 1}, {0.5f, 2}, {0, 0}};
    std::vector<float> kept;
    for (const auto& [given, expected] : cases) {
        const int id = lines.CreateLine({}, {1, 0, 0}, {.TexMultiplier = given});
        EXPECT_EQ(lines.GetLine(id)->TexMultiplier, expected) << given;
        kept.push_back(expected);
    }
    stage.RunFrames(1, 0.25);
    ASSERT_THAT(stage.BatchSizes("Effects/Line"), ElementsAre(4));
    const std::span<const float> sent = stage.Drawn[0].Properties.Find("_TexMultiplier").Values;
    // The property array may be longer than the batch, so just the part that belongs to the four
    // lines is compared.
    ASSERT_GE(sent.size(), kept.size());
    EXPECT_THAT(sent.first(kept.size()), ::testing::ElementsAreArray(kept)) << "the shader takes what is kept";
}

TEST(Lines, AreBoundedInNumber)
{
    RendererStage stage;
    auto& lines = stage.Add<LineRenderingManager>();
    // Two billion lines each way would take all the memory there is, and the time.
    EXPECT_THROW(lines.CreateGrid({}, 1, 1, 2'000'000'000, 2'000'000'000, {}), std::invalid_argument);
    // Just over the bound: 2 + (MaxLines + 1) lines.
    EXPECT_THROW(lines.CreateGrid({}, 1, 1, 1, LineRenderingManager::MaxLines, {}), std::invalid_argument);
    EXPECT_EQ(lines.GetGridLines(1), nullptr) << "a refused grid leaves nothing behind";
    // Exactly at the bound: (0 + 1) + (MaxLines - 2 + 1) = MaxLines. One further line is then
    // refused.
    const int grid = lines.CreateGrid({}, 1, 1, 0, LineRenderingManager::MaxLines - 2, {});
    EXPECT_EQ(lines.GetGridLines(grid)->size(), LineRenderingManager::MaxLines);
    EXPECT_THROW(lines.CreateLine({}, {}, {}), std::invalid_argument);
    lines.RemoveGrid(grid);
    // The ids go on after the removed grid's, and the refused requests have used none up.
    EXPECT_EQ(lines.CreateLine({}, {}, {}), LineRenderingManager::MaxLines + 1);
    // Grids of no cells hold no line, but are kept all the same.
    lines.RemoveAllLines();
    // With -1 cells a direction has -1 + 1 = 0 lines. Such grids never reach the line bound, which
    // is why grids have a bound of their own.
    const int first = lines.CreateGrid({}, 1, 1, -1, -1, {});
    for (std::size_t i = 1; i < LineRenderingManager::MaxGrids; ++i)
        lines.CreateGrid({}, 1, 1, -1, -1, {});
    EXPECT_THROW(lines.CreateGrid({}, 1, 1, -1, -1, {}), std::invalid_argument);
    // Removing one grid makes room for exactly one more.
    lines.RemoveGrid(first);
    EXPECT_NO_THROW(lines.CreateGrid({}, 1, 1, -1, -1, {}));
}

TEST(Dots, AreGroupedByPriorityAndNeedTheirCamera)
{
    RendererStage stage;
    auto& dots = stage.Add<DotRenderingManager>();
    // The first two dots get priority 1 and the other 34 priority 0.
    for (int i = 1; i <= 36; ++i)
        dots.CreateSimpleDot({i, 1}, 3, {1, 2}, Color::White, i <= 2);
    dots.SetDotDisplay({36, 1}, false);
    stage.RunFrames();
    // Until a camera is set, nothing is drawn.
    EXPECT_TRUE(stage.Drawn.empty());
    dots.SetCamera(&stage.Scene.Create("Map").Add<Camera>());
    stage.RunFrames();
    // Lower priorities come first: 34 dots less the hidden one are 33, split into 32 and 1,
    // followed by the two of priority 1.
    EXPECT_THAT(stage.BatchSizes("Effects/QuadSprite"), ElementsAre(32, 1, 2));
    // The size of 3 becomes a scale of 6, twice the number given.
    EXPECT_EQ(stage.Drawn[0].Transforms[0], Compose({1, 1, 2}, NoRotation, Vec3(6)));
    EXPECT_EQ(stage.Drawn[0].Call.Material->GetFloat("_Src"), 5);
    EXPECT_EQ(stage.Drawn[0].Call.Material->GetFloat("_Dst"), 10);
}

TEST(Dots, TwoSpritesOfOneNameShareAGroup)
{
    RendererStage stage;
    auto& dots = stage.Add<DotRenderingManager>();
    dots.SetCamera(&stage.Scene.Create("Map").Add<Camera>());
    // Makes a new sprite and a new texture on each call, so equal names never mean the same object
    // here.
    const auto sprite = [](const char* name) {
        auto made = std::make_shared<Sprite>(std::make_shared<Texture>(4, 4));
        made->Name = name;
        return made;
    };
    dots.CreateSprite({1, 1}, sprite("icon"), 1, {}, Color::White, 0);
    dots.CreateSprite({2, 1}, sprite("icon"), 1, {}, Color::White, 0);
    dots.CreateSprite({3, 1}, sprite(""), 1, {}, Color::White, 0);
    dots.CreateSimpleDot({4, 1}, 1, {}, Color::White, 0);
    dots.CreateSprite({5, 1}, sprite("icon"), 1, {}, Color::White, 1);
    stage.RunFrames();
    // The first two icons share a batch although their sprites are separate objects. Dots 3 and 4
    // form the other pair, and the icon of priority 1 is kept apart from its namesakes.
    EXPECT_THAT(stage.BatchSizes("Effects/QuadSprite"), ElementsAre(2, 2, 1));
}

// Foreground differs from Background in the stencil reference alone, and from Overlay in the depth
// test alone.
TEST(Sprites, EachRenderingGroupSetsItsDepthTestAndStencilReference)
{
    struct Case {
        RenderingGroup group;
        int depthTest, reference;
    };
    for (const Case c : {Case{RenderingGroup::Background, 4, 1}, Case{RenderingGroup::Foreground, 4, 128},
                         Case{RenderingGroup::Overlay, 8, 128}}) {
        // Property values can be set and read back on a material that has no shader.
        Material material(nullptr);
        ApplyRenderingGroup(c.group, material);
        EXPECT_EQ(material.GetFloat("_ZTest"), c.depthTest) << static_cast<int>(c.group);
        EXPECT_EQ(material.GetFloat("_Ref"), c.reference) << static_cast<int>(c.group);
    }
}

// Each name takes another route: gem and ore through an atlas, Spin through a prefab, own from the
// table handed in, while nothing has no source at all.
TEST(Sprites, LoadFromEverySourceAndAnimate)
{
    LogCapture log;
    RendererStage stage;
    stage.WriteCollection(R"("AnimatedSpriteNameList": ["Spin"], "AnimatedSpriteAddressList": ["Spin.prefab"],
        "AtlasSpriteNameList": ["gem", "ore"], "SpriteAtlasList": ["Loot", "Mine"])");
    stage.WriteAsset("Assets/Bundles/UI/Atlas/Loot.spriteatlas",
                     R"({"Sprites": {"gem": "Assets/BakedAssets/Sprites/Coin.png"}})");
    stage.WriteAsset("Spin.prefab", R"({"components": [{"type": "SpriteRenderer"}, {"type": "SpriteAnimation",
        "States": [{"Name": "Spin", "FramesPerSecond": 10,
            "Frames": ["Assets/BakedAssets/Sprites/Coin.png", "Assets/BakedAssets/Sprites/Banner.png"]}]}]})");
    const NameList names{"gem", "ore", "Spin", "own", "nothing"};
    const SpriteTable custom{{"own", std::make_shared<Sprite>(std::make_shared<Texture>(100, 200))}};
    auto& sprites = stage.Add<SpriteManager>();
    stage.Finish(sprites.AsyncLoadUnits(names, custom));
    // Custom sprites are listed first, then animated ones, then those from an atlas. Names that
    // could not be loaded are left out, and of these the one with a missing atlas is logged.
    EXPECT_THAT(sprites.SpriteNames(), ElementsAre("own", "Spin", "gem"));
    EXPECT_THAT(log.Errors, ElementsAre(R"(Atlas "Mine" for sprite "ore" is missing.)"));

    sprites.Play(sprites.SpawnAnimator("Spin"));
    // At 10 frames a second the second picture shows from 0.1 to 0.2 s, so 0.15 s falls in its
    // middle.
    stage.RunFrames(1, 0.15);
    EXPECT_EQ(sprites.Animators.Transforms[0]->GetInChildren<SpriteRenderer>()->Sprite->Name, "Banner");

    const int id = sprites.SpawnAnimator("own");
    const Handle<SceneObject> own = sprites.Animators.Transforms[id];
    EXPECT_EQ(sprites.GetUnitBoundsInfo("own").Center, Vec3(0, 1, 0));
    // Deactivating the object ends its animator: on the next frame the object is destroyed and
    // just the spinning sprite is left.
    own->SetActive(false);
    stage.RunFrames();
    EXPECT_TRUE(!own && sprites.Animators.Count() == 1);

    SimpleSpriteManager simple;
    stage.Finish(simple.Load(stage.Scene, names, sprites.SpriteNames(), custom));
    // The indices follow SpriteNames. Spin, at 1, is animated and has no single mesh to draw.
    EXPECT_TRUE(simple.GetRenderData(0).Mesh && !simple.GetRenderData(1).Mesh && simple.GetRenderData(2).Mesh);
    EXPECT_EQ(simple.GetMaterial(RenderingGroup{7})->Queue, 2951);
}

TEST(Props, KeepTintAndHiddenShadowThroughMeshEffects)
{
    RendererStage stage;
    auto& props = stage.Add<PropModelManager>();
    props.Init(stage.Assets.Require<MeshEffectCollection>(MeshEffectCollection::AssetPath));
    stage.Finish(props.ASyncLoadUnits({"Rock"}));
    const int id = props.SpawnAnimator("Rock", {}, true);
    // Refers to the renderer's own list, so the checks below see each exchange of materials.
    const auto& materials = props.Animators.Transforms[id]->Get<MeshRenderer>()->Materials;
    props.SetTintColor(id, Color::Black, 0, Ease::Linear, 1, 0, 0);
    // The effect puts one material in place of the rock's two and must take over the tint set
    // before.
    props.ApplyMeshEffect(id, 1);
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_EQ(materials[0]->Name, "FrozenStatic");
    EXPECT_EQ(materials[0]->GetColor("_Tint"), Color::Black);
    // An effect of -1 means none. The original pair of materials is then back in place.
    props.SetMeshEffect(id, -1);
    props.UpdateAnimatorState(id, false);
    EXPECT_TRUE(materials.size() == 2 && materials[0]->Name == "ToonLitStatic");
}

TEST(Weather, ColoursFollowTimeWeatherAndOverrides)
{
    RendererStage stage;
    auto& weather = stage.Scene.Create("Weather").Add<WeatherManager>();
    stage.Finish(weather.LoadDataAndInit(0, 1, true, true, true, false));
    stage.RunFrames(20, 0.1);
    EXPECT_THAT(weather.GetCurrentAmbientColor(), ColorNear({0.38f, 0.38f, 0.38f}, 0.01f));
    // Weather 1 is already set, and 3 and -1 are out of range. In all three cases nothing changes
    // and false is returned.
    EXPECT_FALSE(weather.SetWeather(1, 0) || weather.SetWeather(3, 0) || weather.SetTimeOfTheDay(-1, 0));

    weather.SetOverrideBackgroundColor(Color::Black, 0);
    weather.SetTimeOfTheDay(1, 0);
    weather.SetWeather(2, 0);
    stage.RunFrames(50, 0.1);
    // At night the ambient colour is the night's own, even with weather 2 set.
    EXPECT_EQ(weather.GetCurrentAmbientColor(), Sky::Night.Ambient);
    weather.SetTimeOfTheDay(0, 0);
    // The override outlasts changes of time and weather. Resetting it brings out the background of
    // the weather set meanwhile, at once, as the duration is 0.
    EXPECT_EQ(stage.MainCamera.BackgroundColor, Color::Black);
    weather.ResetToWeatherBackgroundColor(0);
    EXPECT_EQ(stage.MainCamera.BackgroundColor, Sky::Snow.Background);

    weather.SetBlurredScreenAsBackground(true, 0);
    EXPECT_TRUE(weather.BackgroundQuad->IsEnabled());
    // Turning the blur off takes 0.2 s, and the quad is disabled after that; 0.4 s are enough.
    weather.SetBlurredScreenAsBackground(false, 0.2f);
    stage.RunFrames(4, 0.1);
    EXPECT_FALSE(weather.BackgroundQuad->IsEnabled());
}

TEST(Weather, AStoppedWeatherEndsUnlessItStartsAgain)
{
    RendererStage stage;
    auto& weather = stage.Scene.Create("Weather").Add<WeatherManager>();
    stage.Finish(weather.LoadDataAndInit(0, 0, true, true, false, false));
    const SceneObject& rain = weather.RainController->Object();
    weather.StartRaining(0);
    EXPECT_EQ(rain.Get<ParticleSystem>()->EmissionRate, weather.RainController->MaxParticleRate);
    weather.StopRaining(0);
    // The rate is taken after each frame's time is added, so the last step of a ramp overshoots: 0.125 s frames on a
    // 0.3 s ramp give ceil(10 * 0.125 / 0.3) = 5 at once, 9, then ceil(10 * 0.375 / 0.3) = 13, which stays.
    weather.RainController->MaxParticleRate = 10;
    // Gives the stage a frame time of 0.125 s, which the ramp's first step uses as soon as the
    // rain starts.
    stage.RunFrames(1, 0.125);
    weather.StartRaining(0.3f);
    for (const float rate : {5, 9, 13, 13}) {
        EXPECT_EQ(rain.Get<ParticleSystem>()->EmissionRate, rate);
        stage.RunFrames(1, 0.125);
    }
    // Stopping alone would deactivate the rain after its second. Weather 1 starts it again in
    // time, so it is still active after 1.5 s, while weather 2 lets it end. The order matters,
    // since setting the current weather again has no effect.
    for (const int next : {1, 2}) {
        weather.StopRaining(1);
        weather.SetWeather(next, 1);
        stage.RunFrames(15, 0.1);
        EXPECT_EQ(rain.IsActive(), next == 1);
    }
}

TEST(Weather, DropsAreTrianglesAndFlakesAndRipplesAreQuads)
{
    RendererStage stage;
    auto& generator = stage.Scene.Create("Drops").Add<WeatherParticleMeshGenerator>();
    // At the default height of 0.5, the first corner of a quad lies this far from its last one.
    for (const auto& [type, vertices, diagonal] : {std::tuple{MeshType::Rain, 150u, Vec3()},
                                                   {MeshType::Snow, 200u, Vec3(0.5f, 0.5f, 0)},
                                                   {MeshType::Ripple, 200u, Vec3(0.5f, 0, 0.5f)}}) {
        generator.MeshType = type;
        const MeshPtr mesh = generator.GenerateMesh();
        ASSERT_EQ(mesh->Positions.size(), vertices);
        if (type == MeshType::Rain) {
            EXPECT_TRUE(mesh->Uv0.empty());
            EXPECT_THAT(std::span(mesh->Indices).first(6), ElementsAre(0, 1, 2, 3, 4, 5));
            continue;
        }
        // Looks at the second quad, whose indices must start at 4. The difference of two corners
        // does not depend on where the quad lies: a flake stands upright in x and y, a ripple lies
        // flat in x and z.
        EXPECT_LT(glm::distance(mesh->Positions[4] - mesh->Positions[7], diagonal), 1e-5f);
        EXPECT_THAT(std::span(mesh->Uv0).first(4), ElementsAre(Vec2(1, 1), Vec2(0, 1), Vec2(1, 0), Vec2(0, 0)));
        EXPECT_THAT(std::span(mesh->Indices).subspan(6, 6), ElementsAre(4, 6, 5, 7, 5, 6));
    }
}

// A corner's number gives its place: the remainder by 2 is its texture u and the quotient its v,
// so corner 2 is (0, 1). Both quads share this order and differ in the axis that serves as up.
TEST(Quads, ListTheirCornersAlongTheRowsWithTheirTexture)
{
    // Shaders that draw many quads as one mesh find a corner by its place.
    for (const auto& [quad, up] : {std::pair{MakeGroundQuad(), Axis::Forward}, {MakeUprightQuad(), Axis::Up}}) {
        EXPECT_THAT(quad->Positions, ElementsAre(-0.5f * (Axis::Right + up), 0.5f * (Axis::Right - up),
                                                 0.5f * (up - Axis::Right), 0.5f * (Axis::Right + up)));
        EXPECT_THAT(quad->Uv0, ElementsAre(Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)));
        // Two triangles that share the diagonal between corners 1 and 2.
        EXPECT_THAT(quad->Indices, ElementsAre(0, 2, 1, 2, 3, 1));
    }
}

} // namespace ZEVO::Engine::Presentation
