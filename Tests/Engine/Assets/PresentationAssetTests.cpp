/*
 * Checks the assets and scene components that decide how the game is presented: the memory profile
 * of the device, the player's language, sprites standing in the scene, and baked animation data.
 * Most tests write small JSON assets into a scratch folder, load them through a scene or a stage
 * and look at the resulting objects. The sprite and animation tests use a stage with the null
 * backend, so they need no graphics device. Each table case builds its own preferences or scene,
 * so nothing stored by one reaches the next.
 */
#include "Engine/Assets/AnimationUnitData.h"
#include "Engine/Assets/DeviceProfile.h"
#include "Engine/Assets/LocalizationUtil.h"
#include "Engine/Assets/SpritePropComponent.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Scene/Localization.h"
#include "Tests/Platform/Graphics/Support/TestStage.h"

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using namespace Engine::Assets;

TEST(DeviceProfile, LowMemoryDependsOnSizeSwitchAndBrowser)
{
    struct Case {
        int memory, stored;
        bool browser, low;
    };
    // A stored 0 leaves the choice to the memory size, where 1535 is low and 1536 is not. A stored
    // 1 turns the mode on above that limit, but in a browser even 512 with a stored 1 is not low.
    for (const Case c : {Case{1535, 0, false, true}, Case{1536, 0, false, false}, Case{1536, 1, false, true},
                         Case{1536, 2, false, false}, Case{512, 1, true, false}}) {
        Preferences preferences;
        preferences.SetInt("EngineUtil.EnableLowMemoryMode", c.stored);
        EXPECT_EQ(DeviceProfile(preferences, {c.memory, "", c.browser}).IsLowMemoryMachine(), c.low) << c.memory;
    }
    TestScene test;
    DeviceProfile::Of(test.Scene).SetEnableLowMemoryMode(true);
    // A second profile over the same preferences stands for the next start. Its 4096 is well above
    // the limit, so the stored switch alone can make it low.
    const DeviceProfile nextRun(test.Scene.Service<Preferences>(), {4096, "Adreno (TM) 506"});
    EXPECT_TRUE(nextRun.IsLowMemoryMachine() && nextRun.IsBuggedGpu());
}

TEST(LanguageSourceLoading, TakesTheCommonSourceElseThePlayersLanguage)
{
    struct Case {
        const char *chosen, *text;
        bool hasCommon;
    };
    // No choice gives English, a choice its own source, and a common source wins over the choice.
    // Czech has no source here, so the load ends with null.
    for (const Case c : {Case{"", "English", false}, Case{"Thai", "Thai", false}, Case{"Thai", "Common", true},
                         Case{"Czech", nullptr, false}}) {
        TestScene test;
        // Writes a language whose term "word" translates to `text`, and a prefab whose source
        // lists that language, so a translation reveals which prefab was loaded.
        const auto write = [&](const std::string& stem, const std::string& text) {
            test.WriteAsset(text + ".asset", R"({"type": "Language", "Terms": {"word": ")" + text + "\"}}");
            test.WriteAsset("Assets/Bundles/Data/Localization/" + stem + ".prefab",
                            R"({"components": [{"type": "LanguageSource", "Languages": [")" + text + ".asset\"]}]}");
        };
        write("Languages/English", "English");
        write("Languages/Thai", "Thai");
        if (c.hasCommon)
            write("LanguageSource", "Common");
        // Without the game's own content, which may bring a source.
        AssetCatalogue assets;
        assets.Mount(test.ScratchFolder());
        Scene scene(test.Clock, assets);
        AddBasicServices(scene);
        scene.Service<Localization>().ChooseLanguage(c.chosen);

        // Tells a callback that never came, which leaves this empty, from one that came with a
        // null source.
        std::optional<LanguageSource*> loaded;
        for (Routine load = LocalizationUtil::LoadLanguageSource(scene, [&](auto s) { loaded = s; }); load.Step();) {
        }
        ASSERT_TRUE(loaded.has_value());
        // The source's object must stand in the scene under this one name, whichever prefab it
        // came from. When nothing loaded, both sides are null.
        EXPECT_EQ(*loaded ? &(*loaded)->Object() : nullptr, scene.Find("LanguageSource"));
        EXPECT_EQ(scene.Service<Localization>().Translate("word").value_or("none"), c.text ? c.text : "none");
    }
}

TEST(SpriteProp, SharesAMaterialGreysWhenSelectedAndFacesTheCamera)
{
    TestStage stage(Backend::Null);
    const Camera& camera = stage.AddMainCamera({0, 5, -5}, {});
    const auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(200, 100));
    SceneObject& object = SpritePropComponent::CreateSpriteProp(stage.Scene, sprite);
    SceneObject& other = SpritePropComponent::CreateSpriteProp(stage.Scene, "other", sprite);
    SpritePropComponent& prop = *object.Get<SpritePropComponent>();
    const SpriteRenderer& renderer = *object.Get<SpriteRenderer>();
    EXPECT_FALSE(object.IsActive());
    // Sprites with the same texture share one material, so a change to it shows on both.
    ASSERT_EQ(renderer.GetMaterial(), other.Get<SpriteRenderer>()->GetMaterial());
    EXPECT_EQ(renderer.GetMaterial()->GetFloat("_ZTest"), 4);

    prop.SetSelected(true);
    // While the prop is selected the grey hides the new tint; it is remembered and appears once
    // the selection ends.
    prop.SetTintColor({1, 0, 0});
    EXPECT_EQ(renderer.Color, (Color{0.75f, 0.75f, 0.75f}));
    prop.SetSelected(false);
    EXPECT_EQ(renderer.Color, (Color{1, 0, 0}));

    // Props start inactive, and the turning towards the camera is checked over frames that run
    // with the prop active.
    object.SetActive(true);
    prop.SetBillboard(true, NoRotation);
    stage.RunFrames();
    EXPECT_LT(glm::distance(object.Forward(), camera.Object().Forward()), 1e-5f);
    // Switching the billboard off puts back the rotation that is passed in, not the last one it
    // had.
    prop.SetBillboard(false, NoRotation);
    stage.RunFrames();
    EXPECT_EQ(object.Forward(), Axis::Forward);

    MeshCollider& collider = prop.GenerateEditorCollider(object);
    // At 100 pixels per unit the 200 by 100 picture is 2 by 1 units about its centre, so it
    // reaches 0.5 up: 0.4 is inside, 0.6 outside.
    EXPECT_TRUE(CastRay(collider, {{0.9f, 0.4f, -1}}));
    EXPECT_FALSE(CastRay(collider, {{0.9f, 0.6f, -1}}));
}

TEST(AnimationUnitData, LoadsWithWhatItRefersTo)
{
    TestStage stage(Backend::Null);
    stage.WriteAsset("Imp.bytes", "baked");
    // The data file names its text and mesh by address, and loading it must bring both along.
    stage.WriteAsset("Imp.asset", R"({"type": "AnimationUnitData", "RawAnimationData": "Imp.bytes",
        "SourceMesh": "Builtin/Cube", "AttachmentBindpose": [[0, 1, 0]]})");
    const auto imp = stage.Assets.Require<AnimationUnitData>("Imp.asset");
    EXPECT_EQ(imp->Name, "Imp");
    EXPECT_EQ(imp->RawAnimationData->Text(), "baked");
    // Four corners for each of the cube's six faces, not shared between faces.
    EXPECT_EQ(imp->SourceMesh->Positions.size(), 24u);
    EXPECT_EQ(imp->AttachmentBindpose.at(0), Axis::Up);
}

} // namespace
} // namespace ZEVO::Testing
