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
    // A debt shown before counts like any other value: only the first frame counts from nothing.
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
