#pragma once

namespace ZEVO::Engine::UI {

class HudManager;
class PlayerFrame;

/// The gold counter of the top bar, with what the player earned and spent as the HUD saw the figure change; the match's
/// end reports those sums (`MatchEnd`).
class GoldCounter {
public:
    explicit GoldCounter(HudManager& hud) : m_hud(hud) {}

    /// Writes a changed gold figure to the counter and counts it as earned or spent.
    void ShowGold(const PlayerFrame& frame);

    /// The gold last written to the gold counter, -1 before the first.
    int LastPlayerGold() const { return m_lastPlayerGold; }
    int GoldEarned() const { return m_goldEarned; }
    int GoldUsed() const { return m_goldUsed; }

private:
    HudManager& m_hud;
    int m_lastPlayerGold = -1;
    int m_goldEarned = 0;
    int m_goldUsed = 0;
};

} // namespace ZEVO::Engine::UI
