#pragma once

#include "Engine/Common/SoundSwitches.h"
#include "Engine/UI/HudPanels/PanelHost.h"

#include <map>

namespace ZEVO::Platform {
class Button;
class Label;
class UiImage;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::UI {

/// The built-in pause menu: leave, start again or go on, and the music and sound switches, which are stored
/// preferences that outlive the match (what they store Engine/Common/SoundSwitches.cpp decides).
class PauseMenuController {
public:
    /// Switch clicks in one opening of the menu beyond which, with both switches used, the menu opens the shop. A
    /// build may set another.
    static constexpr int SecretClickThreshold = ZEVO_PAUSE_MENU_SECRET_CLICKS;

    /// `pauseMenu` holds "Frame/top_buttons/…", "Frame/bottom_buttons/…" and "Frame/frame_bar/text".
    PauseMenuController(PanelHost& host, SceneObject& pauseMenu);

    /// Titled with the translation of `levelName`.
    void Show(const std::string& levelName);
    void Hide();
    void ClickMusic();
    void ClickSound();
    void UpdateMusicState();
    void UpdateSoundState();
    /// Leaves only resuming.
    void DisableQuitButton();
    /// Fills "EnemyInfo" from the level source's values "CreepLevel" and "EnemyTypes" (integers split by ",").
    void ShowEnemyInfo(const std::map<std::string, std::string>& context);

private:
    struct SecretCounter {
        bool MusicClicked = false;
        bool SoundClicked = false;
        int ClickCount = 0;
    };

    bool IsOn(SoundSwitch which) const;
    void Flip(SoundSwitch which);
    void ShowState(bool on, Platform::Label& text, Platform::UiImage& image);
    void CheckSecret();

    PanelHost& m_host;
    SceneObject* m_pauseMenu;
    Platform::Button* m_quitButton;
    Platform::Button* m_restartButton;
    Platform::Button* m_resumeButton;
    Platform::Button* m_musicButton;
    Platform::Button* m_soundButton;
    Platform::Label* m_musicText;
    Platform::Label* m_soundText;
    Platform::Label* m_title;
    Platform::UiImage* m_musicImage;
    Platform::UiImage* m_soundImage;
    SpritePtr m_buttonOnImage, m_buttonOffImage;
    SecretCounter m_counter;
};

} // namespace ZEVO::Engine::UI
