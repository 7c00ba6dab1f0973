/*
 * Drives the HUD's panels one at a time against `FakeHost`, using the game's own templates. A
 * typical test builds a controller on a named object of the fixture's canvas, feeds it reports or
 * clicks, then reads the scene objects and `Host.Calls`. Three clocks run apart: `Host.Counter`
 * numbers the update passes, `Host.Delta` is game time, and `Stage.RunFrames` moves animations and
 * input on. The parametrised tests near the end draw pictures at two screen sizes, and the last
 * test uses the complete HUD template with its snapshots.
 */
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Presentation/Video/SnapshotsCapturer.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/ObjectPools.h"
#include "Engine/UI/HudPanels/BigHeadMessageController.h"
#include "Engine/UI/HudPanels/BossStatusUi.h"
#include "Engine/UI/HudPanels/HeroStatusUi.h"
#include "Engine/UI/HudPanels/HudPanelSet.h"
#include "Engine/UI/HudPanels/HudSounds.h"
#include "Engine/UI/HudPanels/MessageBoardController.h"
#include "Engine/UI/HudPanels/NotificationController.h"
#include "Engine/UI/HudPanels/ObjectiveController.h"
#include "Engine/UI/HudPanels/PauseMenuController.h"
#include "Engine/UI/HudPanels/PositionHelperController.h"
#include "Engine/UI/HudPanels/SpeechBubble.h"
#include "Engine/UI/HudPanels/SystemMenuController.h"
#include "Engine/UI/UiState/UiFrames.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Graphics/Resources/Sprite.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/UiImage.h"
#include "Tests/Engine/UI/HudPanels/FakeHost.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Ui/Support/UiStage.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace ZEVO::Engine::UI {
namespace {

using namespace Platform;
using testing::ElementsAre;
using testing::IsEmpty;

/// The HUD's own templates on a screen of the HUD's reference size.
class Panels : public testing::Test {
protected:
    // The names given to the children are the paths that tests pass to `At`. Only the click helper
    // starts inactive; the other panels are active until a controller or a test hides them.
    explicit Panels(Testing::Backend backend = Testing::Backend::Null, int width = 1334, int height = 750)
        : Stage(backend, width, height),
          Canvas(Stage.Build(R"({"components": [{"type": "Canvas", "Scaler": {"Mode": "Expand",
                                   "ReferenceResolution": [1334, 750]}}], "children": [
              {"name": "Heroes", "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0],
                "Pivot": [0, 0], "SizeDelta": [600, 160]}], "position": [20, 16, 0], "children": [
                {"name": "Row", "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1],
                  "SizeDelta": [0, 0]}], "children": [
                  {"name": "Hero", "template": "Assets/Ui/Hud/HeroSlot.prefab"}]}]},
              {"name": "HeroHealthBar", "template": "Assets/Ui/Hud/HeroHealthBar.prefab"},
              {"name": "Boss", "template": "Assets/Ui/Hud/BossInfo.prefab"},
              {"name": "BigHeadMessageMask", "template": "Assets/Ui/Hud/BigHeadMessageMask.prefab"},
              {"name": "BigHeadMessage", "template": "Assets/Ui/Hud/BigHeadMessage.prefab"},
              {"name": "MessageBoard", "template": "Assets/Ui/Hud/MessageBoard.prefab"},
              {"name": "Island", "template": "Assets/Ui/Hud/Objective.prefab"},
              {"name": "Notification", "template": "Assets/Ui/Hud/Notification.prefab"},
              {"name": "PositionHelper", "template": "Assets/Ui/Hud/ClickHelper.prefab"},
              {"name": "System", "template": "Assets/Ui/Hud/SystemButtons.prefab"},
              {"name": "SpeechBubble", "template": "Assets/Ui/Hud/SpeechBubble.prefab"},
              {"name": "PauseMenu", "template": "Assets/Ui/Hud/PauseMenu.prefab"},
              {"name": "ClickHelper", "template": "Assets/Ui/Hud/ClickHelper.prefab", "active": false}]})")),
          Host(Stage.Assets, *Canvas.Find("ClickHelper"))
    {
        Stage.RunFrames();
    }

    // The path must exist, since the result of `Find` is dereferenced unchecked. The same holds
    // for `TextAt`, whose object must also carry a label.
    SceneObject& At(std::string_view path) { return *Canvas.Find(path); }
    std::string TextAt(SceneObject& root, std::string_view path) { return root.Find(path)->Get<Label>()->Text; }
    // Goes straight to the button, past the mouse and hit testing, so a button can be pressed even
    // while its panel is hidden or covered.
    void Click(SceneObject& object) { object.Get<Button>()->OnClick(); }

    // The order of these members matters. `Canvas` is built by `Stage`, and `Host` takes the
    // assets from `Stage` and the hint object from `Canvas`, so each needs the ones before it.
    Testing::UiStage Stage;
    SceneObject& Canvas;
    FakeHost Host;
};

// Boss panels

BossReport Boss(int index, float fraction, int maximum = 300)
{
    // The fraction is rounded to whole health points: 0.5 of 300 gives 150. Reports with the same
    // index stand for the same boss, as the second part of the entity is fixed at 1.
    return {{index, 1}, "Boss_Name", FP(static_cast<int>(std::round(fraction * maximum))), FP(maximum)};
}

TEST_F(Panels, BossBarsShrinkTogetherAndNeverGrowBack)
{
    BossStatusUi panel(Host, At("Boss"));
    struct Case {
        int Bosses;
        float Scale;
    };
    // Each case reports one more boss within the same pass, so the earlier bars stay and the panel
    // holds 1, 2, 3 and then 4. The expected scales follow 2 / (n + 1): three bosses give 2 / 4 =
    // 0.5.
    for (const Case& c : {Case{1, 1}, Case{2, 2.0f / 3}, Case{3, 0.5f}, Case{4, 0.4f}}) {
        panel.Update(Boss(c.Bosses, 1));
        ASSERT_EQ(panel.Items().size(), c.Bosses);
        EXPECT_FLOAT_EQ(panel.Scale(), c.Scale) << c.Bosses;
        const float height = panel.Items()[0].Info.Transform->Size().y;
        // Bars stack downwards without gaps. At a scale of 0.5 and a height of 100, the third bar
        // would sit at -100.
        for (int i = 0; i < c.Bosses; ++i)
            EXPECT_FLOAT_EQ(panel.Items()[i].Info.Transform->AnchoredPosition().y, -c.Scale * height * i);
    }

    // Only the second boss is reported in the next pass: the others leave and it moves to the top.
    ++Host.Counter;
    panel.Update(Boss(2, 1));
    panel.LateUpdate();
    ASSERT_EQ(panel.Items().size(), 1);
    EXPECT_EQ(panel.Items()[0].Entity.Index, 2);
    EXPECT_FLOAT_EQ(panel.Items()[0].Info.Transform->AnchoredPosition().y, 0);
    // One bar is left, yet the scale stays at the value for four bosses.
    EXPECT_FLOAT_EQ(panel.Scale(), 0.4f);
    // A frame runs before the children are counted, so that bars whose removal waits for the
    // frame's end are gone as well.
    Stage.RunFrames();
    EXPECT_EQ(At("Boss").Children().size(), 3) << "the two templates and one bar";
}

TEST_F(Panels, BossBarsShowHealthAsPercentRoundedUpOrAsCurrentOverMaximum)
{
    BossStatusUi standard(Host, At("Boss"));
    struct Case {
        int Health, Maximum;
        const char* Percent;
        const char* Absolute;
    };
    BossStatusUiBig big(Host, At("Boss"));
    // 995 of 1000 is 99.5 percent and shows as 100%; 1 of 1000 is 0.1 percent and shows as 1%.
    // Rounding up means that 0% appears only when no health is left.
    for (const Case& c :
         {Case{995, 1000, "100%", "995/1000"}, Case{1, 1000, "1%", "1/1000"}, Case{120, 300, "40%", "120/300"},
          Case{180, 300, "60%", "180/300"}, Case{0, 300, "0%", "0/300"}}) {
        const BossReport report{{1, 1}, "Boss_Name", FP(c.Health), FP(c.Maximum)};
        standard.Update(report);
        big.Update(report);
        EXPECT_EQ(standard.Items()[0].Info.HealthText->Text, c.Percent);
        EXPECT_EQ(big.Items()[0].Info.HealthText->Text, c.Absolute);
        // The fill is not rounded as the text is: 1 of 1000 leaves a thousandth of the full width,
        // although the label says 1%.
        const float full = standard.Items()[0].ParentRect->Size().x;
        EXPECT_NEAR(RectOf(*standard.Items()[0].Info.HealthFill).Size().x, full * c.Health / c.Maximum, 0.01f);
    }
    EXPECT_EQ(standard.Items()[0].Info.Name->Text, "<Boss_Name>");
    // Both panels live on the same object but copy their bars from different children, `Item` and
    // `Item2`. The two originals must stay hidden, or an empty bar would show beside the real
    // ones.
    EXPECT_EQ(big.Items()[0].Info.Object->Name, "Item2");
    EXPECT_FALSE(At("Boss/Item").IsActiveSelf());
    EXPECT_FALSE(At("Boss/Item2").IsActiveSelf());
}

// Message board

TEST_F(Panels, MessagesQueueUnderOnePauseAndEachDismissalIsLogged)
{
    MessageBoardController board(Host, At("MessageBoard"));
    EXPECT_FALSE(At("MessageBoard").IsActiveSelf());
    board.AddMessage({"First", "a", "Next", {}});
    board.AddMessage({"Second", "b", "Next", {}});
    board.AddMessage({"Third", "c", "Done", {}});
    // The first message goes on screen at once and no longer counts as pending, which leaves two
    // of the three.
    EXPECT_EQ(board.PendingCount(), 2);
    // The same dialog serves every message, and dismissing one brings up the next. The game is
    // paused once for the whole run and resumed only after the last, so no "resume" may appear
    // between the dismissals.
    for (int i = 0; i < 4; ++i)
        board.Dialogs()[0].Button->OnClick();
    EXPECT_THAT(Host.Calls, ElementsAre("pause", R"(Dismiss Popup Wave=3 Stage="Sample" Title="First")",
                                        R"(Dismiss Popup Wave=3 Stage="Sample" Title="Second")",
                                        R"(Dismiss Popup Wave=3 Stage="Sample" Title="Third")", "resume"))
        << "the fourth press came while nothing showed";
    EXPECT_FALSE(board.IsShowing());
}

/// The queue drains as the player dismisses its messages: past its limit, counted with the messages' text, a new
/// message is not queued, the first time logged, and the messages held before show in order; once some are dismissed,
/// more fit.
TEST_F(Panels, TheMessageBoardQueuesMessagesOnlyUpToItsLimit)
{
    using namespace Simulation;
    const Testing::LogCapture log;
    MessageBoardController board(Host, At("MessageBoard"));
    // The four bytes taken off make room for "T", "OK" and "i", so that all the text together
    // fills exactly nine entries with nothing left over.
    const std::string text(UiTextBytesPerEntry * 9 - 4, 'x');
    // Each message counts as 10: one, and nine for its text with "T", "OK" and the image's name "i".
    const std::size_t each = EntriesOfHudMessage(text.size() + 4);
    ASSERT_EQ(each, 10u);
    // This message is shown at once and takes no room in the queue, which the loop below therefore
    // fills alone.
    board.AddMessage({"T", text, "OK", {"i"}});
    // Offers ten times as many messages as fit, since each counts as 10. The refused ones must
    // leave the count where it is and add no further warning.
    for (std::size_t i = 0; i < MaxHudMessages; ++i)
        board.AddMessage({"T", text, "OK", {"i"}});
    EXPECT_EQ(board.PendingCount(), MaxHudMessages / each);
    // The queue can end exactly at its limit only because `MaxHudMessages` is a multiple of the 10
    // that each message counts for.
    EXPECT_EQ(board.PendingEntries(), MaxHudMessages);
    ASSERT_EQ(log.Warnings.size(), 1u);
    EXPECT_THAT(log.Warnings[0], testing::HasSubstr(fmt::format("holds {} messages queued", MaxHudMessages)));

    // Each press takes one message out of the queue to replace the one dismissed, so two presses
    // free 20 entries: room for "Next" and "Last" but not for "Past".
    board.Dialogs()[0].Button->OnClick();
    board.Dialogs()[0].Button->OnClick();
    EXPECT_EQ(board.PendingEntries(), MaxHudMessages - 2 * each);
    board.AddMessage({"Next", text, "OK", {"i"}});
    board.AddMessage({"Last", text, "OK", {"i"}});
    board.AddMessage({"Past", text, "OK", {"i"}});
    EXPECT_EQ(board.PendingEntries(), MaxHudMessages);
    // Refusing "Past" is a second overflow of the same board, and it is not logged again.
    EXPECT_EQ(log.Warnings.size(), 1u);
    // One press more than the queue holds, because the message on screen has to be dismissed too.
    for (std::size_t i = 0; i <= MaxHudMessages / each; ++i)
        board.Dialogs()[0].Button->OnClick();
    EXPECT_EQ(board.PendingEntries(), 0u);
    EXPECT_FALSE(board.IsShowing());
    // The last dismissal belongs to "Last", which shows that "Past" was never held.
    EXPECT_THAT(Host.Calls[Host.Calls.size() - 2], testing::HasSubstr(R"(Title="Last")"));
    EXPECT_EQ(Host.Calls.back(), "resume");
}

TEST_F(Panels, MessagesShowTheirPicturesInTheAreaOfTheirCountAndBreakLinesOnlyInTheText)
{
    MessageBoardController board(Host, At("MessageBoard"));
    const MessageDialog& dialog = board.Dialogs()[0];
    struct Case {
        std::vector<std::string> Images;
        const char* Shown;
    };
    // There is an area for one picture and one for two. No pictures, or a number without an area
    // of its own such as four, shows none of the areas.
    for (const Case& c : {Case{{}, ""}, Case{{"a"}, "one"}, Case{{"a", "b"}, "two"}, Case{{"a", "b", "c", "d"}, ""}}) {
        // The dialog is reused from case to case, so pictures left by the previous one are cleared
        // first; otherwise they would pass for pictures set by this message.
        for (const MessageDialog::ImageArray& array : dialog.ImageArrays)
            for (UiImage* image : array.Images)
                image->Sprite = nullptr;
        // The doubled backslash puts a backslash and the letter n into the text, not a line break.
        // Only the body is expected to turn the pair into a real one.
        board.AddMessage({"Title\\n", "line\\nnext", "OK\\n", c.Images});
        std::string shown;
        for (const MessageDialog::ImageArray& array : dialog.ImageArrays) {
            if (array.Container->IsActiveSelf())
                shown += array.Container->Name;
        }
        EXPECT_EQ(shown, c.Shown) << c.Images.size();
        for (const MessageDialog::ImageArray& array : dialog.ImageArrays) {
            // Every picture in the chosen area must be set, and every picture in the other areas
            // must be left alone.
            for (std::size_t i = 0; i < array.Images.size(); ++i)
                EXPECT_EQ(array.Images[i]->Sprite != nullptr, array.Container->Name == c.Shown) << c.Shown << i;
        }
        EXPECT_EQ(dialog.Title->Text, "Title\\n");
        EXPECT_EQ(dialog.Text->Text, "line\nnext");
        EXPECT_EQ(dialog.ButtonText->Text, "OK\\n");
        // Dismissing the message lets the next case's message show at once instead of being
        // queued.
        dialog.Button->OnClick();
    }
}

TEST_F(Panels, TheButtonHintShowsOnlyOnMessagesShownAfterItWasAskedFor)
{
    MessageBoardController board(Host, At("MessageBoard"));
    const MessageDialog& dialog = board.Dialogs()[0];
    board.AddMessage({"A", "", "OK", {}});
    // Message A is already on screen when the hint is asked for, so it never gets one. The request
    // is kept and takes effect on B.
    board.SetShowClickHelper(true);
    Stage.RunFrames(30);
    EXPECT_FALSE(dialog.ButtonClickHelper->IsActiveSelf());
    dialog.Button->OnClick();
    board.AddMessage({"B", "", "OK", {}});
    Stage.RunFrames(60);
    EXPECT_TRUE(dialog.ButtonClickHelper->IsActiveSelf());
}

// Talking heads

class TalkingHeads : public Panels {
protected:
    TalkingHeads() : Controller(Host, At("BigHeadMessage"), At("BigHeadMessageMask"))
    {
        // Both start active in the fixture. They are hidden so that neither can take a tap meant
        // for the talking head.
        At("MessageBoard").SetActive(false);
        At("PauseMenu").SetActive(false);
    }

    /// Presses the mouse over the middle of the screen for one frame and lets the controller look.
    void Tap()
    {
        // The frame after each injected change brings it to the scene's input before `Update`
        // looks. The release gets a frame and an `Update` of its own, so that the next tap counts
        // as a new press.
        Stage.Scene.Input().InjectMouseMove({667, 600});
        Stage.Scene.Input().InjectKey(Key::MouseLeft, true);
        Stage.RunFrames();
        Controller.Update();
        Stage.Scene.Input().InjectKey(Key::MouseLeft, false);
        Stage.RunFrames();
        Controller.Update();
    }

    BigHeadMessageController Controller;
};

TEST_F(TalkingHeads, ALaterMessageMakesAnEarlierPortraitBeIgnored)
{
    Controller.Show("Guide", "one", "Guide", {}, -1);
    Controller.Show("Guide", "two", "Guide", {}, -1);
    EXPECT_EQ(Controller.Status(), BigHeadMessageController::ShowStatus::LoadingImage);
    // Both loads finish here, the older one first. A single child under `BigHead` shows that the
    // portrait for "one" was dropped and did not end up beside the other.
    Host.FinishLoads();
    EXPECT_EQ(Controller.Status(), BigHeadMessageController::ShowStatus::Showing);
    EXPECT_EQ(TextAt(At("BigHeadMessage"), "Message/Text"), "two");
    EXPECT_EQ(At("BigHeadMessage/BigHead").Children().size(), 1);
    Stage.RunFrames(60);
    EXPECT_TRUE(At("BigHeadMessage").IsActiveSelf());

    // A message that follows one on screen only changes the text; a hide before its portrait cancels it.
    Controller.Show("Guide", "three", "missing", {}, -1);
    // A portrait that cannot be loaded does not hold the message back: the text changes and the
    // old portrait is taken away.
    Host.FinishLoads();
    EXPECT_EQ(TextAt(At("BigHeadMessage"), "Message/Text"), "three");
    EXPECT_THAT(At("BigHeadMessage/BigHead").Children(), IsEmpty());
    Controller.Show("Guide", "four", "Guide", {}, -1);
    Controller.Hide();
    Host.FinishLoads();
    EXPECT_EQ(TextAt(At("BigHeadMessage"), "Message/Text"), "three");
    EXPECT_EQ(Controller.Status(), BigHeadMessageController::ShowStatus::NotShow);
}

TEST_F(TalkingHeads, TapsDismissAfterTheDelayAsTheOptionsSay)
{
    struct Case {
        bool Pause;
        int Callback;
        std::vector<std::string> Calls;
        bool ShowingAfter;
    };
    // Pause wins over a callback: with both set, the tap resumes the game and closes the message,
    // and callback 7 is not run. With a callback alone, the tap runs it and the message stays up.
    // With neither, taps do nothing.
    const Case cases[] = {
        {true, -1, {"pause", "resume"}, false},
        {true, 7, {"pause", "resume"}, false},
        {false, 7, {"callback 7"}, true},
        {false, -1, {}, true},
    };
    for (const Case& c : cases) {
        Host.Calls.clear();
        Controller.Show("T", "M", "Guide", {.Pause = c.Pause, .Delay = 0.5}, c.Callback);
        Host.FinishLoads();
        // The mask is up only when a tap would have an effect, that is, for a pause or a callback
        // of 0 or more.
        EXPECT_EQ(At("BigHeadMessageMask").IsActiveSelf(), c.Pause || c.Callback >= 0);
        Tap(); // within the delay
        EXPECT_EQ(Host.Calls, c.Pause ? std::vector<std::string>{"pause"} : std::vector<std::string>{});
        Stage.RunFrames(40);
        // The second tap must change nothing: no second "resume" and no second callback, even
        // where the message is still showing.
        Tap();
        Tap();
        EXPECT_EQ(Host.Calls, c.Calls) << c.Pause << c.Callback;
        EXPECT_EQ(Controller.Status() == BigHeadMessageController::ShowStatus::Showing, c.ShowingAfter);
        // The mask goes after the tap that counted, including when the message itself remains.
        EXPECT_FALSE(At("BigHeadMessageMask").IsActiveSelf());
        // In the pausing cases the message is already closed by now, so this also covers hiding
        // twice.
        Controller.Hide();
        EXPECT_FALSE(Controller.HoldsPause());
    }
}

// Notices

TEST_F(Panels, NoticesShowTheirTextAndTheHandFollowsItsPlace)
{
    // The toast is given only its label, yet the object it shows and hides is the label's parent,
    // `Notification`.
    NotificationController toast(*At("Notification/Text").Get<Label>());
    ObjectiveController objective(At("Island"));
    PositionHelperController hand(Host, At("PositionHelper"));
    EXPECT_FALSE(At("Notification").IsActiveSelf());
    EXPECT_FALSE(At("Island").IsActiveSelf());
    EXPECT_FALSE(At("PositionHelper").IsActiveSelf());

    toast.ShowNotification("Not enough gold");
    objective.ShowObjective("Hold the road");
    EXPECT_TRUE(At("Notification").IsActiveSelf());
    EXPECT_EQ(TextAt(At("Notification"), "Text"), "Not enough gold");
    EXPECT_EQ(TextAt(At("Island"), "text"), "Hold the road");
    Stage.RunFrames(120);
    EXPECT_FALSE(At("Notification").IsActiveSelf()) << "the toast goes by itself";
    EXPECT_FLOAT_EQ(At("Notification").LocalPosition.y, 1) << "once it has risen to its height";
    objective.HideObjective();
    EXPECT_FALSE(At("Island").IsActiveSelf());

    hand.Hide();
    EXPECT_FALSE(At("PositionHelper").IsActiveSelf()) << "hiding a hidden hand does nothing";
    hand.Show({1, 0, 2});
    // A second call while the hand is up moves it. {3, 0, 4} times the host's factor of ten gives
    // the place checked below.
    hand.Show({3, 0, 4});
    EXPECT_EQ(At("PositionHelper").Position(), Vec3(30, 0, 40));
    Stage.RunFrames(10);
    EXPECT_TRUE(At("PositionHelper").IsActive());
    hand.Hide();
    // The hand need not vanish at the call, so the check comes after some frames.
    Stage.RunFrames(60);
    EXPECT_FALSE(At("PositionHelper").IsActive());
    EXPECT_FALSE(hand.IsShown());
}

TEST_F(Panels, SoundsShareOneSourcePerPathAndStaySilentWhenSwitchedOff)
{
    AddAudioAssetTypes(Stage.Assets);
    HudSounds sounds(Host, Canvas);
    const std::string click = "Assets/Bundles/Sound/UI/version2/in_game/towerslot_menu_open.wav";
    // Both plays come before the clip has loaded, so two loads are under way for one path. The
    // later request asks for a loop, and the shared source must end up looping.
    sounds.PlaySound(click, false);
    sounds.PlaySound(click, true);
    // No source is expected for this path, even after the loads have finished.
    sounds.PlaySound("Assets/Bundles/Sound/UI/None.wav", false);
    EXPECT_EQ(sounds.SourceOf(click), nullptr) << "not loaded yet";
    Host.FinishLoads();
    ASSERT_NE(sounds.SourceOf(click), nullptr);
    const auto named = std::ranges::count_if(Canvas.Children(), [&](const SceneObject* child) {
        return child->Name == click && child->Get<AudioSource>() == sounds.SourceOf(click);
    });
    EXPECT_EQ(named, 1) << "both loads end on one source, on a child named after the path";
    EXPECT_TRUE(sounds.SourceOf(click)->Loop());
    EXPECT_EQ(sounds.SourceOf("Assets/Bundles/Sound/UI/None.wav"), nullptr);
    sounds.StopSound(click);
    EXPECT_FALSE(sounds.SourceOf(click)->IsPlaying());

    // A loop stopped while its clip loads stays silent when the clip comes.
    const std::string loop = "Assets/Bundles/Sound/UI/version2/in_game/targeting_looping.wav";
    sounds.PlaySound(loop, true);
    sounds.StopSound(loop);
    Host.FinishLoads();
    ASSERT_NE(sounds.SourceOf(loop), nullptr);
    EXPECT_FALSE(sounds.SourceOf(loop)->IsPlaying());

    // With the preference at 0 nothing starts: the source stopped above is not restarted, and a
    // path not played before does not even get a source.
    Stage.Scene.Service<Preferences>().SetInt("PlaySound", 0);
    sounds.PlaySound(click, true);
    sounds.PlaySound("Assets/Bundles/Sound/UI/call_wave/call_wave_v4.wav", true);
    Host.FinishLoads();
    EXPECT_FALSE(sounds.SourceOf(click)->IsPlaying());
    EXPECT_EQ(sounds.SourceOf("Assets/Bundles/Sound/UI/call_wave/call_wave_v4.wav"), nullptr);
}

// Speech bubbles

TEST_F(Panels, SpeechBubblesTitleTheirTextFollowTheUnitAndGoBackToThePool)
{
    GameObjectPool pool(At("SpeechBubble"));
    struct Case {
        std::string Title;
        const char* Shown;
    };
    // Without a title the title's object is hidden, a title that is a known term is translated,
    // and any other title is shown as it stands, without the brackets that `Translate` would add.
    for (const Case& c : {Case{"", nullptr}, Case{"Hud/Guide", "Guide"}, Case{"Bob", "Bob"}}) {
        SpeechBubble bubble(Host, pool, 0.5f);
        const SceneObject& object = *bubble.Frame().RootObject;
        // A new bubble stays hidden until its first report, as it has no place or text before
        // that.
        EXPECT_FALSE(object.IsActiveSelf());
        const SpeechReport report{.Width = 260,
                                  .Text = "Hello",
                                  .Title = c.Title,
                                  .Center = {1, 0, 2},
                                  .Top = 1,
                                  .Offset = {3, 0, 0},
                                  .Rotation = FromEuler({0, 0, 90})};
        bubble.Update(report);
        EXPECT_TRUE(object.IsActiveSelf());
        EXPECT_EQ(bubble.Frame().Text->Text, "Hello");
        EXPECT_FLOAT_EQ(bubble.Frame().MaxWidth->Size().x, 260);
        EXPECT_EQ(bubble.Frame().TitleObject->IsActiveSelf(), c.Shown != nullptr);
        if (c.Shown) {
            EXPECT_EQ(bubble.Frame().TitleText->Text, c.Shown);
        }
        // The anchor is x = 1, z = 2 and a height of 1.5: the reported top of 1 plus the 0.5 given
        // to the constructor. The host projects it to {10, 15, 20}. The offset {3, 0, 0}, turned
        // by 90 degrees, becomes {0, 3, 0} and is added after the projection, so it is not
        // multiplied by ten.
        const Vec3 position = object.Position();
        EXPECT_NEAR(position.x, 10, 1e-3f);
        EXPECT_NEAR(position.y, 15 + 3, 1e-3f) << "the offset turned a quarter about the view axis";
        EXPECT_NEAR(position.z, 20, 1e-3f);

        bubble.Remove();
        // The second call must do nothing, or the object would go back to the pool twice.
        bubble.Remove();
        Stage.RunFrames(30);
        EXPECT_FALSE(object.IsActiveSelf());
        // Getting the very same object from the pool proves that it was returned. It is then
        // handed back, because this allocation would otherwise keep it from the next case.
        EXPECT_EQ(&pool.Allocate(), &object) << "back in its pool";
        pool.Deallocate(const_cast<SceneObject&>(object));
    }
}

// System menus

TEST_F(Panels, TheTopBarPausesAndChangesThePaceExceptInMultiplayer)
{
    SystemMenuController menu(Host, At("System/btn_pause"), At("System/btn_speed"), At("System/btn_question"));
    Click(At("System/btn_pause"));
    Click(At("System/btn_question"));
    Click(At("System/btn_speed"));
    EXPECT_TRUE(At("System/btn_speed/btn_on").IsActiveSelf());
    // The second press goes back to the normal pace, so the press in multiplayer starts from
    // there.
    Click(At("System/btn_speed"));
    // Set after the menu was made, so the menu has to ask at the press. The press then neither
    // changes the pace nor reaches the host.
    Host.Multiplayer = true;
    Click(At("System/btn_speed"));
    EXPECT_FALSE(menu.IsTurbo());
    EXPECT_FALSE(At("System/btn_speed/btn_on").IsActiveSelf());
    EXPECT_THAT(Host.Calls, ElementsAre("show pause menu", "question", "fast", "normal"));
}

TEST_F(Panels, ThePauseMenuSwitchesStoreTheirPreferenceAndBothTogetherOpenTheShop)
{
    Preferences& preferences = Stage.Scene.Service<Preferences>();
    // A stored 2 shows as Off, and the first press below stores 1. The sound switch has no stored
    // value here and shows as On.
    preferences.SetInt("PlayMusic", 2);
    // The "x" is no number and has to be skipped. The types appear in the order of the panel's
    // children, not of the list, so "3,x,1" shows type_1 before type_3.
    const std::map<std::string, std::string> context{{"CreepLevel", "7"}, {"EnemyTypes", "3,x,1"}};
    PauseMenuController menu(Host, At("PauseMenu"));
    // Filling in the enemies must not open the menu.
    menu.ShowEnemyInfo(context);
    EXPECT_FALSE(At("PauseMenu").IsActiveSelf());
    EXPECT_EQ(TextAt(At("PauseMenu"), "Frame/bottom_buttons/btn_music/text_music"), "Off");
    EXPECT_EQ(TextAt(At("PauseMenu"), "Frame/bottom_buttons/btn_sound/text_sound"), "On");
    std::string shown;
    for (const SceneObject* child : At("PauseMenu/EnemyInfo").Children())
        shown += child->IsActiveSelf() ? child->Name + " " : "";
    EXPECT_EQ(shown, "text type_1 type_3 ");

    menu.Show("Sample_Name");
    EXPECT_EQ(TextAt(At("PauseMenu"), "Frame/frame_bar/text"), "<Sample_Name>");
    Click(At("PauseMenu/Frame/bottom_buttons/btn_music"));
    EXPECT_EQ(preferences.GetInt("PlayMusic"), 1);
    // Enough presses of the music switch alone, which must not open the shop.
    for (int i = 0; i < PauseMenuController::SecretClickThreshold; ++i)
        Click(At("PauseMenu/Frame/bottom_buttons/btn_music"));
    menu.Hide();
    menu.Show("Sample_Name");
    // One press of the sound switch is enough here: the same number of music presses as before now
    // sends "ShowShop".
    Click(At("PauseMenu/Frame/bottom_buttons/btn_sound"));
    EXPECT_EQ(preferences.GetInt("PlaySound"), 0);
    for (int i = 0; i < PauseMenuController::SecretClickThreshold; ++i)
        Click(At("PauseMenu/Frame/bottom_buttons/btn_music"));
    menu.Hide();
    menu.Hide();
    // The single "hide pause menu" expected below comes from this button. `Hide` itself asks
    // nothing of the host, even when called twice in a row.
    Click(At("PauseMenu/Frame/top_buttons/btn_resume"));
    menu.DisableQuitButton();
    EXPECT_FALSE(At("PauseMenu/Frame/top_buttons/btn_quit").Get<Button>()->Interactable);

    std::vector<std::string> commands;
    // The calls about music are left out because their number depends on the click threshold.
    std::ranges::copy_if(Host.Calls, std::back_inserter(commands),
                         [](const std::string& call) { return !call.starts_with("music"); });
    EXPECT_THAT(commands, ElementsAre("ShowShop", "hide pause menu")) << "music alone opens nothing";
}

TEST_F(Panels, TheHudLanguageSourceOffersEnglish)
{
    // The pointer has to be held for the whole test, as `languages` refers to a component inside
    // the template.
    const auto source = Stage.Assets.Require<ObjectTemplate>("Assets/Bundles/Data/Localization/LanguageSource.prefab");
    const LanguageSource& languages = *source->Root.Get<LanguageSource>();
    ASSERT_EQ(languages.Languages.size(), 1);
    EXPECT_EQ(languages.Languages[0]->Code, "en");
    EXPECT_EQ(languages.Languages[0]->Terms.Texts.At("Hud/NotEnoughGold"), "Not enough gold");
}

// Heroes

struct HeroAbilities {
    // Frames hold pointers into this array, so the object must outlive the frames it makes.
    Data::AbilityInfo Infos[3];

    HeroAbilities()
    {
        for (int i = 0; i < 3; ++i) {
            Infos[i].Id = i + 1;
            Infos[i].Name = fmt::format("Skill{}", i + 1);
            Infos[i].ManaCost = 10;
        }
    }

    /// A frame of the hero at index 5 with 20 mana; the changes make abilities unfit.
    AbilitiesFrame Frame(std::function<void(std::vector<AbilityBufferElement>&)> change = {}) const
    {
        AbilitiesFrame frame(1, 2, {5, 1}, 1);
        for (const Data::AbilityInfo& info : Infos) {
            frame.Abilities.push_back(&info);
            frame.AbilityStates.push_back({.Id = info.Id, .CastType = Components::AbilityCastType::Manual});
            frame.AbilityStates.back().Stage = Components::AbilityStage::Ready;
        }
        frame.UnitMana.CurMana = FP(20);
        // Runs last, when all three states are in place, so a change can reach any of them by
        // index and override the defaults set above.
        if (change)
            change(frame.AbilityStates);
        return frame;
    }
};

TEST_F(Panels, TheSkillButtonOffersTheFirstCastableManualAbility)
{
    HeroStatusUi heroes(Host, At("Heroes/Row/Hero"), At("HeroHealthBar"));
    heroes.Update(HeroReport{.Unit = {5, 1}, .MaxHealth = FP(100)}, 1);
    HeroSkillController& skill = heroes.Heroes()[0]->Skill();
    const HeroAbilities abilities;
    std::vector<bool> shown;
    // Collects each change of visibility in order, so a needless repeat would show up as an extra
    // entry.
    skill.ShowStatusChanged.Add([&](bool value) { shown.push_back(value); });

    using Change = std::function<void(std::vector<AbilityBufferElement>&)>;
    struct Case {
        Change Unfit;
        const char* Offered;
    };
    // Each case spoils the first ability in one way: hidden, cooling down, cast automatically, or
    // with a cost raised beyond the 20 mana. The last case hides two, which moves the offer on to
    // the third.
    const Case cases[] = {
        {[](auto&) {}, "Skill1"},
        {[](auto& s) { s[0].Hide = true; }, "Skill2"},
        {[](auto& s) { s[0].Stage = Components::AbilityStage::Cooldown; }, "Skill2"},
        {[](auto& s) { s[0].CastType = Components::AbilityCastType::Auto; }, "Skill2"},
        {[](auto& s) { s[0].AbilityModifiers.AbilityManaCostModifier.Scaled = FP(11); }, "Skill2"},
        {[](auto& s) { s[0].Hide = s[1].Hide = true; }, "Skill3"},
    };
    for (const Case& c : cases) {
        // Each case is a pass of its own with a frame in it, so `LateUpdate` has no reason to hide
        // the button.
        ++Host.Counter;
        heroes.Update(abilities.Frame(c.Unfit));
        EXPECT_STREQ(skill.LastAbility()->Name.c_str(), c.Offered);
        heroes.LateUpdate();
    }
    EXPECT_THAT(shown, ElementsAre(true)) << "a change of ability is no new show";

    ++Host.Counter;
    // When no ability can be offered, the button goes within `Update` itself, without waiting for
    // `LateUpdate`.
    heroes.Update(abilities.Frame([](auto& s) { s[0].Hide = s[1].Hide = s[2].Hide = true; }));
    EXPECT_FALSE(skill.IsShowing());
    ++Host.Counter;
    heroes.Update(abilities.Frame());
    heroes.LateUpdate();
    // Raising the counter without sending a frame is what marks the hero as not reported in this
    // pass.
    ++Host.Counter;
    heroes.LateUpdate();
    EXPECT_THAT(shown, ElementsAre(true, false, true, false)) << "a pass without a frame hides the button";
}

TEST_F(Panels, TheSkillButtonCastsLeavesTargetingOrWaitsWhileBlocked)
{
    HeroStatusUi heroes(Host, At("Heroes/Row/Hero"), At("HeroHealthBar"));
    heroes.Update(HeroReport{.Unit = {5, 1}, .MaxHealth = FP(100)}, 1);
    HeroSkillController& skill = heroes.Heroes()[0]->Skill();
    const HeroAbilities abilities;
    heroes.Update(abilities.Frame());
    skill.OnClick();

    // The status names the button's own ability, 1, and its own unit, 5, as the source of the
    // targeting. A press therefore leaves targeting instead of casting again.
    Host.Status = {.Mode = SelectionMode::TargetSelection,
                   .TargetingSourceType = TargetingSourceType::Unit,
                   .TargetingAbility = 1,
                   .TargetingEntity = {5, 1}};
    heroes.Update(abilities.Frame());
    skill.OnClick();

    // Four presses leave three calls, since the press made while blocked is dropped. Asking for
    // the click helper on ability 1 makes the button work again although the block is still set.
    heroes.Block(true);
    skill.OnClick();
    heroes.ShowSkillClickHelper(1, true);
    heroes.Update(abilities.Frame());
    EXPECT_TRUE(skill.IsHelperShown());
    skill.OnClick();
    EXPECT_THAT(Host.Calls, ElementsAre("cast Skill1 by 5", "exit targeting 0", "exit targeting 0"));
}

TEST_F(Panels, AHeroSlotShowsItsBarOnlyWhenHurtAndCountsDownItsReturn)
{
    HeroStatusUi heroes(Host, At("Heroes/Row/Hero"), At("HeroHealthBar"));
    HeroReport hero{.Unit = {5, 1},
                    .IconName = "Hero",
                    .AffinityIndex = 1,
                    .CurHealth = FP(80),
                    .MaxHealth = FP(80),
                    .CurShield = FP(20),
                    .MaxShield = FP(20),
                    .CurMana = FP(5),
                    .MaxMana = FP(10),
                    .RespawnDuration = 3.2f};
    // Health and shield are both full, so the bar over the unit stays hidden. The mana, at 5 of
    // 10, does not count as being hurt.
    heroes.Update(hero, 1);
    heroes.Update(hero, 1);
    ASSERT_EQ(heroes.Heroes().size(), 1) << "one slot per key";
    const OneHeroStatusUi& slot = *heroes.Heroes()[0];
    EXPECT_FALSE(slot.WorldBar().RootObject->IsActiveSelf());
    EXPECT_FLOAT_EQ(slot.Portrait().ManaFill->FillAmount, 0.5f);
    EXPECT_TRUE(slot.Portrait().RootObject->Find("Affinity")->IsActiveSelf());

    hero.CurShield = FP(19);
    heroes.Update(hero, 1);
    EXPECT_TRUE(slot.WorldBar().RootObject->IsActiveSelf());
    // Health and shield share one scale: (80 + 19) / (80 + 20) = 0.99.
    EXPECT_FLOAT_EQ(slot.WorldBar().Shield->FillAmount, 0.99f);

    // The hero's frames stop: its slot counts down in game time, and a click meanwhile selects nothing.
    ++Host.Counter;
    heroes.LateUpdate();
    EXPECT_FALSE(slot.IsBound());
    // The countdown starts at 3.2 and is rounded up to 4. No game time passes in this step,
    // because `Delta` is still zero.
    EXPECT_EQ(slot.Portrait().TextCD->Text, "4");
    Host.Delta = 1.5f;
    heroes.LateUpdate();
    // 3.2 - 1.5 = 1.7, which rounds up to 2.
    EXPECT_EQ(slot.Portrait().TextCD->Text, "2");
    // The dead unit may go on reporting for a while; the countdown runs on all the same, below zero too.
    HeroReport dead = hero;
    dead.Alive = false;
    for (int pass = 0; pass < 2; ++pass) {
        ++Host.Counter;
        // A report of a dead unit must neither bind the slot again nor restart the countdown.
        heroes.Update(dead, 1);
        heroes.LateUpdate();
    }
    // Two more steps of 1.5 lead from 1.7 through 0.2 to -1.3, which rounds up to -1.
    EXPECT_EQ(slot.Portrait().TextCD->Text, "-1");
    EXPECT_TRUE(slot.Portrait().TextCD->Object().IsActiveSelf());
    heroes.Heroes()[0]->OnClick();
    EXPECT_THAT(Host.Calls, IsEmpty());

    ++Host.Counter;
    // A report of the living hero binds the slot again, so the next press selects unit 5.
    heroes.Update(hero, 1);
    heroes.Heroes()[0]->OnClick();
    // The same unit under key 2: slots go by the key and not by the unit.
    heroes.Update(HeroReport{hero.Unit, true, "Hero", 1, hero.CurHealth, hero.MaxHealth, {}, {}, {}, {}, true}, 2);
    EXPECT_EQ(heroes.Heroes().size(), 2) << "a new key makes a new slot";
    EXPECT_THAT(Host.Calls, ElementsAre("select 5"));
}

} // namespace
} // namespace ZEVO::Engine::UI

namespace ZEVO::Engine::UI {
namespace {

/// Every panel at once, drawn for a person to look at; the checks only catch a panel that draws nothing.
class PanelPictures : public Panels, public testing::WithParamInterface<Vec2> {
protected:
    // The pictures need real drawing, so the OpenGL backend takes the place of the fixture's
    // default null one.
    PanelPictures() : Panels(Testing::Backend::Gl, static_cast<int>(GetParam().x), static_cast<int>(GetParam().y)) {}
};

TEST_P(PanelPictures, ShowEveryPanel)
{
    BossStatusUi bosses(Host, At("Boss"));
    BossStatusUiBig bigBosses(Host, At("Boss"));
    bosses.Update(BossReport{{1, 1}, "Ogre King", FP(180), FP(300)});
    bosses.Update(BossReport{{2, 1}, "Bat Queen", FP(40), FP(300)});
    HeroStatusUi heroes(Host, At("Heroes/Row/Hero"), At("HeroHealthBar"));
    heroes.Update(HeroReport{.Unit = {5, 1},
                             .IconName = "Hero",
                             .AffinityIndex = 1,
                             .CurHealth = FP(60),
                             .MaxHealth = FP(100),
                             .CurMana = FP(30),
                             .MaxMana = FP(40),
                             .Selected = true,
                             .Selection = {{40, 0, 30}, 2}},
                  1);
    heroes.Update(HeroAbilities().Frame());
    MessageBoardController board(Host, At("MessageBoard"));
    BigHeadMessageController talk(Host, At("BigHeadMessage"), At("BigHeadMessageMask"));
    GameObjectPool bubbles(At("SpeechBubble"));
    SpeechBubble bubble(Host, bubbles);
    bubble.Update(SpeechReport{.Width = 260,
                               .Text = "Over here! The bridge is this way.",
                               .Title = "Hud/Guide",
                               .Center = {110, 0, 0},
                               .Top = 22});
    talk.Show("Guide", "The ogres come from the north. Keep the road closed!", "Guide", {}, -1);
    Host.FinishLoads();
    // The controller is a temporary; the text it sets stays in the scene after it is gone.
    ObjectiveController(At("Island")).ShowObjective("Hold the road until the last wave");
    NotificationController(*At("Notification/Text").Get<Label>());
    // These could lie over the panels in the first picture. The message board and the pause menu
    // get pictures of their own below.
    At("PositionHelper").SetActive(false);
    At("MessageBoard").SetActive(false);
    At("PauseMenu").SetActive(false);
    Stage.RunFrames(60);

    const std::string size = fmt::format("{}x{}", static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
    // Pixels per canvas unit, about 1.44 at 1920 by 1080, so that one set of points serves both
    // sizes.
    const Vec2 scale = GetParam() / Vec2(1334, 750);
    // From the lower left corner, in canvas units.
    const auto drawn = [&](const Image& picture, float x, float y) {
        // Rows of the picture count from the top while y counts from the bottom. At the reference
        // size, y = 650 reads row 749 - 650 = 99.
        const Color colour =
            picture.At(static_cast<int>(x * scale.x), picture.Height - 1 - static_cast<int>(y * scale.y));
        return colour.R + colour.G + colour.B > 0.1f;
    };
    const Image panels = Stage.SavePicture("hud-panels-" + size);
    EXPECT_TRUE(drawn(panels, 667, 650)) << "the boss bars";
    EXPECT_TRUE(drawn(panels, 800, 220)) << "the talking head";
    EXPECT_TRUE(drawn(panels, 80, 90)) << "the hero";

    board.AddMessage({"Towers",
                      "Tap an empty plot to build a tower.\\nTowers stop the creeps on the road.",
                      "Got it",
                      {"Hero", "Boss"}});
    Stage.RunFrames(60);
    EXPECT_TRUE(drawn(Stage.SavePicture("hud-message-board-" + size), 667, 375));

    // The next picture is checked at the same point, so the board must not be there to stand in
    // for the pause menu.
    At("MessageBoard").SetActive(false);
    PauseMenuController pause(Host, At("PauseMenu"));
    pause.Show("Sample");
    Stage.RunFrames(10);
    EXPECT_TRUE(drawn(Stage.SavePicture("hud-pause-menu-" + size), 667, 375));
}

TEST_P(PanelPictures, ShowTheJoystickAndItsButtons)
{
    // Hides the fixture's panels, so that a point counted as drawn belongs to the joystick's
    // canvas.
    Canvas.SetActive(false);
    SceneObject& hud = Stage.Build(R"({"components": [{"type": "Canvas", "Scaler": {"Mode": "Expand",
        "ReferenceResolution": [1334, 750]}}], "children": [
      {"name": "Joystick", "template": "Assets/Ui/Hud/Joystick.prefab"},
      {"name": "JoystickButtons", "template": "Assets/Ui/Hud/JoystickButtons.prefab"}]})");
    // Where a script's joystick stands unless it says otherwise.
    hud.Find("Joystick/Stick")->Get<RectTransform>()->SetAnchoredPosition({256, 256});
    // The buttons are switched on by hand, as no script runs here to ask for them.
    for (SceneObject* button : hud.Find("JoystickButtons")->Children())
        button->SetActive(true);
    // The ability joystick's spell buttons, on their arc outside the others.
    for (SceneObject* button : hud.Find("JoystickButtons/Right")->Children()) {
        button->SetActive(true);
        button->Find("image_slot/mask/image")->Get<UiImage>()->Sprite = Host.FindImage("icon_spell_broadside");
        button->Find("mana_info/text")->Get<Label>()->Text = "50";
        // Leaves the mana cost as the only price on the button.
        button->Find("coin_info")->SetActive(false);
    }
    Stage.RunFrames(2);

    const std::string size = fmt::format("{}x{}", static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
    const Image picture = Stage.SavePicture("hud-joysticks-" + size);
    const Vec2 scale = GetParam() / Vec2(1334, 750);
    const auto drawn = [&](float x, float y) {
        const Color colour =
            picture.At(static_cast<int>(x * scale.x), picture.Height - 1 - static_cast<int>(y * scale.y));
        return colour.R + colour.G + colour.B > 0.1f;
    };
    EXPECT_TRUE(drawn(256, 256)) << "the stick's handle";
    // In canvas units the points are 1218, 116 here and 1218, 376 below, both reckoned from the
    // right edge.
    EXPECT_TRUE(drawn(1334 - 16 - 100, 16 + 100)) << "the first button";
    EXPECT_TRUE(drawn(1334 - 16 - 100, 16 + 360)) << "the last spell button";
}

// The first size is the reference size, where canvas units equal pixels; the second shows that the
// layout scales.
INSTANTIATE_TEST_SUITE_P(Landscape, PanelPictures, testing::Values(Vec2(1334, 750), Vec2(1920, 1080)));

} // namespace
} // namespace ZEVO::Engine::UI

namespace ZEVO::Engine::UI {
namespace {

TEST(HudPanelSet, TheScriptsScreenshotsLeaveOutThePauseMenu)
{
    Testing::UiStage stage;
    // The types are added before the template is built, since its components need them.
    AddHudPanelAssetTypes(stage.Assets);
    SceneObject& hud = stage.Build(R"({"template": "Assets/Ui/Hud.prefab"})");
    hud.GetOrAdd<HudManager>();
    auto& panels = hud.GetOrAdd<HudPanelSet>();
    auto& snapshots = *hud.Get<Presentation::SnapshotsCapturer>();
    // Once started, it keeps as many as the player's preference allows.
    stage.RunFrames();
    // The limit of two leaves room for both snapshots, so a missing picture cannot be put down to
    // the limit.
    snapshots.MAX_SCREENSHOTS = 2;
    const int before = snapshots.Record(0);
    // The first snapshot gets its frames before the menu opens; otherwise it could be left out as
    // well.
    stage.RunFrames(2);
    panels.ShowPauseMenu();
    const int under = snapshots.Record(0);
    stage.RunFrames(2);
    // A snapshot asked for under the menu still gets a valid number; only its picture is absent
    // from the stored ones.
    ASSERT_NE(under, -1);
    EXPECT_TRUE(snapshots.Screenshots.contains(before));
    EXPECT_FALSE(snapshots.Screenshots.contains(under));
}

} // namespace
} // namespace ZEVO::Engine::UI
