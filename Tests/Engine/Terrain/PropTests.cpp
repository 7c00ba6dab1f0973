/*
 * Loads, edits and draws the props of a terrain, and places units on it. The fixture collects prop
 * data in columns, turns it into terrain JSON and loads it; the tests then count cubes per draw
 * call to see what is visible and what was batched. Other tests drive the placement control
 * directly, as an editor would, with a brush, templates and imported matrices. Errors are read
 * from a captured log, because a prop that fails to load does not stop the others.
 */
#include "Engine/Terrain/Props/PropPlacementControl.h"
#include "Engine/Terrain/Scene/UnitPlacement.h"
#include "Platform/Graphics/Components/Renderer.h"
#include "Tests/Engine/Terrain/Support/TerrainStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

namespace ZEVO::Engine::Terrain {
namespace {

using namespace Platform;
using namespace Testing;

/// Props in a row along x, with a layer "Ruins" of id 3 that is not shown at first.
class Props : public testing::Test {
protected:
    // Writes two prefabs of one cube each, named after the layer they are drawn on.
    Props()
    {
        for (const std::string layer : {"props", "dynamic"})
            m_stage.WriteAsset("Assets/" + layer + ".prefab",
                               R"({"layer": ")" + layer +
                                   R"(", "components": [{"type": "MeshRenderer", "Mesh": "Builtin/Cube"}]})");
    }

    // Adds one row to columns that belong together by index, so each call must extend all of them.
    // The row's number becomes its x, and every prop is turned by 90 degrees and doubled in size.
    void Add(std::string path, int layer, std::string tag = {})
    {
        m_data.MatrixData.push_back(
            File::FMatrix::From(Compose({m_data.PrefabIds.size(), 0, 5}, AngleAxis(90, Axis::Up), Vec3(2))));
        // Taken before the path is appended, so that the id points at the path added next.
        // Repeated prefabs get an id of their own.
        m_data.PrefabIds.push_back(static_cast<int>(m_data.PrefabsPath.size()));
        m_data.PrefabsPath.push_back(std::move(path));
        m_data.PropLayers.push_back(layer);
        m_data.PropTags->push_back(std::move(tag));
    }

    PropPlacementControl& Load()
    {
        m_stage.Load(File::ToJson(File::TerrainDataContainer{.PropsData = m_data}));
        return *m_stage.Terrain.PropController;
    }

    /// The number of cubes in each draw call of a layer, once the shadows have settled.
    std::vector<unsigned> CubesDrawn(int layer = Layers::Props)
    {
        m_stage.RunFrames(3);
        std::vector<unsigned> counts;
        for (const DrawCommand& drawn : m_stage.Drawn)
            if (drawn.Call.Layer == layer)
                counts.push_back(drawn.Call.Range->Count / 36);
        return counts;
    }

    TerrainStage m_stage;
    LogCapture m_log;
    // The key "L3" carries the layer id that Add is given, and false keeps the layer out of the
    // scene at first.
    File::PropsDataContainer m_data{.LayerSettings = {{"L3", {"Ruins", false}}}, .PropTags = {{}}};
};

TEST_F(Props, AreBatchedAndStillHideOneByOne)
{
    // No settings exist for layer 9, and its props are shown all the same.
    for (const char* tag : {"", "", "gate", "gate"})
        Add("Assets/props.prefab", 9, tag);
    // An empty path is passed over in silence, while the lost prefab below is reported.
    Add("", 0);
    Add("Assets/lost.prefab", 0);
    Add("Assets/dynamic.prefab", 0);
    Add("Assets/dynamic.prefab", 0);
    const PropPlacementControl& props = Load();

    EXPECT_THAT(m_log.Errors, testing::ElementsAre("Failed to load prop: Assets/lost.prefab",
                                                   "Multiple Prop Tag \"gate\" detected. Prop Tag should be unique."));
    // The four static cubes share one draw call; those on the dynamic layer are drawn one at a
    // time.
    EXPECT_THAT(CubesDrawn(), testing::ElementsAre(4));
    EXPECT_THAT(CubesDrawn(Layers::Dynamic), testing::ElementsAre(1, 1));
    SceneObject& gate = *props.GetPropTagInstanceDic().At("gate").Instance;
    // The first of the two gates keeps the tag. It stands at (2, 0, 5), and its forward axis,
    // turned to x and doubled, reaches (4, 0, 5); the second would reach x = 5.
    EXPECT_LT(glm::distance(TransformPoint(gate.LocalToWorld(), Axis::Forward), Vec3(4, 0, 5)), 1e-5f);
    gate.SetActive(false);
    // Hiding the third of four cubes splits the batch into the two before it and the one after.
    EXPECT_THAT(CubesDrawn(), testing::ElementsAre(2, 1));
    EXPECT_EQ(props.GetPropsFromChunkData({1, 0}, {2, 5}).size(), 3u);
}

TEST_F(Props, ALayerCanBeUnloadedAndLoadedAgainInOneFrame)
{
    Add("Assets/props.prefab", 3, "arch");
    const PropPlacementControl& props = Load();
    TerrainIo& terrain = m_stage.Terrain;
    EXPECT_FALSE(terrain.GetPropLayerLoadStatus("Ruins"));

    // Loading and showing are separate: the layer is now present but draws nothing.
    terrain.LoadPropLayer("Ruins", false);
    EXPECT_TRUE(CubesDrawn().empty());
    terrain.ChangePropLayerDisplay("Ruins", true);
    terrain.UnloadPropLayer("Ruins");
    // The tags vanish at once, without a frame in between, so that loading again does not report
    // "arch" as a duplicate.
    EXPECT_TRUE(props.GetPropTagInstanceDic().empty());
    terrain.LoadPropLayer("Ruins", true);
    // Loading a loaded layer again must not double its props; one cube is drawn below.
    terrain.LoadPropLayer("Ruins", true);
    EXPECT_THAT(CubesDrawn(), testing::ElementsAre(1));
    EXPECT_TRUE(props.GetPropTagInstanceDic().At("arch").Instance);
    EXPECT_TRUE(m_log.Errors.empty());
}

TEST_F(Props, SpritesComeFromTheLevelAndThenFromTheCollection)
{
    // Stands in for the sprites of a level, which become available a frame after Initialize
    // starts. Until then Flag is null, and loading has to wait for it.
    struct LevelSprites : IPropSpriteProvider {
        bool IsInitialized() const override { return Flag != nullptr; }
        std::shared_ptr<Sprite> TryGetSprite(std::string_view name) const override
        {
            // Null for other names sends the search on to the collection.
            return name == "flag" ? Flag : nullptr;
        }
        Routine Initialize() override
        {
            co_await NextFrame();
            Flag = std::make_shared<Sprite>(MakeSolidTexture(Color::White));
        }
        std::shared_ptr<Sprite> Flag;
    };
    const auto sprites = std::make_shared<LevelSprites>();
    m_stage.Terrain.PropSpriteProvider = sprites;
    // The two lists belong together by index: "fog" is found at the address of the noise texture,
    // which is why its sprite is named "noise" below.
    m_stage.WriteAsset("Assets/BakedAssets/Preset/AnimationModelCollection.asset",
                       R"({"type": "AnimationModelCollection",
        "SpriteNameList": ["fog"], "SpriteAddressList": ["Assets/Bundles/Terrain/Textures/noise.png"]})");
    for (const char* path : {"sprite://flag", "sprite://fog", "sprite://lost"})
        Add(path, 0);
    // One entry per prop, in the same order; the priority of the first becomes the sorting order
    // of "flag".
    m_data.SpriteProps = {{{.RenderPriority = 7}, {}, {}}};
    Load();

    EXPECT_EQ(m_stage.Scene.Find("flag")->Get<SpriteRenderer>()->Sprite, sprites->Flag);
    EXPECT_EQ(m_stage.Scene.Find("flag")->Get<SpriteRenderer>()->SortingOrder, 7);
    EXPECT_EQ(m_stage.Scene.Find("fog")->Get<SpriteRenderer>()->Sprite->Name, "noise");
    EXPECT_THAT(m_log.Errors, testing::ElementsAre("Failed to load prop: sprite://lost"));
}

TEST_F(Props, ABrushPlacesResizesRebuildsAndRemovesThem)
{
    PropPlacementControl& control = m_stage.Scene.Create("Props").Add<PropPlacementControl>();
    BrushSetting& brush = m_stage.Scene.Create("Brush").Add<BrushSetting>();
    brush.Object().SetPosition({10, 0, 10});
    PropItem cube;
    cube.SourceTemplate = m_stage.Assets.Require<ObjectTemplate>("Assets/props.prefab");
    control.Place(cube, &brush, {0.5f, 0.25f}, IdentityMatrix);
    // Without a brush the matrix gives the place. This prop covers x from 10.3 to 11.3.
    control.Place(cube, nullptr, {0.5f, 0.5f}, Compose({10.8f, 0, 10}));
    EXPECT_EQ(control.Templates.size(), 1u);

    const std::vector<PropEntry> selection = control.CheckAabbSelection(brush);
    ASSERT_EQ(selection.size(), 1u) << "the second prop reaches under the brush, but its centre does not";
    selection[0]->Value->Scale = Vec3(2);
    // Entry values are edited directly; UpdateProp then applies them to the object, and
    // ReGenerateQt files the entry under its new box.
    selection[0]->Value->Position.x = 20;
    control.UpdateProp(selection[0]);
    control.ReGenerateQt();
    // Doubled half extents of 1 and 0.5 reach x = 21 and z = 10.5, so the point is inside; with
    // the old size it would be missed.
    EXPECT_EQ(control.GetSelectionOnPoint({20.9f, 0, 10.45f})->Value, selection[0]->Value);

    control.ResetWithoutCleanUpTemplate();
    // The two props have been built anew while their former objects still stand, hence four cubes.
    // DeleteTempProps then removes the former ones.
    EXPECT_EQ(CubesDrawn().size(), 4u);
    control.DeleteTempProps();
    // The second prop's centre is 0.8 away from the brush, so this radius now includes it. The
    // first has moved to x = 20 and stays.
    brush.Radius = 1;
    EXPECT_EQ(control.RemoveSelections(brush).size(), 1u);
    EXPECT_EQ(CubesDrawn().size(), 1u);
    EXPECT_EQ(control.Props.at(0)->Instance->Position(), Vec3(20, 0, 10));
}

TEST_F(Props, KeepTheirPoseWhenImportedOrReplaced)
{
    PropPlacementControl& control = m_stage.Scene.Create("Props").Add<PropPlacementControl>();
    control.Init();
    Add("Assets/props.prefab", 0);
    const Mat4 halfTurn = Compose({3, 0, 5}, AngleAxis(180, Axis::Up), Vec3(2));
    m_data.MatrixData = {File::FMatrix::From(halfTurn)};
    // Brings in the objects and their templates but makes no editable entries, so Props stays
    // empty.
    control.ImportPropsOnly(m_data);
    EXPECT_TRUE(control.Props.empty());

    // Uses template 0 from the import and does create an entry, at the same pose as the imported
    // object.
    control.ImportPlacement(0, halfTurn, {1, 1});
    PropItem other;
    other.SourceTemplate = m_stage.Assets.Require<ObjectTemplate>("Assets/dynamic.prefab");
    control.ReplacePropItem(*control.Props.at(0), other);
    // The new item becomes template 1, after the imported one.
    EXPECT_EQ(control.Props[0]->PropsId, 1);
    EXPECT_EQ(control.Props[0]->Instance->Layer, Layers::Dynamic);

    const std::vector<SceneObject*> objects = control.GetPropsFromChunkData({0, 0}, {9, 9});
    ASSERT_EQ(objects.size(), 2u) << "the replaced object is gone";
    for (const SceneObject* object : objects)
        EXPECT_LT(glm::distance(TransformPoint(object->LocalToWorld(), Axis::Forward), Vec3(3, 0, 3)), 1e-5f);
}

TEST(UnitPlacement, KeepsUnitsApartAndRenamesOldTowerSlots)
{
    UnitPlacement units;
    units.UnwrapAndApplyData({{{{"Towersolot", {1.004f, 0, 1}, {0, 0, 0, 2}}}}});
    // About 0.3 from the first unit on the ground, which is too near; the height of 9 does not
    // count as distance. The archer, about 0.5 away, is accepted.
    units.AddUnit("Too near", {1.3f, 9, 1}, NoRotation);
    units.AddUnit("Archer", {1.5f, 0, 1}, NoRotation);
    EXPECT_EQ(units.SelectUnit({1.2f, 0, 1}, 1), 1);
    // The archer is 0.1 from this point and is taken; the tower slot, 0.6 away, remains.
    units.RemoveUnit({1.6f, 0, 1});

    const std::vector<File::SerializableUnit> saved = units.WrapData().UnitsData;
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].UnitName, "Tower Slot");
    // The stored 1.004 is rounded, and the rotation of length 2 is brought to length 1.
    EXPECT_THAT(saved[0].Position, testing::ElementsAre(1, 0, 1));
    EXPECT_THAT(saved[0].Rotation, testing::ElementsAre(0, 0, 0, 1));
}

} // namespace
} // namespace ZEVO::Engine::Terrain
