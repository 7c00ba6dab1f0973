#pragma once

#include "Engine/Definitions/level_settings.view.h"
#include "Platform/Graphics/Components/Camera.h"

namespace ZEVO::Engine::Player {

/// The camera of a level that nobody steers: it looks down at the centre of the pan area at the level's pitch, from
/// as far as shows the area's whole width. A camera controller takes its place once the player can move the view.
class FixedCamera {
public:
    static constexpr float FieldOfView = 34;

    /// Makes the scene's main camera.
    explicit FixedCamera(Platform::Scene& scene);

    void Place(const Views::CameraSettings& settings);
    Platform::Camera& Get() const { return *m_camera; }
    void Destroy();

private:
    Platform::Handle<Platform::Camera> m_camera;
};

} // namespace ZEVO::Engine::Player
