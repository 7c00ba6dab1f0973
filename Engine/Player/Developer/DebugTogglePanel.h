#pragma once

#include "Engine/Common/DebugToggle.h"
#include "Engine/Player/Developer/HudTextLines.h"
#include "Platform/Graphics/Components/DeveloperOverlay.h"
#include "Platform/Scene/Math.h"

#include <functional>

namespace ZEVO::Engine::Player {

/// The scene's switches; they are added if it has none.
DebugToggle& DebugToggleOf(Platform::Scene& scene);

/// The window that edits the developer's switches, which count only while it shows. When it starts it turns them all
/// off, but for the check boxes that were left on last time.
class DebugTogglePanel : public Platform::DeveloperOverlay {
public:
    /// Pixels between the window and the screen's top left corner, where it opens.
    static constexpr float WindowMargin = 10;

    /// Ticks or clears the check box of that name, as a click does, and remembers it for later runs.
    void SetToggle(std::string_view name, bool on);

    /// Draws the game's own controls into the window, below its buttons, so that no window of theirs covers it.
    std::function<void()> DrawGameControls;

    /// Where the window was drawn last, in screen pixels from the bottom left; empty until it has been drawn.
    const Platform::Rect& WindowRect() const { return m_windowRect; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDrawWindows() override;

private:
    struct CheckBox {
        const char* Name;
        bool* Value;
        /// What a change does besides.
        void (DebugTogglePanel::*Apply)(bool on) = nullptr;
    };

    void Set(const CheckBox& box, bool on);
    void DrawButtons();
    /// The HUD text with its numbers in their colours.
    void DrawHudText();
    void ShowAds();

    void CheckHudEnable(bool);
    void SetOrthographicCamera(bool set);
    void DisableCameraRendering(bool set);
    void SetUnlockCameraBounds(bool set);
    void SetHideNewParticle(bool set);

    DebugToggle* m_toggles = nullptr;
    std::vector<CheckBox> m_checkBoxes;
    /// The HUD text as last cut into lines: it changes every few seconds, the window is drawn every frame.
    std::string m_cutHudText;
    std::vector<std::vector<HudTextRun>> m_hudLines;
    Platform::Rect m_windowRect;
    /// Where the window's top edge was drawn last, in pixels from the screen's top: the window ends above the bottom.
    float m_windowTop = WindowMargin;
    bool m_orthographic = false, m_noRendering = false, m_unlockedBounds = false, m_hideParticles = false;
};

} // namespace ZEVO::Engine::Player
