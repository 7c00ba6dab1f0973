#pragma once

#include "Engine/Components/Transform.h"

#include <string>
#include <vector>

namespace ZEVO::Platform {
class Dropdown;
class InputField;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::UI {

class HudManager;
class PlayerFrame;

/// The HUD's widgets for developers: the player's status on the debug panel, the text command field that Return opens
/// in developer mode, and a drop-down and a text field ("DebugUi/DropDownMenu", "DebugUi/InputField") hidden until
/// something fills them. Each is optional in the HUD object.
///
/// A text command goes to the level's triggers, as an input of a later simulation frame on every machine; it is not
/// the shell's developer console (`CommandLineInterpreter`, Game/Shell/Services), which switches the game's settings.
class DeveloperWidgets {
public:
    explicit DeveloperWidgets(HudManager& hud) : m_hud(hud) {}

    /// Finds and hides the widgets, once, when the HUD is made.
    void OnCreate();
    /// The player's gold, time, pointer, wave and the actors under the pointer, while the developer's switch shows
    /// them.
    void ShowPlayerStatus(const PlayerFrame& frame);
    /// Each press of the developer panel's counter asks the game to show its developer screen.
    void NoticeDevCounter(int devCounter);
    /// Return opens the developer's field, and sends what it holds as a text command.
    void UpdateTextCommandInput();
    /// While the player types a text command, the keys are the text's.
    bool IsCommandTextInputActive() const;

    /// Shows the developer's drop-down with these options, in order.
    void UpdateDropDownOptions(const std::vector<std::string>& values);
    /// Shows the developer's text field with this text.
    void UpdateInputField(const std::string& text);
    /// What a developer picks or types there; the HUD itself acts on neither.
    void OnDropDownValueChanged(int index);
    void OnInputFieldValueChanged(const std::string& text);

private:
    /// The debug panel's line on an actor under the pointer: its definition's name and the entity; empty for an
    /// entity that is no actor.
    std::string FormatActorInfo(Entity actor) const;

    HudManager& m_hud;
    Platform::Dropdown* m_dropDownMenu = nullptr;
    Platform::InputField* m_inputField = nullptr;
    int m_lastDevCounter = 0;
};

} // namespace ZEVO::Engine::UI
