/*
 * Makes the scene's main camera and sets it back from the centre of the pan area, just far enough
 * for the area's width to fill the view. `Place` and `Get` need the camera, so neither may follow
 * `Destroy`.
 */
#include "Engine/Player/Stage/FixedCamera.h"

#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"

#include <cmath>

namespace ZEVO::Engine::Player {

using namespace Platform;

namespace {

constexpr Color Sky{0.45f, 0.7f, 0.9f, 1};

} // namespace

FixedCamera::FixedCamera(Scene& scene) : m_camera(scene.Create("Camera").Add<Camera>())
{
    m_camera->IsMain = true;
    m_camera->FieldOfView = FieldOfView;
    m_camera->BackgroundColor = Sky;
}

void FixedCamera::Place(const Views::CameraSettings& settings)
{
    const Vec3 centre(settings.PanAreaCenterX(), 0, settings.PanAreaCenterY());
    const float pitch = glm::radians(static_cast<float>(settings.PitchAngleDegree()));
    // With a 16:9 view, each unit of distance shows about 1.09 units of width, so an area 20 wide
    // puts the camera about 18.4 away.
    const float widthPerDistance = 2 * std::tan(glm::radians(FieldOfView / 2)) * m_camera->Aspect();
    const float distance = static_cast<float>(settings.PanAreaLengthX()) / widthPerDistance;
    m_camera->Object().SetPosition(centre + distance * Vec3(0, std::sin(pitch), -std::cos(pitch)));
    m_camera->Object().LookAt(centre);
}

void FixedCamera::Destroy()
{
    if (m_camera)
        m_camera->Object().Destroy();
    m_camera = {};
}

} // namespace ZEVO::Engine::Player
