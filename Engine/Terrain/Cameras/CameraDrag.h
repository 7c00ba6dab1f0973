#pragma once

// Touch on a camera rig over a terrain (`CameraDrag`), and the camera's distance from its rig (`CameraSetUp`).

#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Graphics/Components/DeveloperOverlay.h"

namespace ZEVO::Platform {
struct Touch;
}

namespace ZEVO::Engine::Terrain {

/// Moves a camera rig over a terrain by touch, for looking at a map: one finger drags the ground and two zoom. The
/// camera is a child of the rig; its distance is shown on the screen.
class CameraDrag : public Platform::DeveloperOverlay {
public:
    float CurrentZoom = 0; ///< From 0 to 35, for distances from 45 to 10.

protected:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDrawWindows() override;

private:
    void Pinch(const Platform::Touch& first, const Platform::Touch& second);
    void Drag(Platform::Vec2 touch);
    /// From a ray's start to where it meets the plane y = 0, with the start itself.
    std::pair<Platform::Vec3, Platform::Vec3> WayToGround(Platform::Vec2 pixel) const;

    Platform::Handle<Platform::Camera> m_camera;
    std::optional<Platform::Vec2> m_clickOrigin;
    Platform::Vec3 m_basePos{};
    std::optional<Platform::Vec3> m_lastFrameZoomPos;
};

/// Sits on a camera, and sets how far it stands from its rig.
class CameraSetUp : public Platform::Component {
public:
    float MaxDistance = 0, MinDistance = 0; ///< For whoever sets the distance to keep to.
    float CurrentDistance = 0;

    void SetCameraDistance(float distance);
    void Describe(Platform::Fields& fields) override;
};

} // namespace ZEVO::Engine::Terrain
