/*
 * Writes small JSON assets to a scratch folder, loads them through the catalogue and checks the
 * objects, errors and texts that come out. The fixture joins a test scene with a log capture and
 * registers a component whose fields cover a number, nested structs and two kinds of reference, so
 * one prefab exercises the whole path from file to template to clone. Scenes and bad templates
 * reuse that prefab or its component type. Label lookup uses a catalogue of its own over two
 * temporary folders, and translation reads language assets through a source in the scene.
 */
#include "Platform/Core/Preferences.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Localization.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;

struct Turret : Component {
    struct Barrel {
        Handle<SceneObject> Muzzle;

        void Describe(Fields& fields) { fields.Add("Muzzle", Muzzle); }
    };

    float Range = 1;
    std::vector<Barrel> Barrels;
    Handle<Turret> Partner;
    // OnCreate copies Range here, which records whether the fields were filled in before the
    // component woke: 1 would mean the default, 5 the value from the file.
    float RangeAtCreation = 0;

    void OnCreate() override { RangeAtCreation = Range; }
    void Describe(Fields& fields) override
    {
        fields.Add("Range", Range);
        fields.Add("Barrels", Barrels);
        fields.Add("Partner", Partner);
    }
};

struct Content : testing::Test, TestScene {
    Content()
    {
        // Files name components by this string, and an unregistered name makes a template fail to
        // load, so registration precedes the loads.
        Assets.AddComponentType<Turret>("Turret");
        // References are written as paths from the prefab's root: "Top/Tip" gives an object, while
        // "Top" in a Turret field gives the Turret on that object.
        WriteAsset("tower.prefab", R"({"layer": "props", "position": [1, 2, 3],
            "components": [{"type": "Turret", "Range": 5, "Barrels": [{"Muzzle": "Top/Tip"}], "Partner": "Top"}],
            "children": [{"name": "Top", "active": false, "components": [{"type": "Turret", "enabled": false}],
                          "children": [{"name": "Tip"}]}]})");
    }

    LogCapture Log;
};

TEST_F(Content, ACloneHasItsFieldsBeforeItWakesAndRefersIntoItself)
{
    const auto source = Assets.Require<ObjectTemplate>("tower.prefab");
    SceneObject& tower = Scene.Instantiate(*source);
    Turret& turret = *tower.Get<Turret>();
    // The template's own component is described but not woken, so its record keeps the initial 0.
    EXPECT_EQ(source->Root.Get<Turret>()->RangeAtCreation, 0);
    EXPECT_EQ(turret.RangeAtCreation, 5);
    EXPECT_TRUE(tower.Name == "tower" && tower.Layer == Layers::Props && tower.Position() == Vec3(1, 2, 3));
    EXPECT_EQ(turret.Barrels.at(0).Muzzle.Get(), tower.Find("Top/Tip"));
    EXPECT_EQ(&turret.Partner->Object(), tower.Find("Top"));
    EXPECT_FALSE(turret.Partner->IsEnabled() || turret.Partner->Object().IsActiveSelf());

    // A reference out of the cloned tree stays, even when the clone lands inside its source.
    turret.Partner->Partner = turret;
    SceneObject& top = *tower.Find("Top");
    // Top's Turret now points at the root's Turret, which lies outside the copied subtree, so the
    // copy must point at that same one and not at a counterpart.
    EXPECT_EQ(Scene.Instantiate(top, &top).Get<Turret>()->Partner.Get(), &turret);
}

TEST_F(Content, ASceneReplacesAllButTheKeptObjectsAndAMissingOneNothing)
{
    // East overrides fields of the Turret it gets from the template, while the second child keeps
    // the name "tower", which is what East's Partner refers to.
    WriteAsset("Assets/Scenes/Fort.scene", R"({"children": [
        {"template": "tower.prefab", "name": "East", "components": [{"type": "Turret", "Range": 9, "Partner": "tower"}]},
        {"template": "tower.prefab"}]})");
    const Handle<SceneObject> old = Scene.Create("Old");
    Scene.Create("Kernel").KeepAcrossScenes();
    Scene.Load("Absent");
    RunFrames();
    // A failed load leaves the running scene as it was, so the handle is still valid after two
    // rounds of loading and running.
    EXPECT_TRUE(old);
    EXPECT_THAT(Log.Errors, ElementsAre(HasSubstr("Assets/Scenes/Absent.scene")));

    Scene.Load("Fort");
    RunFrames();
    // The three roots are the kept Kernel, East and tower; Old went with the scene it belonged to.
    EXPECT_TRUE(!old && Scene.Find("Kernel") && Scene.Roots().size() == 3);
    const SceneObject& east = *Scene.Find("East");
    // An entry of a type that the template already has changes that component and adds no second
    // one.
    EXPECT_EQ(east.Components().size(), 1u);
    EXPECT_EQ(east.Get<Turret>()->RangeAtCreation, 9);
    EXPECT_EQ(&east.Get<Turret>()->Partner->Object(), Scene.Find("tower"));
}

TEST_F(Content, ABadTemplateGivesNothingAndSaysWhatIsWrong)
{
    // Each pair holds a file's text and a phrase its error must contain. The first text stops in
    // the middle of a string, and the last names its own file as its template, which would
    // otherwise expand without end.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"children": [{"na)", "line 1"},
        {R"({"postion": [0, 0, 0]})", "postion"},
        {R"({"scale": [1, 2]})", "scale: Expected 3 numbers"},
        {R"({"layer": 32})", "not a layer"},
        {R"({"components": [{"type": "Cannon"}]})", "Cannon"},
        {R"({"components": [{"type": "Turret", "Range": "far"}]})", "Turret: Range"},
        {R"({"components": [{"type": "Turret", "Partner": "Nobody"}]})", "Nobody"},
        {R"({"children": [{"template": "bad.prefab"}]})", "refers to itself"}};
    for (const auto& [text, complaint] : cases) {
        Log.Clear();
        // The same address is rewritten each round, so a failed load must not be remembered, or
        // the next complaint would not appear.
        WriteAsset("bad.prefab", text);
        EXPECT_EQ(Assets.Load<ObjectTemplate>("bad.prefab"), nullptr);
        EXPECT_THAT(Log.Errors, ElementsAre(testing::AllOf(HasSubstr("bad.prefab"), HasSubstr(complaint))));
    }
}

TEST_F(Content, AnAddressOffersSeveralTypesAndAMissingOrEscapingOneIsSilent)
{
    // Equal pointers show that a second load shares the first one's asset.
    EXPECT_EQ(Assets.Load<ObjectTemplate>("tower.prefab"), Assets.Load<ObjectTemplate>("tower.prefab"));
    EXPECT_THAT(std::string(Assets.Require<TextAsset>("tower.prefab")->Text()), HasSubstr("Turret"));
    const std::string file = ScratchFolder() / "tower.prefab";
    WriteAsset("inner/a.txt", "");
    Assets.Mount(ScratchFolder() / "inner", "In/");
    EXPECT_TRUE(Assets.Exists("In/a.txt"));
    // These are a path on disk to a file that exists, a file that does not, an address that climbs
    // out of its mount, and an empty address. Load answers null without logging.
    for (const std::string& address : {file, std::string("absent.prefab"), std::string("In/../../tower.prefab"), {}})
        EXPECT_EQ(Assets.Load<TextAsset>(address), nullptr) << address;
    EXPECT_THAT(Log.Errors, IsEmpty());
}

TEST_F(Content, LabelsNameFilesAndFoldersAcrossMounts)
{
    TempDirectory first, second;
    first.Write("Assets/Labels.json", R"({"lua": ["Assets/Lua/", "Assets/extra.txt", "Assets/absent.txt"]})");
    // Luan.txt begins like the folder Assets/Lua but lies outside it, so a plain prefix match
    // would wrongly include it.
    for (const char* name : {"Assets/Lua/b.txt", "Assets/Lua/sub/c.txt", "Assets/Luan.txt", "Assets/extra.txt"})
        first.Write(name, "old");
    second.Write("a.txt", "new");
    second.Write("b.txt", "new");
    AssetCatalogue assets;
    assets.Mount(first.Root());
    // The later mount covers part of the first: b.txt exists in both and comes from here, while
    // sub/c.txt still shows through from below.
    assets.Mount(second.Root().string() + "/", "Assets/Lua/");

    std::vector<std::string> found;
    // extra.txt is asked for by label and by address but is found once, and the label's absent
    // file is passed over.
    for (const AssetLocation& location : assets.LocateAll({"lua", "Assets/extra.txt"}, TextAsset::Type))
        found.push_back(location.AssetName() + " " + std::string(assets.Require<TextAsset>(location.Address)->Text()));
    EXPECT_THAT(found, ElementsAre("a new", "b new", "c old", "extra old"));
}

TEST_F(Content, TermsComeFromTheChosenLanguageAndThenFromEnglish)
{
    WriteAsset("English.asset", R"({"type": "Language", "Code": "en", "Terms": {"yes": "Yes", "no": "No"}})");
    WriteAsset("Arabic.asset", R"({"type": "Language", "Code": "ar", "RightToLeft": true, "Terms": {"yes": "نعم"}})");
    Scene.Create("Source").Add<LanguageSource>().Languages = {Assets.Require<Language>("Arabic.asset"),
                                                              Assets.Require<Language>("English.asset")};
    Localization& localization = Scene.Service<Localization>();
    localization.UpdateSources(Scene);
    // Arabic comes first in the source, yet English answers until a language is chosen.
    EXPECT_EQ(localization.Translate("yes"), "Yes");
    localization.ChooseLanguage("Arabic");
    EXPECT_TRUE(localization.IsRightToLeft() && localization.CurrentLanguageCode() == "ar");
    EXPECT_EQ(localization.Translate("yes"), "نعم");
    // Arabic has no "no", so the English term stands in; a term that neither has gives nullopt.
    EXPECT_EQ(localization.Translate("no"), "No");
    EXPECT_EQ(localization.Translate("maybe"), std::nullopt);
    // A second Localization over the same Preferences already knows the choice, so it is kept
    // there and not just in the first object.
    EXPECT_EQ(Localization(Scene.Service<Preferences>()).ChosenLanguage(), "Arabic");
}

} // namespace
} // namespace ZEVO::Testing
