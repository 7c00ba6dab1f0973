/*
 * Covers drawing with instancing switched off, where flip books, lines and dots are packed into a
 * master mesh and placed by an array of matrices, while models fall back to one draw each. The
 * tests spawn units through the managers, run frames and then read the recorded draws, or compare
 * pictures made both ways. Every stage sets the switch before it adds a manager.
 */
#include "Engine/Presentation/Renderers/Effects/ParticleManager.h"
#include "Engine/Presentation/Renderers/Lines/LineRenderingManager.h"
#include "Engine/Presentation/Renderers/Map/DotRenderingManager.h"
#include "Engine/Presentation/Renderers/Models/GpuAnimationManager.h"
#include "Engine/Presentation/Renderers/Screen/PostEffects.h"
#include "Tests/Engine/Presentation/Renderers/Support/RendererStage.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;
using namespace Testing;
using ::testing::ElementsAre;

/// A stage whose render setting turns instancing off before anything starts.
class UninstancedStage : public RendererStage {
public:
    explicit UninstancedStage(Backend backend = Backend::Null) : RendererStage(backend)
    {
        SetUseInstancing(Scene, false);
    }

    /// "unitCount" of each of the last frame's draws with that shader.
    std::vector<int> UnitCounts(std::string_view shaderName) const
    {
        // A package is drawn once with a single transform, so the number of transforms would not
        // tell how many units it holds; the shader's own count does.
        std::vector<int> counts;
        for (const DrawCommand& command : Drawn) {
            if (command.Call.Material->GetShader()->Name == shaderName)
                counts.push_back(static_cast<int>(command.Properties.GetFloat("unitCount")));
        }
        return counts;
    }
};

TEST(MasterMesh, NamesEachQuadInItsColours)
{
    // 300 = 1 * 256 + 44: red carries the high part and green the low one, each as a share of 256,
    // while blue and alpha stay 1.
    EXPECT_EQ(EncodeIntToColor(300), Color(1.0f / 256, 44.0f / 256, 1, 1));
    EXPECT_EQ(EncodeIntToColor(0), Color(0, 0, 1, 1));

    const MeshPtr quad = MakeGroundQuad();
    // 32 copies of 4 vertices and 6 indices give 128 and 192. Copy 5 starts at vertex 4 * 5 = 20,
    // so its indices are the quad's plus 20.
    const MeshPtr master = MakeMasterMesh(*quad, 32);
    ASSERT_EQ(master->Positions.size(), 128u);
    ASSERT_EQ(master->Indices.size(), 192u);
    EXPECT_EQ(master->Colors[4 * 31 + 3], EncodeIntToColor(31));
    EXPECT_EQ(master->Positions[4 * 5 + 2], quad->Positions[2]);
    EXPECT_EQ(master->Indices[6 * 5 + 1], quad->Indices[1] + 20);
}

TEST(WithoutInstancing, EachPackageIsOneDrawOfTheMasterMesh)
{
    UninstancedStage stage;
    auto& effects = stage.AddLoaded<ParticleManager>({"Explosion"});
    // Each kind is spawned past the size of a package, so that a remainder is drawn as well: 101 =
    // 100 + 1 effects, 40 = 32 + 8 lines and 33 = 32 + 1 dots.
    for (int i = 0; i < 101; ++i)
        effects.SpawnNewUnit("Explosion");
    effects.SiManager->Animators.Transforms[0] = Compose({1, 2, 3});
    auto& lines = stage.Add<LineRenderingManager>();
    // Each line runs from the origin to (1, 0, 1), so the matrix expected below is centred on
    // (0.5, 0, 0.5).
    for (int i = 0; i < 40; ++i)
        lines.CreateLine({}, {1, 0, 1}, {});
    stage.RunFrames();
    UninstancedStage map;
    auto& dots = map.Add<DotRenderingManager>();
    dots.SetCamera(&map.MainCamera);
    for (int i = 1; i <= 33; ++i)
        dots.CreateSimpleDot({i, 1}, 3, {1, 2}, Color::White, 0);
    map.RunFrames();

    EXPECT_THAT(stage.UnitCounts("Effects/SequenceImage"), ElementsAre(100, 1));
    EXPECT_THAT(stage.UnitCounts("Effects/Line"), ElementsAre(32, 8));
    EXPECT_THAT(map.UnitCounts("Effects/QuadSprite"), ElementsAre(32, 1));
    struct Case {
        const UninstancedStage& Stage;
        std::string_view Shader;
        std::size_t Vertices;
        Mat4 FirstMatrix;
    };
    // The vertices are those of a full package, four to a unit: 100 * 4 = 400 and 32 * 4 = 128.
    for (const Case& c : {Case{stage, "Effects/SequenceImage", 400, Compose({1, 2, 3})},
                          Case{stage, "Effects/Line", 128, Compose({0.5f, 0, 0.5f}, NoRotation, {3, 2, 3})},
                          Case{map, "Effects/QuadSprite", 128, Compose({1, 1, 2}, NoRotation, Vec3(6))}}) {
        // The search stops at the first draw with the shader, which is the full package and not
        // the remainder.
        const auto drawn = std::ranges::find(c.Stage.Drawn, c.Shader, [](const DrawCommand& command) {
            return std::string_view(command.Call.Material->GetShader()->Name);
        });
        ASSERT_NE(drawn, c.Stage.Drawn.end()) << c.Shader;
        EXPECT_EQ(drawn->Call.Mesh->Positions.size(), c.Vertices) << c.Shader;
        EXPECT_EQ(drawn->Transforms, std::vector{c.FirstMatrix}) << c.Shader << ": sorted as its first instance";
        EXPECT_TRUE(drawn->Call.Material->HasKeyword("Scripted")) << c.Shader;
        EXPECT_FALSE(drawn->Call.Material->HasKeyword("INSTANCING_ON")) << c.Shader;
        // The array holds 16 floats for each unit in the draw: 1600 for 100 effects, 512 for 32
        // lines or dots.
        const std::span<const float> matrices = drawn->Properties.Find("worldMatrix").Values;
        ASSERT_EQ(matrices.size(), 16u * drawn->Properties.GetFloat("unitCount")) << c.Shader;
        Mat4 first;
        std::copy_n(matrices.data(), 16, &first[0][0]);
        EXPECT_EQ(first, c.FirstMatrix) << c.Shader;
    }
}

TEST(WithoutInstancing, ModelsAreDrawnOneByOneWithSimpleShadows)
{
    UninstancedStage stage;
    auto& models = stage.AddLoaded<GpuAnimationManager>({"Ogre"});
    for (int i = 0; i < 3; ++i)
        models.SpawnAnimator("Ogre");
    // Dynamic shadows are asked for, yet without instancing the hardware check refuses them and
    // the models get simple ones.
    GpuAnimationManager::SetSettingsUseDynamicShadow(stage.Scene, true);
    models.ApplyGraphicsSettings({.ForceLegacyLighting = false});
    stage.RunFrames();
    EXPECT_EQ(models.InstancingPackageSize(), 1u);
    EXPECT_FALSE(GpuAnimationManager::HardwareSupportsDynamicShadow(stage.Scene));
    EXPECT_TRUE(models.UseSimpleShadow());
    EXPECT_THAT(stage.BatchSizes("AnimationInstancing/ToonLit"), ElementsAre(1, 1, 1));
    EXPECT_THAT(stage.BatchSizes("Props/SimpleShadow"), ElementsAre(1, 1, 1));
}

TEST(WithoutInstancing, TheCameraRendersAtResolutionLevelOne)
{
    for (const bool instancing : {true, false}) {
        RendererStage stage;
        SetUseInstancing(stage.Scene, instancing);
        auto& effects = stage.MainCamera.Object().Add<PostEffects>();
        stage.RunFrames();
        EXPECT_EQ(effects.CurrentResolutionLevel, instancing ? 2 : 1);
    }
}

/// Lines, dots and flip books drawn both ways give the same picture.
TEST(WithoutInstancing, DrawsWhatInstancingDraws)
{
    std::vector<Image> pictures;
    for (const bool instancing : {true, false}) {
        RendererStage stage(Backend::Gl);
        SetUseInstancing(stage.Scene, instancing);
        auto& effects = stage.AddLoaded<ParticleManager>({"Explosion"});
        for (int i = 0; i < 3; ++i) {
            const int id = effects.SpawnNewUnit("Explosion");
            effects.SiManager->Animators.Transforms[id / 4] = Compose({i * 2.0f - 2, 1, 0}, NoRotation, Vec3(1.5f));
        }
        auto& lines = stage.Add<LineRenderingManager>();
        // 35 lines take two packages, 32 + 3, so the picture also covers the step from one package
        // to the next.
        for (int i = 0; i < 35; ++i)
            lines.CreateLine({-4, 0, i * 0.2f - 3}, {4, 0, i * 0.2f - 2},
                             {.Width = 0.1f, .TintColor = Color(1, 0.2f * (i % 5), 0, 1)});
        stage.RunFrames();
        pictures.push_back(stage.SavePicture(instancing ? "Packages instanced" : "Packages without instancing"));
    }
    ASSERT_EQ(pictures[0].Rgba.size(), pictures[1].Rgba.size());
    int differing = 0;
    // Each channel byte may be off by up to 2, which leaves room for rounding between the two ways
    // of drawing; a single byte further off fails the test.
    for (std::size_t i = 0; i < pictures[0].Rgba.size(); ++i)
        differing += std::abs(int{pictures[0].Rgba[i]} - int{pictures[1].Rgba[i]}) > 2;
    EXPECT_EQ(differing, 0);
    EXPECT_GT(std::ranges::count(pictures[0].Rgba, 255), 1000) << "something is drawn";
}

} // namespace ZEVO::Engine::Presentation
