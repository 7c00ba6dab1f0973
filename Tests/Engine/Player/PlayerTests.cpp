/*
 * Plays small levels through a real ZEVOPlayer, frame by frame, and checks what its loading,
 * simulation, presentation, replays and teardown come to. A test gets a level from a sample, from
 * settings alone or from files written into Folder, makes the player with NewPlayer, sets the
 * player's hooks and switches, and then drives it with FinishLoading and Tick. The order matters:
 * loading proceeds in ticks, so what must affect it is set between NewPlayer and FinishLoading.
 * Results are read from Sim(), Frame(), Player->Failure and the errors gathered in Log. The tests
 * at several screen rates also record games and replay them, and compare the two as Ending values.
 */
#include "Engine/Common/ObjectTracker.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/unit.view.h"
#include "Engine/Definitions/unit_components.view.h"
#include "Engine/Player/Developer/DebugTogglePanel.h"
#include "Engine/Player/LevelPresentation.h"
#include "Engine/Player/MultiplayerMatch.h"
#include "Engine/Proto/Entries.h"
#include "Engine/Proto/settings.pb.h"
#include "Engine/Simulation/Input/InputProxy.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/LockstepClient.h"
#include "Engine/Simulation/Input/ReplayFile.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/Simulation/Ports/LevelGeometry.h"
#include "Engine/Simulation/Rules/EndGameSystem.h"
#include "Engine/Simulation/Rules/SharedDataSystem.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Graphics/Resources/Sprite.h"
#include "Tests/Engine/Definitions/Support/GameData.h"
#include "Tests/Engine/Player/Support/PlayerStage.h"

#include <fmt/format.h>

namespace ZEVO::Testing {
namespace {

using namespace Engine;
using Engine::Player::LevelSource;
using Engine::Player::PlayerServices;
using Engine::Player::ZEVOPlayer;
using Platform::Json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::UnorderedElementsAre;

// Joins the GoogleTest fixture to PlayerStage, so each test gets a stage of its own with the
// scene, folder, log and player that it drives.
class LevelPlayer : public testing::Test, public PlayerStage {
protected:
    /// Without a count, the settings have no game section.
    static LevelSource Empty(std::optional<int> startUpFrames = 1)
    {
        zevo::engine::proto::ProjectSettings settings;
        // Asks whether there is a count, not whether it is above zero: an explicit 0 still makes
        // the game section, and means no start-up frames, where nullopt leaves the section out and
        // comes to one frame.
        if (startUpFrames)
            settings.mutable_game()->set_initialization_frame_count(*startUpFrames);
        return Engine::Player::CreateEmptyLevel(settings);
    }
};

// A presentation that plays nothing and writes down what it is asked for, in order. Hushing,
// releasing and the names of songs share one list, so a test can check the order between them as
// well as the calls.
struct Jukebox : Engine::Player::LevelPresentation {
    void SuppressSound(bool suppress) override { Heard.push_back(suppress ? "hush" : "release"); }
    bool PlayMusic(const Data::SharedData&, const std::string& name) override
    {
        Heard.push_back(name);
        // False tells the player that there is no such song. Only "Lost" is refused, which lets a
        // test see what the player asks for next.
        return name != "Lost";
    }
    std::vector<std::string> Heard;
};

TEST_F(LevelPlayer, ProgressRisesToOne)
{
    NewPlayer(Sample("Sample"));
    std::vector<float> progress;
    // Stops on a failure too, or a level that can't load would keep the loop going forever.
    while (!Player->LoadComplete && Player->Failure.empty()) {
        Tick();
        progress.push_back(Player->LoadingProgress);
    }
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    // The first tick already reports 0.05, so a loading bar never starts from nothing. The last
    // value is compared with a tolerance, as it may miss 1 by a rounding error.
    EXPECT_FLOAT_EQ(progress.front(), 0.05f);
    EXPECT_NEAR(progress.back(), 1, 1e-4);
    EXPECT_THAT(Log.Errors, IsEmpty());

    EXPECT_FLOAT_EQ(Sim().Geometry.TerrainHeight(24, 29), 2) << "the summit";
    const auto boulder = Sim().Geometry.FindProp("Boulder");
    // Asserted rather than expected, because the lines below dereference it.
    ASSERT_TRUE(boulder);
    EXPECT_FLOAT_EQ(boulder->Position.x, 22);
    EXPECT_THAT(boulder->Vertices, testing::Not(IsEmpty()));
}

TEST_F(LevelPlayer, StartsUpInSilenceAndThenPlaysMusic)
{
    LevelSource source = Empty(5);
    // Replaces the definitions of the empty level by ones whose only song is the one that Jukebox
    // refuses, so the music has to fall back to another.
    source.ModifiedDataModules["Empty"] =
        Native::WriteImage(MakeModule("Empty", R"({"musicSettings": {"musicNames": ["Lost"]}})").Data.Arena());
    const auto jukebox = std::make_shared<Jukebox>();
    NewPlayer(source).Presentation = jukebox;
    // Keeps the game in its loading state after the start-up frames have run: FinishLoading
    // returns at frame 5, but the sound stays hushed through three more ticks until the switch is
    // cleared.
    Player->BlockLoading = true;

    ASSERT_EQ(FinishLoading(), "");
    EXPECT_EQ(Frame(), 5);
    Tick(3);
    EXPECT_THAT(jukebox->Heard, ElementsAre("hush"));
    Player->BlockLoading = false;
    Tick();
    // One tick after the release, the sound comes back first, then the level's own song is tried,
    // and as that returns false "Battle1" follows. A refused song is no error, so the log stays
    // empty.
    EXPECT_THAT(jukebox->Heard, ElementsAre("hush", "release", "Lost", "Battle1"));
    EXPECT_THAT(Log.Errors, IsEmpty());
}

TEST_F(LevelPlayer, CountsAsLoadedAfterTheStartUpFramesOrOneWithoutAGameSection)
{
    const struct {
        std::optional<int> Configured;
        int Frames;
    } cases[] = {{std::nullopt, 1}, {0, 0}, {3, 3}};
    for (const auto& c : cases) {
        NewPlayer(Empty(c.Configured));
        ASSERT_EQ(FinishLoading(), "");
        // The configured count is printed on a failure to tell the cases apart; -1 stands for no
        // game section.
        EXPECT_EQ(Frame(), c.Frames) << c.Configured.value_or(-1);
    }
}

TEST_F(LevelPlayer, RunsActionsOnceAndStopsOnRequest)
{
    ASSERT_EQ(Load(Empty()), "");
    std::vector<int> ranAt;
    // The action puts a new one in its own place while it runs. The player must neither drop that
    // one nor run it in the same frame: loading ends at frame 1, the first action runs there and
    // the second at frame 2. The other two of the four ticks run none.
    Player->PreSimulationAction = [&] {
        ranAt.push_back(Frame());
        Player->PreSimulationAction = [&] { ranAt.push_back(Frame()); };
    };
    Tick(4);
    EXPECT_THAT(ranAt, ElementsAre(1, 2));

    Player->StopPlayerLoop();
    Tick(2);
    // One start-up frame and the four ticks make 5; the two ticks after the stop add nothing.
    EXPECT_EQ(Frame(), 5);
    Player->RemoveWorld();
    EXPECT_EQ(Player->World(), nullptr);
}

/// The presentation's scripts run in the rendered frames; one of their calls that goes past a limit fails the level as
/// the simulation's do, with the same message, where being logged and going on would keep more in every frame.
TEST_F(LevelPlayer, APresentationScriptPastALimitFailsTheLevel)
{
    WriteModule("Level");
    Folder.Write("Level/Assets/Scripts/Presentation.lua.txt",
                 "local big = ('h'):rep(100000)\n"
                 "ZEVO.OnMapStart(function() ZEVO.TriggerAddTimerEventPeriodicIndefinite(function()\n"
                 "  for i = 1, 2000 do ZEVO.EnqueueSimulatedTriggerCallback(-1, big) end\n"
                 "end, 1/16) end)");
    NewPlayer(OnDisk("Level"));
    ASSERT_EQ(FinishLoading(), "");
    // The timer first fires some frames after the map starts, so the failure is waited for, but
    // for 20 frames at most: a level that never fails then ends in a failed comparison and not in
    // an endless loop.
    for (int frame = 0; frame < 20 && Player->Failure.empty(); ++frame)
        Tick();
    EXPECT_EQ(
        Player->Failure,
        fmt::format("Level/Assets/Scripts/Presentation.lua.txt:3: The level's scripts would register more than {} "
                    "triggers and callbacks on one side (each KiB of the text that they keep counted as one "
                    "more), the most that a level may register.",
                    Simulation::MaxRegistrations));
}

/// How many rendered frames come to each simulation frame: a fast screen draws several.
using ScreenRate = int;

/// What a game came to: the simulation frame where it stopped, why if it failed, and the hashes of its frames.
struct Ending {
    int Frame = 0;
    std::string Failure;
    std::vector<std::uint64_t> Hashes;
    // Compares the frame, the message and every hash, so one EXPECT_EQ on two endings covers the
    // whole game.
    bool operator==(const Ending&) const = default;
};

// Lets GoogleTest print an ending readably. It gives the number of hashes and not their values, so
// two endings that print alike can still differ in a hash.
std::ostream& operator<<(std::ostream& out, const Ending& ending)
{
    return out << "frame " << ending.Frame << " (" << ending.Hashes.size() << " hashes): " << ending.Failure;
}

class LevelPlayerAtScreenRates : public LevelPlayer {
protected:
    /// Plays the level "Level" at `rate` until it fails or has played `frames` simulation frames, and records it as
    /// `name`; or, given the name of a recording, plays that as a replay.
    Ending Play(ScreenRate rate, int frames, const std::string& name, bool replay = false)
    {
        LevelSource source = OnDisk("Level");
        if (replay)
            source.ReplayFilePath = (Folder / name).string();
        NewPlayer(source);
        if (!replay) {
            // Set before the first frame runs, so that the recording and its check points cover
            // the game from its start. A replay sets neither and leaves the recording as the one
            // source of the hashes read below.
            Player->RecordPath = Folder / name;
            Player->CheckPoints = true;
        }
        // Counts nothing until loading is complete, so the loop can't end early on a frame number
        // read while the level still loads.
        const auto played = [&] { return Player->LoadComplete ? Frame() : 0; };
        // Each turn draws one frame that lasts a fraction of the simulation's step: at rate 4 it
        // takes four turns to play one simulation frame, at rate 1 a single one. The end is
        // checked after each drawn frame, so a failure stops the game at once.
        while (Player->Failure.empty() && played() < frames)
            RunFrames(1, Scene.Time().FixedStep / rate);
        Ending ending{Frame(), Player->Failure, {}};
        // A replay compares the hash of each frame with its recording's as it plays, so its hashes are the
        // recording's unless it diverged.
        if (replay) {
            // The cast is to a reference, so it throws and fails the test if the level was not
            // played from a replay after all.
            EXPECT_FALSE(dynamic_cast<const Simulation::ReplayInputProxy&>(Sim().Input->Proxy()).HasDiverged()) << name;
        }
        // The recording must be written before it is loaded again below, as the hashes are taken
        // from the file and not from the running game.
        Sim().Input->Proxy().SaveReplay();
        const std::optional<Simulation::ReplayFile> file = Simulation::ReplayFile::Load(Folder / name);
        if (file) {
            // Without a file or without the entry the hashes stay empty, which the callers notice
            // by their number.
            if (const auto* hashes =
                    Engine::Proto::FindEntry(file->Record.check_points(), Simulation::EndGameCheckPointName))
                ending.Hashes.assign(hashes->frame_hashes().begin(), hashes->frame_hashes().end());
        }
        return ending;
    }
};

/// A limit of the simulation counts only what the simulation holds, so a level meets it at the same frame with the
/// same message however many frames the screen draws, and so does the replay of each game at another rate. Delayed
/// calls count until they run, in the simulation's frames; a trigger that waits counts its timer; commands count by
/// the simulation's frame.
TEST_F(LevelPlayerAtScreenRates, ALevelMeetsASimulationLimitAtOneFrameWhateverTheScreenDraws)
{
    const std::string registrations = fmt::format(
        "The level's scripts would register more than {} triggers and callbacks on one side (each KiB of the text that "
        "they keep counted as one more), the most that a level may register.",
        Simulation::MaxRegistrations);
    const std::string commands = fmt::format("The level's scripts would queue more than {} bytes of commands on one "
                                             "side in one frame, the most that a level may queue.",
                                             Simulation::MaxQueuedCommandBytes);
    struct Case {
        std::string Script;
        int Frame;
        std::string Failure;
    };
    // Each update delays calls by a second, 16 frames: the simulation holds those of 16 or 17 frames.
    const auto delayEach = [](int calls) {
        return fmt::format("local f = function() end\nZEVO.TriggerAddUpdateEvent(function()\n"
                           "  for i = 1, {} do ZEVO.RunDelayed(1, f) end\nend)",
                           calls);
    };
    // In the third case the 60000 triggers fit while the script loads; the first update makes each
    // of them wait, and the timers bring the count towards 120000, so it fails at frame 1. In the
    // last, frame 10 sends 10 x 100000 = 1000000 bytes and passes, and frame 11 is stopped on its
    // way to 1100000.
    for (const Case& c : {
             Case{delayEach(5800), 40, ""},
             Case{delayEach(6500), 16, "Level/Trigger.lua.txt:3: " + registrations},
             Case{"for i = 1, 60000 do\n  ZEVO.TriggerAddUpdateEvent(function()\n    ZEVO.Wait(100)\n  end)\nend", 1,
                  "Level/Trigger.lua.txt:3: " + registrations},
             // A tenth of the limit more in each frame.
             Case{"local piece, n = ('c'):rep(100000), 0\nZEVO.TriggerAddUpdateEvent(function()\n  n = n + 1\n"
                  "  for i = 1, n do ZEVO.SendPresentationCommand(1, piece) end\nend)",
                  11, "Level/Trigger.lua.txt:4: " + commands},
         }) {
        WriteModule("Level", "{}", c.Script);
        const Ending once = Play(1, 40, "once.replay");
        EXPECT_EQ(once.Frame, c.Frame) << c.Script;
        // Only the first line is compared, as more text may follow the message. Without a line
        // break, find gives npos and substr keeps the whole, so an empty failure stays empty.
        EXPECT_EQ(once.Failure.substr(0, once.Failure.find('\n')), c.Failure) << c.Script;
        // The frame that failed has no hash.
        EXPECT_EQ(once.Hashes.size(), static_cast<std::size_t>(c.Failure.empty() ? c.Frame : c.Frame - 1)) << c.Script;
        // Records the same level again at four drawn frames to each simulation frame. The two
        // replays below then cross the rates: the slow recording is played fast, and the fast one
        // slowly. Each ending has to equal the first in full, including any text after the first
        // line of the message.
        EXPECT_EQ(Play(4, 40, "fast.replay"), once) << c.Script;
        EXPECT_EQ(Play(4, 40, "once.replay", true), once) << c.Script;
        EXPECT_EQ(Play(1, 40, "fast.replay", true), once) << c.Script;
    }
}

/// The presentation's scripts update once in each rendered frame, and count the commands that they queue in each: an
/// update that sends a command of 300 KB never meets the limit of a frame, at any rate, and one that sends four meets
/// it in its first update at every rate, and in the replay of each game at another.
TEST_F(LevelPlayerAtScreenRates, APresentationFloodMeetsItsLimitAlikeAtEveryScreenRate)
{
    struct Case {
        int Sends;
        int Frame;
        bool Fails;
    };
    // One send is 300000 bytes in each update, four are 1200000. At rate 4 the level with one send
    // also queues 1200000 bytes within a single simulation frame, spread over four updates, so its
    // passing shows that the count starts again with each drawn frame.
    for (const Case c : {Case{1, 8, false}, Case{4, 1, true}}) {
        WriteModule("Level");
        Folder.Write("Level/Assets/Scripts/Presentation.lua.txt",
                     fmt::format("local piece = ('p'):rep(300000)\nZEVO.TriggerAddUpdateEvent(function()\n"
                                 "  for i = 1, {} do ZEVO.SendSimulationCommand(piece) end\nend)",
                                 c.Sends));
        const Ending once = Play(1, 8, "once.replay");
        EXPECT_EQ(once.Frame, c.Frame) << c.Sends;
        EXPECT_EQ(once.Failure, c.Fails
                                    ? fmt::format("Level/Assets/Scripts/Presentation.lua.txt:3: The level's scripts "
                                                  "would queue more than {} bytes of commands on one side in one "
                                                  "frame, the most that a level may queue.",
                                                  Simulation::MaxQueuedCommandBytes)
                                    : "");
        EXPECT_EQ(Play(4, 8, "fast.replay"), once) << c.Sends;
        EXPECT_EQ(Play(1, 8, "fast.replay", true), once) << c.Sends;
        EXPECT_EQ(Play(4, 8, "once.replay", true), once) << c.Sends;
    }
}

TEST_F(LevelPlayer, RefusesASecondPlayer)
{
    ASSERT_EQ(Load(Empty()), "");
    Scene.Create("Another").Add<ZEVOPlayer>();
    Tick();
    EXPECT_THAT(Log.Errors, ElementsAre(HasSubstr("Multiple ZEVOPlayer instances are not supported.")));
    // The first player goes on undisturbed: one start-up frame and the one tick.
    EXPECT_EQ(Frame(), 2);
}

TEST_F(LevelPlayer, HandsMapSaveDataBothWays)
{
    // Saved data that is a JSON object is kept and added to. "[1]" parses but is no object, so the
    // level starts from empty data without a word; "{" doesn't parse, and gives the one error that
    // the log holds at the end.
    for (const auto& [stored, expected] :
         {std::pair{R"({"a":1})", R"({"a":1,"b":2})"}, {"[1]", R"({"b":2})"}, {"{", R"({"b":2})"}}) {
        std::string saved;
        NewPlayer(Empty()).OnGetMapSaveData = [text = stored](const std::string&) { return text; };
        Player->OnSetMapSaveData = [&](const std::string&, const std::string& json) { saved = json; };
        ASSERT_EQ(FinishLoading(), "");
        Sim().Data.MapSaveData["b"] = 2;
        // Setting a value changes only the level's copy; the commit is what hands the JSON to
        // OnSetMapSaveData.
        Sim().Data.CommitMapSaveData();
        EXPECT_EQ(saved, expected);
    }
    EXPECT_THAT(Log.Errors, ElementsAre(HasSubstr("Failed to parse map save data.")));
}

TEST_F(LevelPlayer, MakesSimpleAndPreviewWorlds)
{
    NewPlayer(Sample("Sample")).CreateWorldOnStart = false;
    Tick(3);
    EXPECT_EQ(Player->World(), nullptr);

    // Steps the routine by hand, with a tick between steps, until Step returns false. The preview
    // world below is instead handed to the player, whose own ticks carry it on.
    for (Platform::Routine load = Player->LoadAndCreateSimpleWorld({}, true); load.Step();)
        Tick();
    EXPECT_EQ(Frame(), 2);
    EXPECT_TRUE(Sim().Data.IsEditorMode);
    // A simple world has no system to end the game, so code that reaches for EndGame must check it
    // first; the preview world has one.
    EXPECT_FALSE(Sim().EndGame);

    Player->StartRoutine(Player->CreatePreviewWorld());
    Tick(2);
    ASSERT_EQ(FinishLoading(), "");
    EXPECT_TRUE(Sim().EndGame);
}

TEST_F(LevelPlayer, AReplayCarriesUpgradesScriptsAndContext)
{
    // The script passes Random arguments made from the level's id, a required module and the
    // level's name: the second is 9 + 14 = 23 for "The Ogre's Den". A replay that lost the module
    // or the name could not make the same call.
    WriteModule("Level",
                R"({"units": {"Ogre": {"components": {"health": {"maxHealth": 10}}, "dependentSpriteAssets": ["a"]}}})",
                "local range = require 'range' ZEVO.OnMapStart(function() "
                "ZEVO.Random(#ZEVO.GetLevel(), range + #ZEVO.GetLevelName()) end)");
    Folder.Write("Level/Assets/Scripts/range.lua.txt", "return 9");
    Folder.Write("Level/GameEntityList.json",
                 R"({"GameEntityList": [{"UnitName": "Ogre", "Position": [0,0,0], "Rotation": [0,0,0,1]}]})");
    LevelSource source = OnDisk("Level");
    source.LevelName = "The Ogre's Den";
    source.DataContext = Json::Parse(R"({"PlayLevelUsedUnits": ["Ogre"]})");
    NewPlayer(source).RecordPath = Folder / "game.replay";
    Player->RandomSeed = 5;
    // Upgrades the definitions after they are read and before the level uses them. The values
    // differ from the files' (25 health against 10, a second sprite, a tag), so finding them in
    // the replay shows that it carries the changed definitions.
    Player->OnDataFileLoaded = [](Native::NativeDataFile& file) {
        Views::Unit ogre = file.Units().Find("Ogre");
        ogre.Components().Health().SetMaxHealth(25);
        ogre.Components().Movement().SetMoveSpeed(0.1);
        ogre.DependentSpriteAssets().Add("b");
        ogre.References().TagList().Add(MakeView<Views::Tag>(file.Arena(), R"({"name": "Elite", "count": 2})"));
    };
    ASSERT_EQ(FinishLoading(), "");
    Tick(10);
    Sim().Input->Proxy().SaveReplay();
    // With the level's files gone and an empty source below, the replay has nothing but
    // game.replay to play from. The recording lies beside the "Level" folder, so it survives.
    std::filesystem::remove_all(Folder / "Level");

    NewPlayer({}).ReplayFilePath = Folder / "game.replay";
    ASSERT_EQ(FinishLoading(), "");
    Tick(10);
    const auto& replay = static_cast<const Simulation::ReplayInputProxy&>(Sim().Input->Proxy());
    EXPECT_TRUE(replay.IsAtEnd());
    EXPECT_FALSE(replay.HasDiverged());
    EXPECT_EQ(Sim().Data.TriggerContext, source.DataContext);
    const Views::Unit ogre = Sim().Data.ProtoData().Units().Find("Ogre");
    EXPECT_EQ(ogre.Components().Health().MaxHealth(), 25);
    EXPECT_EQ(ogre.Components().Movement().MoveSpeed(), 0.1);
    EXPECT_EQ(ogre.DependentSpriteAssets().Count(), 2);
    EXPECT_EQ(ogre.References().TagList()[0].Name().ToString(), "Elite");
    // Holds for an empty log as well; what may be logged must speak of a component, and the
    // missing first letter lets both spellings of its capital match.
    EXPECT_THAT(Log.Errors, testing::Each(HasSubstr("omponent")));
}

TEST_F(LevelPlayer, AReplayWithoutDefinitionsPlaysWithEmptyOnes)
{
    Simulation::ReplayFile replay;
    // Text that is not valid JSON: it is logged, and the replay plays all the same.
    replay.Record.mutable_map_data()->set_trigger_context("{");
    // The three lists of inputs are what gives the game its three players. Each holds one event at
    // frame 4, the last of the replay, so play stops with Frame() at 5 although ten ticks are run.
    for (int player = 0; player < 3; ++player)
        replay.Record.add_inputs()->add_events()->set_frame(4);
    replay.Save(Folder / "bare.replay");

    LevelSource source;
    source.ReplayFilePath = Folder / "bare.replay";
    ASSERT_EQ(Load(source), "");
    Tick(10);
    EXPECT_EQ(Frame(), 5);
    EXPECT_EQ(Sim().Data.PlayerCount, 3);
    EXPECT_TRUE(Log.Contains("Failed to parse trigger context data."));
}

TEST_F(LevelPlayer, TheProjectsPlayerCountMakesThePlayersAndTheSeatsCountFollows)
{
    zevo::engine::proto::ProjectSettings settings;
    settings.mutable_game()->set_initialization_frame_count(1);
    settings.mutable_player()->set_player_count(3);
    ASSERT_EQ(Load(Engine::Player::CreateEmptyLevel(settings)), "");
    EXPECT_EQ(Sim().Data.PlayerCount, 1) << "played alone";
    // The players 1 to 3 come from the project's count, and -1 exists besides them, though only
    // one seat is taken. Code must not take PlayerCount for the number of players that can be
    // found.
    for (const int player : {1, 2, 3, -1})
        EXPECT_NE(Sim().Shared->FindPlayerInfo(player), nullptr) << player;
    EXPECT_EQ(Sim().Shared->FindPlayerInfo(4), nullptr);
}

TEST_F(LevelPlayer, ABuildPipelineFailsOnAMissingTalkingHead)
{
    LevelSource source = Empty();
    // Both texts begin like a talking head's name, but only the second is one. The failure has to
    // name it, in its quotes.
    source.ModifiedTriggerData["Empty"] = R"(local text, head = "bighead_ is no name", "bighead_king2")";
    PlayerServices::Of(Scene).PreloadBigheadTemplates = true;
    EXPECT_THAT(Load(source), HasSubstr("\"bighead_king2\""));
}

TEST_F(LevelPlayer, ReportsLoadTimesAndUnusedDefinitions)
{
    WriteModule("Base", R"({"units": {"Spare": {}}})");
    WriteModule("Level", R"({"settings": {"dependencies": ["Base"]}})");
    PlayerServices::Of(Scene).DataDirectory = Folder / "data";
    Common::EngineUtil::Logging::EnableDebugLog.Override(true);
    // The failure is kept and asserted only after the override is taken back: ASSERT_EQ leaves the
    // test at once, and debug logging would stay on for the tests that follow.
    const std::string failure = Load(OnDisk("Level"));
    Common::EngineUtil::Logging::EnableDebugLog.Override(false);
    ASSERT_EQ(failure, "");

    const Json report = Json::Parse(Platform::ReadTextFile(Platform::ListFiles(Folder / "data/Level").at(0)));
    EXPECT_EQ(report.At("time").Size(), 13u);
    // The level and the module that it depends on each have an entry; the unused unit is listed
    // under the name of the module that defines it.
    EXPECT_EQ(report.At("levels").Size(), 2u);
    EXPECT_EQ(report.At("unusedData").At("units").Dump(), R"(["[Base] Spare"])");

    // Scripts read the same total.
    const ZEVOPlayer& player = *Scene.FindFirst<ZEVOPlayer>();
    EXPECT_GT(player.Presentation->LevelDataLoadingTime(), 0);
    EXPECT_EQ(player.Presentation->LevelDataLoadingTime(), player.GetLoadTimeData().TotalLevelDataLoadingTime());
}

TEST_F(LevelPlayer, DeveloperSwitchesCountWhileThePanelShows)
{
    ASSERT_EQ(Load(Empty()), "");
    // Written before the panel exists, so the toggle can only be on because the panel read the
    // stored preference. SetToggle below goes the other way and writes 0 back.
    Scene.Service<Platform::Preferences>().SetInt("DebugToggle/GodMode", 1);
    auto& panel = Scene.Create("Panel").Add<Engine::Player::DebugTogglePanel>();
    Tick();
    DebugToggle& toggles = Engine::Player::DebugToggleOf(Scene);
    EXPECT_TRUE(toggles.Current().GodMode);
    panel.SetToggle("GodMode", false);
    EXPECT_EQ(Scene.Service<Platform::Preferences>().GetInt("DebugToggle/GodMode"), 0);

    // The stored switch is kept while the panel is hidden but has no effect: the game is won only
    // once the panel is active again.
    panel.Object().SetActive(false);
    toggles.Stored.WinFlag = true;
    Tick(2);
    EXPECT_FALSE(Sim().EndGame->GameEnded());
    panel.Object().SetActive(true);
    Tick(2);
    EXPECT_TRUE(Sim().EndGame->GameEnded());
}

/// A server that has every frame ready, and no inputs.
struct QuietMatch : Engine::Player::MultiplayerMatch, Simulation::LockstepClient {
    bool IsRunning() const override { return true; }
    std::string GameId() const override { return "foobar"; }
    std::vector<Scripting::ScriptHud::MultiplayerPlayer> Players() const override { return {{7, "Ada"}, {9, "Bo"}}; }
    int PlayerPosition() const override { return 2; }
    LockstepClient& Client() override { return *this; }

    // True lets the simulation go on at once; the input is left as it came, so no player ever does
    // anything.
    bool NextFrame(std::string_view, Simulation::FrameInput&) override { return true; }
    void RecordInput(Simulation::OneInput&&) override {}
    float FrameRateMultiplier() override { return 1; }
    int GetLastSyncedFrame() override { return -1; }
    int GetDesyncFrame() override { return -1; }
    Simulation::ReplayRecord CreateReplayRecord(const Simulation::ReplayMapData&) override { return {}; }
    void UploadReplayFile(std::string_view, Platform::ByteSpan) override {}
    void EndGame(const PlayerEndResults&) override {}
    void Quit() override {}
    Platform::Routine Finish() override { return {}; }
};

TEST_F(LevelPlayer, AMatchSetsTheSeedTheSeatAndThePace)
{
    NewPlayer(Empty()).Match = std::make_shared<QuietMatch>();
    // A seed that the match must override: all clients of a game have to draw the same random
    // numbers, so the seed comes from the id that they share.
    Player->RandomSeed = 1;
    ASSERT_EQ(FinishLoading(), "");
    const Data::SharedData& data = Sim().Data;
    EXPECT_EQ(static_cast<std::uint32_t>(data.RandomSeed), 0xbf9cf968u) << "the FNV-1a hash of the game id";
    EXPECT_TRUE(data.IsMultiplayer);
    EXPECT_EQ(data.CurrentPlayerId, 2);
    EXPECT_EQ(data.PlayerCount, 2);
    EXPECT_EQ(Scene.Time().FixedStep, 1.0f / 32);
}

// Plays and tears down the same level 20 times, and checks that no asset, tracked object or
// component outlives its game.
TEST_F(LevelPlayer, PlayingAgainAndAgainKeepsNothing)
{
    std::size_t objects = 0;
    for (int game = 0; game < 20; ++game) {
        LevelSource source = Sample("SampleAutoplay");
        // The source holds the only strong reference and the test just a weak one, so the test can
        // tell when the last owner lets go. Moving the source into Load matters for the same
        // reason: a copy kept here would hold the asset alive.
        std::weak_ptr<Platform::Asset> asset = source.AdditionalCustomAssets["Marker"] =
            std::make_shared<Platform::Sprite>(Platform::MakeSolidTexture({}));
        ASSERT_EQ(Load(std::move(source)), "");
        Tick(200);
        EXPECT_THAT(Engine::Common::ObjectTracker::Count(),
                    UnorderedElementsAre(Pair("ActionSystem", 1), Pair("UiManager", 1)));
        Player->Object().DestroyNow();
        Scene.Find("Terrain")->DestroyNow();
        // The scene's services can hold a level source, and with it the custom assets, beyond the
        // player's life, so it is cleared before the asset is expected to be gone.
        PlayerServices::Of(Scene).OverridingLevelSource.reset();
        Tick();

        EXPECT_TRUE(asset.expired());
        EXPECT_EQ(Engine::Common::ObjectTracker::TotalCount(), 0);
        const std::size_t now = Scene.FindAll<Platform::Component>(Platform::Search::All).size();
        // The first game sets the measure, as what it leaves in the scene may be there to stay.
        // Each later game must leave the same number of components as the one before it.
        EXPECT_EQ(now, game == 0 ? now : objects);
        objects = now;
    }
}

} // namespace
} // namespace ZEVO::Testing
