// Decides the HUD's fixed elements that scripts show and hide: the screen mask, the slow-motion effect, the counters
// and the speed button.

#include "Engine/UI/HudManager/ScreenElements.h"

#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Engine/UI/HudManager/HudPaths.h"
#include "Platform/Ui/Widgets/UiImage.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

void ScreenElements::OnCreate()
{
    // The mask starts switched off, so nothing covers the screen until a script calls
    // `ShowScreenMask`.
    m_hud.Require(HudPaths::ScreenMaskPath).SetActive(false);
}

void ScreenElements::ShowScreenMask(Color toColor, float duration)
{
    SceneObject& mask = m_hud.Require(HudPaths::ScreenMaskPath);
    // Both ways of showing need the object on: the tint and the fade change only its image, which
    // a mask left off by `OnCreate` or `HideScreenMask` would not draw.
    mask.SetActive(true);
    UiImage& image = RequireIn<UiImage>(mask);
    // Zero and negative durations alike set the tint directly and start no animation.
    if (duration <= 0)
        image.Tint = toColor;
    else
        UiAnimations::ShowScreenBackground(image, toColor, duration);
}

void ScreenElements::HideScreenMask()
{
    // Only the object goes off; the image keeps the tint it had.
    m_hud.Require(HudPaths::ScreenMaskPath).SetActive(false);
}

void ScreenElements::ShowSlowMotionEffect(bool show)
{
    // The effect is optional: a HUD without one ignores the call.
    if (SceneObject* effect = m_hud.Find(HudPaths::SlowMotionEffectPath))
        effect->SetActive(show);
}

void ScreenElements::SetShowSystemUi(bool show, int typeId)
{
    // The counters' paths name their texts, so the parent is switched to take along whatever else
    // it holds; the speed button's path names the element itself.
    const auto parentOf = [this](std::string_view path) { return m_hud.Require(path).Parent(); };
    SceneObject* element = nullptr;
    switch (typeId) {
    case 0:
        element = parentOf(HudPaths::WaveTextPath);
        break;
    case 1:
        element = parentOf(HudPaths::GoldTextPath);
        break;
    case 2:
        element = &m_hud.Require(HudPaths::SpeedButtonPath);
        break;
    default:
        // An unknown id must leave here, since `element` is still null.
        return;
    }
    element->SetActive(show);
}

void ScreenElements::SetSpeedTurbo(bool turbo)
{
    if (m_hud.Panels())
        m_hud.Panels()->SetTurbo(turbo);
    else
        m_input.SetFastForward(turbo);
}

void ScreenElements::HideFastForwardButton()
{
    if (m_hud.Panels())
        m_hud.Panels()->HideFastForwardButton();
    else
        m_hud.Require(HudPaths::SpeedButtonPath).SetActive(false);
}

} // namespace ZEVO::Engine::UI
