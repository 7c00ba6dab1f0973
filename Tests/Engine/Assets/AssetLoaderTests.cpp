/*
 * Runs the asset loader and its background jobs against small files written for each test. Loads
 * are routines that move on only when stepped, so the tests drive them with `Finish`, or step them
 * by hand to look at a load that is still waiting. The fixture's callbacks append what they
 * receive to `Seen`, whose order is then the order of the answers. Blocking loads return their
 * result directly, and captured log lines show which failures are reported and which stay silent.
 */
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/BackgroundWork.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Localization.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gmock/gmock.h>

#include <semaphore>
#include <thread>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using namespace Engine::Assets;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;
using Keys = std::vector<std::string>;
using Texts = AssetLoader::List<TextAsset>;

// Steps the routine to its end, giving way to other threads between steps so that background work
// can get on. An exception from the load or its callback comes out of here. A routine that nothing
// releases would keep this looping.
void Finish(Routine routine)
{
    while (routine.Step())
        std::this_thread::yield();
}

struct AssetLoading : testing::Test, TestContent {
    AssetLoading()
    {
        // Each file's text tells where it came from: "plain a" is the project's own copy of a.txt.
        // The third address lies in a blacklisted folder.
        for (const char* address : {"Assets/a.txt", "Assets/b.txt", "Assets/Bundles/Levels/c.txt"})
            WriteAsset(address, "plain " + AssetLocation{address}.AssetName());
    }

    /// Notes the text of each asset that it is called with.
    AssetLoader::Callback<TextAsset> Note()
    {
        return [this](const std::shared_ptr<TextAsset>& asset) { Seen.emplace_back(asset ? asset->Text() : "null"); };
    }

    // The closing "end" shows that the callback ran, even when it was given no assets.
    Routine LoadKeys(Keys keys)
    {
        return Loader.LoadAssetAsync<TextAsset>(std::move(keys), [this](const Locations& locations, Texts assets) {
            EXPECT_EQ(locations.size(), assets.size());
            std::ranges::for_each(assets, Note());
            Seen.emplace_back("end");
        });
    }

    // Notes the entries in the order in which the map yields them, which the tests expect to be
    // the order they were given in.
    Routine LoadNames(NameMap names)
    {
        return Loader.LoadAssetAsync<TextAsset>(std::move(names), [this](const AssetLoader::Map<TextAsset>& assets) {
            for (const auto& entry : assets)
                Note()(entry.second);
            Seen.emplace_back("end");
        });
    }

    // Gives a.txt and c.txt a packed twin but leaves b.txt out, so that tests can tell a hit, a
    // fallback and a blacklisted address apart. The locator answers with nothing for a file that
    // the pack lacks.
    void UsePack()
    {
        WriteAsset("Assets/AssetPacks/tolvane_legacy/a.txt", "packed a");
        WriteAsset("Assets/AssetPacks/tolvane_legacy/Bundles/Levels/c.txt", "packed c");
        Loader.UseAssetPacks = Loader.AssetPacks.Initialized = true;
        Loader.AssetPacks.LoadedAssetPacks["tolvane_legacy"].Locator = [this](auto address, const AssetType& type) {
            return Assets.Exists(address) ? std::optional(Assets.Locate(address, type)) : std::nullopt;
        };
    }

    // Declared before the loader, so it already captures while the loader is built and still does
    // when it is destroyed.
    LogCapture Log;
    AssetLoader Loader{Assets};
    Keys Seen;
};

TEST_F(AssetLoading, OneAssetArrivesInALaterFrameAndAMissingOneIsSilent)
{
    Routine load = Loader.LoadAsset<TextAsset>("Assets/a.txt", Note());
    // The callback must not run inside the call that starts the load.
    EXPECT_THAT(Seen, IsEmpty());
    Finish(std::move(load));
    Finish(Loader.LoadAsset<TextAsset>("Assets/absent.txt", Note()));
    EXPECT_THAT(Seen, ElementsAre("plain a", "null"));
    // The blocking form treats a file of another type as a miss: null, with no error logged.
    EXPECT_EQ(Loader.LoadAssetSync<Texture>("Assets/a.txt"), nullptr);
    EXPECT_THAT(Log.Errors, IsEmpty());
}

TEST_F(AssetLoading, AWrongTypeOrACutFileGivesNothingAndLogsTheAddress)
{
    AddGraphicsAssetTypes(Assets);
    WriteAsset("water.mat", R"({"Shader": "Lit"})");
    // The first 50 bytes keep the PNG signature and header, so the file starts like a picture and
    // then breaks off.
    WriteAsset("cut.png", ByteSpan(EncodePng(Image(8, 8, Color::White))).first(50));
    int nulls = 0;
    // The callback still runs for a failed load, with null, so whoever waits for it gets an
    // answer.
    for (const char* address : {"water.mat", "cut.png"})
        Finish(Loader.LoadAsset<Texture>(address, [&](const auto& texture) { nulls += !texture; }));
    EXPECT_EQ(nulls, 2);
    EXPECT_THAT(Log.Errors,
                ElementsAre("Resource type doesn't match. Expected Texture for water.mat", HasSubstr("cut.png")));
}

TEST_F(AssetLoading, ADataFileIsFoundOnlyAsTheTypeThatItHolds)
{
    WriteAsset("English.asset", R"({"type": "Language"})");
    WriteAsset("tiles.asset", R"({"type": "TileSet"})");
    WriteAsset("cut.asset", R"({"type": "Lang)");
    // The blocking list skips the tile set and keeps the language, without logging. The loads by
    // callback further down log the same mismatch.
    EXPECT_THAT(Loader.LoadAssetSync<Language>(Keys{"tiles.asset", "English.asset"}), ElementsAre(testing::NotNull()));
    EXPECT_EQ(Loader.LoadAssetSync<Language>("tiles.asset"), nullptr);
    EXPECT_THAT(Log.Errors, IsEmpty());

    for (const char* address : {"tiles.asset", "cut.asset"})
        Finish(Loader.LoadAsset<Language>(address, [](const auto& language) { EXPECT_EQ(language, nullptr); }));
    EXPECT_THAT(Log.Errors, ElementsAre("Resource type doesn't match. Expected Language for tiles.asset",
                                        HasSubstr("Cannot load cut.asset")));
}

TEST_F(AssetLoading, KeyListsPutBlacklistedKeysLastAndDropRepeatsAndMisses)
{
    const std::string level = "Assets/Bundles/Levels/c.txt";
    const Keys keys{level, "Assets/b.txt", "Assets/absent.txt", "Assets/b.txt", "Assets/a.txt", level};
    Finish(LoadKeys(keys));
    // Six keys give three assets: c moves behind the others, the second b and the second c go, and
    // the absent file leaves no gap.
    EXPECT_THAT(Seen, ElementsAre("plain b", "plain a", "plain c", "end"));
    // The log counts both mentions of the level, as repeats are still in the list at that point.
    EXPECT_THAT(Log.Infos, ElementsAre("Loading 2 blacklisted paths from project directly:\n" + level + "\n" + level));

    Locations locations;
    EXPECT_EQ(Loader.LoadAssetSync<TextAsset>(keys, &locations).size(), 3u);
    // The locations follow the order of the results, not that of the keys.
    EXPECT_EQ(locations.back().Address, level);

    Seen.clear();
    Finish(Loader.LoadAssetsFromCatalogue<TextAsset>(keys, Note()));
    // The catalogue form takes the keys as they stand: six keys give six answers, with repeats,
    // order and the null for the absent file all kept.
    EXPECT_THAT(Seen, ElementsAre("plain c", "plain b", "null", "plain b", "plain a", "plain c"));
}

TEST_F(AssetLoading, NameMapsFindAssetsOnlyByTheirFileNames)
{
    // The name "other" differs from the file name in its address, a, so its entry holds null
    // although the file exists.
    Finish(LoadNames({{"b", "Assets/b.txt"}, {"other", "Assets/a.txt"}, {"c", "Assets/Bundles/Levels/c.txt"}}));
    EXPECT_THAT(Seen, ElementsAre("plain b", "null", "plain c", "end"));
}

TEST_F(AssetLoading, EmptyInputIsAnsweredAtOnceEvenWhenPaused)
{
    Loader.EnablePause = true;
    // Done without a single step, so a caller with nothing to load is not held up by the pause.
    EXPECT_TRUE(LoadKeys({}).IsDone());
    EXPECT_TRUE(LoadNames({}).IsDone());
    EXPECT_TRUE(Loader.LoadAssetsFromCatalogue<TextAsset>({}, Note()).IsDone());
    // Both collecting forms call back with an empty result; the catalogue form calls back per
    // asset and so stays quiet.
    EXPECT_THAT(Seen, ElementsAre("end", "end"));
}

TEST_F(AssetLoading, TheMarkerFileHoldsLoadsUntilTheDeveloperLetsGo)
{
    TempDirectory data;
    // An empty file is enough; the loader looks for it by name in the folder that is its second
    // argument.
    data.Write("enable_pause.txt", "");
    AssetLoader paused(Assets, data.Root());
    Routine held = paused.LoadAsset<TextAsset>("Assets/a.txt", Note());
    // Loads from the catalogue pass the pause, so this one ends while the first is still held.
    Finish(paused.LoadAssetFromCatalogue<TextAsset>("Assets/b.txt", Note()));
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_TRUE(held.Step());
    EXPECT_EQ(paused.PauseReason, "Loading asset: Assets/a.txt");
    // Clearing `Pause` releases the load that is waiting.
    paused.Pause = false;
    Finish(std::move(held));
    EXPECT_THAT(Seen, ElementsAre("plain b", "plain a"));
}

TEST_F(AssetLoading, ThePackIsAwaitedAndComesFirstExceptForBlacklistedAddresses)
{
    UsePack();
    Loader.AssetPacks.Initialized = false;
    Routine gated = Loader.LoadAsset<TextAsset>("Assets/a.txt", Note());
    // Stepping does not finish the load while the packs are not ready.
    EXPECT_TRUE(gated.Step() && gated.Step());
    Loader.AssetPacks.Initialized = true;
    Finish(std::move(gated));
    Finish(Loader.LoadAsset<TextAsset>("Assets/b.txt", Note()));
    Finish(Loader.LoadAsset<TextAsset>("Assets/Bundles/Levels/c.txt", Note()));
    Finish(LoadNames({{"b", "Assets/b.txt"}, {"a", "Assets/a.txt"}}));
    // The third answer is "plain c" although the pack holds "packed c": a blacklisted address goes
    // to the project. b.txt falls back to the project because the pack lacks it.
    EXPECT_THAT(Seen, ElementsAre("packed a", "plain b", "plain c", "plain b", "packed a", "end"));
    EXPECT_TRUE(Log.Contains("Convert path Assets/a.txt => Assets/AssetPacks/tolvane_legacy/a.txt"));
    EXPECT_TRUE(Log.Contains("The path produced null result: Assets/b.txt"));
    // A blocking load takes a pack's partial answer as it is.
    EXPECT_EQ(Loader.LoadAssetSync<TextAsset>(Keys{"Assets/b.txt", "Assets/a.txt"}).size(), 1u);
}

// Folder entries match at any depth and by exact case, while "lua" has to be the whole key, so
// "lua2" may come from a pack.
TEST(AssetPacks, TheBlacklistMatchesAnywhereButLuaOnlyWhole)
{
    for (const char* key : {"lua", "x/Assets/Bundles/Levels/a", "Assets/Bundles/Terrain/Configs/Presets/a.asset"})
        EXPECT_TRUE(IsBlacklistedFromAssetPacks(key)) << key;
    for (const char* key : {"lua2", "assets/bundles/levels/a", "Assets/Bundles/Terrain/Configs/PathChangeDict.json"})
        EXPECT_FALSE(IsBlacklistedFromAssetPacks(key)) << key;
}

TEST_F(AssetLoading, AFailedOrAbandonedLoadGivesItsTrackBack)
{
    TempDirectory folder;
    Engine::Perfetto::StartTracing(64);
    // Cancelled before its first step.
    Loader.LoadAsset<TextAsset>("Assets/a.txt", Note()).Cancel();
    EXPECT_THROW(Finish(Loader.LoadAsset<TextAsset>("Assets/a.txt", [](auto) { throw std::range_error("no"); })),
                 std::range_error);
    Finish(LoadKeys({"Assets/a.txt", "Assets/b.txt"}));
    ASSERT_TRUE(Engine::Perfetto::StopTracing(folder / "trace"));
    const std::string trace = ReadTextFile(folder / "trace");
    EXPECT_THAT(trace, testing::AllOf(HasSubstr("EngineUtil-1"), HasSubstr("Assets/a.txt and 1 more")));
    // Had the cancelled load or the throwing one kept its track, a later load would have needed a
    // second.
    EXPECT_THAT(trace, testing::Not(HasSubstr("EngineUtil-2")));
}

TEST(BackgroundWork, ResultsAndFailuresComeBackToTheCallingThread)
{
    LogCapture log;
    std::thread::id worker;
    const auto threadId = [] { return std::this_thread::get_id(); };
    Finish(RunInBackground<std::thread::id>(threadId, [&](std::thread::id id) { worker = id; }));
    // A default thread id stands for no thread, so the second condition proves that the callback
    // ran at all.
    EXPECT_THAT(worker, testing::AllOf(testing::Ne(threadId()), testing::Ne(std::thread::id())));

    const auto fail = []() -> int { throw std::range_error("broken"); };
    EXPECT_THROW(Finish(RunInBackground<int>(fail, [](int) { FAIL(); })), std::range_error);
    // Without a callback for the result, the failure is logged and not thrown.
    Finish(RunInBackground(fail));
    EXPECT_THAT(log.Errors, ElementsAre(HasSubstr("broken")));

    // With false the job and its callback run inside the call, which is why the id is there
    // without a step.
    const Routine inPlace = MaybeRunInBackground<std::thread::id>(false, threadId, [&](auto id) { worker = id; });
    EXPECT_EQ(worker, threadId());
}

TEST(BackgroundWork, AnAbandonedJobRunsOnWithoutBlockingItsOwner)
{
    struct Shared {
        std::binary_semaphore Go{0}, Done{0};
    };
    // Shared ownership, because the job may still be running when the test's own variables go.
    const auto shared = std::make_shared<Shared>();
    const auto job = [shared] {
        shared->Go.acquire();
        shared->Done.release();
        return std::string(100, 'x');
    };
    // The job cannot finish before `Go` is released, so the test would hang here if cancelling
    // waited for it. The callback must not run for an abandoned job.
    RunInBackground<std::string>(job, [](const std::string&) { FAIL(); }).Cancel();
    shared->Go.release();
    // Waits until the job has got this far, which proves that it ran on after being abandoned.
    shared->Done.acquire();
}

} // namespace
} // namespace ZEVO::Testing
