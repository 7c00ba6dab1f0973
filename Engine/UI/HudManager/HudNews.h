#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Engine/UI/HudManager/ObjectPools.h"

#include <optional>

namespace ZEVO::Engine::UI {

class HudManager;

/// The simulation's news as the HUD shows it: call-wave rewards beside the wave counter, bounties and gold effects
/// rising as "+gold" over the unit, and the start of each wave for the analytics ("Wave Start"). The gold figure itself
/// is the `GoldCounter`'s.
class HudNews {
public:
    explicit HudNews(HudManager& hud) : m_hud(hud) {}

    /// Makes the pool of rewards and hides the wave's reward texts, once, when the HUD is made.
    void OnCreate();
    /// Shows the messages that the simulation posted since the last late update, then clears them.
    void ShowUiMessages();

private:
    void ShowGoldReward(Vec3 position, int amount);

    HudManager& m_hud;
    std::optional<GameObjectPoolFixedSize> m_rewardPool;
};

} // namespace ZEVO::Engine::UI
