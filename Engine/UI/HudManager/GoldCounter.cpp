// Decides the gold counter, and what the player earned and spent as the HUD saw it change.

#include "Engine/UI/HudManager/GoldCounter.h"

#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Engine/UI/HudManager/HudPaths.h"
#include "Engine/UI/UiState/UiFrames.h"
#include "Platform/Ui/Widgets/Label.h"

#include <string>

namespace ZEVO::Engine::UI {

using namespace Platform;

void GoldCounter::ShowGold(const PlayerFrame& frame)
{
    if (frame.PlayerGold == m_lastPlayerGold)
        return;
    // -1 stands for "nothing shown yet", so the first frame counts from nothing, as does the change after a gold of
    // -1 really shown.
    const int difference = frame.PlayerGold - (m_lastPlayerGold == -1 ? 0 : m_lastPlayerGold);
    m_lastPlayerGold = frame.PlayerGold;
    SceneObject& gold = m_hud.Require(HudPaths::GoldTextPath);
    RequireIn<Label>(gold).Text = std::to_string(frame.PlayerGold);
    if (difference > 0)
        m_goldEarned += difference;
    else
        m_goldUsed -= difference;
    UiAnimations::CollectGold(gold);
}

} // namespace ZEVO::Engine::UI
