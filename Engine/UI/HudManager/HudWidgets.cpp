// Stamps the frame a widget was fed, so that `UnitViews::SweepStaleWidgets` in UnitViews.cpp can give back those whose
// frame is gone.

#include "Engine/UI/HudManager/HudWidgets.h"

#include "Engine/UI/HudManager/HudManager.h"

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
