#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"

namespace ZEVO::Engine::UI {

class HudManager;
class HudPlayerInput;

/// The HUD's fixed elements that the level's scripts show and hide: the full-screen mask, the slow-motion effect, the
/// wave and gold counters and the speed button, with its turbo.
class ScreenElements {
public:
    /// The speed button sets the game's pace through the player's input.
    ScreenElements(HudManager& hud, HudPlayerInput& input) : m_hud(hud), m_input(input) {}

    /// Hides the mask, once, when the HUD is made.
    void OnCreate();
    /// Fades the full-screen mask to the colour, at once for no duration.
    void ShowScreenMask(Color toColor, float duration);
    void HideScreenMask();
    void ShowSlowMotionEffect(bool show);
    /// 0 the wave counter, 1 the gold counter, 2 the speed button; others nothing.
    void SetShowSystemUi(bool show, int typeId);
    /// Through the speed button's panel, which shows it; straight to the game without the panels.
    void SetSpeedTurbo(bool turbo);
    void HideFastForwardButton();

private:
    HudManager& m_hud;
    HudPlayerInput& m_input;
};

} // namespace ZEVO::Engine::UI
