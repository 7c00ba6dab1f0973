#pragma once

#include "Engine/UI/HudPanels/PanelHost.h"

namespace ZEVO::Platform {
class Label;
}

// The HUD's small notices: the toast that explains a refusal, the objective banner, and the hand that marks a place
// in the world.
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

/// The banner that states what the player is to do.
class ObjectiveController {
public:
    /// `island` holds the label "text".
    explicit ObjectiveController(SceneObject& island);

    void ShowObjective(const std::string& text);
    void HideObjective();

private:
    SceneObject* m_island;
    Platform::Label* m_islandText;
};

/// A hand that points at a place in the world and follows it as the camera moves.
class PositionHelperController {
public:
    PositionHelperController(PanelHost& host, SceneObject& pointer);

    /// A second call moves the hand to the new place.
    void Show(Vec3 position);
    void Hide();
    /// Once per HUD pass, after the camera has moved.
    void Update();

    bool IsShown() const { return m_show; }

private:
    PanelHost& m_host;
    SceneObject* m_gameObject;
    bool m_show = false;
    Vec3 m_position{};
};

} // namespace ZEVO::Engine::UI
