// Decides a camera's view and projection, which camera is the main one (`Camera::Main`), and what it may see.

#include "Platform/Graphics/Components/Camera.h"

#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Platform {

std::span<const std::string_view> EnumNames(CameraClear)
{
    // In the order of the enumerators in Camera.h; a new one needs its name at the same place.
    static constexpr std::string_view Names[] = {"SolidColor", "DepthOnly", "Nothing"};
    return Names;
}

Camera* Camera::Main(const Scene& scene)
{
    const auto findIn = [](const std::vector<Camera*>& cameras) -> Camera* {
        for (Camera* camera : cameras) {
            if (camera->IsMain && camera->IsEnabled())
                return camera;
        }
        return nullptr;
    };
    // The list of enabled cameras is quick to search, but lacks those that are only about to wake.
    const Graphics* const graphics = scene.FindService<Graphics>();
    Camera* const camera = graphics ? findIn(graphics->m_cameras) : nullptr;
    // The search of the whole scene also serves a scene without a `Graphics`.
    return camera ? camera : findIn(scene.FindAll<Camera>());
}

void Camera::SetReplacementShader(std::shared_ptr<const Shader> shader, std::string tag)
{
    // Without a replacement, `Sees` skips the tag test, so a tag stored beside a null shader has
    // no effect.
    m_replacement = shader ? std::make_shared<Material>(std::move(shader)) : nullptr;
    m_replacementTag = std::move(tag);
}

Vec2 Camera::PixelSize() const
{
    // At least one pixel each way, so that `Aspect` does not divide by zero while the screen has
    // no size.
    return Target ? Target->Size() : glm::max(GetScene().Screen().Size(), Vec2(1));
}

float Camera::Aspect() const
{
    return PixelSize().x / PixelSize().y;
}

// Half the width and height of the view at a distance ahead. At 60 degrees and distance 10, the
// half height is 10 * tan(30°), about 5.77; an orthographic view ignores the distance.
Vec2 Camera::HalfExtent(float distance) const
{
    const float height = Orthographic ? OrthographicSize : distance * std::tan(FieldOfView * RadiansPerDegree / 2);
    return {height * Aspect(), height};
}

Mat4 Camera::ViewMatrix() const
{
    const Quat back = glm::conjugate(Object().Rotation());
    // The inverse of the object's placement: a point p becomes back * (p - position). The object's
    // scale is left out.
    return Compose(back * -Object().Position(), back);
}

Mat4 Camera::ProjectionMatrix() const
{
    const Vec2 scale = 1.0f / HalfExtent(1);
    const float depth = FarClip - NearClip;
    // Both forms map `NearClip` to -1 and `FarClip` to 1. The perspective one copies z into w, and
    // the division by w then narrows x and y with distance.
    if (Orthographic)
        return Compose({0, 0, -(FarClip + NearClip) / depth}, NoRotation, {scale, 2 / depth});
    return {Vec4(scale.x, 0, 0, 0), Vec4(0, scale.y, 0, 0), Vec4(0, 0, (FarClip + NearClip) / depth, 1),
            Vec4(0, 0, -2 * FarClip * NearClip / depth, 0)};
}

Vec3 Camera::WorldToViewport(Vec3 point) const
{
    const Vec3 local = TransformPoint(ViewMatrix(), point);
    // Here the perspective view has no extent to divide by. Behind the camera the extent is
    // negative, which mirrors x and y, so callers have to look at the sign of z.
    if (!Orthographic && local.z == 0)
        return {};
    return {Vec2(local) / HalfExtent(local.z) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorld(Vec3 point) const
{
    // Undoes `WorldToViewport`: an x of 0.75 becomes 0.5, which is half of the way from the centre
    // to the right edge.
    return Object().Position() + Object().Rotation() * Vec3((Vec2(point) * 2.0f - 1.0f) * HalfExtent(point.z), point.z);
}

Ray Camera::ViewportRay(Vec2 point) const
{
    // How far the ray moves sideways for each unit ahead; orthographic rays are all parallel.
    const Vec2 slope = Orthographic ? Vec2(0) : (point * 2.0f - 1.0f) * HalfExtent(1);
    return {ViewportToWorld({point, NearClip}), Object().Rotation() * Normalized({slope, 1})};
}

std::array<Vec3, 4> Camera::FrustumCorners(float distance) const
{
    const Vec2 half = HalfExtent(distance);
    return {{{-half, distance}, {-half.x, half.y, distance}, {half, distance}, {half.x, -half.y, distance}}};
}

bool Camera::MaySee(const Bounds& bounds) const
{
    const Bounds local = bounds.Transformed(ViewMatrix());
    // Taken at the far end of the box, where a perspective view is widest, so that the test errs
    // towards visible.
    const Vec2 half = HalfExtent(local.Max.z);
    return local.Max.z >= NearClip && local.Min.z <= FarClip && local.Max.x >= -half.x && local.Min.x <= half.x &&
           local.Max.y >= -half.y && local.Min.y <= half.y;
}

void Camera::Describe(Fields& fields)
{
    fields.Add("IsMain", IsMain);
    fields.Add("Depth", Depth);
    fields.Add("Clear", Clear);
    fields.Add("BackgroundColor", BackgroundColor);
    fields.Add("CullingMask", CullingMask);
    fields.Add("Orthographic", Orthographic);
    fields.Add("OrthographicSize", OrthographicSize);
    fields.Add("FieldOfView", FieldOfView);
    fields.Add("NearClip", NearClip);
    fields.Add("FarClip", FarClip);
}

void Camera::OnEnable()
{
    if ((m_graphics = GetScene().FindService<Graphics>()))
        m_graphics->m_cameras.push_back(this);
}

void Camera::OnDisable()
{
    // The list holds bare pointers, so the camera must leave the same `Graphics` that it joined in
    // `OnEnable`.
    if (m_graphics)
        std::erase(m_graphics->m_cameras, this);
}

} // namespace ZEVO::Platform
