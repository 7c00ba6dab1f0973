#pragma once

#include "Engine/Components/UiCommand.h"
#include "Engine/UI/Frames/Forward.h"

namespace ZEVO::Engine::UI {

/// What the interface that scripts build needs of the built-in HUD and of the match behind it.
class MatchHud {
public:
    /// Called late in every frame, before the bindings are read. It passes a snapshot of each registered unit to
    /// `UiManager::UpdateUnitStatus`, and stops doing so for a unit that this refuses.
    virtual void UpdateWidgets() = 0;
    virtual void RegisterEntityForUiBinding(Platform::Entity unit) = 0;
    virtual bool IsPaused() const = 0;

    /// Null unless the level uses that sound.
    virtual std::shared_ptr<Platform::AudioClip> TryGetUsedSoundClip(const std::string& path) = 0;
    /// A null clip silences the button.
    virtual void SetButtonClickSound(SceneObject& button, std::shared_ptr<Platform::AudioClip> clip) = 0;

    virtual void HidePauseButton() = 0;
    /// Takes the place of the built-in menu, which is hidden if it shows.
    virtual void SetPauseMenu(FramePtr menu) = 0;
    /// Hears of the custom menu's opening and closing, which then no longer pause the game. Throws without such a menu.
    virtual void SetPauseMenuCallback(std::function<void(bool shown)> callback) = 0;
    virtual void SuppressPauseMenuOnGamePause() = 0;
    virtual void ShowPauseMenu() = 0;
    virtual void HidePauseMenu() = 0;
    virtual void ClickMusic() = 0;
    virtual void ClickSound() = 0;
    virtual void Quit() = 0;
    virtual void Restart() = 0;
    /// Sends the game the command "ShowSettings".
    virtual void ShowSettings() = 0;
    virtual void PlayLevel(const std::string& path, const std::string& displayName) = 0;

protected:
    ~MatchHud() = default;
};

} // namespace ZEVO::Engine::UI
