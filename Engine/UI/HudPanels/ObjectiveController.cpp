// Decides the objective banner.

#include "Engine/UI/HudPanels/ObjectiveController.h"

#include "Engine/UI/HudManager/HudObjects.h"
#include "Platform/Ui/Widgets/Label.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

// Shows one line of text in a banner that starts hidden; the label is set before the banner is
// activated, so an earlier text does not show, and a new text replaces the old.
ObjectiveController::ObjectiveController(SceneObject& island)
    : m_island(&island), m_islandText(&RequireIn<Label>(island, "text"))
{
    island.SetActive(false);
}

void ObjectiveController::ShowObjective(const std::string& text)
{
    m_islandText->Text = text;
    m_island->SetActive(true);
}

void ObjectiveController::HideObjective()
{
    m_island->SetActive(false);
}

} // namespace ZEVO::Engine::UI
