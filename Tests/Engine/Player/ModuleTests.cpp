/*
 * Checks how a level's modules are found, ordered, merged and cached. A test writes small module
 * folders, loads a level from them through the player and inspects the merged data. Load gives an
 * empty string on success and the failure's text otherwise, while problems that do not stop a
 * level appear in the error log. Modules come from disk folders, the asset catalogue, versioned
 * packages, patches, replacements in the level source or a local HTTP server, and many tests give
 * one file different contents in two places to see which one wins. Some tests call the loaders
 * directly, without a player.
 */
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/weapon.view.h"
#include "Engine/Player/Modules/CustomAssets.h"
#include "Engine/Player/Modules/SharedDataLoader.h"
#include "Engine/Player/Replays/ReplayMapDataBuilder.h"
#include "Engine/Proto/settings.pb.h"
#include "Engine/Simulation/SimContext.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Resources/Sprite.h"
#include "Tests/Engine/Player/Support/PlayerStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <google/protobuf/stubs/strutil.h>
#include <httplib.h>

#include <thread>

namespace ZEVO::Testing {
namespace {

using namespace Engine;
using Engine::Player::LevelSource;
using Engine::Player::PlayerServices;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Modules : public testing::Test, public PlayerStage {
protected:
    // The scripts are stored in the order in which their modules were merged, so their joined
    // names show that order.
    std::string MergeOrder() const
    {
        std::vector<std::string> names;
        for (const Data::NamedText& script : Sim().Data.ScriptData)
            names.push_back(script.Name);
        return Platform::Join(names, " ");
    }

    // Folder name and version are separate parameters so that a test can make them disagree. The
    // main script holds the version as its text, which later tells which package was chosen.
    void WritePackage(const std::string& folder, const std::string& version)
    {
        Folder.Write("Packages/" + folder + "/manifest.json",
                     R"({"identifier": "kit", "entry": "Main", "version": ")" + version + "\"}");
        WriteModule("Packages/" + folder + "/Data/Main", R"({"settings": {"dependencies": ["Parts"]}})",
                    "-- " + version);
        WriteModule("Packages/" + folder + "/Data/Parts");
    }

    LevelSource InCatalogue(std::string level)
    {
        // Mounts the test folder under the catalogue's level path, so modules written to disk can
        // also be loaded as catalogue content. The source gets no disk path and therefore has to
        // use the catalogue.
        Assets.Mount(Folder.Root(), "Assets/Bundles/Levels/");
        return {{.Level = std::move(level)}};
    }
};

TEST_F(Modules, MergeOnceEachAfterWhatTheyNeed)
{
    WriteModule("World/Level",
                R"({"settings": {"dependencies": ["A", "B"]}, "weapons": {"Axe": {"stats": {"range": 9}}}})");
    // A names World/Level, which itself needs A, so the dependencies form a circle. Loading must
    // still end, with each module merged once.
    WriteModule(
        "A", R"({"settings": {"dependencies": ["B", "World/Level"]}, "weapons": {"Axe": {"stats": {"period": 2}}}})");
    WriteModule("B", R"({"weapons": {"Axe": {"stats": {"period": 1, "range": 1, "arc": 30}}}})");
    WriteModule("Cards");

    NewPlayer(OnDisk("World/Level")).OnBeforeLoad = [] { return std::vector<std::string>{"Cards"}; };
    ASSERT_EQ(FinishLoading(), "");

    EXPECT_EQ(MergeOrder(), "Cards B A World/Level");
    // Later modules override single values and keep the rest. B sets arc 30, period 1 and range 1,
    // A raises the period to 2, and the level sets the range to 9, which gives 30, 2, 9.
    const auto stats = Sim().Data.ProtoData().Weapons().Find("Axe").Stats();
    EXPECT_THAT((std::array{stats.Arc(), stats.Period(), stats.Range()}), ElementsAre(30, 2, 9));
}

TEST_F(Modules, AFolderWithOnlyAnEmptyImageTicks)
{
    // An empty module written as a valid image: it defines nothing but is not damaged. The script
    // and the UI file are absent, which is logged and does not stop the load.
    Platform::WriteFile(Folder / "Bare/data.bytes", Native::WriteImage(Native::DataModule::Empty("").Data.Arena()));
    ASSERT_EQ(Load(OnDisk("Bare")), "");
    const int before = Frame();
    Tick(5);
    EXPECT_EQ(Frame(), before + 5);
    EXPECT_THAT(Log.Errors, ElementsAre("Failed to load file Trigger.lua.txt from data module Bare",
                                        "Failed to load file UI.xml from data module Bare"));
}

TEST_F(Modules, AReplacementOfNoBytesDefinesNothingWhereAFileOfNoBytesIsDamaged)
{
    const LevelSource empty = Engine::Player::CreateEmptyLevel(zevo::engine::proto::ProjectSettings());
    const Platform::Bytes* image = empty.ModifiedDataModules.Find("Empty");
    ASSERT_NE(image, nullptr);
    // The empty level is a replacement of zero bytes, and it must load as a module without
    // definitions.
    EXPECT_THAT(*image, IsEmpty());
    EXPECT_EQ(Load(empty), "");

    Platform::WriteFile(Folder / "Bare/data.bytes", Platform::Bytes{});
    LevelSource replaced = OnDisk("Bare");
    // The replacement goes before the file of the same module on disk. With it the level loads,
    // and without it the same zero-byte file is reported as damaged.
    replaced.ModifiedDataModules.Set("Bare", {});
    EXPECT_EQ(Load(replaced), "");
    EXPECT_EQ(Load(OnDisk("Bare")), "The file Bare/data.bytes of the level Bare is damaged.");
}

TEST_F(Modules, LoadingTakesAFrameAfterEachStepAndOneForAHookThatHasNothingToWaitFor)
{
    WriteModule("Level");
    const LevelSource source = OnDisk("Level");
    const Player::ModuleFiles files(source, Assets::AssetLoader::Of(Scene), Folder.Root());
    for (const bool hooked : {false, true}) {
        Player::LoaderOptions options;
        // The hook returns an empty routine that has nothing to wait for. It still costs one
        // frame, hence 7 instead of 6.
        if (hooked)
            options.OnDataFileLoaded = [](Native::NativeDataFile&) { return Platform::Routine(); };
        // Made anew for each run, so the second run cannot be shortened by what the first one
        // loaded.
        Player::SharedDataCache cache;
        Player::NopReplayMapDataBuilder replay;
        Player::SharedDataLoader loader(std::move(options));
        Platform::Routine load = loader.Load(
            files, cache, [](float) {}, replay);
        // Counts the calls to Step, including the last one that returns false. Six frames are
        // therefore five steps that ask for more and one that finishes.
        int frames = 0;
        do
            ++frames;
        while (load.Step());
        EXPECT_EQ(frames, hooked ? 7 : 6) << hooked;
    }
}

TEST_F(Modules, ReadTheirTriggersAssetsAndUiInThatOrder)
{
    Platform::WriteFile(Folder / "Noisy/data.bytes", Native::WriteImage(Native::DataModule::Empty("").Data.Arena()));
    // A sound that cannot be decoded makes the asset step leave an error. Its place between the
    // script's error and the UI's error shows the reading order.
    Folder.Write("Noisy/Assets/Sounds/hum.wav", "not a sound");
    ASSERT_EQ(Load(OnDisk("Noisy")), "");
    EXPECT_THAT(Log.Errors, ElementsAre("Failed to load file Trigger.lua.txt from data module Noisy",
                                        HasSubstr("hum.wav"), "Failed to load file UI.xml from data module Noisy",
                                        "Unhandled custom asset type \"null\" for \"hum\"."));
}

TEST_F(Modules, NamesCannotLeadOutOfTheirFolder)
{
    // The module exists, so the refusal below comes from the name leading out of the folder and
    // not from an absent file.
    WriteModule("Secret");
    WriteModule("Levels/Sly", R"({"settings": {"dependencies": ["../Secret"]}})");
    // Tries both ways to the outside: Sly names the folder in its dependencies, and the second
    // level is itself such a name.
    for (const char* level : {"Sly", "../Secret"}) {
        LevelSource source = OnDisk(level);
        source.DiskLevelPath = Folder / "Levels";
        EXPECT_THAT(Load(source), HasSubstr("\"../Secret\" does not stay inside"));
    }
}

TEST_F(Modules, PackagesAreChosenByManifestAndVersion)
{
    // Two packages are asked for. No folder provides the first, which is logged without stopping
    // the load.
    WriteModule("Level", R"({"settings": {"registryDependencies": [{"identifier": "lost"}, {"identifier": "kit"}]}})");
    WritePackage("kit@1", "1");
    WritePackage("kit@2", "2");
    // The folder says version 3 and the manifest says 4, so the package is ignored. Of the two
    // that remain, the higher version 2 is taken.
    WritePackage("kit@3", "4");

    ASSERT_EQ(Load(OnDisk("Level")), "");
    EXPECT_EQ(MergeOrder(), "kit://Parts kit://Main Level");
    // Index 1 is the package's Main, as the merge order above shows, and its text is the version
    // it was written with.
    EXPECT_EQ(Sim().Data.ScriptData[1].Text, "-- 2");
    EXPECT_EQ(Sim().Data.RegistryModuleEntryMap.At("kit"), "Main");
    EXPECT_THAT(Log.Errors, ElementsAre("Package info for lost cannot be found."));
    EXPECT_TRUE(Log.Contains("kit@3 is ignored because its name doesn't match its manifest info."));

    LevelSource pinned = OnDisk("Level");
    pinned.ResolvedModuleVersions = {{"kit", "1"}};
    pinned.ModifiedTriggerData = {{"kit@1://Parts", "-- edited"}};
    ASSERT_EQ(Load(pinned), "");
    EXPECT_EQ(Sim().Data.ScriptData[0].Text, "-- edited");
    EXPECT_EQ(Sim().Data.ScriptData[1].Text, "-- 1");
}

TEST_F(Modules, TheCatalogueIsPatchedAndCached)
{
    WriteModule("Level", R"({"settings": {"registryDependencies": [{"identifier": "kit"}]}})", "-- shipped");
    WritePackage("kit@1", "1");
    Folder.Write("Packages/packages.json", R"({"kit": {"entry": "Main", "version": "1"}})");
    // The list maps script names to catalogue paths. The entry "gone" points to nothing and is
    // dropped, so one additional script remains.
    Folder.Write("Level/Assets/Scripts/AssetList.json", R"({"ai/boss": "Patched/boss", "gone": "Nowhere"})");
    LevelSource source = InCatalogue("Level");
    // Patches are keyed by catalogue path. The first goes before the shipped script, and the
    // second supplies the file to which the list's entry "ai/boss" points.
    source.PatchFiles = std::make_shared<const Player::ByName<Platform::Bytes>>(Player::ByName<Platform::Bytes>{
        {"Assets/Bundles/Levels/Level/Trigger.lua.txt", Platform::ToBytes("-- patched")},
        {"Patched/boss", Platform::ToBytes("return 1")}});

    ASSERT_EQ(Load(source), "");
    EXPECT_EQ(MergeOrder(), "kit://Parts kit://Main Level");
    ASSERT_EQ(Sim().Data.AdditionalScriptData.At("Level").size(), 1u);
    EXPECT_EQ(Sim().Data.AdditionalScriptData.At("Level")[0].Name, "ai/boss");

    // The patches are gone, yet the script is still the patched one. That shows that the second
    // load took the level from the cache and did not read it again.
    source.PatchFiles.reset();
    ASSERT_EQ(Load(source), "");
    EXPECT_EQ(Sim().Data.ScriptData.back().Text, "-- patched");
    EXPECT_TRUE(Player->GetLoadTimeData().LevelLoadingTimes.empty());

    // An empty replacement for the UI is enough to make the level count as modified. It is then
    // read anew, and the shipped script appears.
    source.ModifiedUiXmlData = {{"Level", ""}};
    ASSERT_EQ(Load(source), "");
    EXPECT_EQ(Sim().Data.ScriptData.back().Text, "-- shipped") << "a modified level does not use the cache";
}

TEST_F(Modules, ADevelopersServerGoesBeforeTheCatalogue)
{
    httplib::Server server;
    // The server knows just this one path. The level's other files have to come from the catalogue
    // for the load to succeed.
    server.Get("/Assets/Bundles/Levels/Level/Trigger.lua.txt",
               [](const auto&, httplib::Response& response) { response.set_content("-- served", "text/plain"); });
    // Binding before the thread starts gives the port number at once, and the socket exists before
    // the loader connects to it.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    Folder.Write("enable_load_data_from_http.txt", "http://127.0.0.1:" + std::to_string(port) + "/\n");
    PlayerServices::Of(Scene).DataDirectory = Folder.Root();
    WriteModule("Level");

    Engine::Player::LoadDataFromHttp.Override(true);
    // The result is kept and checked after the clean-up. An ASSERT before it would return with the
    // override still on for later tests, and destroying a thread that was not joined ends the
    // program.
    const std::string failure = Load(InCatalogue("Level"));
    Engine::Player::LoadDataFromHttp.Override(false);
    server.stop();
    serving.join();

    ASSERT_EQ(failure, "");
    EXPECT_EQ(Sim().Data.ScriptData[0].Text, "-- served");
}

TEST_F(Modules, ADevelopersServerElsewhereIsAskedOnlyOverHttps)
{
    // Scripts never come over plain HTTP from another machine: the catalogue's are taken, and nothing is asked.
    const LogCapture log;
    Folder.Write("enable_load_data_from_http.txt", "http://192.0.2.1:9/\n");
    PlayerServices::Of(Scene).DataDirectory = Folder.Root();
    WriteModule("Level");
    Engine::Player::LoadDataFromHttp.Override(true);
    // Kept in a variable for the same reason as in the test above: the override has to be off
    // before an assertion can return.
    const std::string failure = Load(InCatalogue("Level"));
    Engine::Player::LoadDataFromHttp.Override(false);
    ASSERT_EQ(failure, "");
    EXPECT_TRUE(log.Contains("Module files are loaded only over HTTPS or from this machine, not from "
                             "http://192.0.2.1:9/Assets/Bundles/Levels/Level/"));
}

TEST_F(Modules, BringTheirOwnAssetsAndScripts)
{
    const Platform::Bytes png = Platform::EncodePng(Platform::Image(8, 4));
    Platform::AudioClip beep;
    beep.Samples.resize(100);
    // The level's own script checks the required module, so a module that is absent or returns
    // another value raises a Lua error.
    WriteModule("Level", "{}", "assert(require('ai/boss') == 7)");
    Folder.Write("Level/Assets/Scripts/ai/boss.lua.txt", "return 7");
    Platform::WriteFile(Folder / "Level/Assets/Images/ui/Panel.png", png);
    Folder.Write("Level/Assets/Images/ui/Panel.png.json", R"({"isNineSlice": true, "border": {"left": 1, "top": 2}})");
    Platform::WriteFile(Folder / "Level/Assets/Images/Plain.png", png);
    // An image that cannot be decoded still yields a sprite, with a texture one pixel wide, and
    // logs no error.
    Folder.Write("Level/Assets/Images/Broken.png", "not a picture");
    Platform::WriteFile(Folder / "Level/Assets/Sounds/Beep.wav", Platform::EncodeAudio(beep));
    // A sound that does not decode still takes its name from the image.
    Platform::WriteFile(Folder / "Level/Assets/Images/Clash.png", png);
    Folder.Write("Level/Assets/Sounds/Clash.wav", "not a sound");
    // Stands for a read-only folder: the default metadata cannot be written.
    Platform::WriteFile(Folder / "Level/Assets/Images/Locked.png", png);
    std::filesystem::create_directory(Folder / "Level/Assets/Images/Locked.png.json");

    ASSERT_EQ(Load(OnDisk("Level")), "");
    const Data::SharedData& data = Sim().Data;
    // The four are Panel, Plain, Broken and Locked. Clash is not among them, because the sound of
    // that name displaced the image and then failed to decode.
    EXPECT_EQ(data.LoadedSprites.size(), 4u);
    // The metadata's left value lands in x and its top value in w, and the sides it does not give
    // are 0.
    EXPECT_EQ(data.LoadedSprites.At("Panel")->Border, Platform::Vec4(1, 0, 0, 2));
    EXPECT_EQ(data.LoadedSprites.At("Plain")->Texture->Width(), 8);
    EXPECT_EQ(data.LoadedSprites.At("Broken")->Texture->Width(), 1);
    EXPECT_FALSE(data.LoadedSprites.Contains("Clash"));
    // Plain came without metadata, so a default file was written beside it.
    EXPECT_TRUE(Platform::FileExists(Folder / "Level/Assets/Images/Plain.png.json"));
    EXPECT_EQ(data.UsedSoundClips.At("Beep")->FrameCount(), 100u);
    EXPECT_FALSE(data.UsedSoundClips.Contains("Clash"));
    EXPECT_THAT(Log.Errors,
                ElementsAre(HasSubstr("Clash.wav: "), R"(Unhandled custom asset type "null" for "Clash".)"));
}

TEST_F(Modules, NothingIsWrittenThroughALinkThatLeadsOutOfTheLevel)
{
    namespace fs = std::filesystem;
    const Platform::Bytes png = Platform::EncodePng(Platform::Image(8, 4));
    // The level's images are a folder elsewhere: they load, with the default metadata, which is not written there.
    WriteModule("Level");
    Platform::WriteFile(Folder / "Elsewhere/Outside.png", png);
    fs::create_directories(Folder / "Level/Assets");
    fs::create_directory_symlink(Folder / "Elsewhere", Folder / "Level/Assets/Images");
    ASSERT_EQ(Load(OnDisk("Level")), "");
    EXPECT_EQ(Sim().Data.LoadedSprites.At("Outside")->Texture->Width(), 8);
    // The folder outside still holds just the image, so no metadata was written through the link.
    EXPECT_THAT(Platform::ListFiles(Folder / "Elsewhere", true), ElementsAre(Folder / "Elsewhere/Outside.png"));
    EXPECT_THAT(Log.Warnings, Contains(HasSubstr("Level/Assets/Images/Outside.png.json\" is not written")));

    // A link within the module still gets its file; one in the metadata file's own place that leads out does not.
    Platform::WriteFile(Folder / "Own/Art/Inside.png", png);
    Platform::WriteFile(Folder / "Own/Art/Pointed.png", png);
    fs::create_directories(Folder / "Own/Assets");
    // A relative target is resolved from the link's own folder, so "../Art" leads from Own/Assets
    // to Own/Art and stays inside the module.
    fs::create_directory_symlink("../Art", Folder / "Own/Assets/Images");
    // The link points to a file that does not exist. Writing the metadata through it would create
    // that file in the folder outside.
    fs::create_symlink(Folder / "Elsewhere/Pointed.png.json", Folder / "Own/Art/Pointed.png.json");
    Engine::Assets::AssetLoader loader(Assets);
    const Engine::Player::LevelContent content;
    const Engine::Player::ModuleFiles files(content, loader, Folder.Root());
    const Engine::Player::ModuleLocation own[] = {
        {Engine::Player::ModuleLocationType::DiskPath, (Folder / "Own").string()}};
    // Both images load, so a refused metadata file does not cost the image its place.
    EXPECT_EQ(Engine::Player::LoadCustomAssets(files, own).size(), 2U);
    EXPECT_TRUE(Platform::FileExists(Folder / "Own/Art/Inside.png.json"));
    EXPECT_THAT(Platform::ListFiles(Folder / "Elsewhere", true), ElementsAre(Folder / "Elsewhere/Outside.png"));
}

TEST_F(Modules, AModuleOnDiskAndInTheCatalogueTakesAssetsFromBoth)
{
    using Engine::Player::ModuleLocation;
    using Type = Engine::Player::ModuleLocationType;
    // "a" and "b" on disk, 8 pixels wide; "b" and "c" in the catalogue, 2 pixels wide; "d" on a later disk location.
    const Platform::Bytes png = Platform::EncodePng(Platform::Image(8, 4));
    for (const char* name : {"a", "b"})
        Platform::WriteFile(Folder / "Disk/Assets/Images" / (std::string(name) + ".png"), png);
    Platform::WriteFile(Folder / "Later/Assets/Images/d.png", png);
    Folder.Write("Disk/Assets/Scripts/disk.lua.txt", "return 1");
    for (const char* name : {"b", "c"})
        Assets.Put(std::string("Art/") + name,
                   std::make_shared<Platform::Sprite>(std::make_shared<Platform::Texture>(2, 2)));
    Engine::Player::LevelContent content;
    // The patches supply the catalogue's two asset lists, so the catalogue part needs no files on
    // disk.
    content.PatchFiles = std::make_shared<const Player::ByName<Platform::Bytes>>(Player::ByName<Platform::Bytes>{
        {"Cat/Assets/Images/AssetList.json", Platform::ToBytes(R"({"b": "Art/b", "c": "Art/c"})")},
        {"Cat/Assets/Scripts/AssetList.json", Platform::ToBytes(R"({"cat": "Art/cat"})")},
        {"Art/cat", Platform::ToBytes("return 2")}});
    Engine::Assets::AssetLoader loader(Assets);
    const Engine::Player::ModuleFiles files(content, loader, Folder.Root());

    const ModuleLocation disk{Type::DiskPath, (Folder / "Disk").string()},
        later{Type::DiskPath, (Folder / "Later").string()}, catalogue{Type::AssetCatalogue, "Cat"};
    const ModuleLocation locations[] = {disk, later, catalogue};
    const auto assets = Engine::Player::LoadCustomAssets(files, locations);
    std::vector<std::string> widths;
    // Name and width together tell the origin: "a8" is the image a from disk, and "b2" is the
    // image b from the catalogue.
    for (const auto& [name, asset] : assets)
        widths.push_back(name + std::to_string(std::static_pointer_cast<Platform::Sprite>(asset)->Texture->Width()));
    // The catalogue's b replaces the one from disk. The image d is absent because, of the disk
    // locations, the second is not read for assets.
    EXPECT_THAT(widths, ElementsAre("a8", "b2", "c2"));

    // Scripts come from the first location alone, of either kind.
    const auto names = [&](std::span<const ModuleLocation> from) {
        std::vector<std::string> found;
        for (const Data::NamedText& script : files.LoadAdditionalLuaData(from))
            found.push_back(script.Name);
        return found;
    };
    EXPECT_THAT(names(locations), ElementsAre("disk"));
    // The same two sources in the other order, which shows that position decides and not the kind
    // of location.
    const ModuleLocation catalogueFirst[] = {catalogue, disk};
    EXPECT_THAT(names(catalogueFirst), ElementsAre("cat"));
}

TEST_F(Modules, AnEditorHandsOverImagesAsText)
{
    using Kind = Data::CustomAssetFile::Kind;
    std::string png;
    google::protobuf::Base64Escape(std::string(Platform::AsText(Platform::EncodePng(Platform::Image(8, 4)))), &png);
    WriteModule("Level");
    LevelSource source = OnDisk("Level");
    // The second entry is well-formed base64 without a picture in it, which is logged while the
    // load goes on. The first is stored as "Panel", without its folder and extension.
    source.CustomAssetsRawData = {{"ui/Panel.png", Kind::Sprite, png}, {"Broken.png", Kind::Sprite, "AAAA"}};

    ASSERT_EQ(Load(source), "");
    EXPECT_EQ(Sim().Data.LoadedSprites.At("Panel")->Texture->Width(), 8);
    EXPECT_THAT(Log.Errors, ElementsAre("Custom image with name \"Broken.png\" cannot be loaded."));

    // Text that is not base64 at all makes the whole load fail, unlike the undecodable picture
    // above.
    source.CustomAssetsRawData[1].Base64 = "?";
    EXPECT_THAT(Load(source), HasSubstr("not valid base64"));
}

TEST_F(Modules, BadLevelFilesAreLoggedButABadTerrainFails)
{
    WriteModule("Level");
    // An unfinished JSON object cannot be parsed. For waypoints that is logged and the level still
    // loads.
    Folder.Write("Level/Waypoints.json", "{");
    ASSERT_EQ(Load(OnDisk("Level")), "");
    EXPECT_THAT(Log.Errors, ElementsAre(HasSubstr("Failed to parse json file Waypoints.json: ")));

    Folder.Write("Level/Terrain.json", "[");
    EXPECT_THAT(Load(OnDisk("Level")), HasSubstr("Failed to load the terrain"));
    // After the failed load the player has no world, so nothing of the level can be ticked.
    EXPECT_EQ(Player->World(), nullptr);
}

} // namespace
} // namespace ZEVO::Testing
