// Decides the position hand that points at a place in the world and follows it.

#include "Engine/UI/HudPanels/PositionHelperController.h"

#include "Engine/UI/GameUi/UiAnimations.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

PositionHelperController::PositionHelperController(PanelHost& host, SceneObject& pointer)
    : m_host(host), m_gameObject(&pointer)
{
    pointer.SetActive(false);
}

void PositionHelperController::Show(Vec3 position)
{
    m_show = true;
    m_position = position;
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
