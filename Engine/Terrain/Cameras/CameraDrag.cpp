// Decides how touch moves a camera rig over a terrain: one finger drags the ground, two zoom; see CameraDrag.h.

#include "Engine/Terrain/Cameras/CameraDrag.h"

#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

#include <fmt/core.h>
#include <imgui.h>

namespace ZEVO::Engine::Terrain {

using namespace Platform;

// The camera is looked up once. Without one, touches move nothing and no text is drawn.
void CameraDrag::OnStart()
{
    m_camera = Object().GetInChildren<Camera>();
}

// Runs one gesture at most in a frame, chosen by the number of fingers; three or more do nothing.
// The drag's origin is dropped when no finger is left.
void CameraDrag::OnLateUpdate()
{
    const std::vector<Touch>& touches = GetScene().Input().Touches();
    if (touches.empty())
        m_clickOrigin.reset();
    else if (m_camera && touches.size() == 1)
        Drag(touches[0].Position);
    else if (m_camera && touches.size() == 2)
        Pinch(touches[0], touches[1]);
}

std::pair<Vec3, Vec3> CameraDrag::WayToGround(Vec2 pixel) const
{
    // The factor solves origin.y + t * direction.y = 0: from a height of 40 with a direction.y of
    // -0.8, t is 50. A level ray never meets the plane, and gets a zero way instead of a division
    // by zero.
    const Ray ray = m_camera->ScreenRay(pixel);
    return {ray.Direction.y != 0 ? ray.Direction * (-ray.Origin.y / ray.Direction.y) : Vec3(0), ray.Origin};
}

void CameraDrag::Pinch(const Touch& first, const Touch& second)
{
    // Taking off each finger's movement gives the last positions. Fingers that end up 50 pixels
    // further apart raise the zoom by 5.
    const Vec2 firstBefore = first.Position - first.Delta, secondBefore = second.Position - second.Delta;
    const float spread = glm::distance(first.Position, second.Position) - glm::distance(firstBefore, secondBefore);
    CurrentZoom = glm::clamp(CurrentZoom + spread * 0.1f, 0.0f, 35.0f);
    // A zoom of 5 puts the camera at z = -40. This comes before the ray is cast, so the ground
    // point below already reflects the new distance.
    m_camera->Object().LocalPosition = {0, 0, CurrentZoom - 45};

    // The rig glides, a little each frame, to keep the ground between the fingers in its place.
    const auto [way, origin] = WayToGround((firstBefore + secondBefore) / 2.0f);
    const Vec3 ground = origin + way;
    // Stores this frame's ground point and takes the earlier one; the very first time there is
    // none, and the movement is zero.
    const Vec3 moved = ground - std::exchange(m_lastFrameZoomPos, ground).value_or(ground);
    // At most 0.2 units a frame. The rest of a longer movement is dropped, since the stored point
    // has already moved on.
    const Vec3 step = Platform::Normalized(moved) * std::min(glm::length(moved), 0.2f);
    const float pitch = ToEuler(Object().Rotation()).x * RadiansPerDegree;
    Object().SetPosition(Object().Position() - step * Vec3(std::cos(pitch), 0, std::sin(pitch)));
}

void CameraDrag::Drag(Vec2 touch)
{
    // The rig is placed from where it stood when the drag began, not from the last frame, so
    // rounding does not build up.
    if (!m_clickOrigin) {
        m_clickOrigin = touch;
        m_basePos = Object().Position();
    }
    const auto dragPoint = [&](Vec2 pixel) {
        const auto [way, origin] = WayToGround(pixel);
        return origin - way;
    };
    // When both rays start at one point, their origins cancel and the rig shifts by the way to the
    // old pixel less the way to the new one, against the finger. If the ground under the finger
    // moves from x = 3 to x = 5, the rig goes to 2 less than its base x. The final product also
    // sets its height to 0.
    Object().SetPosition((m_basePos - (dragPoint(*m_clickOrigin) - dragPoint(touch))) * Vec3(1, 0, 1));
}

void CameraDrag::OnDrawWindows()
{
    if (!m_camera)
        return;
    // The camera stands at a negative local z, so the sign is turned for display.
    const std::string label = fmt::format("Camera distance is {}", -m_camera->Object().LocalPosition.z);
    const auto height = static_cast<float>(GetScene().Screen().Height / 25);
    ImGui::GetForegroundDrawList()->AddText(nullptr, height, {0, 0}, IM_COL32_WHITE, label.c_str());
}

// The value is used with its sign and is not held to `MinDistance` or `MaxDistance`. `CameraDrag`
// has its camera at negative z.
void CameraSetUp::SetCameraDistance(float distance)
{
    Object().LocalPosition.z = CurrentDistance = distance;
}

void CameraSetUp::Describe(Fields& fields)
{
    fields.Add("MaxDistance", MaxDistance);
    fields.Add("MinDistance", MinDistance);
    fields.Add("CurrentDistance", CurrentDistance);
}

} // namespace ZEVO::Engine::Terrain
