#include "Engine/Common/DebugToggle.h"
#include "Engine/Player/Developer/DebugTogglePanel.h"
#include "Engine/Player/Stage/ScenePresentation.h"
#include "Engine/Simulation/SimContext.h"
#include "Engine/Simulation/Units/UnitQueries.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"
#include "Engine/UI/Camera/CameraController.h"
#include "Engine/UI/Hud/Manager/HudManager.h"
#include "Engine/UI/Hud/Manager/WaveIndicator.h"
#include "Engine/UI/Hud/Panels/HudPanelSet.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Tests/Engine/Player/Support/PlayerStage.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace Engine;
using Engine::Player::ScenePresentation;
using UI::HudManager;

/// The sample played unseen, with the scene's HUD as the program shows it.
class MatchHud : public testing::Test, public PlayerStage {
protected:
    MatchHud()
    {
        NewPlayer(Sample("Sample")).Presentation = Presentation;
        EXPECT_EQ(FinishLoading(), "");
        Tick(4);
    }

    HudManager& Hud() const { return *Presentation->MatchHud(); }
    std::string TextAt(std::string_view path) const { return Hud().Require(path).Get<Platform::Label>()->Text; }

    std::shared_ptr<ScenePresentation> Presentation = std::make_shared<ScenePresentation>();
};

TEST_F(MatchHud, TheHudShowsTheMatchAndItsWaveButtonCallsTheFirstWave)
{
    ASSERT_NE(Presentation->MatchHud(), nullptr);
    EXPECT_NE(Hud().Panels(), nullptr) << "the panels registered";
    EXPECT_EQ(Hud().LevelName(), "Sample");
    EXPECT_EQ(TextAt(HudManager::GoldTextPath), std::to_string(Hud().LastPlayerGold()));
    EXPECT_GT(Hud().LastPlayerGold(), 0);
    const int waves = Sim().Spawn->TotalWaveCount();
    EXPECT_EQ(TextAt(HudManager::WaveTextPath), "0/" + std::to_string(waves));

    // The HUD comes in after the opening.
    const auto& buttons = Hud().WaveIndicator().Buttons();
    for (int frame = 0; frame < 200 && (buttons.empty() || !buttons[0]->Object.IsActive()); ++frame)
        Tick();
    ASSERT_FALSE(buttons.empty()) << "a button at each entry of the first wave";
    Platform::Button& call = buttons[0]->Button;
    ASSERT_TRUE(buttons[0]->Object.IsActive());
    ASSERT_TRUE(call.Interactable);
    using Components::SpawnStatus;
    ASSERT_NE(Sim().Spawn->Status(), SpawnStatus::Spawning);
    call.OnClick();
    call.OnClick();
    Tick(4);
    EXPECT_EQ(Sim().Spawn->Status(), SpawnStatus::Spawning);
    EXPECT_EQ(Sim().Spawn->CurrentWaveId(), 1) << "one wave for two taps";
    EXPECT_EQ(TextAt(HudManager::WaveTextPath), "1/" + std::to_string(waves));
    EXPECT_THAT(Log.Errors, testing::IsEmpty());
}

TEST_F(MatchHud, ABuildingSitesMenuBuildsATowerForItsPrice)
{
    const std::vector<Platform::Entity> sites = Simulation::FindUnitsByName(Sim(), "TowerSlot");
    ASSERT_FALSE(sites.empty());
    Platform::SceneObject& menu = Hud().Require("InGamePage/TowerMenu");
    EXPECT_FALSE(menu.IsActive());
    Hud().OnUnitSelected(sites[0]);
    Tick(4);
    ASSERT_TRUE(menu.IsActive()) << "the selected site's menu opens";

    const int gold = Hud().LastPlayerGold();
    EXPECT_TRUE(Simulation::FindUnitsByName(Sim(), "ArcherTower").empty());
    menu.Find("Button1")->Get<Platform::Button>()->OnClick();
    Tick(8);
    EXPECT_EQ(Simulation::FindUnitsByName(Sim(), "ArcherTower").size(), 1u);
    EXPECT_LT(Hud().LastPlayerGold(), gold);
    EXPECT_EQ(TextAt(HudManager::GoldTextPath), std::to_string(Hud().LastPlayerGold()));
}

TEST_F(MatchHud, TheBackButtonPausesTheMatchUnderThePauseMenuAndTheLevelsEndLetsTheHudGo)
{
    Presentation->OnBackButton();
    Tick();
    EXPECT_TRUE(Hud().IsPauseMenuShown());
    EXPECT_TRUE(Hud().IsPaused());
    EXPECT_TRUE(Hud().Require("InGamePage/PauseMenu").IsActive());
    const int frame = Frame();
    Tick(4);
    EXPECT_EQ(Frame(), frame) << "the game waits";

    Presentation->OnBackButton();
    Tick(4);
    EXPECT_FALSE(Hud().IsPauseMenuShown());
    EXPECT_GT(Frame(), frame);

    Presentation->CleanUp();
    EXPECT_EQ(Hud().Sim(), nullptr) << "the HUD stops reading the world before it goes";
}

TEST_F(MatchHud, TheDevelopersPageDescribesTheUnitThatThePlayerPointsAt)
{
    Engine::DebugToggle& toggles = Player::DebugToggleOf(Scene);
    toggles.IsPanelActive = true;
    toggles.Stored.ShowUnitInfo = true;
    Platform::SceneObject& page = Hud().Require(UI::HudPanelSet::SelectedUnitStatusPath);
    const auto text = [&] { return page.GetInChildren<Platform::Label>(Platform::Search::All)->Text; };
    Tick(2);
    EXPECT_TRUE(page.IsActive());
    EXPECT_EQ(text(), "No selection");

    const std::vector<Platform::Entity> sites = Simulation::FindUnitsByName(Sim(), "TowerSlot");
    ASSERT_FALSE(sites.empty());
    const FVector site = Sim().World.Get<Components::PositionComponent>(sites[0]).Value;
    const Platform::Vec3 viewport =
        Presentation->Camera()->Camera->WorldToViewport({site.x.AsFloat(), 0.2f, site.z.AsFloat()});
    Scene.Input().InjectMouseMove({viewport.x * static_cast<float>(Scene.Screen().Width),
                                   viewport.y * static_cast<float>(Scene.Screen().Height)});
    Tick(4);
    EXPECT_THAT(text(),
                testing::StartsWith("<b><color=#8900FF>Name</color></b>: TowerSlot, Entity: " + sites[0].ToString()));

    toggles.Stored.ShowUnitInfo = false;
    Tick();
    EXPECT_FALSE(page.IsActive());
}

} // namespace
} // namespace ZEVO::Testing
