#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Scripting/ScriptHud.h"
#include "Tests/Engine/Scripting/Support/ScriptedGame.h"

#include <gtest/gtest.h>

namespace ZEVO::Engine::Scripting {
namespace {

using namespace Testing;
using Platform::Json;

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

/// Answers every command with the answer set for it, and keeps what it was sent.
struct AnsweringHud : ScriptHud {
    Json SendCommand(std::string_view command, const Json::Array& arguments) override
    {
        Sent.push_back(std::string(command) + Json(arguments).Dump());
        const auto answer = Answers.find(std::string(command));
        return answer == Answers.end() ? Json() : answer->second;
    }

    std::map<std::string, Json> Answers;
    std::vector<std::string> Sent;
};

TEST(SubApis, SettingsAskTheHostAndOnlyTrueCountsAsConnected)
{
    AnsweringHud hud;
    hud.Answers = {{"IsGoogleConnected", Json(true)}, {"IsAppleConnected", Json(1)}};
    ScriptedGame game(TestLevel{}, {.Options = {.Hud = &hud}});
    game.Play();
    game.Expect({{"ZEVO.Settings.IsGoogleConnected()", "true"},
                 {"ZEVO.Settings.IsAppleConnected()", "false"},
                 {"ZEVO.Settings.IsSocialLoginConnected()", "false"},
                 {"ZEVO.Settings.RestoreSaveDataByIndex(2)", ""},
                 {"ZEVO.Settings.SendSupportEmail('Hi', 'Help')", ""}});
    EXPECT_EQ(hud.Sent.back(), R"(SendSupportEmail["Hi","Help"])");
    EXPECT_EQ(hud.Sent[hud.Sent.size() - 2], "ResetSavedMapDataByIndex[null,2]");
}

} // namespace
} // namespace ZEVO::Engine::Scripting
