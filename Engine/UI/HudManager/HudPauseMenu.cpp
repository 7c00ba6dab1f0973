// Decides the pause menu: when it opens and closes, the back and question buttons, the music lowered while it shows,
// and the pause on coming back from the background.

#include "Engine/UI/HudManager/HudPauseMenu.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Sound/SoundManager.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/UI/GameUi/Frames/Frame.h"
#include "Engine/UI/GameUi/Functions/TreeFunctions.h"
#include "Engine/UI/HudManager/HudJoysticks.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Engine/UI/HudManager/HudPaths.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Widgets/Button.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

// Keeps the menu's state in m_showPauseMenu, so that opening twice or closing twice does nothing
// more, and HidePauseMenu undoes what ShowPauseMenu did to the music, the joysticks and the clock.
// The back button and the return from the background both lead into this pair. A frame given to
// SetPauseMenu replaces the panels' menu, and its callback, if set, also takes over the pausing.
void HudPauseMenu::OnCreate()
{
    SceneObject& question = m_hud.Require(HudPaths::QuestionButtonPath);
    question.SetActive(false);
    RequireIn<Button>(question).OnClick.Add([this] { OnQuestionButton(); });
}

void HudPauseMenu::ForgetScriptPresses()
{
    m_questionPress = nullptr;
    m_backPress = nullptr;
}

void HudPauseMenu::ShowPauseMenu()
{
    Simulation::SimContext* sim = m_hud.Sim();
    // Before the simulation's first frame the menu stays closed, and nothing has been changed yet.
    if (m_showPauseMenu || !sim || sim->Input->Clock().FrameCount <= 0)
        return;
    // The pause menu decides when the music is lowered, and `HidePauseMenu` when it comes back; `MusicPlayer` only
    // fades it.
    if (auto* music = m_hud.GetScene().FindFirst<Presentation::SoundManager>())
        music->LowerMusicVolume();
    if (m_customPauseMenu) {
        m_customPauseMenu->SetActive(true);
        MoveFrameToTop(*m_customPauseMenu);
        // With a callback, pausing is left to it. HidePauseMenu makes the same choice, which keeps
        // pause and resume in pairs.
        if (m_customPauseMenuCallback)
            m_customPauseMenuCallback(true);
        else
            sim->Input->Time().SystemPause();
    } else {
        sim->Input->Time().SystemPause();
        if (m_hud.Panels())
            m_hud.Panels()->ShowPauseMenu();
    }
    m_joysticks.SetJoysticksShown(false);
    m_showPauseMenu = true;
}

void HudPauseMenu::HidePauseMenu()
{
    if (!m_showPauseMenu)
        return;
    // Cleared before the callback runs, so a callback that calls HidePauseMenu again returns at
    // the check above.
    m_showPauseMenu = false;
    // Joysticks that were blocked meanwhile stay hidden.
    m_joysticks.SetJoysticksShown(!m_joysticks.IsBlocked());
    if (auto* music = m_hud.GetScene().FindFirst<Presentation::SoundManager>())
        music->ResumeMusicVolume();
    Simulation::SimContext* sim = m_hud.Sim();
    if (m_customPauseMenu) {
        m_customPauseMenu->SetActive(false);
        if (m_customPauseMenuCallback)
            m_customPauseMenuCallback(false);
        else if (sim)
            sim->Input->Time().SystemResume();
    } else {
        // The menu still closes when the simulation is gone; there is just no clock left to
        // resume.
        if (sim)
            sim->Input->Time().SystemResume();
        if (m_hud.Panels())
            m_hud.Panels()->HidePauseMenu();
    }
}

void HudPauseMenu::SetPauseMenu(FramePtr menu)
{
    // Comes before the swap, so that the old frame is the one hidden.
    HidePauseMenu();
    m_customPauseMenu = std::move(menu);
    if (m_customPauseMenu)
        m_customPauseMenu->SetActive(false);
}

void HudPauseMenu::SetPauseMenuCallback(std::function<void(bool shown)> callback)
{
    if (!m_customPauseMenu)
        throw std::runtime_error("A custom menu must be set before registring a custom menu callback.");
    // An open menu closes under the old callback. Had it opened without one, through SystemPause,
    // closing it after the swap would call the new callback and skip SystemResume.
    HidePauseMenu();
    m_customPauseMenuCallback = std::move(callback);
}

void HudPauseMenu::SuppressPauseMenuOnGamePause()
{
    m_suppressPauseMenuOnApplicationPause = true;
}

void HudPauseMenu::HidePauseButton()
{
    if (m_hud.Panels())
        m_hud.Panels()->HidePauseButton();
    else
        m_hud.Require(HudPaths::PauseButtonPath).SetActive(false);
}

void HudPauseMenu::SetBackButton(std::function<void()> onPress)
{
    // An empty function gives the button back to the pause menu.
    m_backPress = std::move(onPress);
}

void HudPauseMenu::OnBackButton()
{
    // The script's callback runs later, where its side runs, but the press is taken now.
    if (m_backPress) {
        m_backPress();
        return;
    }
    if (m_showPauseMenu)
        HidePauseMenu();
    else
        ShowPauseMenu();
}

void HudPauseMenu::OnApplicationPause(bool pause)
{
    // Only a change from paused to running opens the menu: true then false does, but a lone false
    // at the start does not, since m_applicationPaused begins as false.
    if (!pause && m_applicationPaused && !m_suppressPauseMenuOnApplicationPause)
        ShowPauseMenu();
    m_applicationPaused = pause;
}

void HudPauseMenu::ShowQuestionButton(std::function<void()> onPress)
{
    m_questionPress = std::move(onPress);
    m_hud.Require(HudPaths::QuestionButtonPath).SetActive(true);
}

void HudPauseMenu::OnQuestionButton()
{
    if (m_questionPress)
        m_questionPress();
}

} // namespace ZEVO::Engine::UI
