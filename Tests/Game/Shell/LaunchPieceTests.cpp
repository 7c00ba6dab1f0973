/*
 * Checks the pieces of a launch one at a time on a test scene: the reporter of launch states, the
 * loading page's progress, the language and version texts, and the popup. The reporter's tests
 * swap its Send for a coroutine of SupportServer, which answers from a list of outcomes and stamps
 * each post with the scene's time, so that retry timing can be read from the gaps between stamps.
 * That hook must be in place before the reporter wakes, because its first post goes out then. The
 * page and popup tests build the start page from its template, which needs the UI asset types
 * registered first.
 */
#include "Engine/Assets/DeviceProfile.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Launch/GameLaunch.h"
#include "Game/Shell/Launch/GameLaunchDiagnoser.h"
#include "Game/Shell/Launch/LaunchPagePopup.h"
#include "Game/Shell/Launch/StartPage.h"
#include "Platform/Core/Json.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Ui/UiAssetTypes.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/UiImage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gtest/gtest.h>

namespace ZEVO::Tolvane {
namespace {

using namespace Platform;

/// Answers every post at once, with the outcomes the test lines up; notes each payload and the time it went.
struct SupportServer {
    // Nothing here awaits, so once it runs it goes through to its end in one step; the co_return
    // alone makes it a coroutine. The payload is taken by value so that the coroutine owns its
    // text, while accepted belongs to the caller and must outlive the routine.
    Routine Send(std::string payload, bool& accepted)
    {
        Sent.push_back({Scene->Time().Now, Json::Parse(payload)});
        // With no outcomes left every post is accepted, so {false, true} refuses the first post
        // and takes all the later ones. The front must be read before it is erased.
        accepted = Outcomes.empty() || Outcomes.front();
        if (!Outcomes.empty())
            Outcomes.erase(Outcomes.begin());
        co_return;
    }

    struct Post {
        double Time;
        Json Payload;
    };
    // Must be set before the first post, since Send reads the time through it.
    Platform::Scene* Scene = nullptr;
    std::vector<bool> Outcomes;
    std::vector<Post> Sent;
};

class Diagnoser : public testing::Test {
protected:
    /// Seconds of frames of a quarter of a second, which the scene counts exactly.
    void RunSeconds(int seconds) { Game.RunFrames(seconds * 4, 0.25); }

    GameLaunchDiagnoser& Make()
    {
        Server.Scene = &Game.Scene;
        SceneObject& object = Game.Scene.Create("GameLaunchDiagnoser");
        // Held inactive while Send is put in place: activation wakes the reporter, and its first
        // post is already in Sent when this method returns.
        object.SetActive(false);
        GameLaunchDiagnoser& diagnoser = object.Add<GameLaunchDiagnoser>();
        diagnoser.Send = [this](std::string payload, bool& accepted) {
            return Server.Send(std::move(payload), accepted);
        };
        object.SetActive(true);
        return diagnoser;
    }

    // Gives the gaps between neighbouring posts, one fewer than there are posts: times 0, 10 and
    // 30 give {10, 20}. Starting at 1 also yields an empty list for no post or a single one.
    std::vector<double> Waits() const
    {
        std::vector<double> waits;
        for (std::size_t i = 1; i < Server.Sent.size(); ++i)
            waits.push_back(Server.Sent[i].Time - Server.Sent[i - 1].Time);
        return waits;
    }

    Testing::TestScene Game;
    SupportServer Server;
};

TEST_F(Diagnoser, SendsQueuedEventsAsOneBatchOfTextsAndThenBeatsWithTheLastState)
{
    GameLaunchDiagnoser& diagnoser = Make();
    // The first send is at once: five properties and "Awake", each a whole event in a text.
    ASSERT_EQ(Server.Sent.size(), 1U);
    EXPECT_EQ(Server.Sent[0].Payload.GetString("type"), "batch");
    EXPECT_EQ(Server.Sent[0].Payload.GetItems("batch").size(), 6U);
    // The machine as the system names it.
    const Json deviceName = Json::Parse(Server.Sent[0].Payload.GetItems("batch")[3].AsString());
    // Each item of the batch is a text that holds JSON, hence the second parse. Index 3 relies on
    // the order in which the reporter queues its properties.
    EXPECT_EQ(deviceName.At("property").GetString("key"), "deviceName");
    EXPECT_EQ(deviceName.At("property").GetString("value"),
              Engine::Assets::DeviceProfile::Of(Game.Scene).Device().DeviceName);

    for (const char* state : {"One", "Two", "Three"})
        diagnoser.UpdateState(state);
    // The three states wait in the queue for the next beat and leave together, in the order of the
    // calls, so the batch ends with "Three".
    RunSeconds(5);
    ASSERT_EQ(Server.Sent.size(), 2U);
    const Json& batch = Server.Sent[1].Payload;
    ASSERT_EQ(batch.GetItems("batch").size(), 3U);
    const Json last = Json::Parse(batch.GetItems("batch").back().AsString());
    EXPECT_EQ(last.GetString("key"), diagnoser.Key());
    EXPECT_EQ(last.GetString("type"), "event");
    EXPECT_EQ(last.At("event").GetString("state"), "Three");
    EXPECT_EQ(diagnoser.Key().size(), 36U);

    // With the queue empty, the beats at 10 and 15 seconds repeat the last state as a bare event
    // at the top of the payload, not inside a batch.
    RunSeconds(10);
    ASSERT_EQ(Server.Sent.size(), 4U);
    EXPECT_EQ(Server.Sent[3].Payload.At("event").GetString("state"), "Three");
    EXPECT_EQ(Waits(), (std::vector<double>{5, 5, 5}));
}

TEST_F(Diagnoser, WaitsLongerAfterEachFailureAndGoesBackToFiveSecondsOnSuccess)
{
    // Five refusals and one acceptance put the posts at 0, 10, 30, 70, 130 and 190 seconds: the
    // wait doubles from 10 and is capped at 60. The success at 190 brings the next post at 195,
    // well within the 260 seconds played.
    Server.Outcomes = {false, false, false, false, false, true};
    Make();
    RunSeconds(260);
    const std::vector<double> waits = Waits();
    ASSERT_GE(waits.size(), 6U);
    EXPECT_EQ(std::vector<double>(waits.begin(), waits.begin() + 6), (std::vector<double>{10, 20, 40, 60, 60, 5}));
    // A failed payload is sent again as it was.
    EXPECT_EQ(Server.Sent[0].Payload, Server.Sent[5].Payload);
}

TEST_F(Diagnoser, GivesUpWithTimeoutAfterFiveMinutesAndIgnoresStatesAfterItsFinish)
{
    GameLaunchDiagnoser& diagnoser = Make();
    // Runs 100 seconds past the five minutes, so that the last post is the one that tells of the
    // timeout.
    RunSeconds(400);
    ASSERT_FALSE(Server.Sent.empty());
    EXPECT_EQ(Server.Sent.back().Payload.At("event").GetString("state"), "Timeout");
    const std::size_t sent = Server.Sent.size();
    diagnoser.UpdateState("Late");
    // Time enough for four beats of five seconds, if the reporter were still beating.
    RunSeconds(20);
    EXPECT_EQ(Server.Sent.size(), sent);
    EXPECT_TRUE(diagnoser.IsFinished());
}

TEST_F(Diagnoser, DeliversTheFinishStateAndThenStops)
{
    GameLaunchDiagnoser& diagnoser = Make();
    diagnoser.Finish();
    diagnoser.UpdateState("After");
    RunSeconds(30);
    // The batch from waking and the finish are the only posts. A single queued event goes out by
    // itself, so its state is read without unpacking a batch.
    ASSERT_EQ(Server.Sent.size(), 2U);
    EXPECT_EQ(Server.Sent[1].Payload.At("event").GetString("state"), "Finish");
}

TEST_F(Diagnoser, WithoutASupportServerRecordsAndSendsNothing)
{
    Testing::LogCapture log;
    // Made without Make(), so Send stays empty. The log capture has to exist by now, since it must
    // catch what the reporter says about the absent server.
    GameLaunchDiagnoser& diagnoser = Game.Scene.Create("GameLaunchDiagnoser").Add<GameLaunchDiagnoser>();
    EXPECT_FALSE(diagnoser.Send);
    diagnoser.UpdateState("Started");
    RunSeconds(20);
    EXPECT_TRUE(diagnoser.Queue().empty());
    EXPECT_TRUE(log.Contains("No support server is set, so launches are not reported."));
}

class LoadingPage : public testing::Test {
protected:
    LoadingPage()
    {
        // The instance is held by App and not by the scene, so one set by an earlier test would
        // still be there.
        App::SetInstance(nullptr);
        AddUiAssetTypes(Game.Assets);
        SceneObject& object = Game.Scene.Instantiate(*Game.Assets.Require<ObjectTemplate>(StartPage::TemplateAddress));
        Page = &object.Add<StartPage>();
        // Shares of the bar for the two phases, which add up to the whole.
        Page->Init({0.2f, 0.8f});
    }

    Testing::TestScene Game;
    StartPage* Page = nullptr;
};

TEST_F(LoadingPage, FillsTheLaunchersPhaseFirstAndTheGameCodesAfterIt)
{
    struct Case {
        float Progress;
        const char* Text;
    };
    for (const Case c : {Case{0, "0.0%"}, Case{0.5f, "10.0%"}, Case{0.8f, "16.0%"}, Case{1, "20.0%"}}) {
        // Progress counts within the phase and is scaled by its share: 0.5 of the first phase is
        // 0.5 * 0.2, shown as 10.0%.
        Page->SetLoadingProgress(c.Progress);
        EXPECT_EQ(Page->Text(), c.Text) << c.Progress;
    }
    Page->FinishOnePhaseLoading();
    EXPECT_EQ(Page->Text(), "20.0%");
    EXPECT_EQ(Page->CurrentPhase(), 1);
    // The finished phase counts in full and the second adds its part: 0.2 + 0.5 * 0.8 = 0.6.
    Page->SetLoadingProgress(0.5f);
    EXPECT_EQ(Page->Text(), "60.0%");
    EXPECT_FLOAT_EQ(Page->LoadingBarFill->FillAmount, 0.6f);
    // Finishing the last phase fills the bar, but the index stays at 1, as there is no phase after
    // it.
    Page->FinishOnePhaseLoading();
    EXPECT_EQ(Page->CurrentPhase(), 1);
    EXPECT_EQ(Page->Text(), "100.0%");
}

TEST(GameLaunch, NamesTheSystemsLanguageAndWritesTheVersion)
{
    struct Case {
        const char* System;
        const char* Language;
    };
    // For Chinese the territory decides the script, and a bare "zh" is Simplified. A language that
    // is not offered and an empty name both fall back to English.
    for (const Case c : {Case{"zh_TW.UTF-8", "Chinese (Traditional)"}, Case{"zh_CN.UTF-8", "Chinese (Simplified)"},
                         Case{"zh", "Chinese (Simplified)"}, Case{"nl_NL.UTF-8", "English"},
                         Case{"pt_BR.UTF-8", "Portuguese"}, Case{"", "English"}})
        EXPECT_EQ(GameLaunch::LanguageForSystem(c.System), c.Language) << c.System;

    // The build number is joined with a dot, and the second line holds the first eight characters
    // of the hash. A missing hash leaves that line out, whereas an empty one still adds the line
    // break.
    EXPECT_EQ(GameLaunch::VersionText("1.2.3", "7", "0123456789abcdef"), "1.2.3.7\n01234567");
    EXPECT_EQ(GameLaunch::VersionText("1.2.3", "", std::nullopt), "1.2.3");
    EXPECT_EQ(GameLaunch::VersionText("1.2.3", "", ""), "1.2.3\n");
}

TEST(LaunchPagePopup, KeepsNoActionFromAnEarlierOpening)
{
    Testing::TestScene game;
    AddUiAssetTypes(game.Assets);
    SceneObject& page = game.Scene.Instantiate(*game.Assets.Require<ObjectTemplate>(StartPage::TemplateAddress));
    SceneObject& object = *page.Find("Popup");
    object.SetActive(true);
    LaunchPagePopup& popup = object.Add<LaunchPagePopup>();
    ASSERT_TRUE(popup.LeftButton);
    int clicks = 0;
    popup.Open().SetContent("first").SetLeftButtion("Go", [&] { ++clicks; });
    // Opened again without a new action: the click must still close the popup, but the function
    // from the first opening must not run.
    popup.Open();
    popup.ClickLeft();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(popup.IsOpen());
    popup.Open().SetLeftButtion("Go", [&] { ++clicks; });
    EXPECT_EQ(popup.LeftButtonText->Text, "Go");
    // Goes through the button itself this time, which shows that it is wired to the same action
    // and closing as ClickLeft.
    popup.LeftButton->OnClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(popup.IsOpen());
}

} // namespace
} // namespace ZEVO::Tolvane
