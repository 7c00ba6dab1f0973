#pragma once

#include "Engine/UI/HudPanels/PanelHost.h"

namespace ZEVO::Platform {
class Label;
}

namespace ZEVO::Engine::UI {

/// The one-line toast. It pops up, drifts upward and goes by itself.
class NotificationController {
public:
    /// `messageText` is the toast's label; the toast is its parent.
    explicit NotificationController(Platform::Label& messageText);

    void ShowNotification(const std::string& message);

private:
    Platform::Label* m_messageText;
    SceneObject* m_toast;
};

} // namespace ZEVO::Engine::UI
