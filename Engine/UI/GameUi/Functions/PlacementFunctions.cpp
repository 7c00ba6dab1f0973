// Decides the frame functions of scripts that place frames: on units, at the mouse, on the canvas, and the pause menu's
// frames.

#include "Engine/UI/GameUi/Functions/PlacementFunctions.h"

#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::UI {
namespace {

// The attachment refers to the unit by a name in the host's bindings, so the unit has to be
// registered before the name is used. The name comes from the unit's text alone, so attaching
// several frames to one unit uses the same name.
std::string BindingNameOf(Frame& ui, Platform::Entity unit)
{
    const std::string name = "[e]" + unit.ToString();
    ui.Host().Bindings.RegisterBinding(name, unit);
    return name;
}

// Callers run this first, so a frame that is not directly under the root throws before anything
// has changed.
void RequireChildOfRoot(const Frame& ui, const char* message)
{
    if (!ui.ParentIsRoot())
        throw std::invalid_argument(message);
}

} // namespace

void AttachFrameToUnit(Frame& ui, Platform::Entity unit, Components::UnitAttachmentPosition point, Vec3 offset,
                       bool useCurrentUiRoot)
{
    // A null unit sets an empty attachment, which replaces the earlier one, and registers no
    // binding.
    ui.Bindings.SetAttachment(unit ? Attachment{BindingNameOf(ui, unit), point, offset} : Attachment{},
                              useCurrentUiRoot, nullptr);
}

void AttachOffscreenUnitIndicatorFrame(Frame& ui, Platform::Entity unit, Frame* rotatingPointerChildFrame)
{
    // A null unit is ignored here and the earlier attachment stays, unlike in AttachFrameToUnit.
    if (unit)
        ui.Bindings.SetAttachment({.Name = BindingNameOf(ui, unit), .IsOffScreenIndicator = true}, false,
                                  rotatingPointerChildFrame);
}

void SetOffscreenUnitIndicatorFrameCanvasOffset(Frame& ui, Vec2 offset)
{
    // Scripts give canvas units, and the bindings take screen units. With a scale factor of 2, an
    // offset of (10, 20) becomes (20, 40).
    ui.Bindings.SetOffScreenIndicatorOffset(offset * ui.Host().CanvasScaleFactor());
}

void SetMouseCursorFrame(Frame& ui)
{
    RequireChildOfRoot(ui, "You can only set children of UI root as mouse cursor.");
    ui.Host().SetMouseCursor(ui);
}

void SetMouseCursorFrameForPlayer(int player, Frame& ui)
{
    // For any other player this returns before the check of the parent, so a wrong frame throws
    // only for the player it is meant for.
    if (player == ui.Host().CurrentPlayer())
        SetMouseCursorFrame(ui);
}

Vec3 GetFrameCanvasPosition3D(const Frame& ui)
{
    // A frame has a position only once it has an object. The division is the reverse of the
    // scaling in MoveFrameToCanvasPosition, so a position read here can be passed back there.
    if (ui.Object())
        return ui.Position() / ui.Host().CanvasScaleFactor();
    // An inactive ancestor counts as well, since the whole hierarchy is asked. The zero below is
    // returned only if the report does not throw.
    ui.Host().ReportError(ui.ActiveInHierarchy()
                              ? "GetFramePosition3D returned invalid values because it's called on a newly created "
                                "frame that hasn't completed its UI layout update. Consider using "
                                "ZEVO.WaitForUiUpdateToComplete() and get the position in the callback instead."
                              : "GetFramePosition3D returned invalid values because it's called on an inactive frame. "
                                "UI layout update will skip inactive frames and they won't have correct position. "
                                "Don't call GetFramePosition3D on inactive frames.");
    return Vec3(0);
}

Vec3 GetCanvasPositionFromWorldPosition(const InGameUi& host, Vec3 worldPosition)
{
    return host.GetUiManager().WorldPositionToScreenPosition(worldPosition) / host.CanvasScaleFactor();
}

void MoveFrameToCanvasPosition(Frame& ui, Vec3 canvasPosition, Vec3 offset)
{
    // The offset is in canvas units too, so it is added before the scaling: (100, 50, 0) plus (0,
    // 10, 0) at a factor of 2 gives (200, 120, 0).
    ui.Bindings.MoveToPosition((canvasPosition + offset) * ui.Host().CanvasScaleFactor());
}

Vec2 GetScreenSizeInPixel(const InGameUi& host)
{
    return host.GetScene().Screen().Size();
}

Vec2 GetScreenSafeAreaOffsetInPixel(const InGameUi& host)
{
    // This and the two size functions around it return pixels. They must be divided by the canvas
    // scale factor before they are mixed with canvas positions.
    return host.GetScene().Screen().SafeArea().Min();
}

Vec2 GetScreenSafeAreaSizeInPixel(const InGameUi& host)
{
    return host.GetScene().Screen().SafeArea().Size();
}

// Actions add up: a frame that is given two roles keeps both, in the order of the calls. A member
// function of MatchHud can be passed as it is, because std::function calls it on the HUD it
// receives.
void AddPauseMenuAction(Frame& ui, std::function<void(MatchHud&)> action)
{
    // The lambda keeps a handle and looks up the HUD only when it runs. It therefore uses the HUD
    // of that moment, and does nothing if the manager or the HUD is gone.
    ui.Script.PauseMenuActions.push_back([manager = Handle(ui.Host().GetUiManager()), action] {
        if (manager && manager->Hud)
            action(*manager->Hud);
    });
}

void SetPauseButtonFrame(Frame& ui)
{
    // The HUD's own button is hidden only if there is a HUD now, but the action is added in either
    // case.
    if (MatchHud* hud = ui.Host().GetUiManager().Hud)
        hud->HidePauseButton();
    AddPauseMenuAction(ui, &MatchHud::ShowPauseMenu);
}

void SetPauseMenuFrame(Frame& ui)
{
    RequireChildOfRoot(ui, "You can only set children of UI root as pause menu.");
    if (MatchHud* hud = ui.Host().GetUiManager().Hud)
        hud->SetPauseMenu(ui.shared_from_this());
    // The menu starts hidden, and this happens even when there is no HUD to take it.
    ui.SetActive(false);
}

void SetPauseMenuFrameMusicButton(Frame& ui)
{
    AddPauseMenuAction(ui, &MatchHud::ClickMusic);
}

void SetPauseMenuFrameSoundButton(Frame& ui)
{
    AddPauseMenuAction(ui, &MatchHud::ClickSound);
}

void SetPauseMenuFrameResumeButton(Frame& ui)
{
    AddPauseMenuAction(ui, &MatchHud::HidePauseMenu);
}

void SetPauseMenuFrameQuitButton(Frame& ui)
{
    AddPauseMenuAction(ui, &MatchHud::Quit);
}

void SetPauseMenuFrameRestartButton(Frame& ui)
{
    AddPauseMenuAction(ui, &MatchHud::Restart);
}

void SetPauseMenuFrameSettingsButton(Frame& ui)
{
    AddPauseMenuAction(ui, &MatchHud::ShowSettings);
}

void SetPauseMenuFramePlayLevelButton(Frame& ui, const std::string& path, const std::string& displayName)
{
    // Both strings are captured by value, since the references may no longer be valid when the
    // action runs.
    AddPauseMenuAction(ui, [path, displayName](MatchHud& hud) { hud.PlayLevel(path, displayName); });
}

} // namespace ZEVO::Engine::UI
