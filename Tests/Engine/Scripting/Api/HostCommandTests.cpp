/*
 * Checks the script functions that pass requests to the program around the game, such as mail,
 * leaderboards, notifications, links and sharing. A GameLayer given as the HUD keeps the commands
 * as text in Sent, replies at once from Answers, or leaves the reply functions in Later for the
 * test to call. Scripts write what their callbacks receive with note, and Notes shows in which
 * frame they ran. Other tests leave the layer out, or put a HUD, a platform host or prepared
 * shared data in its place, to follow the other ways a request can be met.
 */
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Scripting/ScriptHud.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/LocalInputProxy.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Platform/Scene/Host.h"
#include "Tests/Engine/Scripting/Support/GameLayer.h"
#include "Tests/Engine/Scripting/Support/ScriptedGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::Scripting {
namespace {

using namespace Testing;
using Platform::Json;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(HostCommands, SendTheirNamesAndArguments)
{
    // Sent is the command's name followed by its arguments as a JSON array.
    struct Case {
        const char* Call;
        const char* Sent;
    };
    GameLayer layer;
    // The fraction is there to show, at the end of the test, that a script gets the whole number
    // 12.
    layer.Answers = {{"ScheduleNotification", Json(12.7)}};
    ScriptedGame game(TestLevel{}, {.Options = {.Hud = &layer}});
    game.Play();
    // What is sent often differs from what the script wrote. "answer" marks the callback, which
    // goes first in most commands, and unused places are filled with null. GetMail goes out as
    // GetMails, 2 as -2, the arguments of PostLeaderBoardScore in reverse order, and the table
    // {gem = 3} as two lists, one of names and one of counts.
    for (const Case c : {
             Case{"ZEVO.ShowSendSMS(2)", "ShowSendSMS[-2]"},
             Case{"ZEVO.ResetSavedMapDataByIndex(5)", "ResetSavedMapDataByIndex[null,5]"},
             Case{"ZEVO.GetMail(function() end, true)", R"(GetMails["answer",true,null,null,null])"},
             Case{"ZEVO.ShowSettings()", "ShowSettings[]"},
             Case{"ZEVO.DeleteMail(4)", "DeleteMail[4]"},
             Case{"ZEVO.GetSaveDataHistory(3, function() end)", R"(GetSaveDataHistory["answer",3,null,null,null])"},
             Case{"ZEVO.GetServerTime(function() end)", R"(GetServerTime["answer",null,null,null,null])"},
             Case{"ZEVO.UseReferralCode('ZX', function() end)", R"(UseReferralCode["answer","ZX",null,null,null])"},
             Case{"ZEVO.PelmarshPullMessages(20, function() end)",
                  R"(PelmarshGetGuildMessages["answer",20,null,null,null])"},
             Case{"ZEVO.PelmarshResponseToJoinGuild('u1', true, function() end)",
                  R"(PelmarshResponseToJoinGuild["answer","u1",true,null,null])"},
             Case{"ZEVO.PelmarshSendItemsToPlayer('u2', {gem = 3}, function() end)",
                  R"(PelmarshSendItemsToPlayer["answer","u2",["gem"],[3],null])"},
             Case{"ZEVO.RegisterPelmarshCreateGuildCallback(function() end)",
                  R"(RegisterDataTransactionCallback["answer","PelmarshCreateGuild",null,null,null])"},
             Case{"ZEVO.SetUserName('Ada', function() end)", R"(SetUserName["answer","Ada",null,null,null])"},
             Case{"ZEVO.GetUserId()", "GetUserId[null,null,null]"},
             Case{"ZEVO.GetLeaderBoardScoreList('week', 10, 3, function() end)",
                  R"(GetLeaderBoardScoreList["answer","week",10,3,null])"},
             Case{"ZEVO.GetLeaderBoardUserScores('week', {'a', 'b'}, function() end)",
                  R"(GetLeaderBoardUserScores["answer","week",["a","b"],null,null])"},
             Case{"ZEVO.PostLeaderBoardScore('week', 12.5, 'p', 3, function() end)",
                  R"(PostLeaderBoardScore["answer",3,"p",12.5,"week"])"},
             Case{"ZEVO.RequestInAppReview(function() end, function() end)",
                  R"(LaunchAndroidInAppReview["answer","answer"])"},
         }) {
        game.Run(c.Call);
        EXPECT_EQ(layer.Sent.back(), c.Sent) << c.Call;
    }
    // GetLastNotificationId has no prepared answer, so the script gets nil, though the command is
    // still sent.
    game.Expect({{"ZEVO.ScheduleNotification('t', 'b', 60)", "12"}, {"ZEVO.GetLastNotificationId()", "nil"}});
    EXPECT_EQ(layer.Sent.back(), "GetLastNotificationId[]");

    // A callback that is not a function sends nothing.
    const std::size_t sent = layer.Sent.size();
    // The callback is checked before the command goes out, so the count stays the same.
    EXPECT_ANY_THROW(game.Run("ZEVO.GetMail(nil, true)"));
    EXPECT_EQ(layer.Sent.size(), sent);
}

TEST(HostCommands, AnAnswerRunsItsCallbackInALaterFrameAndReplaysWithoutTheGame)
{
    const TempDirectory folder;
    const Platform::Path path = folder / "game.replay";
    const char* script = R"(
        ZEVO.GetMail(function(mail) note('mail', mail.count) end, false)
        ZEVO.GetReferralCode(function(...) note('code', select('#', ...)) end)
        ZEVO.ShowAds(function(shown) note('ads', shown) end)
    )";
    {
        GameLayer layer;
        // ShowAds has no entry here, and its callback receives false.
        layer.Answers = {{"GetMails", Json(R"({"count": 3})")}, {"GetReferralCode", Json("")}};
        ScriptedGame game(TestLevel{}, {.Options = {.Hud = &layer}});
        // Recording starts before the first frame, so the answers become part of the replay.
        game.Sim.Input->SetInputProxy(std::make_unique<Simulation::LocalInputProxy>(Simulation::LocalInputOptions{
            .Recording = true, .MapData = Simulation::ReplayMapData(), .ReplayPath = path}));
        game.Play();
        game.Run(script);
        EXPECT_THAT(game.Notes(), IsEmpty()) << "answered inside the call, but run only in a later frame";
        game.Play(2);
        // select('#', ...) counts arguments, so "code 0" means that the callback ran without any.
        EXPECT_THAT(game.Notes(), ElementsAre("mail 3", "code 0", "ads false"));
        game.Sim.Input->Proxy().SaveReplay();
    }
    // This game has no HUD, so the count in "mail 3" can come only from the file. The same script
    // runs after the same first Play, which registers the callbacks again for the recorded
    // answers.
    ScriptedGame replay(TestLevel{});
    replay.Sim.Input->SetInputProxy(
        std::make_unique<Simulation::ReplayInputProxy>(Simulation::ReplayFile::Load(path).value()));
    replay.Play();
    replay.Run(script);
    replay.Play(2);
    EXPECT_THAT(replay.Notes(), ElementsAre("mail 3", "code 0", "ads false"));
}

TEST(HostCommands, AnswersOfTheWrongKindAreRefusedAndTheCallbackWaits)
{
    GameLayer layer;
    ScriptedGame game(TestLevel{}, {.Options = {.Hud = &layer}});
    game.Play();
    game.Run("ZEVO.GetServerTime(function(t) note('time', t) end)");
    // The callback expects a time, so text is refused with an exception to whoever answers. The
    // refusal does not use up the request: the same function accepts the number on the next line.
    EXPECT_ANY_THROW(layer.Later.back()(Json("soon")));
    layer.Later.back()(Json(1700000000));
    game.Play();
    EXPECT_THAT(game.Notes(), ElementsAre("time 1700000000"));

    // Persistent registrations answer any number of times.
    game.Run("ZEVO.StandaloneRegisterOnReceiveMessageCallback(function(m) note('from', m.from) end)");
    // One function is called twice without a frame between. Both answers wait and run in order at
    // the next Play.
    layer.Later.back()(Json(R"({"from": "Ada"})"));
    layer.Later.back()(Json(R"({"from": "Bo"})"));
    game.Play();
    // "time" does not appear again, because Notes hands over what was written since it was last
    // read.
    EXPECT_THAT(game.Notes(), ElementsAre("from Ada", "from Bo"));
}

TEST(HostCommands, WithoutTheGameCommandsGiveNothingAndOnlineIsSimulated)
{
    // Without a HUD the calls still succeed and give neutral values: 0, false, an empty text or an
    // empty table.
    ScriptedGame game(TestLevel{});
    game.Play();
    // The scheme is compared without regard to case, and a refusal quotes only the scheme, so the
    // rest of a link stays out of the message. A host is required: a user name or port alone does
    // not count, brackets must enclose it whole, and "|" is refused in it but accepted in the
    // path. Letters beyond ASCII pass, while spaces, backslashes and control characters are
    // refused wherever they stand. C++ and Lua each halve the backslashes, so eight in the source
    // are two in the link.
    game.Expect(
        {{"ZEVO.ScheduleNotification('t', 'b', 1)", "0"},
         {"ZEVO.IsOnline()", "false"},
         {"ZEVO.GetUserId()", ""},
         {"ZEVO.IsAdsReady()", "false"},
         {"next(ZEVO.GetCardDamageStats())", "nil"},
         {"ZEVO.SetEndgamePause(true)", ""},
         {"ZEVO.OpenUrl('https://example.org')", ""},
         {"ZEVO.OpenUrl('HTTP://example.org/a:b')", ""},
         {"ZEVO.OpenUrl('file:///etc/passwd')",
          "error: OpenUrl opens only http and https addresses; \"file\" is refused."},
         {"ZEVO.OpenUrl('zevo://open?id=7&token=secret')",
          "error: OpenUrl opens only http and https addresses; \"zevo\" is refused."},
         {"ZEVO.OpenUrl('ssh://host')", "error: OpenUrl opens only http and https addresses; \"ssh\" is refused."},
         {"ZEVO.OpenUrl('//example.org')",
          "error: OpenUrl opens only http and https addresses; \"no scheme\" is refused."},
         {"ZEVO.OpenUrl(' https://example.org')",
          "error: OpenUrl opens only http and https addresses; \" https\" is refused."},
         {"ZEVO.OpenUrl('https://ada@example.org:8443/a?b=c#d')", ""},
         {"ZEVO.OpenUrl('http://[::1]:8080/')", ""},
         {"ZEVO.OpenUrl('http:/etc/passwd')",
          "error: OpenUrl opens only http and https addresses; \"no host\" is refused."},
         {"ZEVO.OpenUrl('https:')", "error: OpenUrl opens only http and https addresses; \"no host\" is refused."},
         {"ZEVO.OpenUrl('https:///etc/passwd')",
          "error: OpenUrl opens only http and https addresses; \"no host\" is refused."},
         {"ZEVO.OpenUrl('http://ada@:80/')",
          "error: OpenUrl opens only http and https addresses; \"no host\" is refused."},
         {"ZEVO.OpenUrl('HTTPS://Example.ORG')", ""},
         {"ZEVO.OpenUrl('http://127.0.0.1:8/a|b<c>')", ""},
         {"ZEVO.OpenUrl('https://b\\xC3\\xBCcher.example/')", ""},
         {"ZEVO.OpenUrl('http://]/')", "error: OpenUrl opens only http and https addresses; \"no host\" is refused."},
         {"ZEVO.OpenUrl('http://a|b/')", "error: OpenUrl opens only http and https addresses; \"no host\" is refused."},
         {"ZEVO.OpenUrl('http://[::1')", "error: OpenUrl opens only http and https addresses; \"no host\" is refused."},
         {"ZEVO.OpenUrl('http://[a]b/')",
          "error: OpenUrl opens only http and https addresses; \"no host\" is refused."},
         {"ZEVO.OpenUrl('https://example.org/\\xE2\\x80\\xAEtxt.exe')",
          "error: OpenUrl opens only http and https addresses; \"a space, backslash or control character\" is "
          "refused."},
         {"ZEVO.OpenUrl('http://example.org:x/')",
          "error: OpenUrl opens only http and https addresses; \"no host\" is refused."},
         {"ZEVO.OpenUrl('https://example.org/a b')", "error: OpenUrl opens only http and https addresses; \"a space, "
                                                     "backslash or control character\" is refused."},
         {"ZEVO.OpenUrl('https://example.org/\\n--profile')", "error: OpenUrl opens only http and https addresses; \"a "
                                                              "space, backslash or control character\" is refused."},
         {"ZEVO.OpenUrl('https://example.org/\\xC2\\x9B')", "error: OpenUrl opens only http and https addresses; \"a "
                                                            "space, backslash or control character\" is refused."},
         {"ZEVO.OpenUrl('http:\\\\\\\\evil.example')", "error: OpenUrl opens only http and https addresses; \"a space, "
                                                       "backslash or control character\" is refused."},
         {"ZEVO.IsDev()", "false"},
         {"ZEVO.ShareText('look')", ""},
         {"ZEVO.GetLevelDataLoadingTime() == 0", "true"},
         {"ZEVO.TriggerOnFocusChange(function() end)", ""}});

    // Prepare changes the shared data before the game starts. With these values set, online
    // functions are answered by the game itself, with no HUD needed.
    ScriptedGame simulated(TestLevel{}, {.Game = {.Prepare = [](Engine::SharedData& data) {
                                             data.SimulateOnline = true;
                                             data.SimulateLeaderBoard = true;
                                             data.SimulateUserId = "u-7";
                                         }}});
    simulated.Play();
    simulated.Run("ZEVO.SetUserName('Ada', function(code) note('set', code) end)");
    // The name set just before can be read back without a frame in between.
    simulated.Expect({{"ZEVO.IsOnline()", "true"}, {"ZEVO.GetUserTag()", "u-7"}, {"ZEVO.GetUserName()", "Ada"}});
}

TEST(HostCommands, RemoteImagesCheckTheirCallbackOnlyOnceLoaded)
{
    // Holds on to each request, so the test decides when and in which order images arrive. Asked
    // and Done grow together: the same index belongs to the same request.
    struct LaterHud : ScriptHud {
        void LoadRemoteImages(int projectId, const Names& images, std::function<void(Names)> onDone) override
        {
            Asked.emplace_back(projectId, images);
            Done.push_back(std::move(onDone));
        }
        std::vector<std::pair<int, Names>> Asked;
        std::vector<std::function<void(Names)>> Done;
    } hud;
    ScriptedGame game(TestLevel{}, {.Options = {.Hud = &hud}});
    game.Play();
    LogCapture log;
    // The first list repeats 'a' and the second request passes 5 as its callback. The repeat is
    // dropped before the HUD is asked, and the 5 is accepted for now.
    game.Run("ZEVO.PelmarshDownloadRemoteImages(7, {'a', 'b', 'a'}, function(names) note(table.concat(names, ' ')) end)"
             "ZEVO.PelmarshDownloadRemoteImages(8, {'c'}, 5)");
    ASSERT_EQ(hud.Done.size(), 2u);
    EXPECT_EQ(hud.Asked.at(0), (std::pair<int, ScriptHud::Names>{7, {"a", "b"}}));
    EXPECT_TRUE(log.Errors.empty());
    // Answered out of order. Only now is the 5 found not to be a function, and since this game
    // does not throw, the error goes to the log.
    hud.Done[1]({"c"});
    // Only "b" is reported as loaded, and the script receives that list and not the one it asked
    // for. The callback runs without a further Play.
    hud.Done[0]({"b"});
    EXPECT_THAT(log.Errors, ElementsAre("Trigger callback is not a lua function."));
    EXPECT_THAT(game.Notes(), ElementsAre("b"));
}

TEST(HostCommands, TextIsSharedThroughTheSystem)
{
    // Returning true tells the caller that the text was taken.
    struct Sharing : Platform::Host {
        void OpenUrl(const std::string&) override {}
        bool ShareText(const std::string& text) override
        {
            Shared.push_back(text);
            return true;
        }
        std::vector<std::string> Shared;
    } system;
    TestScene scene;
    // The game finds the host through its scene, so the host is provided before the game is built.
    // There is no HUD here to take the text instead.
    scene.Scene.Provide<Platform::Host>(system);
    ScriptedGame game(TestLevel{}, {.Options = {.Scene = &scene.Scene}});
    game.Play();
    game.Run("ZEVO.ShareText('look')");
    EXPECT_THAT(system.Shared, ElementsAre("look"));
}

TEST(HostCommands, TheDevFlagComesFromTheStartContext)
{
    ScriptedGame game(TestLevel{}, {.Game = {.Prepare = [](Engine::SharedData& data) {
                                        // Without this entry IsDev is false, as the test without a
                                        // HUD shows.
                                        data.TriggerContext = Json::Parse(R"({"IsDev": true})");
                                    }}});
    game.Play();
    game.Expect({{"ZEVO.IsDev()", "true"}});
}

TEST(HostCommands, StoreReviewOutcomesRunAtOnceAndLateAnswersAreDropped)
{
    GameLayer layer;
    ScriptedGame game(TestLevel{}, {.Options = {.Hud = &layer}});
    game.Play();
    game.Run("ZEVO.RequestInAppReview(function() note('reviewed') end, function() note('refused') end)");
    game.Run("ZEVO.GetMail(function() note('mail') end, false)");
    // The review request leaves two reply functions, 0 for reviewed and 1 for refused, and the
    // mail request adds number 2.
    ASSERT_EQ(layer.Later.size(), 3u);
    layer.Later[1](Json());
    EXPECT_THAT(game.Notes(), ElementsAre("refused")) << "the game calls it itself, outside the frames";

    std::function<void(bool)> adShown;
    // Keeps the result function outside the game, so that it can still be called once the scripts
    // are gone.
    game.Sim.Data.ShowAds = [&](std::function<void(bool)> onResult, bool) { adShown = std::move(onResult); };
    game.Run("ZEVO.ShowAds(function(shown) note('ad', shown) end)");

    // The game may keep an answer function past the level's end.
    game.Scripting.reset();
    layer.Later[0](Json());
    layer.Later[2](Json(R"({})"));
    adShown(true);
    // The "refused" from before was taken by the earlier read, so an empty list means that none of
    // the three late answers ran.
    EXPECT_THAT(game.Notes(), IsEmpty());
}

} // namespace
} // namespace ZEVO::Engine::Scripting
