/*
 * Drives three small HUD notices by writing labels and switching scene objects on and off. Each
 * constructor hides its object, so nothing shows until the first request. The toast and the hand
 * appear through UiAnimations, while the banner is switched directly. The hand stores a world
 * position and turns it into a screen position again on each Update.
 */
#include "Engine/UI/HudPanels/HudNotices.h"

#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Platform/Ui/Widgets/Label.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

NotificationController::NotificationController(Label& messageText)
    : m_messageText(&messageText), m_toast(messageText.Object().Parent())
{
    if (!m_toast)
        throw std::runtime_error("The notification text has no toast around it");
    m_toast->SetActive(false);
}

void NotificationController::ShowNotification(const std::string& message)
{
    m_messageText->Text = message;
    UiAnimations::ShowMessage(*m_toast);
}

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

PositionHelperController::PositionHelperController(PanelHost& host, SceneObject& pointer)
    : m_host(host), m_gameObject(&pointer)
{
    pointer.SetActive(false);
}

void PositionHelperController::Show(Vec3 position)
{
    m_show = true;
    m_position = position;
    // Update does nothing unless m_show is set, so the flag and position come first; the hand is
    // then in place before its animation starts.
    Update();
    UiAnimations::ShowHandHelper(*m_gameObject);
}

void PositionHelperController::Hide()
{
    if (!m_show)
        return;
    m_show = false;
    UiAnimations::HideHandHelper(*m_gameObject);
}

void PositionHelperController::Update()
{
    if (m_show)
        m_gameObject->SetPosition(m_host.WorldToScreenPoint(m_position));
}

} // namespace ZEVO::Engine::UI
