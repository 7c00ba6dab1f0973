#pragma once

#include "Engine/Components/EndResult.h"
#include "Engine/UI/HudManager/GameController.h"
#include "Platform/Core/Routine.h"

namespace ZEVO::Engine::Simulation {
struct SimContext;
}

namespace ZEVO::Engine::UI {

class GoldCounter;
class HudManager;

/// The end of the match as the HUD plays it out, and the player's ways out of it. Once the simulation ends the game,
/// the page folds, the game pauses, the music fades, the input source finishes, and the game hears of the victory or
/// defeat once, with the match's figures; quitting and restarting hand the game the figures so far.
class MatchEnd {
public:
    /// The match's figures take the gold earned and spent from the gold counter.
    MatchEnd(HudManager& hud, const GoldCounter& gold) : m_hud(hud), m_gold(gold) {}

    /// In the late update: starts playing out the end once the simulation has one.
    void NoticeEnd(Simulation::SimContext& sim);
    /// In the late update: the developer's restart switch restarts the match once.
    void NoticeRestartSwitch(bool restartFlag);

    /// Tells the input source, then reports the figures to the game.
    void QuitMatch();
    /// Ignored in a multiplayer match.
    void RestartMatch();
    GameStats CollectGameStats(bool victoryOrCurrent) const;
    bool GameEnded() const { return m_gameEnded; }

    /// When set, the end of the match does not pause the game.
    bool SuppressEndgamePause = false;
    /// Passed to the game with the victory, or the defeat.
    bool ShowVictoryContinueHelperFlag = false;
    bool ShowDefeatReplayHelperFlag = false;

private:
    Platform::Routine EndGame(Components::EndStatus status);

    HudManager& m_hud;
    const GoldCounter& m_gold;
    bool m_gameEnded = false;
    bool m_restarting = false;
};

} // namespace ZEVO::Engine::UI
