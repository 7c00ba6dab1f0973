#pragma once

#include "Engine/UI/HudPanels/PanelHost.h"

namespace ZEVO::Engine::UI {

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
