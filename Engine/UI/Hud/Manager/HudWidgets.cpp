/*
 * Each `Stamp` copies the manager's current update counter into the widget it is called on.
 */
#include "Engine/UI/Hud/Manager/HudWidgets.h"

#include "Engine/UI/Hud/Manager/HudManager.h"

namespace ZEVO::Engine::UI {

void UnitStatusFrameUi::Stamp()
{
    UpdateCounter = Manager.UpdateCounter();
}

void AbilityFrameUi::Stamp()
{
    UpdateCounter = Manager.UpdateCounter();
}

} // namespace ZEVO::Engine::UI
