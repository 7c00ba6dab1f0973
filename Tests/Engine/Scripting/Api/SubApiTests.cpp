/*
 * Calls the sub-tables of the Lua API (Save, Game, Settings, Event, PerformanceTracking and Video)
 * and checks their answers together with what reaches the host. Most tests build a ScriptedGame,
 * play a frame, then run Lua expressions against expected text. Host effects are caught by
 * callbacks on the game's data, by a GameLayer standing in for the user interface, or by a
 * RecordingHost. Answers that come later need another Play before their notes can be read. The
 * tests of saved data measure the limits on keys at their exact edges.
 */
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Video/VideoManager.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/LocalInputProxy.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/UI/MatchDiagnostics/PerformanceTrackingSystem.h"
#include "Platform/Scene/SceneObject.h"
#include "Tests/Engine/Scripting/Support/GameLayer.h"
#include "Tests/Engine/Scripting/Support/ScriptedGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace ZEVO::Engine::Scripting {
namespace {

using namespace Testing;
using Platform::Json;
using testing::ElementsAre;

// Values set by a script are visible to Get at once, while the host hears of them only through
// Commit. Setting nil removes the key altogether, so "waves" is absent from the final data and
// only "hero" is left.
TEST(SubApis, SaveKeepsValuesAndCommitsThroughTheHost)
{
    ScriptedGame game(TestLevel{});
    game.Play();
    int commits = 0;
    std::vector<std::string> entries;
    game.Sim.Data.CommitMapSaveData = [&] { ++commits; };
    game.Sim.Data.SetMapEntry = [&](const std::string& entry) { entries.push_back(entry); };
    game.Expect({{"ZEVO.Save.Get('waves')", "nil"},
                 {"ZEVO.Save.Set('waves', 3)", ""},
                 {"ZEVO.Save.Get('waves')", "3"},
                 {"ZEVO.Save.Set('hero', {name = 'Ada'})", ""},
                 {"ZEVO.Save.Get('hero').name", "Ada"},
                 {"ZEVO.Save.Set('waves', nil)", ""},
                 {"ZEVO.Save.Get('waves')", "nil"},
                 {"ZEVO.Save.Commit()", ""},
                 {"ZEVO.Save.SetMapEntry('north')", ""}});
    EXPECT_EQ(game.Sim.Data.MapSaveData, Json(Json::Object{{"hero", Json(Json::Object{{"name", "Ada"}})}}));
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(entries, std::vector<std::string>{"north"});

    // Without a host's functions, both are skipped.
    game.Sim.Data.Dispose();
    game.Expect({{"ZEVO.Save.Commit()", ""}, {"ZEVO.Save.SetMapEntry('south')", ""}});
}

/// The player's saved data with `keys` keys of its own, "old1" to "oldN", each counting one.
Json SaveFileOf(int keys)
{
    Json saved = Json::Object();
    for (int i = 1; i <= keys; ++i)
        saved[fmt::format("old{}", i)] = i;
    return saved;
}

/// What a level does when it meets the saved keys' limit: the call that met it, and its message.
struct SaveLimitMet {
    std::int64_t Call = 0;
    std::string Message = "the scripts ran on";
};

/// Plays a level whose file holds `file`, and runs `code` with `last` counting its calls.
SaveLimitMet PlaySaving(const Json& file, const std::string& code)
{
    ScriptedGame game(TestLevel{});
    // The file is in place before the first frame, so its keys are there before any script sets
    // one.
    game.Sim.Data.MapSaveData = file;
    game.Play();
    SaveLimitMet met;
    try {
        // The counter is a Lua global, so it outlives the error and the second Run can still read
        // it. Only a LimitError is caught; any other script error leaves this function and fails
        // the test.
        game.Run("last = 0 " + code);
    } catch (const Platform::Lua::LimitError& error) {
        met.Message = error.what();
    }
    met.Call = game.Run("return last").AsInteger();
    return met;
}

/// The saved keys' limit counts what the scripts of this game set, never what the player's file held before, which
/// differs from one machine to the next: an empty file, a nearly full one and one past the limit meet it at the same
/// call with the same message.
TEST(SubApis, SavedKeysOfThePlayersFileDoNotCountTowardTheLimit)
{
    using Simulation::MaxSavedData;
    const std::string message = fmt::format(
        "The level's scripts would save more than {} keys (each KiB of a key or value counted as one more), "
        "the most that a level may save.",
        MaxSavedData);
    // Each key is short and holds a number, so it counts as one. Calls 1 to MaxSavedData fit and
    // the next one fails; the counter is set before Set and therefore reads MaxSavedData + 1. The
    // loop's 30000 must stay above the limit for it to be met at all.
    const std::string newKeys = "for i = 1, 30000 do last = i ZEVO.Save.Set('k' .. i, i) end";
    for (const int fileKeys : {0, static_cast<int>(MaxSavedData) - 50, 3 * static_cast<int>(MaxSavedData)}) {
        const SaveLimitMet met = PlaySaving(SaveFileOf(fileKeys), newKeys);
        EXPECT_EQ(met.Call, static_cast<std::int64_t>(MaxSavedData) + 1) << fileKeys << " keys in the file";
        // Only the end is compared, as the error may carry other text before the message.
        EXPECT_THAT(met.Message, testing::EndsWith(message)) << fileKeys << " keys in the file";
    }

    // At the limit, a change that adds nothing is kept and one that adds fails; a key of the file counts once a script
    // sets it, and removing one that was never set frees nothing.
    struct Case {
        const char* Then;
        std::int64_t Met;
    };
    const std::string full = fmt::format("for i = 1, {} do ZEVO.Save.Set('k' .. i, i) end ", MaxSavedData);
    // The first case overwrites k1 at no cost, frees one place by removing k2 and spends it on
    // "new", so it runs through to 4. A value of 1024 characters counts one more and fails at
    // once. Setting old1 makes a key of the file count, which also fails at once. Removing old1
    // gives back nothing, so "new" fails at call 2.
    for (const Case c : {
             Case{
                 "last = 1 ZEVO.Save.Set('k1', 'x') last = 2 ZEVO.Save.Set('k2', nil) last = 3 ZEVO.Save.Set('new', 1) "
                 "last = 4",
                 4},
             Case{"last = 1 ZEVO.Save.Set('k1', string.rep('x', 1024))", 1},
             Case{"last = 1 ZEVO.Save.Set('old1', 1)", 1},
             Case{"last = 1 ZEVO.Save.Set('old1', nil) last = 2 ZEVO.Save.Set('new', 1)", 2},
         }) {
        const SaveLimitMet met = PlaySaving(SaveFileOf(100), full + c.Then);
        EXPECT_EQ(met.Call, c.Met) << c.Then;
        // Reaching 4 and keeping the default message must go together, which rules out a limit
        // error raised after the counter's last step.
        EXPECT_EQ(met.Message == "the scripts ran on", c.Met == 4) << c.Then << ": " << met.Message;
    }
}

/// The whole is written at a commit while it counts within the file's own bound, or no more than the file held as it
/// was read; past it the file keeps what it had, logged once, and the game goes on.
TEST(SubApis, ACommitPastTheSavedFilesBoundIsNotWritten)
{
    using Simulation::MaxSavedData;
    using Simulation::MaxSavedFileData;
    struct Case {
        int FileKeys;
        std::string Code;
        int Written;
    };
    // Written counts the commits that reached the host out of the two made by each case. Filling
    // the file exactly to the bound passes; bound - 10 + 11 is one too many and gives 0. Ten new
    // keys, one removal and one more key end at the bound again and pass, so what matters is the
    // total at the commit.
    const int bound = static_cast<int>(MaxSavedFileData);
    for (const Case& c : {
             Case{bound - static_cast<int>(MaxSavedData),
                  fmt::format("for i = 1, {} do ZEVO.Save.Set('k' .. i, i) end", MaxSavedData), 2},
             Case{bound - 10, "for i = 1, 11 do ZEVO.Save.Set('k' .. i, i) end", 0},
             Case{bound - 10,
                  "for i = 1, 10 do ZEVO.Save.Set('k' .. i, i) end ZEVO.Save.Set('old1', nil) "
                  "ZEVO.Save.Set('k11', 1)",
                  2},
             // A file past the bound already takes a change that adds nothing, and no more.
             Case{bound + 100, "ZEVO.Save.Set('old1', 'x') ZEVO.Save.Set('old2', nil)", 2},
             Case{bound + 100, "ZEVO.Save.Set('new', 1)", 0},
         }) {
        LogCapture log;
        ScriptedGame game(TestLevel{});
        game.Sim.Data.MapSaveData = SaveFileOf(c.FileKeys);
        game.Play();
        int written = 0;
        game.Sim.Data.CommitMapSaveData = [&] { ++written; };
        // The second commit shows that a refusal repeats without a second log entry, while an
        // accepted commit calls the host each time.
        game.Run(c.Code + " ZEVO.Save.Commit() ZEVO.Save.Commit()");
        EXPECT_EQ(written, c.Written) << c.Code;
        EXPECT_EQ(log.Errors.size(), c.Written == 0 ? 1u : 0u) << c.Code;
    }
}

// A value of another type reads as nil instead of being turned into text: the number 7 gives nil,
// "Duel" gives Duel. MultiplayerData does not serve as the result, which stays nil in all three
// cases.
TEST(SubApis, GameReadsOnlyTextsOfTheStartContext)
{
    struct Case {
        const char* Context;
        const char* Level;
    };
    for (const Case c : {Case{"{}", "nil"}, Case{R"({"MultiplayerLevel": 7})", "nil"},
                         Case{R"({"MultiplayerLevel": "Duel", "MultiplayerData": "x"})", "Duel"}}) {
        ScriptedGame game(TestLevel{});
        game.Play();
        game.Play();
        game.Sim.Data.TriggerContext = Json::Parse(c.Context);
        game.Expect({{"ZEVO.Game.GetMultiplayerLevel()", c.Level}, {"ZEVO.Game.GetMultiplayerResult()", "nil"}});
    }
}

TEST(SubApis, SettingsAskTheHostAndOnlyTrueCountsAsConnected)
{
    // The layer answers JSON true for Google, the number 1 for Apple and has no entry for the
    // social login. Only the first reads as connected; neither a number that Lua would take for
    // true nor a missing answer does.
    GameLayer hud;
    hud.Answers = {{"IsGoogleConnected", Json(true)}, {"IsAppleConnected", Json(1)}};
    ScriptedGame game(TestLevel{}, {.Options = {.Hud = &hud}});
    game.Play();
    game.Expect({{"ZEVO.Settings.IsGoogleConnected()", "true"},
                 {"ZEVO.Settings.IsAppleConnected()", "false"},
                 {"ZEVO.Settings.IsSocialLoginConnected()", "false"},
                 {"ZEVO.Settings.RestoreSaveDataByIndex(2)", ""},
                 {"ZEVO.Settings.SendSupportEmail('Hi', 'Help')", ""}});
    EXPECT_EQ(hud.Sent.back(), R"(SendSupportEmail["Hi","Help"])");
    // RestoreSaveDataByIndex reaches the layer under a different name and with a leading null, so
    // the index 2 is the second argument. It is the last entry but one because the support email
    // was sent after it.
    EXPECT_EQ(hud.Sent[hud.Sent.size() - 2], "ResetSavedMapDataByIndex[null,2]");
}

/// Keeps what the scripts report, one line a call.
struct RecordingHost : ScriptHost {
    void LogEvent(std::string_view key, const std::optional<EventParameters>& parameters) override
    {
        // -1 marks an event logged without a table, which an event with an empty table, counted as
        // 0, must not be mistaken for.
        Calls.push_back(fmt::format("event {} {}", key, parameters ? static_cast<int>(parameters->size()) : -1));
    }
    void SetUserPropertyLong(std::string_view key, std::int64_t value) override
    {
        // The text has the same form as that of the string overload, so a comparison shows the key
        // and value but not which of the two was called.
        Calls.push_back(fmt::format("property {} {}", key, value));
    }
    void SetUserPropertyString(std::string_view key, std::string_view value) override
    {
        Calls.push_back(fmt::format("property {} {}", key, value));
    }
    void SetGameState(std::string_view state) override { Calls.push_back(fmt::format("state {}", state)); }
    void LogStandardEvent(StandardEvent event, std::string_view name) override
    {
        // The event is written as its number, so the expectations depend on the order of the
        // enumeration.
        Calls.push_back(fmt::format("standard {} {}", static_cast<int>(event), name));
    }
    void LogView(std::string_view name, std::string_view contentId) override
    {
        Calls.push_back(fmt::format("view {} {}", name, contentId));
    }
    void LogRating(std::string_view name, double value) override
    {
        Calls.push_back(fmt::format("rating {} {}", name, value));
    }

    std::vector<std::string> Calls;
};

TEST(SubApis, EventsGoToTheScriptHost)
{
    struct Case {
        const char* Call;
        const char* Reported;
    };
    RecordingHost host;
    ScriptedGame game(TestLevel{}, {.Host = &host});
    game.Play();
    // The table in the first case has two entries but reports one parameter: the entry with the
    // integer key 1 is left out. The second case passes no table and reports -1. The host outlives
    // all cases, so each looks at its last call only.
    for (const Case c : {Case{"ZEVO.Event.Log('won', {wave = 3, [1] = 'x'})", "event won 1"},
                         Case{"ZEVO.Event.Log('lost')", "event lost -1"},
                         Case{"ZEVO.Event.SetUserProperty('level', 4)", "property level 4"},
                         Case{"ZEVO.Event.SetUserProperty('hero', 'Ada')", "property hero Ada"},
                         Case{"ZEVO.Event.SetGameState('boss')", "state boss"},
                         Case{"ZEVO.Event.LogView('shop', 'c7')", "view shop c7"},
                         Case{"ZEVO.Event.LogRating('map', 4.5)", "rating map 4.5"},
                         Case{"ZEVO.Event.LogLevelComplete('one')", "standard 0 one"},
                         Case{"ZEVO.Event.LogTutorialComplete('intro')", "standard 7 intro"}}) {
        game.Run(c.Call);
        ASSERT_FALSE(host.Calls.empty()) << c.Call;
        EXPECT_EQ(host.Calls.back(), c.Reported) << c.Call;
    }
    game.Expect({{"ZEVO.Event.SetUserProperty('bad', {})", "error: "}, {"ZEVO.Event.Log('bad', 3)", "error: "}});
}

// Values read back as they were set, except the resolution level, where 7 is above the range and
// reads back as 2.
TEST(SubApis, SettingsKeepTheLanguageAndTheDevicesSettings)
{
    ScriptedGame game(TestLevel{});
    game.Play();
    game.Expect({{"ZEVO.Settings.GetSelectedLanguage(), ZEVO.Settings.GetDisplayLanguage()", "English,English"},
                 {"ZEVO.Settings.SetSelectedLanguage('French')", ""},
                 {"ZEVO.Settings.GetSelectedLanguage()", "French"},
                 {"ZEVO.Settings.SetResolutionLevel(7)", ""},
                 {"ZEVO.Settings.GetResolutionLevel()", "2"},
                 {"ZEVO.Settings.SetFps30Enabled(true)", ""},
                 {"ZEVO.Settings.IsFps30()", "true"},
                 {"ZEVO.Settings.SetDynamicShadowEnabled(false)", ""},
                 {"ZEVO.Settings.IsDynamicShadowEnabled()", "false"}});
}

TEST(SubApis, AccountsAndTheSaveHistoryAnswerInALaterFrame)
{
    // Sent is the call as the layer records it, Answer is what the layer replies later, and Note
    // is what the Lua callback made of that reply.
    struct Case {
        const char* Call;
        const char* Sent;
        Json Answer;
        const char* Note;
    };
    GameLayer layer;
    ScriptedGame game(TestLevel{}, {.Options = {.Hud = &layer}});
    game.Play();
    // An answer is passed on as text, even when empty, with two exceptions. The save history
    // arrives as JSON text and reaches the callback as a table, so t.count is 2. The upload's
    // callback is called with no arguments, so select('#', ...) gives 0.
    for (const Case& c : {
             Case{"ZEVO.Settings.ConnectGoogle(function(t) note(t) end)",
                  R"(ConnectGoogle["answer",null,null,null,null])", Json("Unavailable"), "Unavailable"},
             Case{"ZEVO.Settings.RestoreAccountByApple(function(t) note(t) end)",
                  R"(RestoreAccountByApple["answer",null,null,null,null])", Json("no"), "no"},
             Case{"ZEVO.Settings.DisconnectSocialLogin(function(t) note(t) end)",
                  R"(DisconnectSocialLogin["answer",null,null,null,null])", Json(""), ""},
             Case{"ZEVO.Settings.GetSaveDataHistory(2, function(t) note(t.count) end)",
                  R"(GetSaveDataHistory["answer",2,null,null,null])", Json(R"({"count": 2})"), "2"},
             Case{"ZEVO.Settings.UploadSaveData(function(...) note(select('#', ...)) end)",
                  R"(UploadSaveData["answer",null,null,null,null])", Json(""), "0"},
         }) {
        game.Run(c.Call);
        EXPECT_EQ(layer.Sent.back(), c.Sent);
        // The notes must be empty before the layer replies, which shows that the callback does not
        // run inside the call. This also relies on Notes() handing over what it returns, or the
        // note of the case before would still be here.
        EXPECT_THAT(game.Notes(), testing::IsEmpty());
        layer.Later.back()(c.Answer);
        game.Play();
        EXPECT_THAT(game.Notes(), ElementsAre(c.Note)) << c.Call;
    }
    // A callback that is not a function sends nothing.
    const std::size_t sent = layer.Sent.size();
    game.Expect({{"ZEVO.Settings.ConnectApple(nil)", "error: "},
                 {"ZEVO.Settings.UploadSaveData(3)", "error: "},
                 {"ZEVO.Game.RegisterOnDestroyCallback('x')", "error: "}});
    EXPECT_EQ(layer.Sent.size(), sent);
}

// Entering and leaving a multiplayer level does not set off the callbacks; destroying the
// scripting does. The notes are read after that, so they must be kept outside the object that was
// reset.
TEST(SubApis, DestroyCallbacksRunInOrderWhenTheLevelEnds)
{
    ScriptedGame game(TestLevel{});
    game.Play();
    game.Run(R"(
        ZEVO.Game.RegisterOnDestroyCallback(function() note('first') end)
        ZEVO.Game.RegisterOnDestroyCallback(function() note('second') end)
        ZEVO.Game.EnterMultiplayerLevel('Duel', 'x')
        ZEVO.Game.ExitMultiplayerLevel('victory'))");
    EXPECT_THAT(game.Notes(), testing::IsEmpty());
    game.Scripting.reset();
    EXPECT_THAT(game.Notes(), ElementsAre("first", "second"));
}

TEST(SubApis, CollectedStatsReplayAsRecorded)
{
    const TempDirectory folder;
    const Platform::Path path = folder / "stats.replay";
    // The same script runs in all three games, so a difference between their notes comes from the
    // tracker or the replay, not from the calls.
    const char* script = R"(
        ZEVO.PerformanceTracking.ResetStats()
        note(type(ZEVO.PerformanceTracking.CollectStats().LuaMemorySize)))";
    {
        // The inner scope ends this game before the others start, and SaveReplay has then already
        // written the file that the replay loads.
        ScriptedGame game(TestLevel{});
        const Platform::SceneTime time{};
        game.Worlds.LocalPlayerGroup().Emplace<UI::PerformanceTrackingSystem>(game.Worlds.PresentationWorld(), game.Sim,
                                                                              time);
        game.Sim.Input->SetInputProxy(std::make_unique<Simulation::LocalInputProxy>(Simulation::LocalInputOptions{
            .Recording = true, .MapData = Simulation::ReplayMapData(), .ReplayPath = path}));
        game.Play();
        game.Run(script);
        EXPECT_THAT(game.Notes(), ElementsAre("number"));
        game.Play();
        game.Sim.Input->Proxy().SaveReplay();
    }
    // Without a tracker the statistics are empty, but the replay has the recorded ones.
    ScriptedGame live(TestLevel{});
    live.Play();
    live.Run(script);
    EXPECT_THAT(live.Notes(), ElementsAre("nil"));
    ScriptedGame replay(TestLevel{});
    replay.Sim.Input->SetInputProxy(
        std::make_unique<Simulation::ReplayInputProxy>(Simulation::ReplayFile::Load(path).value()));
    replay.Play();
    replay.Run(script);
    EXPECT_THAT(replay.Notes(), ElementsAre("number"));
}

TEST(SubApis, RecordingsNeedAPlainNameAndAnEarlierRecording)
{
    TestScene scene;
    auto& video = scene.Scene.Create("Player").Add<Presentation::VideoManager>();
    // Recordings go to the scene's scratch folder, so a name that got through would not write to
    // the player's own folder.
    video.Folder = scene.ScratchFolder() / "Recordings";
    ScriptedGame game(TestLevel{}, {.Options = {.Scene = &scene.Scene}});
    game.Play();
    // A missing and an empty name share one message, while names that lead out of the folder are
    // refused with an error as well. A plain name is accepted but answers false. As no recording
    // ever starts, viewing and sharing fail, even after stopping and cancelling, which do no harm
    // here.
    game.Expect({{"ZEVO.Video.StartRecording()", "error: StartRecording requires a filename parameter."},
                 {"ZEVO.Video.StartRecording('')", "error: StartRecording requires a filename parameter."},
                 {"ZEVO.Video.StartRecording('../../escape')", "error: "},
                 {"ZEVO.Video.StartRecording('/tmp/escape')", "error: "},
                 // Nothing is drawn here, so nothing can be recorded.
                 {"ZEVO.Video.StartRecording('clip')", "false"},
                 {"ZEVO.Video.StopRecording()", ""},
                 {"ZEVO.Video.CancelRecording()", ""},
                 {"ZEVO.Video.ViewRecording()", "error: No video recording exists."},
                 {"ZEVO.Video.ShareRecording('look')", "error: No video recording exists."}});
}

TEST(SubApis, ADelayedCallWaitsScaledGameTime)
{
    // Frames are 1/16 s; at twice the speed, half a second of game time passes in four of them.
    struct Case {
        const char* Speed;
        int Frames;
    };
    // Half a second at speed 1 is 0.5 / (1/16) = 8 frames. At speed 0 game time stands still, so
    // the call never comes and the expected count is 0.
    for (const Case c : {Case{"1", 8}, Case{"2", 4}, Case{"0", 0}}) {
        ScriptedGame game(TestLevel{});
        game.Play();
        game.Run(fmt::format("ZEVO.SetSpeedFactor({}) ZEVO.RunDelayed(0.5, function() note('due') end)", c.Speed));
        int frames = 0;
        // Twelve frames go past the latest due frame, 8, so a call that repeated soon after would
        // be seen too.
        for (int frame = 1; frame <= 12; ++frame) {
            game.Play();
            if (!game.Notes().empty()) {
                // Once the call has come, frames is no longer 0, so a later note fails this check.
                EXPECT_EQ(frames, 0) << "called twice at speed " << c.Speed;
                frames = frame;
            }
        }
        EXPECT_EQ(frames, c.Frames) << "speed " << c.Speed;
    }
}

} // namespace
} // namespace ZEVO::Engine::Scripting
