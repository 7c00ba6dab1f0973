/*
 * Plays short matches with the real HUD on a test stage and checks what a player would see, what
 * the game is told and what gets logged. A test changes the match through script code, messages
 * put into the state or direct calls on the HUD, draws some frames, and then reads scene objects
 * by path, the controller's reports, the notes scripts left or the captured log. Work done in the
 * simulation needs a draw before the HUD shows it, while many direct HUD calls can be read back at
 * once, so the place of each draw is part of what is tested. Every test has its own game, so
 * nothing carries over between tests, though the cases looped over inside one test often share a
 * game.
 */
#include "Engine/Simulation/Effects/GameStatistics.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/Simulation/Rules/EndGameSystem.h"
#include "Engine/UI/GameUi/Frames/Frame.h"
#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/HudManager/CardStatisticsController.h"
#include "Engine/UI/HudManager/HudMarkers.h"
#include "Engine/UI/HudManager/HudPaths.h"
#include "Engine/UI/HudManager/ObjectPools.h"
#include "Engine/UI/HudManager/WaveIndicatorController.h"
#include "Engine/UI/PlayerInput/Joystick.h"
#include "Engine/UI/UiState/FrameTypeIds.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Tween/SceneTweens.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Dropdown.h"
#include "Platform/Ui/Widgets/InputField.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/UiImage.h"
#include "Tests/Engine/UI/HudManager/HudGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>

namespace ZEVO::Engine::UI {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::HudGame;
using ::testing::IsEmpty;

// The one unit type has a maximum health of 10, so the 4.5 set later makes a damaged unit and a
// fresh spawn makes a full one.
constexpr std::string_view Units = R"({"units": {
    "Knight": {"components": {"health": {"maxHealth": 10}}}}})";

/// A match with the built-in HUD, drawn once.
class TheHud : public testing::Test {
protected:
    // Members are built before the constructor's body runs, so the game is complete by the time of
    // this draw and the test bodies start from a HUD that has seen one frame.
    TheHud() { game.Draw(); }

    HudGame game{Units};
};

// Adds nothing to the fixture; the second name groups the tests that go through the script
// functions into a suite of their own.
class HudFunctions : public TheHud {};

// A rise in gold counts as earned and a fall as spent, and the report made at the end of the match
// carries what came of both.
TEST_F(TheHud, TheGoldCounterFollowsThePlayersGoldAndCountsWhatWasEarnedAndSpent)
{
    EXPECT_EQ(game.TextAt(HudPaths::GoldTextPath), "0");
    game.Run("ZEVO.SetGold(1, 30)");
    game.Draw();
    EXPECT_EQ(game.TextAt(HudPaths::GoldTextPath), "30");
    // The fall from 30 to 25 is the 5 that the report below gives as used; the first rise from 0
    // to 30 adds nothing to that figure.
    game.Run("ZEVO.AddGold(1, -5)");
    game.Draw(2);
    EXPECT_EQ(game.TextAt(HudPaths::GoldTextPath), "25");
    // Restarting reports straight away, with no draw in between, so the gold figures must already
    // be up to date from the earlier draws.
    game.Hud.End().RestartMatch();
    EXPECT_THAT(game.Controller.Reports, ElementsAre("Restart hp -1 wave 0 used 5 left 25"));
}

// The fall from 0 to -5 spends 5 and the rise from -5 to 5 earns 10, so the report ends with 5
// used and 5 left. Measuring the rise from 0 instead would lose the debt and upset the balance of
// the two figures.
TEST_F(TheHud, GoldOutOfADebtCountsFromTheDebt)
{
    game.Run("ZEVO.SetGold(1, -5)");
    game.Draw();
    EXPECT_EQ(game.TextAt(HudPaths::GoldTextPath), "-5");
    game.Run("ZEVO.SetGold(1, 5)");
    game.Draw();
    game.Hud.End().RestartMatch();
    EXPECT_THAT(game.Controller.Reports, ElementsAre("Restart hp -1 wave 0 used 5 left 5"));
}

TEST_F(TheHud, ADamagedUnitShowsItsHealthBarUntilItDies)
{
    // The first name is the global by which scripts reach the unit, as in the SetHealth call
    // below; the second is the unit type from the JSON.
    const Entity knight = game.SpawnAs("knight", "Knight");
    game.Draw();
    EXPECT_EQ(game.ShownCopies(HudManager::Pool::TroopHealthBar), 0) << "hidden while full";
    game.Run("ZEVO.SetHealth(knight, 4.5)");
    game.Draw();
    EXPECT_EQ(game.ShownCopies(HudManager::Pool::TroopHealthBar), 1);
    game.Run("ZEVO.KillUnit(knight)");
    // Several frames are drawn because the death has to remove the entity from the simulation and
    // then take the bar off the HUD; both are checked afterwards.
    game.Draw(3);
    EXPECT_FALSE(game.Alive(knight));
    EXPECT_EQ(game.ShownCopies(HudManager::Pool::TroopHealthBar), 0);
}

TEST_F(TheHud, AUnitRegisteredForBindingsThatNoFrameWatchesIsLetGoAgain)
{
    const Entity knight = game.SpawnAs("knight", "Knight");
    game.Draw();
    game.Hud.RegisterEntityForUiBinding(knight);
    game.Draw();
    // Looks the frame up anew at each call instead of keeping the pointer, since the frame is
    // expected to be gone after the next draw.
    const auto registered = [&] {
        return game.State.GetUnitStatusFrame(UnitStatusMode::Unit, knight, UnitStatusTypeUiBinding);
    };
    ASSERT_NE(registered(), nullptr);
    EXPECT_EQ(game.ShownCopies(HudManager::Pool::UnitLabel), 0) << "a registration has no widget";
    // The draw before this one still leaves the registration in place; the HUD's request to hide
    // it takes effect during this one.
    game.Draw();
    EXPECT_EQ(registered(), nullptr) << "the HUD asked for its hiding";
}

TEST_F(TheHud, ThePauseMenuHoldsOnePauseAndTheBackButtonTogglesIt)
{
    game.Hud.ShowPauseMenu();
    // Shown twice but hidden once below: if the menu counted a pause for each call, the game would
    // still be paused after the single hide.
    game.Hud.ShowPauseMenu();
    game.Draw();
    EXPECT_TRUE(game.Hud.IsPaused());
    game.Hud.HidePauseMenu();
    game.Draw();
    EXPECT_FALSE(game.Hud.IsPaused());
    // The back button opens and closes the menu at once, so the menu is checked without a draw,
    // while the pause itself is checked after one.
    game.Hud.PauseMenu().OnBackButton();
    EXPECT_TRUE(game.Hud.PauseMenu().IsPauseMenuShown());
    game.Hud.PauseMenu().OnBackButton();
    game.Draw();
    EXPECT_FALSE(game.Hud.PauseMenu().IsPauseMenuShown());
    EXPECT_FALSE(game.Hud.IsPaused());
}

TEST_F(TheHud, ACustomPauseMenuWithACallbackDoesNotPause)
{
    // The inner handler checks the message and throws again, because EXPECT_THROW sees the type of
    // the exception but not its text.
    EXPECT_THROW(
        {
            try {
                game.Hud.SetPauseMenuCallback([](bool) {});
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "A custom menu must be set before registring a custom menu callback.");
                throw;
            }
        },
        std::runtime_error);
    // Opens the built-in menu first, so that setting a custom one has an open menu, and the pause
    // it holds, to close.
    game.Hud.ShowPauseMenu();
    Frame& menu = game.Ui.GetInGameUi(false).NewFrame(game.Ui.GetInGameUi(false).GetRoot(), FrameType::Frame);
    // The HUD is handed shared ownership of the frame, which is why the reference is turned back
    // into a shared pointer here.
    game.Hud.SetPauseMenu(menu.shared_from_this());
    game.Draw();
    EXPECT_FALSE(game.Hud.IsPaused()) << "the built-in menu closed first";
    std::vector<bool> heard;
    // The callback takes over from the pause: it hears true when the menu is shown and false when
    // it is hidden, and the match runs on throughout.
    game.Hud.SetPauseMenuCallback([&](bool shown) { heard.push_back(shown); });
    game.Hud.ShowPauseMenu();
    game.Draw();
    EXPECT_TRUE(menu.ActiveSelf());
    EXPECT_FALSE(game.Hud.IsPaused());
    // Hiding switches the frame off and calls the callback immediately, so both can be checked
    // without another draw.
    game.Hud.HidePauseMenu();
    EXPECT_FALSE(menu.ActiveSelf());
    EXPECT_THAT(heard, ElementsAre(true, false));
}

// The end goes through two stages: the match counts as ended within the first 20 frames, and the
// report to the controller follows within the next 20. The first case pauses the game in between
// and is still reported, so the wait for the report is not held up by that pause.
TEST(HudManager, TheEndOfTheMatchIsReportedOnceAfterItPlaysOut)
{
    struct Case {
        bool Victory;
        bool SuppressPause;
        const char* Report;
    };
    for (const Case& test : {Case{true, false, "Victory hp 0 wave 0 used 0 left 0"},
                             Case{false, false, "Defeat hp 0 wave 0 used 0 left 0"},
                             Case{true, true, "Victory hp 0 wave 0 used 0 left 0"}}) {
        SCOPED_TRACE(test.Report);
        // A new game for each case, since a match that has ended cannot end again in the other
        // way.
        HudGame game(Units);
        game.Draw();
        // Set before the end is enqueued, as the HUD consults it when the match ends; the third
        // case differs from the first in this flag alone.
        game.Hud.SetSuppressEndgamePause(test.SuppressPause);
        test.Victory ? game.Sim.EndGame->EnqueueVictory() : game.Sim.EndGame->EnqueueDefeat();
        game.Draw(20);
        EXPECT_TRUE(game.Controller.Reports.empty()) << "still playing out";
        EXPECT_TRUE(game.Hud.End().GameEnded());
        EXPECT_EQ(game.Hud.IsPaused(), !test.SuppressPause);
        game.Draw(20);
        // ElementsAre with a single entry also proves that the report is not repeated on the later
        // frames.
        EXPECT_THAT(game.Controller.Reports, ElementsAre(test.Report));
    }
}

// The fraction is cut off, not rounded: 1.5 shows as +1, and 0.9 comes to no whole gold, so no
// label appears for it.
TEST_F(TheHud, BountiesShowTheirWholeGoldAtTheUnit)
{
    struct Case {
        double Bounty;
        const char* Shown;
    };
    // The labels of earlier rewards still show.
    for (const Case& test : {Case{0.9, ""}, Case{1.5, "+1"}, Case{12, "+1+12"}}) {
        SCOPED_TRACE(test.Bounty);
        // Puts the message straight into the state, which spares the test a unit with a bounty and
        // somebody to kill it.
        game.State.AddUiMessage(Components::UnitDeathMessage{.Bounty = FP::FromDouble(test.Bounty)});
        game.Draw();
        // Joins the texts of the active labels in child order, so the third case reads +1 from the
        // case before and then its own +12.
        std::string shown;
        for (const Platform::SceneObject* label : game.HudObject.Find("WorldUi/RewardLayer")->Children()) {
            if (label->IsActive())
                shown += label->Get<Platform::Label>()->Text;
        }
        EXPECT_EQ(shown, test.Shown);
    }
}

// Before a wave starts spawning, the counter shows the number before the current one: wave 3 in
// its delay reads 2/10. While spawning and once finished it shows the current number itself. A
// total of 0 leaves the slash and the total out, as in the second case.
TEST(WaveIndicator, TheCounterShowsTheFinishedWavesWhileOneIsPending)
{
    HudGame game(Units);
    WaveIndicatorController& indicator = game.Hud.WaveIndicator();
    struct Case {
        SpawnStatus Status;
        int Current, Total;
        const char* Text;
    };
    for (const Case& test : {Case{SpawnStatus::NotStarted, 1, 10, "0/10"}, Case{SpawnStatus::CountDown, 1, 0, "0"},
                             Case{SpawnStatus::Spawning, 1, 10, "1/10"}, Case{SpawnStatus::Delay, 3, 10, "2/10"},
                             Case{SpawnStatus::Finished, 10, 10, "10/10"}}) {
        WaveStatusFrame frame(1, 0, 0);
        frame.Status = test.Status;
        frame.CurrentWave = test.Current;
        frame.TotalWave = test.Total;
        // The controller writes the label during this call, so a hand-made frame can be checked
        // without the simulation or a draw.
        indicator.Update(frame);
        EXPECT_EQ(game.TextAt(HudPaths::WaveTextPath), test.Text);
    }
    // The last case leaves the counter at wave 10 of 10, which is what brings up this message.
    EXPECT_TRUE(game.IsShown("InGamePage/Top/message_last_wave")) << "the last wave started";
}

// On a canvas of 1334 by 750 a button is kept 80 away from the edges: x 0 becomes 80, and y 760
// becomes 750 - 80 = 670. A point in the middle stays where it is. The bottom left corner is not
// simply moved to 80, 80 but goes up the left side to 226, while a point further along the bottom,
// at x 600, goes up by just the 80.
TEST(WaveIndicator, ButtonsKeepToTheBandsAlongTheEdges)
{
    using W = WaveIndicatorController;
    struct Case {
        Vec3 Point, Expected;
    };
    for (const Case& test :
         {Case{{667, 375, 0}, {667, 375, 0}}, Case{{0, 375, 0}, {80, 375, 0}}, Case{{667, 760, 0}, {667, 670, 0}},
          Case{{0, 0, 0}, {80, 226, 0}}, Case{{600, 0, 0}, {600, 80, 0}}}) {
        SCOPED_TRACE(test.Point.x);
        EXPECT_EQ(W::AdjustWaveIndicator(1334, 750, 200, test.Point), test.Expected);
    }
}

// A kind of figure gets its section once a card has an entry in it, even an entry of 0, while the
// mana line is printed with no entries at all. Shares are parts of the section's total, so 30 of
// 30 + 10 gives 75.0%. A section whose total is 0 has no share to work out and prints NaN%. Towers
// are plain counts, with no total and no share.
TEST(CardStatistics, PrintsEachFigureWithItsShare)
{
    Simulation::GameStatistics statistics;
    EXPECT_EQ(CardStatisticsController::Print(statistics),
              "<b><color=#EFEFEF>Mana Consumed</color></b><pos=50%><color=yellow>0</color>\n");
    statistics.CardDamageDealt.Set("Archer", 30);
    statistics.CardDamageDealt.Set("Mage", 10);
    statistics.CardDamageHealed.Set("Monk", 0);
    statistics.CardTowerBuilt.Set("Archer", 2);
    EXPECT_EQ(CardStatisticsController::Print(statistics),
              "<b><color=#EFEFEF>Mana Consumed</color></b><pos=50%><color=yellow>0</color>\n"
              "<b><color=#EFEFEF>Damage Dealt</color></b><pos=50%><color=yellow>40.0</color>\n"
              "  Archer<pos=50%><color=yellow>30.0</color><pos=75%><color=green>75.0%</color>\n"
              "  Mage<pos=50%><color=yellow>10.0</color><pos=75%><color=green>25.0%</color>\n"
              "<b><color=#EFEFEF>Damage Healed</color></b><pos=50%><color=yellow>0.0</color>\n"
              "  Monk<pos=50%><color=yellow>0.0</color><pos=75%><color=green>NaN%</color>\n"
              "<b><color=#EFEFEF>Tower Built</color></b><pos=50%><color=yellow></color>\n"
              "  Archer<pos=50%><color=yellow>2</color><pos=75%><color=green></color>\n");
}

TEST_F(HudFunctions, ScriptsLabelUnitsAndDriveTheHud)
{
    game.SpawnAs("knight", "Knight");
    // The calls run in one script before any draw, so they also have to work together within a
    // single frame.
    game.Run(R"(
        ZEVO.ShowUnitLabel(knight, "Sir Ector")
        ZEVO.HideSystemUi(1)
        ZEVO.HideCallWaveIndicators()
        ZEVO.UseBossWaveIndicator()
        ZEVO.ShowFloatingText(0, 0, 0, "Hello")
        ZEVO.SetUnitHealthBarUiScale(2))");
    game.Draw(2);
    ASSERT_EQ(game.ShownCopies(HudManager::Pool::UnitLabel), 1);
    EXPECT_FALSE(game.IsShown("InGamePage/Top/Gold"));
    EXPECT_FALSE(game.Hud.WaveIndicator().Show);
    // The scale is a plain value on the HUD, so it is read directly instead of being measured on a
    // health bar.
    EXPECT_EQ(game.Hud.UnitHealthBarUiScale, 2);
    // Inactive children are skipped, so what is collected is what can be seen at this moment.
    std::vector<std::string> texts;
    for (Platform::SceneObject* object : game.HudObject.Find("WorldUi/DamageLayer")->Children()) {
        if (object->IsActive())
            texts.push_back(object->Find("text")->Get<Platform::Label>()->Text);
    }
    EXPECT_THAT(texts, ElementsAre("Hello"));
    game.Run("ZEVO.HideUnitLabel(knight) ZEVO.ShowCallWaveIndicators()");
    game.Draw(2);
    EXPECT_EQ(game.ShownCopies(HudManager::Pool::UnitLabel), 0);
    EXPECT_TRUE(game.Hud.WaveIndicator().Show);
}

// The two scripting sides have separate Lua environments, and each callback has to run in the one
// that set it. The press of the question button reaches the simulation as input, so its note
// appears some frames later and not during the click.
TEST_F(HudFunctions, TheQuestionAndBackButtonsReachTheSideWhoseScriptSetThem)
{
    EXPECT_FALSE(game.IsShown(HudPaths::QuestionButtonPath));
    // Finds the button anew and calls its click handler directly, as a tap would, without having
    // to aim a touch at it.
    const auto question = [&] {
        game.HudObject.Find(HudPaths::QuestionButtonPath)->Get<Platform::Button>()->OnClick();
    };
    game.Run(R"(ZEVO.SetQuestionButton(function() note("question") end))");
    Platform::Lua::State& presentation = game.System(HudGame::Side::Presentation).Scripts().GetLuaEnv();
    presentation.Run(R"(ZEVO.SetBackButton(function() note("back") end))");
    game.Draw();
    EXPECT_TRUE(game.IsShown(HudPaths::QuestionButtonPath));
    question();
    game.Hud.PauseMenu().OnBackButton();
    EXPECT_FALSE(game.Hud.PauseMenu().IsPauseMenuShown()) << "the scripts took the back button";
    EXPECT_THAT(game.Notes(), IsEmpty()) << "the simulation hears of the press through its input";
    game.Draw(3);
    // Reading the notes also takes them away: the later checks expect just the newest note,
    // although this one was written on the same side.
    EXPECT_THAT(game.Notes(), ElementsAre("question"));
    EXPECT_THAT(game.Notes(HudGame::Side::Presentation), ElementsAre("back"));

    // Set again, a button calls only its new callback.
    game.Run(R"(ZEVO.SetQuestionButton(function() note("again") end))");
    question();
    game.Draw(3);
    EXPECT_THAT(game.Notes(), ElementsAre("again"));
    // A value that is not a function is refused with an error, and the refusal leaves the old
    // callback in place: the next press still notes "back".
    EXPECT_ANY_THROW(presentation.Run("ZEVO.SetBackButton(3)"));
    game.Hud.PauseMenu().OnBackButton();
    game.Draw(3);
    EXPECT_THAT(game.Notes(HudGame::Side::Presentation), ElementsAre("back"));
}

// Copies given back are kept as a stack, so the last one returned is the first handed out again. A
// reused copy is not moved: asked for without a parent, it stays under the one it had.
TEST(GameObjectPool, ReusesTheLastCopyGivenBackWhereverItWas)
{
    Testing::UiStage stage;
    Platform::SceneObject& canvas = stage.BuildCanvas(R"({"name": "Bar"}, {"name": "Elsewhere"})");
    GameObjectPool pool(*canvas.Find("Bar"));
    EXPECT_FALSE(canvas.Find("Bar")->IsActiveSelf()) << "the template is switched off";
    Platform::SceneObject& first = pool.Allocate();
    Platform::SceneObject& second = pool.Allocate(canvas.Find("Elsewhere"));
    // With no parent given, a new copy goes next to the template, under the template's own parent.
    EXPECT_EQ(first.Parent(), &canvas);
    EXPECT_EQ(second.Parent(), canvas.Find("Elsewhere"));
    pool.Deallocate(first);
    // Given back after the first, so the next Allocate has to return this one and the one after
    // that has to return the first.
    pool.Deallocate(second);
    EXPECT_FALSE(second.IsActiveSelf());
    EXPECT_EQ(&pool.Allocate(), &second);
    EXPECT_EQ(second.Parent(), canvas.Find("Elsewhere"));
    EXPECT_EQ(&pool.Allocate(), &first);
}

// A pool of this kind never runs out and needs nothing given back: past its size it hands the
// oldest object out again, still switched on, and whoever used it before loses it.
TEST(GameObjectPoolFixedSize, TakesOverTheOldestOnceAllAreInUse)
{
    Testing::UiStage stage;
    Platform::SceneObject& canvas = stage.BuildCanvas(R"({"name": "Reward"})");
    GameObjectPoolFixedSize pool(*canvas.Find("Reward"), 3);
    std::vector<Platform::SceneObject*> handed;
    // Four requests to a pool of three, so the fourth must come round to the first object.
    for (int i = 0; i < 4; ++i)
        handed.push_back(&pool.GetOne());
    EXPECT_EQ(handed[3], handed[0]);
    EXPECT_NE(handed[1], handed[0]);
    EXPECT_TRUE(handed[3]->IsActiveSelf());
}

// The amount is shown as a loss with one decimal, 12.34 as -12.3 and a whole 5 as -5.0. Player 1's
// number comes in green and player 2's does not.
TEST_F(TheHud, DamageNumbersShowATenthInThePlayersColour)
{
    game.Hud.Marks().ShowDamageNumber(Vec3(0), 12.34f, 1);
    game.Hud.Marks().ShowDamageNumber(Vec3(0), 5, 2);
    std::vector<std::string> shown;
    for (Platform::SceneObject* object : game.HudObject.Find("WorldUi/DamageLayer")->Children()) {
        // The layer has children other than damage numbers, and the name tells them apart before
        // the label is looked up.
        if (!object->IsActive() || object->Name != "DamageNumber")
            continue;
        // The child is called "Text" here, whereas the floating texts in the same layer call
        // theirs "text"; the lookups in this file keep to the one that fits.
        const Platform::Label& text = *object->Find("Text")->Get<Platform::Label>();
        shown.push_back(text.Text + (text.Tint.G == 1 ? " green" : " red"));
    }
    EXPECT_THAT(shown, ElementsAre("-12.3 green", "-5.0 red"));
}

// A stick shows when three things agree: its own flag is on, the pause menu is closed and
// joysticks are not blocked. Closing the menu or lifting the block must therefore not bring back a
// stick that was hidden by its own flag, which is what stick 2 is there to show.
TEST_F(TheHud, JoysticksHideWithThePauseMenuAndKeepTheirOwnVisibility)
{
    InGameUi& host = game.Ui.GetInGameUi(false);
    for (const int id : {1, 2}) {
        Scripting::JoystickOptions options = Scripting::JoystickOptions::Default();
        options.joystick_id = id;
        // The result is an error text, so an empty one means that the stick was made.
        EXPECT_EQ(game.Hud.Joysticks().SetOrCreateJoystick(host, options, nullptr), "");
    }
    const auto shown = [&] {
        std::vector<std::string> names;
        for (const Platform::SceneObject* object : game.HudObject.Find("InGamePage")->Children()) {
            // Other parts of the page have no such controller, so the pointer is tested before the
            // stick's id is read through it.
            const auto* area = object->Get<JoystickPositionController>();
            if (area && object->IsActiveSelf())
                names.push_back(std::to_string(area->Joystick->JoystickId));
        }
        return names;
    };
    EXPECT_THAT(shown(), ElementsAre("1", "2"));
    EXPECT_TRUE(game.Hud.SetShowJoystick(2, false));
    // No stick has id 7, and the call says so by returning false instead of making one.
    EXPECT_FALSE(game.Hud.SetShowJoystick(7, false));
    game.Hud.ShowPauseMenu();
    EXPECT_THAT(shown(), ElementsAre());
    game.Hud.HidePauseMenu();
    EXPECT_THAT(shown(), ElementsAre("1"));
    game.Hud.Joysticks().BlockJoystick(true);
    EXPECT_THAT(shown(), ElementsAre());
    game.Hud.Joysticks().BlockJoystick(false);
    EXPECT_THAT(shown(), ElementsAre("1"));

    Testing::LogCapture log;
    // Ids start at 0, so the count itself is the first id out of range: with two buttons that is
    // the 2 in the message.
    game.Hud.SetShowJoystickButton(game.Hud.Joysticks().SupportedJoystickButtonCount(), true);
    EXPECT_THAT(log.Errors, ElementsAre("SetShowJoystickButton error: Invalid joystick button id 2"));
}

// The field opens for a level loaded as a developer's and for no other; in such a level the same
// key closes it again.
TEST_F(TheHud, ReturnOpensAndClosesTheDevelopersCommandField)
{
    game.Type(Platform::Key::Return);
    EXPECT_FALSE(game.Hud.IsCommandTextInputActive()) << "not for players, even with the developer panel open";

    // Loading a level is what tells the HUD whether this is a developer's match, so the same key
    // press now has an effect.
    game.Hud.OnLevelLoaded({.LevelName = "Sample", .IsDev = true});
    game.Type(Platform::Key::Return);
    EXPECT_TRUE(game.Hud.IsCommandTextInputActive());
    game.Type(Platform::Key::Return);
    EXPECT_FALSE(game.Hud.IsCommandTextInputActive());
}

TEST_F(TheHud, TheDevelopersDropDownAndTextFieldWaitHiddenUntilFilled)
{
    Platform::SceneObject& menu = *game.HudObject.Find(HudPaths::DropDownMenuPath);
    Platform::SceneObject& field = *game.HudObject.Find(HudPaths::InputFieldPath);
    EXPECT_FALSE(menu.IsActiveSelf());
    EXPECT_FALSE(field.IsActiveSelf());

    auto& dropdown = *menu.Get<Platform::Dropdown>();
    game.Hud.Developer().UpdateDropDownOptions({"creeps", "towers", "heroes"});
    // Picks the third option, "heroes". The new list has two, so index 2 is brought down to 1, and
    // the caption must read "gold" instead of keeping the old text.
    dropdown.SetValue(2);
    game.Hud.Developer().UpdateDropDownOptions({"waves", "gold"});
    // The options are there already; the draw is needed for the menu itself to become visible.
    game.Draw();
    EXPECT_TRUE(menu.IsActiveSelf());
    EXPECT_THAT(dropdown.Options, ElementsAre("waves", "gold"));
    EXPECT_EQ(dropdown.Caption->Text, "gold") << "the choice keeps to the options there are";

    game.Hud.Developer().UpdateInputField("wave 3");
    game.Draw();
    EXPECT_TRUE(field.IsActiveSelf());
    EXPECT_EQ(field.Find("Text")->Get<Platform::Label>()->Text, "wave 3");
}

// Each order of the same kind reuses one marker, so the list of shown positions never holds two
// entries here. The x of 1 or 4 tells which order the marker belongs to.
TEST_F(TheHud, AKindOfCommandHasOneMarkerThatANewCommandMovesAndRestarts)
{
    using Kind = Components::CommandFeedback::Kind;
    const auto markers = [&] {
        std::vector<float> shown;
        for (const Platform::SceneObject* marker : game.Scene.Find("CommandMarkers")->Children()) {
            if (marker->IsActive())
                shown.push_back(marker->Position().x);
        }
        return shown;
    };
    game.Hud.Marks().ShowFeedback({.Type = Kind::CommandMove, .Position = FVector(1, 0, 0)});
    game.Draw(10);
    game.Hud.Marks().ShowFeedback({.Type = Kind::CommandMove, .Position = FVector(4, 0, 0)});
    // Read without a draw: the marker has moved to the new place at once, and the old place is
    // empty.
    EXPECT_THAT(markers(), ElementsAre(4));
    // By now 22 frames have passed since the first order but 12 since the second. The marker is
    // gone 20 frames after the second, so without a restart it would be gone already.
    game.Draw(12);
    EXPECT_THAT(markers(), ElementsAre(4)) << "restarted by the second order";
    game.Draw(8);
    EXPECT_THAT(markers(), ElementsAre());
}

TEST(WaveIndicator, AButtonAboveAnEntryInTheMiddlePointsDownCountsDownAndCallsTheWaveOnce)
{
    HudGame game(Units);
    // The camera looks straight at the origin, so the entry there falls on the middle of the 1334
    // by 750 canvas, at 667, 375, and the expected positions can be written down by hand.
    game.AddMainCamera({0, 10, -10}, {0, 0, 0});
    game.Draw();
    const std::vector<Simulation::WaveIndicator> entries{{.Position = FVector2(0, 0), .HasFlyer = true}};
    WaveStatusFrame frame(1, 0, 0);
    frame.Status = SpawnStatus::CountDown;
    frame.CurrentWave = 1;
    frame.TotalWave = 10;
    frame.TotalTime = 10;
    frame.RemainingTime = 8;
    // The frame holds a pointer to the list, not a copy, so the list has to live for as long as
    // the frame is used.
    frame.WaveIndicators = &entries;
    WaveIndicatorController& indicator = game.Hud.WaveIndicator();
    indicator.Update(frame);
    ASSERT_EQ(indicator.Buttons().size(), 1u);
    WaveIndicatorController::WaveButton& button = *indicator.Buttons()[0];
    EXPECT_TRUE(button.Object.IsActiveSelf());
    EXPECT_TRUE(button.FlyingWave.IsActiveSelf());
    EXPECT_NEAR(button.Rect.AnchoredPosition().x, 667, 1);
    // The button stands 80 above the entry, so as not to cover it.
    EXPECT_NEAR(button.Rect.AnchoredPosition().y, 375 + 80, 1);
    // A quaternion and its negative are the same rotation, so the size of w is compared; a size of
    // 1 means no rotation at all.
    EXPECT_NEAR(std::abs(button.Pointer.LocalRotation.w), 1, 1e-3) << "no turn: it points straight down";
    // 8 of the 10 seconds remain, which gives 0.8.
    EXPECT_FLOAT_EQ(button.FillGreen.FillAmount, 0.8f);
    EXPECT_FLOAT_EQ(button.FillRed.FillAmount, 0.6f);

    // The click switches the button off by itself, so the wave cannot be called twice by a quick
    // second tap.
    button.Button.OnClick();
    EXPECT_FALSE(button.Button.Interactable) << "a second tap sends nothing";
}

// Goes through the same screen twice, first with the ordinary layout and then after loading a
// level made for portrait. Both times the pause button has to be visible and the back button has
// to open the menu.
TEST(HudManager, OnAScreenTallerThanWideTheHudFitsWholeAndKeepsItsPauseMenu)
{
    HudGame game(Units, {}, 750, 1334);
    game.Draw();
    EXPECT_TRUE(game.IsShown(HudPaths::PauseButtonPath));
    EXPECT_NEAR(game.Hud.CanvasScaleFactor(), 1, 1e-4) << "the canvas keeps its own scaling";
    game.Hud.PauseMenu().OnBackButton();
    EXPECT_TRUE(game.Hud.PauseMenu().IsPauseMenuShown());
    game.Hud.PauseMenu().OnBackButton();
    EXPECT_FALSE(game.Hud.PauseMenu().IsPauseMenuShown());

    // A level made for a tall screen lays the HUD out for one.
    game.Hud.OnLevelLoaded({.LevelName = "Tall", .Level = "Levels/Tall", .PortraitMode = true});
    game.Draw();
    EXPECT_TRUE(game.IsShown(HudPaths::PauseButtonPath));
    EXPECT_NEAR(game.Hud.CanvasScaleFactor(), 1, 1e-4) << "laid out for 750 x 1334";
    game.Hud.PauseMenu().OnBackButton();
    EXPECT_TRUE(game.Hud.PauseMenu().IsPauseMenuShown());
}

TEST_F(TheHud, ComingBackFromTheBackgroundOpensThePauseMenuUnlessTheScriptsSuppressIt)
{
    // The order of the cases matters: nothing in the test lifts the suppression again, so the case
    // without it has to come first.
    for (const bool suppressed : {false, true}) {
        if (suppressed)
            game.Hud.SuppressPauseMenuOnGamePause();
        game.Scene.SetApplicationPaused(true);
        game.Draw();
        EXPECT_FALSE(game.Hud.PauseMenu().IsPauseMenuShown()) << "not while away";
        game.Scene.SetApplicationPaused(false);
        // Checked right after the return, with no draw: the menu opens as part of hearing that the
        // application is back.
        EXPECT_EQ(game.Hud.PauseMenu().IsPauseMenuShown(), !suppressed);
        // Closes the menu that the first round opened, so that the second round's check that it is
        // not shown while away means something.
        game.Hud.HidePauseMenu();
    }
}

TEST_F(TheHud, TheDevelopersCounterAndRestartSwitchReachTheGameOnce)
{
    game.Draw();
    game.Toggles.Stored.DevCounter = 1;
    // Two frames with the same counter value must give one command; it is the change of the value
    // that counts.
    game.Draw(2);
    game.Toggles.Stored.DevCounter = 2;
    game.Toggles.Stored.RestartFlag = true;
    // Three frames with the new counter and the flag set still give one command and one restart,
    // in that order.
    game.Draw(3);
    EXPECT_THAT(game.Controller.Reports,
                ElementsAre("Command ShowDev", "Command ShowDev", ::testing::StartsWith("Restart")));
}

TEST(HudManager, WaveStartsAreDeveloperEvents)
{
    // Declared before the game, which keeps a pointer to it, so it is destroyed after the game.
    struct Analytics : HudAnalytics {
        bool LogDevEvents() const override { return On; }
        void LogEvent(std::string_view name, const Platform::Json& parameters) override
        {
            Events.push_back(std::string(name) + " " + parameters.Dump());
        }
        bool On = false;
        std::vector<std::string> Events;
    } analytics;
    HudGame game(Units);
    game.Hud.SetAnalytics(&analytics);
    game.Draw();
    // The same message is sent with developer events off and then on. A single entry in the list
    // shows that the first was held back, not saved up for later.
    for (const bool on : {false, true}) {
        analytics.On = on;
        game.State.AddUiMessage(Components::WaveStartMessage{.WaveId = 3, .StartByCallWave = true});
        game.Draw();
    }
    EXPECT_THAT(analytics.Events,
                ElementsAre(R"(Wave Start {"Wave":3,"Stage":"Levels/Test","Ship_Hp":0,"Type":"Call_Wave"})"));
}

// The base point is taken from the selection component: its centre at height 1 by default, its top
// at 2.5, or the unit's own origin at height 0. Given both flags, the origin wins. The offset of 1
// to the front is then turned with the unit, so x goes from 2 to 3 in each case.
TEST_F(HudFunctions, AFloatingTextAtAUnitStandsWhereTheOptionsSayAndItsOffsetTurnsWithTheUnit)
{
    game.AddMainCamera({0, 10, -10}, {0, 0, 0});
    const Entity knight = game.SpawnAs("knight", "Knight", 2, 3);
    game.Draw();
    // Facing along x, the offset's front points along x.
    game.Sim.World.Get<RotationComponent>(knight).SetValue(FQuaternion::LookRotation(FVector(1, 0, 0)));
    // The simulated unit has a counterpart in the presentation world, and that is where the HUD
    // looks for the selection bounds, so the component is added there.
    const Entity twin = game.Interpolation.InterpolatedOf(knight);
    ASSERT_NE(twin, Entity());
    game.Worlds.PresentationWorld().Add(twin, UnitSelectionComponent{{2, 1, 3}, 2.5f});
    struct Case {
        const char* Flags;
        Vec3 At;
    };
    for (const Case& test : {Case{"", {3, 1, 3}}, Case{"center_at_unit_top = true", {3, 2.5f, 3}},
                             Case{"center_at_unit_origin = true", {3, 0, 3}},
                             Case{"center_at_unit_origin = true, center_at_unit_top = true", {3, 0, 3}}}) {
        SCOPED_TRACE(test.Flags);
        // The flags serve both as the text shown and as the options, which lets the loop below
        // tell this case's text from earlier ones that are still up. Doubled braces come out of
        // the formatting as single Lua braces.
        game.Run(fmt::format(R"(ZEVO.ShowFloatingTextAtUnit(knight, "{0}", 5, 0, 1,
                                    {{offset = {{right = 0, up = 0, front = 1}}, {0}}}))",
                             test.Flags));
        const Platform::SceneObject* shown = nullptr;
        for (Platform::SceneObject* object : game.HudObject.Find("WorldUi/DamageLayer")->Children()) {
            if (object->IsActive() && object->Find("text")->Get<Platform::Label>()->Text == test.Flags)
                shown = object;
        }
        ASSERT_NE(shown, nullptr);
        // The expected point goes through the HUD's own projection, so the test pins down the
        // place in the world and not the camera's arithmetic.
        const Vec3 expected = game.Hud.WorldPositionToScreenPosition(test.At);
        EXPECT_NEAR(shown->Position().x, expected.x, 0.01f);
        EXPECT_NEAR(shown->Position().y, expected.y, 0.01f);
    }
}

/// However long a script makes its texts last, the HUD holds no more than its limit of them: the oldest go first, once
/// logged, and the others still end with their animations.
TEST_F(HudFunctions, FloatingTextsPastTheLimitTakeThePlaceOfTheOldest)
{
    using Simulation::MaxFloatingTexts;
    // The match's camera, as a level has, which the texts are placed by.
    game.Ui.Camera = game.AddMainCamera({0, 10, -10}, {0, 0, 0});
    Testing::LogCapture log;
    const Platform::Tweener& tweens = Platform::Tweens(game.HudObject.GetScene());
    // Taken before any text exists, so that animations of the rest of the HUD can be subtracted
    // from the later count.
    const int othersTweens = tweens.ActiveCount();
    // Long-lived ones between ten at each end that go after a few frames: the first ten make room for the last.
    game.Run(fmt::format("for i = 1, {0} do\n  local short = i <= 10 or i > {1}\n"
                         "  ZEVO.ShowFloatingText({{x = 0, y = 0, z = 0}}, tostring(i), short and 0 or 1000, 0, "
                         "short and 0.1 or 1000, {{offset = {{right = 0, up = 0, front = 0}}}})\nend",
                         MaxFloatingTexts + 10, MaxFloatingTexts));
    const auto shown = [&] {
        std::set<std::string> texts;
        for (Platform::SceneObject* object : game.HudObject.Find("WorldUi/DamageLayer")->Children()) {
            if (object->IsActive())
                texts.insert(object->Find("text")->Get<Platform::Label>()->Text);
        }
        return texts;
    };
    // Texts are shown during the script call itself, so the limit can be checked before any frame
    // is drawn. With a limit of 5,000 the script makes 5,010 texts, and numbers 1 to 10 have to
    // go.
    std::set<std::string> texts = shown();
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(MaxFloatingTexts));
    EXPECT_FALSE(texts.contains("10"));
    EXPECT_TRUE(texts.contains("11"));
    EXPECT_TRUE(texts.contains(std::to_string(MaxFloatingTexts + 10)));
    // Those that went took their animations with them: each text's object grows and its label fades in and out.
    EXPECT_EQ(tweens.ActiveCount(), othersTweens + 3 * MaxFloatingTexts);
    // Ten texts were pushed out but there is one warning, so a script that keeps going past the
    // limit does not fill the log.
    EXPECT_THAT(log.Warnings,
                ElementsAre(::testing::HasSubstr(
                    fmt::format("The HUD shows {} floating texts at once, the most that it shows", MaxFloatingTexts))));
    // Long enough for the short texts, of 0.1 seconds, to end. Numbers 5,001 to 5,010 go, which
    // leaves 4,990, and nothing comes back in place of the ten pushed out earlier.
    game.Draw(10);
    texts = shown();
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(MaxFloatingTexts - 10));
    EXPECT_TRUE(texts.contains(std::to_string(MaxFloatingTexts)));
    EXPECT_FALSE(texts.contains(std::to_string(MaxFloatingTexts + 1)));
}

/// A long text counts as many: each `UiTextBytesPerEntry` bytes of it as one more text, so that a loop of long texts
/// makes the HUD lay out no more than a loop of short ones. A text past the limit on its own is not shown.
TEST_F(HudFunctions, LongFloatingTextsCountAsManyTowardTheLimit)
{
    using Simulation::MaxFloatingTexts;
    using Simulation::UiTextBytesPerEntry;
    game.Ui.Camera = game.AddMainCamera({0, 10, -10}, {0, 0, 0});
    Testing::LogCapture log;
    // Each counts as 1 + 100 texts, so 49 fit in 5,000.
    constexpr std::size_t length = 100 * UiTextBytesPerEntry;
    // With a limit of 5,000 this is 49: 49 texts of 101 take up 4,949, and a fiftieth would pass
    // the limit.
    constexpr int fit = MaxFloatingTexts / 101;
    // Each text is its number padded with dashes up to the given size. For a size shorter than the
    // number the repeat count is zero or less, which Lua turns into no padding, so the bare number
    // is shown.
    const auto show = [&](int first, int last, std::size_t size) {
        game.Run(fmt::format("for i = {}, {} do ZEVO.ShowFloatingText({{x = 0, y = 0, z = 0}}, i .. string.rep('-', "
                             "{} - #tostring(i)), 1000, 0, 1000, {{offset = {{right = 0, up = 0, front = 0}}}}) end",
                             first, last, size));
    };
    const auto shown = [&] {
        std::set<int> numbers;
        for (Platform::SceneObject* object : game.HudObject.Find("WorldUi/DamageLayer")->Children()) {
            // stoi stops at the first character that cannot belong to the number, so the dashes
            // behind it do no harm.
            if (object->IsActive())
                numbers.insert(std::stoi(object->Find("text")->Get<Platform::Label>()->Text));
        }
        return numbers;
    };
    // Shows 59 texts of which 49 fit, so the first 10 go and numbers 11 to 59 stay.
    show(1, fit + 10, length);
    std::set<int> numbers = shown();
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(fit));
    EXPECT_EQ(*numbers.begin(), 11);
    EXPECT_EQ(*numbers.rbegin(), fit + 10);
    EXPECT_THAT(log.Warnings, ElementsAre(::testing::HasSubstr(fmt::format(
                                  "The HUD shows {} floating texts at once, the most that it shows (each {} bytes of a "
                                  "text counted as one more)",
                                  MaxFloatingTexts, UiTextBytesPerEntry))));

    // One that would take the place of all the others and still not fit is dropped, and the others stay.
    show(1000, 1001, (MaxFloatingTexts + 1) * UiTextBytesPerEntry);
    EXPECT_EQ(shown(), numbers);
    // Two texts were refused but one warning was added, so this message is not repeated for every
    // refused text either.
    EXPECT_EQ(log.Warnings.size(), 2u);
    EXPECT_THAT(log.Warnings.back(), ::testing::HasSubstr(fmt::format("does not show a floating text of {} bytes",
                                                                      (MaxFloatingTexts + 1) * UiTextBytesPerEntry)));
    // Short ones take the place of one long one each, as far as they need.
    show(2000, 2099, 1);
    numbers = shown();
    EXPECT_TRUE(numbers.contains(2099));
    // The 49 long texts leave 5,000 - 4,949 = 51 places. The first 51 short texts fill them; the
    // next pushes out one long text, and the 101 places that frees hold the remaining 49. So 48
    // long and 100 short texts are left.
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(fit - 1 + 100));
}

TEST_F(HudFunctions, AFloatingTextFreezesWhileTheGameIsPausedItsFadeToo)
{
    game.Ui.Camera = game.AddMainCamera({0, 10, -10}, {0, 0, 0});
    game.Run("ZEVO.ShowFloatingText({x = 0, y = 0, z = 0}, 'Hello', 0.2, 0, 0.2, {offset = {right = 0, up = 0, "
             "front = 0}})");
    game.Draw(3);
    // The newest text is the last child of the layer; the check below makes sure that it is the
    // right one before its state is compared.
    Platform::SceneObject& text = *game.HudObject.Find("WorldUi/DamageLayer")->Children().back()->Find("text");
    ASSERT_EQ(text.Get<Platform::Label>()->Text, "Hello");
    game.Hud.ShowPauseMenu();
    // Lets the pause take hold before the values are read, so that a last step of the animation
    // cannot come between reading and comparing.
    game.Draw(2);
    const float alpha = text.Get<Platform::Label>()->Tint.A;
    const Vec3 position = text.LocalPosition;
    // Far longer than the 0.2 seconds the text lasts. The same number of frames after the pause is
    // enough to end it, so it is the pause that keeps it here.
    game.Draw(60);
    EXPECT_TRUE(text.Parent()->IsActive());
    EXPECT_EQ(text.Get<Platform::Label>()->Tint.A, alpha);
    EXPECT_EQ(text.LocalPosition, position);
    game.Hud.HidePauseMenu();
    game.Draw(60);
    EXPECT_FALSE(text.Parent()->IsActive());
}

// The countdown is written into the status frame that showing the hero makes, and that frame is
// not there until a draw has passed. Both calls in one script are therefore too early, and the
// second is logged as an error without stopping the script.
TEST_F(HudFunctions, ARespawnCountdownNeedsTheHerosViewToBeShownFirst)
{
    const Entity knight = game.SpawnAs("knight", "Knight");
    Testing::LogCapture log;
    game.Run("ZEVO.ShowUnitStatusUiInSlot(3, knight, 1) ZEVO.OnUnitSpawning(knight, 5)");
    ASSERT_EQ(log.Errors.size(), 1u);
    EXPECT_THAT(log.Errors[0], ::testing::StartsWith("Can not find hero status frame\n"));
    game.Draw();
    // The same call now finds the frame and adds no error, which the unchanged count at the end
    // confirms.
    game.Run("ZEVO.OnUnitSpawning(knight, 5)");
    // The 3 is the slot given to the script call above; the frame is looked up by that type
    // together with the unit.
    const UnitStatusFrame* hero = game.State.GetUnitStatusFrame(UnitStatusMode::Unit, knight, 3);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->RespawnDuration, 5);
    EXPECT_EQ(log.Errors.size(), 1u);
}

TEST_F(HudFunctions, JoystickButtonsShowOnlyOnceAScriptListensToThem)
{
    EXPECT_EQ(game.Hud.Joysticks().SupportedJoystickButtonCount(), 2) << "a group of other controls is no button";
    const auto shown = [&] {
        return std::vector<bool>{game.IsShown("InGamePage/JoystickButtons/A"),
                                 game.IsShown("InGamePage/JoystickButtons/B")};
    };
    EXPECT_THAT(shown(), ElementsAre(false, false));
    Testing::LogCapture log;
    // Neither the button nor the stick has been registered yet, so both calls are logged as errors
    // and change nothing on the screen.
    game.Run("ZEVO.ShowJoystickButton(0) ZEVO.HideJoystick(4)");
    EXPECT_THAT(shown(), ElementsAre(false, false));
    // Binding a callback is what registers a button. Button 0 asks to stay hidden, so it needs the
    // explicit call further down, and button 1 appears by itself.
    game.Run(R"(
        ZEVO.TriggerAddJoystickButtonEvent(0, function() end, {hide = true})
        ZEVO.TriggerAddJoystickButtonEvent(1, function() end, {}))");
    EXPECT_THAT(shown(), ElementsAre(false, true)) << "a button that is not hidden shows when bound";
    game.Run("ZEVO.ShowJoystickButton(0) ZEVO.HideJoystickButton(1)");
    EXPECT_THAT(shown(), ElementsAre(true, false));
    std::vector<std::string> errors;
    // Keeps the first line of each error, as further lines may follow the message. Where there is
    // no line break, find returns npos and substr keeps the whole text.
    for (const std::string& error : log.Errors)
        errors.push_back(error.substr(0, error.find('\n')));
    EXPECT_THAT(errors, ElementsAre("Joystick button 0 is not registered.",
                                    "HideJoystick called on non-exist joystick with id <4>"));
}

// Each kind of mistake has a count of its own: the cases share one game, and yet each gets its
// full ten errors before the single warning. Two different calls in one case draw on the same
// count.
TEST_F(HudFunctions, CallsThatAScriptRepeatsInvalidAreLoggedOnlySoOften)
{
    struct Case {
        const char* Call;
        // The part that the errors of a case have in common, so that one pattern fits both the
        // Show and the Hide call, or both ids.
        const char* Error;
        const char* Kind;
    };
    for (const Case& test : {
             Case{"ZEVO.HideJoystick(4) ZEVO.ShowJoystick(4)", "Joystick called on non-exist joystick with id <4>",
                  "calls of joysticks that are missing"},
             Case{"ZEVO.ShowJoystickButton(0)", "Joystick button 0 is not registered.",
                  "calls of joystick buttons that are not registered"},
             Case{"ZEVO.ShowSystemUi(7) ZEVO.HideSystemUi(-1)", "SystemUi error: unsupported type id <",
                  "system UI type ids that are not supported"},
         }) {
        Testing::LogCapture log;
        // Thirty rounds give 30 or 60 mistakes, depending on the calls in the case, well past the
        // ten that are logged.
        for (int call = 0; call < 30; ++call)
            game.Run(test.Call);
        EXPECT_EQ(log.Errors.size(), 10u) << test.Call;
        for (const std::string& error : log.Errors)
            EXPECT_THAT(error, HasSubstr(test.Error));
        EXPECT_THAT(log.Warnings, ElementsAre(fmt::format(
                                      "The scripts gave more than 10 {}; the others are not reported.", test.Kind)));
    }
}

TEST_F(HudFunctions, TheScreenMaskTakesItsColourWithTheGivenAlpha)
{
    struct Case {
        const char* Call;
        Color Tint;
    };
    for (const Case& test :
         {Case{"ZEVO.ShowScreenMask()", {0, 0, 0, 0}},
          Case{"ZEVO.ShowScreenMaskWithAlpha(0.5, {color = {r = 1, g = 0.5, b = 0}})", {1, 0.5f, 0, 0.5f}},
          Case{"ZEVO.ShowScreenMask(0.25, {color = {r = 0, g = 0, b = 1}, duration = 0})", {0, 0, 1, 0.25f}}}) {
        SCOPED_TRACE(test.Call);
        // Hides the mask left by the case before, so that each call has to switch it on by itself.
        game.Run("ZEVO.HideScreenMask()");
        EXPECT_FALSE(game.IsShown(HudPaths::ScreenMaskPath));
        game.Run(test.Call);
        EXPECT_TRUE(game.IsShown(HudPaths::ScreenMaskPath));
        // The colours are compared exactly, which works because 0, 0.25, 0.5 and 1 have exact
        // binary values.
        const Color tint = game.HudObject.Find(HudPaths::ScreenMaskPath)->Get<Platform::UiImage>()->Tint;
        EXPECT_EQ(tint.R, test.Tint.R);
        EXPECT_EQ(tint.G, test.Tint.G);
        EXPECT_EQ(tint.B, test.Tint.B);
        EXPECT_EQ(tint.A, test.Tint.A);
    }
}

// Blocking does two things that have to be undone together: it hides the joysticks, and it stops
// input to script frames in both UI trees unless a frame is whitelisted.
TEST_F(HudFunctions, BlockingTheGameWorldHoldsTheJoysticksAndTheScriptsFrames)
{
    Scripting::JoystickOptions options = Scripting::JoystickOptions::Default();
    ASSERT_EQ(game.Hud.Joysticks().SetOrCreateJoystick(game.Ui.GetInGameUi(false), options, nullptr), "");
    // The frames are kept in Lua globals, so that the later scripts and the lookup below can still
    // reach them by name.
    game.Run(R"(
        root = ZEVO.GetUiRootFrame()
        allowed, other = ZEVO.CreateButtonFrame(root), ZEVO.CreateButtonFrame(root))");
    // Has the script return the global and turns its handle into the frame behind it, so the test
    // can question the same frame that the script made.
    const auto frame = [&](const char* name) {
        return game.SimulationUi->FromScript(
            Scripting::FrameHandle::FromHandle(game.Run(std::string("return ") + name).AsHandle()));
    };
    const FramePtr allowed = frame("allowed"), other = frame("other");
    InGameUi& host = game.Ui.GetInGameUi(false);
    const auto joystickShown = [&] {
        for (const Platform::SceneObject* object : game.HudObject.Find("InGamePage")->Children()) {
            if (object->Get<JoystickPositionController>() && object->IsActiveSelf())
                return true;
        }
        return false;
    };
    ASSERT_TRUE(joystickShown());
    game.Run("ZEVO.BlockGameWorld() ZEVO.WhitelistUi(allowed)");
    EXPECT_FALSE(joystickShown());
    EXPECT_FALSE(host.IsInputBlocked(*allowed));
    EXPECT_TRUE(host.IsInputBlocked(*other));
    EXPECT_TRUE(game.Ui.GetInGameUi(true).IsInputBlocked(*other)) << "both trees";
    game.Run("ZEVO.UnblockGameWorld()");
    EXPECT_TRUE(joystickShown());
    // Unblocking frees the frame that was never whitelisted as well.
    EXPECT_FALSE(host.IsInputBlocked(*other));
}

TEST_F(HudFunctions, AJoystickMayStandInAScriptsFrameAndKeepsToItsArea)
{
    game.Run(R"(
        panel = ZEVO.CreateFrame(ZEVO.GetUiRootFrame())
        ZEVO.TriggerAddJoystickEventWithJoystickOptions(function() end, {joystick_id = 3, parent = panel,
            anchor = {x = 2, y = 0.5}, offset = {x = 10, y = 20},
            active_area_offset = {left = 5, right = 6, top = 7, bottom = 8}}))");
    const FramePtr panel =
        game.SimulationUi->FromScript(Scripting::FrameHandle::FromHandle(game.Run("return panel").AsHandle()));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Children().size(), 1u);
    // The stick gets a frame of its own inside the script's panel, the panel's single child, and
    // its area sits on that frame's scene object.
    Frame& frame = *panel->Children()[0];
    EXPECT_TRUE(frame.Layout().IgnoreLayoutAsChild) << "its parent's layout leaves it be";
    const auto* area = frame.EnsureGameObjectInitialized().Get<JoystickPositionController>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Joystick->JoystickId, 3);
    const Platform::RectTransform& stick = RectOf(*area->Joystick);
    // The script asked for an x of 2, beyond the right edge, and it is brought back to 1.
    EXPECT_EQ(stick.AnchorMin(), Vec2(1, 0.5f)) << "the anchor is kept within the area";
    EXPECT_EQ(stick.AnchoredPosition(), Vec2(10, 20));
    // Its area stretches over the parent, within 5 left, 6 right, 7 from the top and 8 from the bottom.
    const Platform::RectTransform& inset = RectOf(*area);
    EXPECT_EQ(inset.SizeDelta(), Vec2(-11, -15));
    // The width shrinks by 5 + 6 = 11 and the height by 7 + 8 = 15. The centre moves by half the
    // difference of opposite sides: (5 - 6) / 2 = -0.5 across and (8 - 7) / 2 = 0.5 up.
    EXPECT_EQ(inset.AnchoredPosition(), Vec2(-0.5f, 0.5f));
    // The stick is found by its id as usual, although it does not stand directly on the HUD's
    // page.
    EXPECT_TRUE(game.Hud.SetShowJoystick(3, false));

    Testing::LogCapture log;
    EXPECT_ANY_THROW(game.Run("ZEVO.TriggerAddJoystickEventWithJoystickOptions(function() end, {parent = 4})"));
}

TEST_F(HudFunctions, ADynamicJoystickComesUnderTheFinger)
{
    game.Run(R"(ZEVO.TriggerAddJoystickEventWithJoystickOptions(function() end,
                    {joystick_id = 1, dynamic_position = true, anchor = {x = 0.2, y = 0.2}}))");
    const JoystickPositionController* area = nullptr;
    for (const Platform::SceneObject* object : game.HudObject.Find("InGamePage")->Children()) {
        // The area is active although the stick is not shown yet: it has to be there to receive
        // the touch that brings the stick up.
        if (object->IsActiveSelf() && object->Get<JoystickPositionController>())
            area = object->Get<JoystickPositionController>();
    }
    ASSERT_NE(area, nullptr);
    const Joystick& stick = *area->Joystick;
    EXPECT_FALSE(stick.IsShow());
    game.Scene.Input().InjectTouch(1, Platform::TouchPhase::Began, {200, 600});
    // Injected touches are handled during the next frame, so the stick cannot move before this
    // draw.
    game.Draw();
    EXPECT_TRUE(stick.IsShow());
    const Vec2 centre = Platform::RectOf(stick).ScreenRect().Center();
    EXPECT_NEAR(centre.x, 200, 0.01f);
    EXPECT_NEAR(centre.y, 600, 0.01f);
}

// Follows a touch the whole way: the stick turns it into axes, the simulation gets them as input,
// and the script's callbacks read them from the triggering values.
TEST_F(HudFunctions, AFingerOnAScriptsJoystickReachesItsCallbacksThroughTheGame)
{
    game.Run(R"(
        ZEVO.TriggerAddJoystickEvent(function()
            local axes = ZEVO.TriggeringJoystickAxes
            note(('move %d %.1f %.1f'):format(ZEVO.TriggeringJoystickId, axes.x, axes.y))
        end)
        ZEVO.TriggerAddJoystickReleaseEvent(function() note('release ' .. ZEVO.TriggeringPlayerId) end))");
    game.Draw();
    const JoystickPositionController* area = nullptr;
    for (const Platform::SceneObject* object : game.HudObject.Find("InGamePage")->Children()) {
        if (object->IsActiveSelf() && object->Get<JoystickPositionController>())
            area = object->Get<JoystickPositionController>();
    }
    ASSERT_NE(area, nullptr);
    const Platform::Rect stick = Platform::RectOf(*area->Joystick).ScreenRect();
    // A quarter of the width is half of the way from the centre to the edge, which is why the
    // first note reads 0.5 across and 0.0 up.
    const Vec2 right = stick.Center() + Vec2(stick.Size().x / 4, 0);

    game.Scene.Input().InjectTouch(1, Platform::TouchPhase::Began, right);
    game.Draw(2);
    game.Scene.Input().InjectTouch(1, Platform::TouchPhase::Ended, right);
    game.Draw(3);
    const std::vector<std::string> notes = game.Notes();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front(), "move 0 0.5 0.0");
    EXPECT_EQ(notes.back(), "release 1");
    // The number of move notes depends on the frames drawn and is left open, but the release must
    // come exactly once and last.
    EXPECT_EQ(std::ranges::count(notes, "release 1"), 1);
}

// Keys that a stick does not listen to still count as holding it: it gets no move, but it is
// released together with the others when the keys are let go.
TEST_F(HudFunctions, KeysHoldEveryJoystickAndMoveOnlyThoseThatListen)
{
    // Stick 1 listens to the arrows only, stick 2 to W, A, S and D only.
    game.Run(R"(
        for id, options in pairs({[1] = {disable_wasd = true}, [2] = {disable_arrow_keys = true}}) do
            options.joystick_id = id
            ZEVO.TriggerAddJoystickEventWithJoystickOptions(function()
                local axes = ZEVO.TriggeringJoystickAxes
                note(('move %d %.1f %.1f'):format(ZEVO.TriggeringJoystickId, axes.x, axes.y))
            end, options)
            ZEVO.TriggerAddJoystickReleaseEventWithId(function() note('release ' .. ZEVO.TriggeringJoystickId) end, id)
        end)");
    game.Draw();
    // As the input controller hands them over every frame: W held, then nothing.
    const auto keys = [&](float vertical, bool wasd, int frames) {
        // Called anew for each frame, because a key's state is handed over per frame and not as a
        // press and a release.
        for (int frame = 0; frame < frames; ++frame) {
            game.Hud.FakeJoystickInput(0, vertical, wasd, false);
            game.Draw();
        }
    };
    keys(1, true, 2);
    // Three frames without keys give each stick one release: it is the change from held to not
    // held that triggers it.
    keys(0, false, 3);
    EXPECT_THAT(game.Notes(), ElementsAre("move 2 0.0 1.0", "move 2 0.0 1.0", "release 1", "release 2"))
        << "the arrows' stick is held and released, but does not move";
}

// Messages are numbered in the order shown, across both sides: 1 belongs to the presentation, 2 to
// the simulation and 3 to the presentation again. The number is what leads a tap back to the right
// callback.
TEST_F(HudFunctions, ATalkingHeadsTapReachesTheSideWhoseScriptShowedIt)
{
    const std::string show = R"(ZEVO.ShowBigHeadMessage("Guide", "Hello", "Guide",
                                    {on_dismiss = function() note("dismissed") end}))";
    auto& presentation = game.System(HudGame::Side::Presentation).Scripts().GetLuaEnv();
    // As the talking head reports the taps on its mask: none can come for a message that a later one replaced, and
    // a stray second tap does nothing.
    presentation.Run(show);
    game.Run(show);
    // Number 1 was replaced by 2 and is let go without a call. The first tap on 2 calls the
    // simulation's callback, and the second finds nothing left to call.
    for (const int dismissed : {1, 2, 2})
        game.Hud.OnBigHeadMessageDismissed(dismissed);
    presentation.Run(show);
    game.Hud.OnBigHeadMessageDismissed(3);
    game.Draw(3);
    // One note on this side, although it showed two messages: it comes from number 3, the one
    // still up when it was tapped.
    EXPECT_THAT(game.Notes(HudGame::Side::Presentation), ElementsAre("dismissed"));
    EXPECT_THAT(game.Notes(), ElementsAre("dismissed"));
}

} // namespace
} // namespace ZEVO::Engine::UI
