// Decides the toast: it pops up, drifts upward and goes by itself.

#include "Engine/UI/HudPanels/NotificationController.h"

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

} // namespace ZEVO::Engine::UI
