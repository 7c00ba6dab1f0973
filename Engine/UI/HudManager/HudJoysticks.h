#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Platform/Scene/Handle.h"

#include <string>
#include <vector>

namespace ZEVO::Platform {
class SceneObject;
}

namespace ZEVO::Engine::Scripting {
struct JoystickOptions;
}

namespace ZEVO::Engine::UI {

class HudManager;
class HudPauseMenu;
class InGameUi;
class JoystickPositionController;

/// The HUD's on-screen joysticks and joystick buttons. Scripts make and style the joysticks from the HUD's template and
/// listen to the buttons; the movement keys hold and steer the sticks; what the player does with either becomes a
/// joystick event for a later simulation frame. A joystick shows only while neither a tutorial's block nor the pause
/// menu holds it.
class HudJoysticks {
public:
    /// The joysticks hide while the pause menu shows.
    HudJoysticks(HudManager& hud, const HudPauseMenu& pauseMenu) : m_hud(hud), m_pauseMenu(pauseMenu) {}

    /// Puts the input components onto the templates and hides them, once, when the HUD is made.
    void OnCreate();

    /// Makes the joystick of `options.joystick_id`, as a frame under `parent` in `host` when that is set, or restyles
    /// the one that exists. Gives an error text, or nothing.
    std::string SetOrCreateJoystick(InGameUi& host, const Scripting::JoystickOptions& options, Frame* parent);
    void SetOrAddJoystickTap(int joystickId, float validDuration, float validRadius);
    void SetOrAddJoystickSwipe(int joystickId, float validDuration);
    /// False when there is no such joystick.
    bool SetShowJoystick(int joystickId, bool show);
    /// Shows the joysticks that scripts left visible, or hides them all.
    void SetJoysticksShown(bool shown);
    /// Hides every joystick while blocked.
    void BlockJoystick(bool block);
    bool IsBlocked() const { return m_joysticksBlocked; }
    /// An unknown id is logged.
    void SetShowJoystickButton(int buttonId, bool show);
    void BindJoystickButton(int buttonId, const std::string& icon);
    int SupportedJoystickButtonCount() const;
    /// Keys hold and steer only the sticks that listen to a held key group.
    void FakeJoystickInput(float horizontal, float vertical, bool wasd, bool arrows);

    // What the player does with them, as inputs of the local player.

    void OnJoystick(int id, float horizontal, float vertical);
    void OnJoystickSwipe(int id, float horizontal, float vertical);
    void OnJoystickTap(int id);
    void OnJoystickReleased(int id);
    void OnJoystickButtonDown(int buttonId);
    void OnJoystickButtonUp(int buttonId);

private:
    HudManager& m_hud;
    const HudPauseMenu& m_pauseMenu;
    /// The joysticks' areas, in the order they were made; each holds its stick.
    std::vector<Platform::Handle<JoystickPositionController>> m_joysticks;
    std::vector<Platform::SceneObject*> m_joystickButtons;
    bool m_joysticksBlocked = false;
};

} // namespace ZEVO::Engine::UI
