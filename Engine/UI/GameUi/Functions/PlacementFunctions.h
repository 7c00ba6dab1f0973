#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Engine/UI/GameUi/MatchHud.h"

// The frame functions of level scripts: frames that follow units or the mouse, positions on the canvas and the pause
// menu. Positions are canvas units.
namespace ZEVO::Engine::UI {

/// The null entity attaches the frame to nothing. `offset` is to the unit's right, up and front.
void AttachFrameToUnit(Frame& ui, Platform::Entity unit, Components::UnitAttachmentPosition point, Vec3 offset,
                       bool useCurrentUiRoot);
/// The null entity changes nothing.
void AttachOffscreenUnitIndicatorFrame(Frame& ui, Platform::Entity unit, Frame* rotatingPointerChildFrame);
void SetOffscreenUnitIndicatorFrameCanvasOffset(Frame& ui, Vec2 offset);
void SetMouseCursorFrame(Frame& ui);
void SetMouseCursorFrameForPlayer(int player, Frame& ui);

/// Reports a frame that has not been laid out, and gives zero for it.
Vec3 GetFrameCanvasPosition3D(const Frame& ui);
Vec3 GetCanvasPositionFromWorldPosition(const InGameUi& host, Vec3 worldPosition);
void MoveFrameToCanvasPosition(Frame& ui, Vec3 canvasPosition, Vec3 offset);

Vec2 GetScreenSizeInPixel(const InGameUi& host);
Vec2 GetScreenSafeAreaOffsetInPixel(const InGameUi& host);
Vec2 GetScreenSafeAreaSizeInPixel(const InGameUi& host);

/// Adds to what a click on the frame does, even while input is blocked.
void AddPauseMenuAction(Frame& ui, std::function<void(MatchHud&)> action);
void SetPauseButtonFrame(Frame& ui);
void SetPauseMenuFrame(Frame& ui);
void SetPauseMenuFrameMusicButton(Frame& ui);
void SetPauseMenuFrameSoundButton(Frame& ui);
void SetPauseMenuFrameResumeButton(Frame& ui);
void SetPauseMenuFrameQuitButton(Frame& ui);
void SetPauseMenuFrameRestartButton(Frame& ui);
void SetPauseMenuFrameSettingsButton(Frame& ui);
void SetPauseMenuFramePlayLevelButton(Frame& ui, const std::string& path, const std::string& displayName);

} // namespace ZEVO::Engine::UI
