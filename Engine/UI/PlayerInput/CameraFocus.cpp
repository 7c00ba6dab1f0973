// Decides the camera's following of a unit that scripts named (`FollowCameraFocus`); CameraController.cpp moves the
// camera.

#include "Engine/UI/PlayerInput/CameraFocus.h"

#include "Engine/UI/MatchCamera/CameraController.h"
#include "Engine/UI/UiState/UiStateSystem.h"

namespace ZEVO::Engine::UI {

void FollowCameraFocus(const UiStateSystem& state, CameraController& camera)
{
    const auto id = state.CameraFocusFrameInstanceIds.find(0);
    if (id == state.CameraFocusFrameInstanceIds.end())
        return;
    const auto frame = state.UiFrames.find(id->second);
    const auto* focus =
        frame == state.UiFrames.end() ? nullptr : dynamic_cast<const CameraFocusFrame*>(frame->second.get());
    if (focus && focus->EntityValid)
        camera.SetCameraTarget(focus->Position, focus->Delay.AsFloat());
}

} // namespace ZEVO::Engine::UI
