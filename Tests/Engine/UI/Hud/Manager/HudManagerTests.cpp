/*
 * Drives a scripted match and reads the HUD's gold label after drawn frames, then restarts the
 * match to see the totals that the game controller is given.
 */
#include "Engine/Simulation/Effects/GameStatistics.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Rules/EndGameSystem.h"
#include "Engine/UI/Hud/Manager/HudMarkers.h"
#include "Engine/UI/Hud/Manager/WaveIndicator.h"
#include "Platform/Scene/Scene.h"
#include "Tests/Engine/UI/Hud/Manager/HudGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::UI {
namespace {

using ::testing::ElementsAre;
using Testing::HudGame;

constexpr std::string_view Units = R"({"units": {
    "Knight": {"components": {"health": {"maxHealth": 10}}}}})";

TEST(HudManager, TheGoldCounterFollowsThePlayersGoldAndCountsWhatWasEarnedAndSpent)
{
    HudGame game(Units);
    game.Draw();
    EXPECT_EQ(game.TextAt(HudManager::GoldTextPath), "0");
    game.Run("ZEVO.SetGold(1, 30)");
    game.Draw();
    EXPECT_EQ(game.TextAt(HudManager::GoldTextPath), "30");
    // Spending is told from the drop in gold: 30 down to 25 is reported as 5 used and 25 left. The
    // first rise from 0 to 30 adds nothing to the used amount.
    game.Run("ZEVO.AddGold(1, -5)");
    game.Draw(2);
    EXPECT_EQ(game.TextAt(HudManager::GoldTextPath), "25");
    game.Hud.RestartMatch();
    EXPECT_THAT(game.Controller.Reports, ElementsAre("Restart hp -1 wave 0 used 5 left 25"));
}

} // namespace
} // namespace ZEVO::Engine::UI
