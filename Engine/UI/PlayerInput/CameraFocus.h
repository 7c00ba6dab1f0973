#pragma once

namespace ZEVO::Engine::UI {

class CameraController;
class UiStateSystem;

/// Points the camera at the unit that scripts asked it to follow, if its view model says the unit is there. Call it
/// once a rendered frame, after the UI state's update; a delay no longer than the frame jumps.
void FollowCameraFocus(const UiStateSystem& state, CameraController& camera);

} // namespace ZEVO::Engine::UI
