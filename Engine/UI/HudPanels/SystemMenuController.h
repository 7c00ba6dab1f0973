#pragma once

#include "Engine/UI/HudPanels/PanelHost.h"

namespace ZEVO::Engine::UI {

/// The buttons of the top bar: pause, game speed and the question mark.
class SystemMenuController {
public:
    SystemMenuController(PanelHost& host, SceneObject& pauseButton, SceneObject& speedButton,
                         SceneObject& questionButton);

    void HideFastForwardButton() { m_speedButton->SetActive(false); }
    void HidePauseButton() { m_pauseButton->SetActive(false); }
    /// Ignored in a multiplayer match, whose pace all players share.
    void SetTurbo(bool turbo);
    bool IsTurbo() const { return m_turbo; }

private:
    PanelHost& m_host;
    SceneObject* m_pauseButton;
    SceneObject* m_speedButton;
    SceneObject* m_speedOn;
    bool m_turbo = false;
};

} // namespace ZEVO::Engine::UI
