#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Engine/UI/HudManager/ObjectPools.h"

#include <optional>

namespace ZEVO::Engine::UI {

class HudManager;
class PlayerFrame;

/// The gold counter, with what the player earned and spent, and the simulation's news as the HUD shows it: call-wave
/// rewards beside the wave counter, bounties and gold effects rising as "+gold" over the unit, and the start of each
/// wave for the analytics.
class GoldAndNews {
public:
    explicit GoldAndNews(HudManager& hud) : m_hud(hud) {}

    /// Makes the pool of rewards and hides the wave's reward texts, once, when the HUD is made.
    void OnCreate();
    /// Writes a changed gold figure to the counter and counts it as earned or spent.
    void ShowGold(const PlayerFrame& frame);
    /// Shows the messages that the simulation posted since the last late update, then clears them.
    void ShowUiMessages();

    /// The gold last written to the gold counter, -1 before the first.
    int LastPlayerGold() const { return m_lastPlayerGold; }
    int GoldEarned() const { return m_goldEarned; }
    int GoldUsed() const { return m_goldUsed; }

private:
    void ShowGoldReward(Vec3 position, int amount);

    HudManager& m_hud;
    std::optional<GameObjectPoolFixedSize> m_rewardPool;
    int m_lastPlayerGold = -1;
    int m_goldEarned = 0;
    int m_goldUsed = 0;
};

} // namespace ZEVO::Engine::UI
