#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"

#include <functional>

namespace ZEVO::Engine::UI {

class HudJoysticks;
class HudManager;

/// The pause menu, built in or a script's own frame, and the buttons around it: the pause button, the back button
/// (Escape) and the question button, whose presses scripts may take over. While the menu shows, the game is paused,
/// the music is lowered and the joysticks hide. Coming back from the background opens it, unless a script asked
/// otherwise.
class HudPauseMenu {
public:
    /// Hides and shows the joysticks with the menu.
    HudPauseMenu(HudManager& hud, HudJoysticks& joysticks) : m_hud(hud), m_joysticks(joysticks) {}

    /// Hooks up the question button, once, when the HUD is made.
    void OnCreate();
    /// The scripts that wait for a button's press go with their world.
    void ForgetScriptPresses();

    bool IsPauseMenuShown() const { return m_showPauseMenu; }
    void ShowPauseMenu();
    void HidePauseMenu();
    /// Takes the place of the built-in menu, which is hidden if it shows.
    void SetPauseMenu(FramePtr menu);
    /// Throws without a menu of the script's own.
    void SetPauseMenuCallback(std::function<void(bool shown)> callback);
    /// "Game pause" is the application's pause here: `OnApplicationPause` decides, and this only stops it opening the
    /// menu.
    void SuppressPauseMenuOnGamePause();
    void HidePauseButton();
    /// A press of the back button, as the Escape key gives it.
    void OnBackButton();
    void SetBackButton(std::function<void()> onPress);
    void OnQuestionButton();
    void ShowQuestionButton(std::function<void()> onPress);
    /// Coming back from the background opens the pause menu, unless the scripts forbid it.
    void OnApplicationPause(bool pause);

private:
    HudManager& m_hud;
    HudJoysticks& m_joysticks;
    bool m_applicationPaused = false;
    bool m_showPauseMenu = false;
    bool m_suppressPauseMenuOnApplicationPause = false;
    FramePtr m_customPauseMenu;
    std::function<void(bool)> m_customPauseMenuCallback;
    /// What the scripts gave the question and back buttons; empty if none.
    std::function<void()> m_questionPress, m_backPress;
};

} // namespace ZEVO::Engine::UI
