/*
 * Runs script snippets against a whole HUD that has no units and checks what passes between script
 * and engine: focus changes come back as script callbacks, multiplayer calls end as reports at the
 * game controller.
 */
#include "Tests/Engine/UI/HudManager/HudGame.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::UI {
namespace {

using namespace Testing;
using testing::ElementsAre;

constexpr std::string_view NoUnits = R"({"units": {}})";

TEST(HudHostFunctions, FocusChangesReachEveryListenerInALaterFrameUntilTheLevelEnds)
{
    std::optional<HudGame> game(std::in_place, NoUnits);
    game->Draw();
    game->Run(R"(
        ZEVO.TriggerOnFocusChange(function(focus) note('first', focus) end)
        ZEVO.TriggerOnFocusChange(function(focus) note('second', focus) end))");
    game->Scene.SetFocus(false);
    // Setting the focus only queues the news: no listener has run when the call returns.
    EXPECT_THAT(game->Notes(), testing::IsEmpty());
    game->Draw(2);
    EXPECT_THAT(game->Notes(), ElementsAre("first false", "second false"));
    // The list expected below holds the second round alone, so the test relies on `Notes` dropping
    // what it has already returned.
    game->Scene.SetFocus(true);
    game->Draw(2);
    EXPECT_THAT(game->Notes(), ElementsAre("first true", "second true"));

    // The HUD outlives the level's scripts, which no longer hear of it.
    game->Scripting.reset();
    game->Scene.SetFocus(false);
}

TEST(HudHostFunctions, MultiplayerHandOversGoToTheGameController)
{
    HudGame game(NoUnits);
    game.Draw();
    game.Run("ZEVO.Game.EnterMultiplayerLevel('Duel', 'seat 2') ZEVO.Game.ExitMultiplayerLevel('victory')");
    EXPECT_THAT(game.Controller.Reports, ElementsAre("Enter Duel seat 2", "Exit victory"));
}

} // namespace
} // namespace ZEVO::Engine::UI
