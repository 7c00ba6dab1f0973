// Decides the HUD's developer widgets: the text command field whose lines go to the level's triggers, the player's
// status, a drop-down and a text field.

#include "Engine/UI/HudManager/DeveloperWidgets.h"

#include "Engine/Common/DebugToggle.h"
#include "Engine/Data/Actors/ActorData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Actors/ModelActorComponents.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudPaths.h"
#include "Engine/UI/UiState/UiFrames.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Widgets/Dropdown.h"
#include "Platform/Ui/Widgets/InputField.h"
#include "Platform/Ui/Widgets/Label.h"

#include <fmt/format.h>

namespace ZEVO::Engine::UI {

using namespace Platform;

// Finds the developer widgets in the HUD object and keeps them hidden until they are wanted.
// `OnCreate` must run before the drop-down or the text field can be filled, because it looks those
// two up once and keeps pointers to them. The status and the command field are looked up again at
// each use. The switches come from the `DebugToggle` service, and a scene without that service
// counts as having them off.
void DeveloperWidgets::OnCreate()
{
    if (SceneObject* field = m_hud.Find(HudPaths::TextCommandInputPath))
        field->SetActive(false);
    if (SceneObject* menu = m_hud.Find(HudPaths::DropDownMenuPath))
        m_dropDownMenu = menu->Get<Dropdown>();
    // The pointer stays null if either the object or its `Dropdown` is missing, and
    // `UpdateDropDownOptions` then only logs a warning.
    if (m_dropDownMenu) {
        m_dropDownMenu->Object().SetActive(false);
        m_dropDownMenu->OnValueChanged.Add([this](int index) { OnDropDownValueChanged(index); });
    }
    if (SceneObject* field = m_hud.Find(HudPaths::InputFieldPath))
        m_inputField = field->Get<InputField>();
    if (m_inputField) {
        m_inputField->Object().SetActive(false);
        m_inputField->OnValueChanged.Add([this](const std::string& text) { OnInputFieldValueChanged(text); });
    }
}

void DeveloperWidgets::ShowPlayerStatus(const PlayerFrame& frame)
{
    const DebugToggle* toggles = m_hud.GetScene().FindService<DebugToggle>();
    if (SceneObject* status = m_hud.Find(HudPaths::PlayerStatusPath)) {
        const bool show = toggles && toggles->Current().ShowUnitInfo;
        // The object is touched only when the switch really changed, not at each call.
        if (status->IsActiveSelf() != show)
            status->SetActive(show);
        if (status->IsActive()) {
            if (Label* text = status->GetInChildren<Label>()) {
                std::string info = fmt::format("Player gold: {0},\n GameTime: {1:.1f}\nTimeScale: {2}\n",
                                               frame.PlayerGold, frame.GameTime, frame.TimeScale);
                info += fmt::format("Mouse position: {:.2f}, {:.2f}\n", frame.MousePosition.x.AsFloat(),
                                    frame.MousePosition.z.AsFloat());
                info += fmt::format("Wave: {0}/{1}\n", frame.CurrentWave, frame.TotalWave);
                if (frame.HitActors) {
                    for (const Entity actor : *frame.HitActors)
                        info += FormatActorInfo(actor);
                }
                text->Text = std::move(info);
            }
        }
    }
}

std::string DeveloperWidgets::FormatActorInfo(Entity actor) const
{
    // Reading through a const world picks the const `TryGet`, so this lookup cannot change the
    // component.
    const auto* component =
        std::as_const(m_hud.World()->PresentationWorld()).TryGet<Presentation::ActorComponent>(actor);
    if (!component)
        return {};
    // An actor without a definition still gets its line, with nothing before the colon.
    const Data::ActorInfo* info = m_hud.Sim()->Data.ActorData.GetActorInfo(component->ActorId);
    return fmt::format("{0}: {1}\n", info ? info->Name : std::string(), actor.ToString());
}

// Compares with the counter last seen, so presses between two calls merge: a step from 2 to 4
// sends one "ShowDev". The new count is kept even without a controller, so that press is not sent
// later.
void DeveloperWidgets::NoticeDevCounter(int devCounter)
{
    if (devCounter != m_lastDevCounter) {
        m_lastDevCounter = devCounter;
        if (m_hud.Controller())
            m_hud.Controller()->OnCommand("ShowDev", {});
    }
}

void DeveloperWidgets::UpdateTextCommandInput()
{
    // Only for a developer's level or an editor's world: text commands reach the level's triggers on every machine,
    // and a player's developer panel does not make them a developer.
    const DebugToggle* toggles = m_hud.GetScene().FindService<DebugToggle>();
    SceneObject* field = m_hud.Find(HudPaths::TextCommandInputPath);
    InputField* input = field ? field->Get<InputField>() : nullptr;
    const bool developer = m_hud.IsDev() || (toggles && toggles->IsEditorMode);
    if (!input || !developer || !m_hud.GetScene().Input().WasPressed(Key::Return))
        return;
    // The first Return opens the field and ends here. The next one sends the text and closes the
    // field; with nothing typed it only closes it.
    if (!field->IsActiveSelf()) {
        field->SetActive(true);
        input->Focus();
        return;
    }
    // The text stays for the next command.
    if (!input->Text().empty())
        m_hud.Sim()->Input->Commands().EnqueueTextCommand(input->Text(), m_hud.Sim()->Data.CurrentPlayerId);
    field->SetActive(false);
}

// Tells the callers that handle keys whether the command field is open; a HUD without the field
// answers false.
bool DeveloperWidgets::IsCommandTextInputActive() const
{
    const SceneObject* field = m_hud.Find(HudPaths::TextCommandInputPath);
    return field && field->IsActive();
}

void DeveloperWidgets::UpdateDropDownOptions(const std::vector<std::string>& values)
{
    if (!m_dropDownMenu) {
        Log::Warning("The HUD has no developer drop-down at \"{}\".", HudPaths::DropDownMenuPath);
        return;
    }
    m_dropDownMenu->Object().SetActive(true);
    // An open list would still show the old options.
    m_dropDownMenu->Close();
    // The options go in before the value is set again, since the value has to be fitted to the new
    // list.
    m_dropDownMenu->Options = values;
    // The choice stays on an option that still exists.
    m_dropDownMenu->SetValue(m_dropDownMenu->Value());
}

void DeveloperWidgets::UpdateInputField(const std::string& text)
{
    if (!m_inputField) {
        Log::Warning("The HUD has no developer text field at \"{}\".", HudPaths::InputFieldPath);
        return;
    }
    // Shown first, then filled; the field stays visible, as nothing here hides it again.
    m_inputField->Object().SetActive(true);
    m_inputField->SetText(text);
}

// Whoever fills the developer's widgets reads their values; the match takes nothing from them.
void DeveloperWidgets::OnDropDownValueChanged(int) {}
void DeveloperWidgets::OnInputFieldValueChanged(const std::string&) {}

} // namespace ZEVO::Engine::UI
