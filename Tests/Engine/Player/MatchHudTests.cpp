/*
 * Plays the sample level with its HUD and checks that the HUD and the simulation keep in step. The
 * fixtures load the level in their constructors with the presentation already attached, so a test
 * starts from a running match. Tests act through button callbacks, injected input or Lua run in
 * the level's own environment, then tick so that the effect can travel between HUD and simulation.
 * They read the outcome from labels, scene objects, simulation state or the log. Checks made
 * without a tick in between demand that the effect is immediate.
 */
#include "Engine/Common/DebugToggle.h"
#include "Engine/Player/Developer/DebugTogglePanel.h"
#include "Engine/Player/Stage/ScenePresentation.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/CheckPoints/CheckPointSystem.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Engine/Simulation/Rules/EndGameSystem.h"
#include "Engine/Simulation/Rules/SharedDataSystem.h"
#include "Engine/Simulation/SimContext.h"
#include "Engine/Simulation/Units/UnitQueries.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudPaths.h"
#include "Engine/UI/HudManager/WaveIndicatorController.h"
#include "Engine/UI/HudPanels/HudPanelSet.h"
#include "Engine/UI/HudPanels/ShipSpellBar.h"
#include "Engine/UI/HudPanels/TowerMenuController.h"
#include "Engine/UI/MatchCamera/CameraController.h"
#include "Engine/UI/PlayerInput/LocalInputSystem.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Graphics/Files/Image.h"
#include "Platform/Graphics/Particles/ParticleSystem.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/InputField.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/UiImage.h"
#include "Tests/Engine/Player/Support/PlayerStage.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace Engine;
using Engine::Player::ScenePresentation;
using UI::HudManager;

/// The project platform's answer to a request for a remote image: a small picture, a frame later.
Platform::Routine ServeImage(std::string target, std::optional<Platform::Bytes>& body, std::vector<std::string>& asked)
{
    // The request is noted before the wait, so the list counts requests and not answers. The
    // target is taken by value because the routine goes on after the call that made it, while the
    // two references must outlive the routine.
    asked.push_back(std::move(target));
    co_await Platform::NextFrame();
    body = Platform::EncodePng(Platform::Image(2, 2));
}

/// The sample played unseen, with the scene's HUD as the program shows it.
class MatchHud : public testing::Test, public PlayerStage {
protected:
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed load
    // is reported by EXPECT and the test body still runs.
    explicit MatchHud(Engine::Player::LevelSource source = Sample("Sample"))
    {
        // Both members are declared further down but are already initialised when the constructor
        // body runs. The presentation has to be on the player before FinishLoading, so that the
        // level starts with its HUD.
        Presentation->SetAnalytics(&Analytics);
        NewPlayer(std::move(source)).Presentation = Presentation;
        EXPECT_EQ(FinishLoading(), "");
        Tick(4);
    }

    // Dereferences without a check, so it may be called only while the presentation has a HUD.
    HudManager& Hud() const { return *Presentation->MatchHud(); }
    // Looks the label up anew at each call, so it gives the text of that moment.
    std::string TextAt(std::string_view path) const { return Hud().Require(path).Get<Platform::Label>()->Text; }

    /// The game's analytics, as the HUD and its panels reach them.
    struct Analytics : UI::HudAnalytics {
        bool LogDevEvents() const override { return true; }
        // Flattens an event to its name, a space and its parameters as JSON, so that a test can
        // match it by prefix and substring.
        void LogEvent(std::string_view name, const Platform::Json& parameters) override
        {
            Events.push_back(std::string(name) + " " + parameters.Dump());
        }
        std::vector<std::string> Events;
    } Analytics;
    std::shared_ptr<ScenePresentation> Presentation = std::make_shared<ScenePresentation>();
};

/// The sample as a developer plays it, with values for the pause menu.
class DeveloperMatchHud : public MatchHud {
protected:
    // The base class needs the source before this object's own part exists, which is why
    // DeveloperSample is static.
    DeveloperMatchHud() : MatchHud(DeveloperSample()) {}

    static Engine::Player::LevelSource DeveloperSample()
    {
        Engine::Player::LevelSource source = Sample("Sample");
        // EnemyTypes is a string, not a number. With "2" the pause menu is expected to show type_2
        // and to hide type_1.
        source.DataContext =
            Platform::Json(Platform::Json::Object{{"IsDev", true}, {"CreepLevel", 7}, {"EnemyTypes", "2"}});
        return source;
    }
};

TEST_F(MatchHud, TheHudShowsTheMatchAndItsWaveButtonCallsTheFirstWave)
{
    ASSERT_NE(Presentation->MatchHud(), nullptr);
    EXPECT_NE(Hud().Panels(), nullptr) << "the panels registered";
    EXPECT_EQ(Hud().LevelName(), "Sample");
    // The label is compared with the gold the HUD last read, not with a fixed amount, so the
    // sample's starting gold can change without breaking the test. The next check rules out that
    // both are simply zero.
    EXPECT_EQ(TextAt(UI::HudPaths::GoldTextPath), std::to_string(Hud().Gold().LastPlayerGold()));
    EXPECT_GT(Hud().Gold().LastPlayerGold(), 0);
    const int waves = Sim().Spawn->TotalWaveCount();
    EXPECT_EQ(TextAt(UI::HudPaths::WaveTextPath), "0/" + std::to_string(waves));

    // The HUD comes in after the opening.
    const auto& buttons = Hud().WaveIndicator().Buttons();
    // Waits for the first button to exist and to be active. The limit of 200 ticks turns a button
    // that stays away into a failed assertion below instead of an endless loop.
    for (int frame = 0; frame < 200 && (buttons.empty() || !buttons[0]->Object.IsActive()); ++frame)
        Tick();
    ASSERT_FALSE(buttons.empty()) << "a button at each entry of the first wave";
    Platform::Button& call = buttons[0]->Button;
    ASSERT_TRUE(buttons[0]->Object.IsActive());
    ASSERT_TRUE(call.Interactable);
    using Components::SpawnStatus;
    // If a wave were already spawning, the same status after the taps would prove nothing.
    ASSERT_NE(Sim().Spawn->Status(), SpawnStatus::Spawning);
    // Both taps fall between two ticks, before the simulation can answer the first. The wave id
    // must then be 1, where a second accepted call would have made it 2.
    call.OnClick();
    call.OnClick();
    Tick(4);
    EXPECT_EQ(Sim().Spawn->Status(), SpawnStatus::Spawning);
    EXPECT_EQ(Sim().Spawn->CurrentWaveId(), 1) << "one wave for two taps";
    EXPECT_EQ(TextAt(UI::HudPaths::WaveTextPath), "1/" + std::to_string(waves));
    EXPECT_THAT(Log.Errors, testing::IsEmpty());
}

TEST_F(MatchHud, ABuildingSitesMenuBuildsATowerForItsPrice)
{
    const std::vector<Platform::Entity> sites = Simulation::FindUnitsByName(Sim(), "TowerSlot");
    ASSERT_FALSE(sites.empty());
    Platform::SceneObject& menu = Hud().Require("InGamePage/TowerMenu");
    EXPECT_FALSE(menu.IsActive());
    // The selection is handed straight to the input system, so the test depends neither on the
    // camera nor on where the site lies on the screen.
    Hud().Input().OnUnitSelected(sites[0]);
    Tick(4);
    ASSERT_TRUE(menu.IsActive()) << "the selected site's menu opens";

    // Gold and tower count are taken before the press, so that the single tower and the lower gold
    // afterwards can be put down to it.
    const int gold = Hud().Gold().LastPlayerGold();
    EXPECT_TRUE(Simulation::FindUnitsByName(Sim(), "ArcherTower").empty());
    // The callback is called directly, without a pointer hit. The ticks that follow let the order
    // reach the simulation and the new gold come back to the HUD.
    menu.Find("Button1")->Get<Platform::Button>()->OnClick();
    Tick(8);
    EXPECT_EQ(Simulation::FindUnitsByName(Sim(), "ArcherTower").size(), 1u);
    EXPECT_LT(Hud().Gold().LastPlayerGold(), gold);
    EXPECT_EQ(TextAt(UI::HudPaths::GoldTextPath), std::to_string(Hud().Gold().LastPlayerGold()));
}

TEST_F(MatchHud, TheHudFindsItsOwnIconsAndSoundsInTheGamesContent)
{
    UI::ImageLibrary& images = Hud().Ui().Images;
    EXPECT_TRUE(images.LevelSprites) << "the sprites that the level's renderers loaded are searched first";
    std::vector<std::string> names{"btn_blue", "btn_red", std::string(UI::TowerMenuController::InfoIconName)};
    // Adds the controllers' own icon lists to the names, so an icon added to one of these lists is
    // checked here without a change to the test.
    for (const auto* list : {&HudManager::AffinityIconNames, &HudManager::TowerSlotAffinityIconNames,
                             &HudManager::TowerSlotPriceIconNames})
        names.insert(names.end(), list->begin(), list->end());
    for (const std::string& name : names)
        EXPECT_NE(images.FindImage(name), nullptr) << name;
    ASSERT_NE(images.BaseSpriteAtlas, nullptr);
    // Stricter than the loop above: the badge must be in the base atlas itself, and a hit
    // elsewhere in the library is not enough.
    for (const std::string& name : HudManager::AffinityIconNames)
        EXPECT_NE(images.BaseSpriteAtlas->Find(name), nullptr) << "the hero's badge " << name;

    // Every button of a building site's menu shows its tower's icon.
    Hud().Input().OnUnitSelected(Simulation::FindUnitsByName(Sim(), "TowerSlot").at(0));
    Tick(4);
    Platform::SceneObject& menu = Hud().Require("InGamePage/TowerMenu");
    ASSERT_TRUE(menu.IsActive());
    int shown = 0;
    // Buttons that the site does not use are inactive and are skipped. The count of shown buttons
    // guards against a loop that skips all five and so checks nothing.
    for (int i = 1; i <= 5; ++i) {
        Platform::SceneObject& button = *menu.Find("Button" + std::to_string(i));
        if (!button.IsActive())
            continue;
        ++shown;
        EXPECT_NE(button.Find("image")->Get<Platform::UiImage>()->Sprite, nullptr) << button.Name;
    }
    EXPECT_GT(shown, 0);
    const auto& hudChildren = Hud().Object().Children();
    // A played sound is a child of the HUD's object that bears the sound's path as its name, so a
    // search by name tells whether the sound was started.
    const auto opened = std::ranges::find_if(hudChildren, [](const Platform::SceneObject* child) {
        return child->Name == UI::TowerMenuController::OpenSoundPath;
    });
    ASSERT_NE(opened, hudChildren.end()) << "the menu's sound played";
    EXPECT_NE((*opened)->Get<Platform::AudioSource>()->Clip(), nullptr);

    for (const std::string_view sound :
         {UI::TowerMenuController::OpenSoundPath, UI::ShipSpellUiController::TargetingSoundPath,
          UI::HudPaths::RallySoundPath, UI::WaveIndicatorController::LastWaveSound,
          UI::WaveIndicatorController::BossWaveSound})
        EXPECT_NE(Scene.Assets().Load<Platform::AudioClip>(sound), nullptr) << sound;
    // Placed last so that it covers the lookups made by the menu and by the checks above.
    EXPECT_FALSE(Log.Contains("Cannot find a sprite"));
}

TEST_F(MatchHud, ABossLevelsLastWaveBringsTheBossBanner)
{
    // The boss flag has to be set before the update below, which chooses between the two banners.
    Hud().WaveIndicator().SetHasBoss(true);
    // The frame is filled by hand, so no waves need to be played. Spawning with the current wave
    // equal to the total, here 3 of 3, is what makes it the last wave.
    UI::WaveStatusFrame last(0, 0, 0);
    last.Status = Components::SpawnStatus::Spawning;
    last.CurrentWave = last.TotalWave = 3;
    Hud().WaveIndicator().Update(last);
    Tick(3);
    // The banner is searched for by pointer, so its absence fails the assertion below with a
    // message before anything is read from it.
    Platform::SceneObject* banner = Hud().Require("InGamePage/Top").Find("message_boss_wave");
    ASSERT_NE(banner, nullptr) << "the banner's template loaded";
    EXPECT_TRUE(banner->IsActive());
    EXPECT_FALSE(Hud().Require("InGamePage/Top/message_last_wave").IsActive()) << "not the plain last wave's";
    EXPECT_TRUE(std::ranges::any_of(Hud().Object().Children(), [](const Platform::SceneObject* child) {
        return child->Name == UI::WaveIndicatorController::BossWaveSound && child->Get<Platform::AudioSource>()->Clip();
    })) << "with the boss wave's sound";
    EXPECT_THAT(Log.Errors, testing::IsEmpty());
}

TEST_F(MatchHud, TheBackButtonPausesTheMatchUnderThePauseMenuAndTheLevelsEndLetsTheHudGo)
{
    Presentation->OnBackButton();
    Tick();
    EXPECT_TRUE(Hud().PauseMenu().IsPauseMenuShown());
    EXPECT_TRUE(Hud().IsPaused());
    EXPECT_TRUE(Hud().Require("InGamePage/PauseMenu").IsActive());
    // Frame counts simulation frames, while Tick goes on driving the scene. Four ticks that leave
    // the count unchanged show that the game is paused although the program still runs.
    const int frame = Frame();
    Tick(4);
    EXPECT_EQ(Frame(), frame) << "the game waits";

    // The same button closes the menu again, and a rising frame count shows that the simulation
    // resumed as well.
    Presentation->OnBackButton();
    Tick(4);
    EXPECT_FALSE(Hud().PauseMenu().IsPauseMenuShown());
    EXPECT_GT(Frame(), frame);

    // The HUD object can still be reached after the clean-up, but it no longer points to a
    // simulation.
    Presentation->CleanUp();
    EXPECT_EQ(Hud().Sim(), nullptr) << "the HUD stops reading the world before it goes";
}

TEST_F(MatchHud, EscapeIsTheBackButtonWhileNothingElseHasTheKeyboardAndTheMatchGoesOn)
{
    // One full key stroke: press and release each get a tick of their own, so the next call is
    // seen as a new press. The result is whether the pause menu is open afterwards.
    const auto escape = [&] {
        Scene.Input().InjectKey(Platform::Key::Escape, true);
        Tick();
        Scene.Input().InjectKey(Platform::Key::Escape, false);
        Tick();
        return Hud().PauseMenu().IsPauseMenuShown();
    };
    // Opens and closes the menu. Further calls in this test come in such pairs too, so that the
    // match is left running for the steps that follow.
    EXPECT_TRUE(escape());
    EXPECT_FALSE(escape());

    // A text field made during the match, as a script's is, ends its edit with Escape, and that is all.
    Platform::InputField& field = Scene.Create("Field").Add<Platform::InputField>();
    Tick();
    // With the field focused, the first Escape ends the edit and leaves the menu closed. The next
    // one finds no focus and opens the menu as before.
    field.Focus();
    ASSERT_TRUE(field.IsFocused());
    EXPECT_FALSE(escape());
    EXPECT_FALSE(field.IsFocused());
    EXPECT_TRUE(escape());
    EXPECT_FALSE(escape());

    // Once the match is over, its page with the pause button folds away, and so does the back key.
    Scene.Create("Panel").Add<Engine::Player::DebugTogglePanel>();
    Tick();
    // Ending the match takes simulation frames, so the menu has to be closed at this point. The
    // loop allows ten ticks for the flag to take effect.
    Player::DebugToggleOf(Scene).Stored.WinFlag = true;
    for (int frame = 0; frame < 10 && !Sim().EndGame->GameEnded(); ++frame)
        Tick();
    ASSERT_TRUE(Sim().EndGame->GameEnded());
    EXPECT_FALSE(escape());
}

TEST_F(MatchHud, TheDevelopersPageDescribesTheUnitThatThePlayerPointsAt)
{
    Engine::DebugToggle& toggles = Player::DebugToggleOf(Scene);
    // Both flags are set to show the page. At the end clearing ShowUnitInfo is enough to hide it,
    // although the panel flag stays on.
    toggles.IsPanelActive = true;
    toggles.Stored.ShowUnitInfo = true;
    Platform::SceneObject& page = Hud().Require(UI::HudPanelSet::SelectedUnitStatusPath);
    const auto text = [&] { return page.GetInChildren<Platform::Label>(Platform::Search::All)->Text; };
    Tick(2);
    EXPECT_TRUE(page.IsActive());
    EXPECT_EQ(text(), "No selection");

    const std::vector<Platform::Entity> sites = Simulation::FindUnitsByName(Sim(), "TowerSlot");
    ASSERT_FALSE(sites.empty());
    // The pointer must rest on the site, so the unit's simulation position is projected to a
    // viewport fraction and scaled to pixels. A fraction of 0.5 on a screen 1920 wide gives 960.
    const FVector site = Sim().World.Get<Components::PositionComponent>(sites[0]).Value;
    const Platform::Vec3 viewport =
        Presentation->Camera()->Camera->WorldToViewport({site.x.AsFloat(), 0.2f, site.z.AsFloat()});
    Scene.Input().InjectMouseMove({viewport.x * static_cast<float>(Scene.Screen().Width),
                                   viewport.y * static_cast<float>(Scene.Screen().Height)});
    Tick(4);
    // The label holds rich text, tags included. Only the beginning is fixed, so the rest of the
    // description may change.
    EXPECT_THAT(text(),
                testing::StartsWith("<b><color=#8900FF>Name</color></b>: TowerSlot, Entity: " + sites[0].ToString()));

    toggles.Stored.ShowUnitInfo = false;
    Tick();
    EXPECT_FALSE(page.IsActive());
}

TEST_F(MatchHud, ATutorialBlocksTheWorldAndLetsThroughWhatItWhitelistsAfterwards)
{
    Platform::Lua::State& lua = Player->ScriptingSystem()->Scripts().GetLuaEnv();
    const UI::LocalInputSystem& input = *Presentation->LocalInput();
    // The order within this chunk is the point of the test. The first area is listed before the
    // block and is lost, the second is listed after it and counts.
    lua.Run("ZEVO.WhitelistWorldPosition(-3, 4, 2) ZEVO.BlockGameWorld() ZEVO.WhitelistWorldPosition(3, 4, 1)");
    // The point lies 0.5 from the listed centre (3, 4), inside the 1 that was given. The next
    // check uses the exact centre of the dropped area, so distance cannot be why it is refused.
    EXPECT_TRUE(input.IsPositionWhitelisted(FVector(3, 0, FP::FromDouble(4.5))));
    EXPECT_FALSE(input.IsPositionWhitelisted(FVector(-3, 0, 4))) << "blocking empties the whitelist";
    // A tap hint lets the player touch its unit.
    const std::vector<Platform::Entity> sites = Simulation::FindUnitsByName(Sim(), "TowerSlot");
    ASSERT_FALSE(sites.empty());
    EXPECT_FALSE(input.IsEntityWhitelisted(sites[0]));
    lua.Run(R"(ZEVO.ShowUnitStatusUi(4, ZEVO.FindUnit("TowerSlot")))");
    EXPECT_TRUE(input.IsEntityWhitelisted(sites[0]));
    // Unblocking empties both lists. The position asked about next is the exact centre of the
    // listed area and is still refused.
    lua.Run("ZEVO.UnblockGameWorld()");
    EXPECT_FALSE(input.IsPositionWhitelisted(FVector(3, 0, 4)));
    EXPECT_FALSE(input.IsEntityWhitelisted(sites[0]));
}

TEST_F(MatchHud, ATalkingHeadRunsItsDismissCallbackOnceWhenTheMaskIsTapped)
{
    Platform::Lua::State& lua = Player->ScriptingSystem()->Scripts().GetLuaEnv();
    // The counter is a Lua global, so that later chunks run by this test can read what the
    // callback did.
    lua.Run(R"(
        dismissed = 0
        ZEVO.ShowBigHeadMessage("Guide", "The ogres come from the north.", "Guide",
                                {on_dismiss = function() dismissed = dismissed + 1 end}))");
    // Thirty ticks without a tap must not dismiss the message by themselves.
    Tick(30);
    EXPECT_EQ(lua.Run("return dismissed").AsInteger(), 0);
    const Platform::Vec2 screen(static_cast<float>(Scene.Screen().Width), static_cast<float>(Scene.Screen().Height));
    // The second tap hits the same spot after the message was dismissed. A count of 2 would mean
    // that the callback had stayed attached.
    for (int tap = 0; tap < 2; ++tap) {
        Scene.Input().InjectClick(screen * Platform::Vec2(0.5f, 0.6f));
        Tick(4);
    }
    EXPECT_EQ(lua.Run("return dismissed").AsInteger(), 1);
}

/// The sample, whose script gives the HUD a question button that sets the player's gold, recorded.
class RecordedQuestion : public testing::Test, public PlayerStage {
protected:
    static constexpr int PressedGold = 4321;

    RecordedQuestion()
    {
        Engine::Player::LevelSource source = Sample("Sample");
        // The level's script is read from disk, extended and passed as modified trigger data, so
        // the sample's own file is not touched.
        const std::string script =
            Platform::ReadTextFile(Platform::Path(source.DiskLevelPath) / "Sample/Trigger.lua.txt");
        // The format call puts 4321 into the script as SetGold(1, 4321). The outer function runs
        // at map start and sets the button, the inner one runs when the button is pressed.
        source.ModifiedTriggerData.Set(
            "Sample", script + fmt::format("\nZEVO.OnMapStart(function() ZEVO.SetQuestionButton(function() "
                                           "ZEVO.SetGold(1, {}) end) end)\n",
                                           PressedGold));
        Engine::Player::ZEVOPlayer& player = NewPlayer(std::move(source));
        player.Presentation = Presentation;
        // Checkpoints supply the frame hashes that Play collects, so the recording and the replay
        // both turn them on before loading.
        player.CheckPoints = true;
        player.RecordPath = Folder / "game.replay";
        EXPECT_EQ(FinishLoading(), "");
    }

    /// Ticks, and notes the hash of each simulation frame.
    void Play(int ticks, std::vector<std::int32_t>& hashes)
    {
        for (int i = 0; i < ticks; ++i) {
            Tick();
            // Keeps the number of hashes equal to the number of frames. A tick without a new frame
            // adds nothing, and one that moves from frame 3 to 5 adds the latest hash twice.
            for (auto frame = static_cast<int>(hashes.size()); frame < Frame(); ++frame)
                hashes.push_back(Sim().CheckPoint->LastHash());
        }
    }
    /// Read past the scripts, whose calls the recording checks.
    int Gold() const { return Sim().Shared->GetPlayerGold(1).AsInt(); }

    std::shared_ptr<ScenePresentation> Presentation = std::make_shared<ScenePresentation>();
};

TEST_F(RecordedQuestion, APressThatChangesTheGameIsRecordedAndReplayedWithoutIt)
{
    std::vector<std::int32_t> played, replayed;
    Play(4, played);
    HudManager& hud = *Presentation->MatchHud();
    ASSERT_TRUE(hud.Require(UI::HudPaths::QuestionButtonPath).IsActive());
    ASSERT_NE(Gold(), PressedGold);
    hud.Require(UI::HudPaths::QuestionButtonPath).Get<Platform::Button>()->OnClick();
    // The frame count at the press. The replay must get beyond it, or equal hashes would say
    // nothing about what the press did.
    const auto pressedAt = static_cast<std::size_t>(Frame());
    Play(8, played);
    EXPECT_EQ(Gold(), PressedGold) << "the callback ran in the simulation";
    // The recording has to be written before the new player below reads the same file.
    Sim().Input->Proxy().SaveReplay();

    // The replaying player gets no presentation and an empty source, so there is no button to
    // press and the gold can change only through the recorded input.
    NewPlayer({}).ReplayFilePath = Folder / "game.replay";
    Player->CheckPoints = true;
    ASSERT_EQ(FinishLoading(), "");
    // The cast is unchecked and relies on the replay path set above, which makes the input system
    // use a replay proxy.
    const auto& replay = static_cast<const Simulation::ReplayInputProxy&>(Sim().Input->Proxy());
    for (int tick = 0; tick < 100 && !replay.IsAtEnd(); ++tick)
        Play(1, replayed);
    EXPECT_FALSE(replay.HasDiverged());
    EXPECT_EQ(Gold(), PressedGold);
    ASSERT_GT(replayed.size(), pressedAt);
    // The replay may end a little earlier than the recording, so only the common beginning is
    // compared. This assertion must come first, since a longer replay would take the iterator past
    // the end of the recorded hashes.
    ASSERT_LE(replayed.size(), played.size());
    EXPECT_EQ(replayed, std::vector(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(replayed.size())));
}

TEST_F(MatchHud, AHerosSlotShowsWithItsViewAndHidesAtOnceWithIt)
{
    Platform::Lua::State& lua = Player->ScriptingSystem()->Scripts().GetLuaEnv();
    Platform::SceneObject& row = Hud().Require("InGamePage/Bottom/Heroes/Row");
    // Counts slots where both the slot and its Hero child are switched on. Each true adds 1, and
    // the child is looked up only for active slots.
    const auto shownSlots = [&] {
        int shown = 0;
        for (Platform::SceneObject* slot : row.Children())
            shown += slot->IsActiveSelf() && slot->Find("Hero")->IsActiveSelf();
        return shown;
    };
    // A building site serves as the hero, and it is kept in a Lua global so that the last call can
    // hide the same unit.
    lua.Run(R"(hero = ZEVO.FindUnit("TowerSlot") ZEVO.ShowUnitStatusUiInSlot(3, hero, 1))");
    Tick(2);
    EXPECT_EQ(shownSlots(), 1);
    // No tick may be put between this call and the count, nor between the later ones: the slots
    // have to follow the script at once.
    lua.Run("ZEVO.SetHeroStatusUiVisibility(false)");
    EXPECT_EQ(shownSlots(), 0);
    lua.Run("ZEVO.SetHeroStatusUiVisibility(true)");
    EXPECT_EQ(shownSlots(), 1);
    lua.Run("ZEVO.HideUnitStatusUi(3, hero)");
    EXPECT_EQ(shownSlots(), 0) << "before the view goes";
}

TEST_F(DeveloperMatchHud, ADevelopersLevelOpensTheCommandFieldAtReturnAndNamesItsEnemiesInThePauseMenu)
{
    EXPECT_TRUE(Hud().IsDev());
    const auto* panel = Scene.FindFirst<Player::DebugTogglePanel>(Platform::Search::All);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Object().IsActive());
    EXPECT_FALSE(Hud().IsCommandTextInputActive());
    // One tick with the key held down is enough, so the field opens on the press and not on the
    // release.
    Scene.Input().InjectKey(Platform::Key::Return, true);
    Tick();
    EXPECT_TRUE(Hud().IsCommandTextInputActive()) << "the game's HUD has the field";

    Platform::SceneObject& enemies = Hud().Require("InGamePage/PauseMenu/EnemyInfo");
    EXPECT_FALSE(enemies.Find("type_1")->IsActiveSelf());
    EXPECT_TRUE(enemies.Find("type_2")->IsActiveSelf());
}

TEST_F(MatchHud, DamageNumbersMarkersAndAnalyticsLeaveTheHud)
{
    // The simulation's damage numbers come through the presentation.
    Platform::SceneObject& numbers = Hud().Require("WorldUi/DamageLayer");
    // Inactive children are left out, so numbers that exist but are not shown do not count.
    const auto shownNumbers = [&] {
        return std::ranges::count_if(numbers.Children(), [](const Platform::SceneObject* number) {
            return number->Name == "DamageNumber" && number->IsActiveSelf();
        });
    };
    EXPECT_EQ(shownNumbers(), 0);
    // Drawn directly through the presentation and counted without a tick, so the number has to
    // appear within the call itself.
    Presentation->Draw(Components::DebugDrawCommand::DamageNumber(FVector(1, 0, 1), FP(12), 1));
    EXPECT_EQ(shownNumbers(), 1);

    // A marker is an effect in the world, away from the HUD's canvas.
    Hud().Marks().ShowCommandMove({2, 0, 3});
    Platform::SceneObject* markers = Scene.Find("CommandMarkers");
    ASSERT_NE(markers, nullptr);
    ASSERT_EQ(markers->Children().size(), 1u);
    const Platform::SceneObject& marker = *markers->Children()[0];
    EXPECT_TRUE(marker.IsActive());
    EXPECT_NE(marker.Get<Platform::ParticleSystem>(), nullptr);
    EXPECT_EQ(marker.Position(), Platform::Vec3(2, 0, 3));

    // A dismissed message is reported under the level's path.
    Hud().ShowMessage("Welcome", "Build towers.", "OK", {});
    Tick(2);
    Hud().Require("InGamePage/MessageBoard").GetInChildren<Platform::Button>(Platform::Search::All)->OnClick();
    // A single event shows that neither the damage number nor the marker reported anything.
    ASSERT_EQ(Analytics.Events.size(), 1u);
    EXPECT_THAT(Analytics.Events[0], testing::StartsWith("Dismiss Popup "));
    EXPECT_THAT(Analytics.Events[0],
                testing::HasSubstr(R"("Stage":")" + Player->Source().Level + R"(","Title":"Welcome")"));
}

TEST_F(MatchHud, ALevelsRemoteImagesComeFromTheProjectPlatformIntoTheHud)
{
    std::vector<std::string> asked;
    // The lambda passes the request on to ServeImage together with the list, so the test sees
    // which address was built from project 7 and the key.
    Presentation->SetRemoteImageGet([&](std::string target, std::optional<Platform::Bytes>& body) {
        return ServeImage(std::move(target), body, asked);
    });
    Platform::Lua::State& lua = Player->ScriptingSystem()->Scripts().GetLuaEnv();
    // The same key is asked for twice. One request and a result list of one entry show that
    // duplicates are merged.
    lua.Run(R"(ZEVO.PelmarshDownloadRemoteImages(7, {"logo", "logo"}, function(loaded) got = loaded end))");
    Tick(8);
    EXPECT_THAT(asked, testing::ElementsAre("/api/public/project/7/remoteImage?key=logo"));
    // The chain of conditions gives nil or false when the callback has not run or the count is
    // wrong, so the comparison fails without a Lua error from indexing nil.
    EXPECT_EQ(lua.Run("return got and #got == 1 and got[1]").AsString(), "logo");
    EXPECT_NE(Hud().Ui().Images.FindImage("logo"), nullptr);
}

TEST_F(MatchHud, ScriptsUnclampTheCameraAndTurnTheHudsSpeedControl)
{
    Platform::Lua::State& lua = Player->ScriptingSystem()->Scripts().GetLuaEnv();
    const UI::CameraController& camera = *Presentation->Camera();
    // The flag has the opposite sense: clamping switched off means DisablePanClip is true. It
    // changes within the call, so no tick is needed.
    lua.Run("ZEVO.SetEnabledCameraClamp(false)");
    EXPECT_TRUE(camera.DisablePanClip);
    lua.Run("ZEVO.SetEnabledCameraClampForPlayer(2, true)");
    EXPECT_TRUE(camera.DisablePanClip) << "another player's clamp is not the local camera's";
    lua.Run("ZEVO.SetEnabledCameraClampForPlayer(1, true)");
    EXPECT_FALSE(camera.DisablePanClip);

    const Simulation::TimeScaleManager& time = Sim().Input->Time();
    // Unlike the camera's flag, the speed is read after a tick. Turbo is a scale of 2, and turning
    // it off returns to 1.
    lua.Run("ZEVO.SetSpeedTurbo(true)");
    Tick();
    EXPECT_EQ(time.TimeScale(), 2);
    lua.Run("ZEVO.SetSpeedTurbo(false)");
    Tick();
    EXPECT_EQ(time.TimeScale(), 1);
}

} // namespace
} // namespace ZEVO::Testing
