// Decides what the developer's panel shows and where, and how its switches are stored; see DebugTogglePanel.h.
#include "Engine/Player/Developer/DebugTogglePanel.h"

#include "Engine/Player/LevelPresentation.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Scene/Scene.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

namespace ZEVO::Engine::Player {

using namespace Platform;

namespace {

// The key is built from the check box's name, so renaming a box drops the state that was stored
// for it.
std::string PreferenceKey(std::string_view name)
{
    return "DebugToggle/" + std::string(name);
}

} // namespace

DebugToggle& DebugToggleOf(Scene& scene)
{
    DebugToggle* toggles = scene.FindService<DebugToggle>();
    return toggles ? *toggles : scene.AddService<DebugToggle>();
}

void DebugTogglePanel::OnCreate()
{
    DeveloperOverlay::OnCreate();
    // The check boxes below point into this service and into the panel itself, so both have to
    // stay where they are while the panel lives.
    m_toggles = &DebugToggleOf(GetScene());
    DebugToggle::Switches& on = m_toggles->Stored;
    DebugToggle::HudOptions& hud = m_toggles->StoredHud;
    using Panel = DebugTogglePanel;
    // Each name is at once the label, the key for `SetToggle` and part of the preference's key, so
    // it has to be unique. The order is the order on screen. The last four keep their state in the
    // panel and act only through their `Apply` method.
    m_checkBoxes = {
        {"DrawWaypoints", &on.DrawWaypoints},
        {"DrawWeaponScanRange", &on.DrawWeaponScanRange},
        {"DrawWeaponRange", &on.DrawWeaponRange},
        {"DrawEngageRange", &on.DrawEngageRange},
        {"DrawAllAreaSearch", &on.DrawAllAreaSearch},
        {"DrawDefenseRadius", &on.DrawDefenseRadius},
        {"DrawResetRadius", &on.DrawResetRadius},
        {"DrawUnitRadius", &on.DrawUnitRadius},
        {"DrawMissileRadius", &on.DrawMissileRadius},
        {"DrawBoundingSphere", &on.DrawBoundingSphere},
        {"DrawHitRay", &on.DrawHitRay},
        {"ShowDamageStats", &on.ShowDamageStats},
        {"ShowDamageNumber", &on.ShowDamageNumber},
        {"GodMode", &on.GodMode},
        {"ShowUnitInfo", &on.ShowUnitInfo},
        {"ShowPropLayerInfo", &on.ShowPropLayerInfo},
        {"CustomUiInspector", &on.CustomUiInspector},
        {"HudFps", &hud.ShowFps, &Panel::CheckHudEnable},
        {"HudMemoryUsage", &hud.ShowMemoryUsage, &Panel::CheckHudEnable},
        {"HudSceneObjectStatus", &hud.ShowSceneObjectStatus, &Panel::CheckHudEnable},
        {"HudSceneBehaviorStatus", &hud.ShowSceneBehaviorStatus, &Panel::CheckHudEnable},
        {"HudSceneActorStatus", &hud.ShowSceneActorStatus, &Panel::CheckHudEnable},
        {"OrthographicCamera", &m_orthographic, &Panel::SetOrthographicCamera},
        {"DisableCameraRendering", &m_noRendering, &Panel::DisableCameraRendering},
        {"UnlockCameraBounds", &m_unlockedBounds, &Panel::SetUnlockCameraBounds},
        {"HideNewParticle", &m_hideParticles, &Panel::SetHideNewParticle},
    };
}

void DebugTogglePanel::OnStart()
{
    // The reset comes before the stored values are read back, or it would wipe them.
    m_toggles->ResetAllValues();
    m_toggles->HudText.clear();
    // Uses `Set` and not `SetToggle`, as the value has just come from the preferences. A box that
    // is off and was stored as off runs no `Apply`, so the camera and the presentation are left as
    // they are.
    for (const CheckBox& box : m_checkBoxes)
        Set(box, GetScene().Service<Preferences>().GetInt(PreferenceKey(box.Name)) != 0);
}

void DebugTogglePanel::OnEnable()
{
    DeveloperOverlay::OnEnable();
    m_toggles->IsPanelActive = true;
}

void DebugTogglePanel::OnDisable()
{
    m_toggles->IsPanelActive = false;
    DeveloperOverlay::OnDisable();
}

// An unknown name throws before anything is changed or stored. The preference is written even if
// the box already had that value.
void DebugTogglePanel::SetToggle(std::string_view name, bool on)
{
    const auto box = std::ranges::find_if(m_checkBoxes, [&](const CheckBox& other) { return other.Name == name; });
    if (box == m_checkBoxes.end())
        throw std::invalid_argument(fmt::format("The developer's panel has no switch \"{}\".", name));
    Set(*box, on);
    GetScene().Service<Preferences>().SetInt(PreferenceKey(name), on);
}

void DebugTogglePanel::Set(const CheckBox& box, bool on)
{
    // `std::exchange` stores the new value and returns the old one, so `Apply` runs only on a
    // change and finds the switch already set. `CheckHudEnable` needs that, because it reads the
    // switches and not its argument.
    if (std::exchange(*box.Value, on) != on && box.Apply)
        (this->*box.Apply)(on);
}

void DebugTogglePanel::OnDrawWindows()
{
    // In the top left corner, where the overlays that go with it leave room for it. It ends above the screen's bottom
    // edge and scrolls what is left; the HUD text, which changes as the game runs, comes before the long list of
    // switches so that it shows without scrolling.
    const float screenHeight = ImGui::GetIO().DisplaySize.y;
    // Applies only the first time the window appears, so the developer can drag it elsewhere.
    ImGui::SetNextWindowPos(ImVec2(WindowMargin, WindowMargin), ImGuiCond_FirstUseEver);
    // The height limit uses the top edge of the last drawing, as the new one is known only after
    // `Begin`. On a screen 1080 high with the top at 10, the window may be 1060 high; dragged to
    // the bottom, it keeps at least 40.
    ImGui::SetNextWindowSizeConstraints(
        ImVec2(0, 0), ImVec2(FLT_MAX, std::max(screenHeight - m_windowTop - WindowMargin, 4 * WindowMargin)));
    if (ImGui::Begin("Developer", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        DrawButtons();
        // Calling an empty `std::function` would throw.
        if (DrawGameControls)
            DrawGameControls();
        DrawHudText();
        for (const CheckBox& box : m_checkBoxes) {
            // The check box edits a copy. If it wrote straight into `*box.Value`, `Set` would see
            // no change and skip `Apply`.
            if (bool on = *box.Value; ImGui::Checkbox(box.Name, &on))
                SetToggle(box.Name, on);
        }
    }
    // Read before `End`, while this window is still the current one.
    const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    m_windowTop = at.y;
    // Turns ImGui's y, which counts down from the top, into one from the bottom: on a screen 1080
    // high, a window at 10 and 300 high has its lower edge at 770.
    m_windowRect = {at.x, ImGui::GetIO().DisplaySize.y - at.y - size.y, size.x, size.y};
    // ImGui wants `End` after every `Begin`, also when that returned false for a collapsed window.
    ImGui::End();
}

void DebugTogglePanel::DrawHudText()
{
    // The text is parsed again only when it differs from the last one cut.
    if (m_toggles->HudText != m_cutHudText) {
        m_cutHudText = m_toggles->HudText;
        m_hudLines = HudTextLines(m_cutHudText);
    }
    for (const std::vector<HudTextRun>& line : m_hudLines) {
        // A line without runs draws no item, so its height has to be added by hand.
        if (line.empty())
            ImGui::NewLine();
        for (std::size_t i = 0; i < line.size(); ++i) {
            // The runs of a line follow one another without a gap.
            if (i > 0)
                ImGui::SameLine(0, 0);
            const HudTextRun& run = line[i];
            // The text is passed as an argument and not as the format, so a percent sign in it is
            // printed as it stands.
            if (run.Color)
                ImGui::TextColored(ImVec4(run.Color->r, run.Color->g, run.Color->b, run.Color->a), "%s",
                                   run.Text.c_str());
            else
                ImGui::TextUnformatted(run.Text.c_str());
        }
    }
}

void DebugTogglePanel::DrawButtons()
{
    // Leaves the cursor on the same line for the next button. "Ads" is drawn without it and so
    // ends the row.
    const auto pressed = [](const char* label) {
        const bool result = ImGui::Button(label);
        ImGui::SameLine();
        return result;
    };
    DebugToggle::Switches& on = m_toggles->Stored;
    // Each button is drawn every frame, and an unpressed one changes nothing. Pause and Step flip
    // with each press; Win, Lose and Restart are only ever set here, so a request stays until
    // other code clears it. The counter grows by 1 for each press.
    on.DebugPauseFlag ^= pressed("Pause");
    on.DebugStepFlag ^= pressed("Step");
    on.WinFlag |= pressed("Win");
    on.LoseFlag |= pressed("Lose");
    on.RestartFlag |= pressed("Restart");
    on.DevCounter += pressed("Dev");
    if (ImGui::Button("Ads"))
        ShowAds();
}

void DebugTogglePanel::ShowAds()
{
    // Without a player, or with no handler set, the button does nothing.
    const Handle<ZEVOPlayer>& player = PlayerServices::Of(GetScene()).Instance;
    if (player && player->OnShowAds)
        player->OnShowAds([](bool shown) { Log::Info("ShowAds: {}", shown); }, false);
}

// Shared by the five HUD boxes, so it ignores which one changed and asks for the combined state.
// The old text goes once no HUD is enabled; an update is requested either way.
void DebugTogglePanel::CheckHudEnable(bool)
{
    if (!m_toggles->CurrentHud().HudEnabled())
        m_toggles->HudText.clear();
    m_toggles->HudNeedUpdate = true;
}

void DebugTogglePanel::SetOrthographicCamera(bool set)
{
    if (Camera* camera = Camera::Main(GetScene())) {
        camera->Orthographic = set;
        // Stored inverted under a key of its own, next to the box's own preference: ticking the
        // box stores 0. Without a main camera nothing is written.
        GetScene().Service<Preferences>().SetInt("PerspectiveCamera", !set);
    }
}

void DebugTogglePanel::DisableCameraRendering(bool set)
{
    // The camera itself stays enabled; only its mask changes. Unticking sets all layers, whatever
    // the mask was before.
    if (Camera* camera = Camera::Main(GetScene()))
        camera->CullingMask = set ? LayerMask() : AllLayers;
}

void DebugTogglePanel::SetUnlockCameraBounds(bool set)
{
    // Before there is a player the change has no effect beyond the box itself.
    if (const Handle<ZEVOPlayer>& player = PlayerServices::Of(GetScene()).Instance)
        player->Presentation->SetDisablePanClip(set);
}

void DebugTogglePanel::SetHideNewParticle(bool set)
{
    if (const Handle<ZEVOPlayer>& player = PlayerServices::Of(GetScene()).Instance)
        player->Presentation->SetHideNewParticle(set);
}

} // namespace ZEVO::Engine::Player
