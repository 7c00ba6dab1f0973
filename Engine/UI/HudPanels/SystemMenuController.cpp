// Decides the top bar's pause, speed and question buttons.

#include "Engine/UI/HudPanels/SystemMenuController.h"

#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Platform/Ui/Widgets/Button.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

// Connects three buttons to the host and keeps the fast-forward state. A click on the speed button
// passes the flipped state to SetTurbo, the same path that other callers take. The click handlers
// capture this object, so it must live as long as the buttons can be clicked.
SystemMenuController::SystemMenuController(PanelHost& host, SceneObject& pauseButton, SceneObject& speedButton,
                                           SceneObject& questionButton)
    : m_host(host), m_pauseButton(&pauseButton), m_speedButton(&speedButton),
      m_speedOn(&RequireChild(speedButton, "btn_on"))
{
    RequireIn<Button>(questionButton).OnClick.Add([this] { m_host.OnQuestionButton(); });
    RequireIn<Button>(pauseButton).OnClick.Add([this] {
        m_host.ShowPauseMenu();
        UiAnimations::PauseButtonClick(*m_pauseButton);
    });
    RequireIn<Button>(speedButton).OnClick.Add([this] { SetTurbo(!m_turbo); });
    m_speedOn->SetActive(false);
}

void SystemMenuController::SetTurbo(bool turbo)
{
    // Returning before anything changes keeps the flag, the host's speed and the lit mark in step.
    if (m_host.IsMultiplayer())
        return;
    m_turbo = turbo;
    m_host.SetFastForward(turbo);
    m_speedOn->SetActive(turbo);
    UiAnimations::SpeedButtonClick(*m_speedButton);
}

} // namespace ZEVO::Engine::UI
