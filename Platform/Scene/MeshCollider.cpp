// Decides whether and where a ray hits a mesh's triangles.

#include "Platform/Scene/MeshCollider.h"

#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Platform {

namespace {

/// The ray parameter at which it crosses the triangle, from either side (Möller and Trumbore).
std::optional<float> Intersect(const Ray& ray, Vec3 a, Vec3 b, Vec3 c)
{
    // A ray along a shared edge must not slip between the two triangles.
    constexpr float Overlap = 1e-5f;
    const Vec3 across = glm::cross(ray.Direction, c - a);
    const float determinant = glm::dot(b - a, across);
    // A ray parallel to the triangle's plane, or a triangle without area, gives 0 here and has no
    // crossing to divide for.
    if (determinant == 0)
        return std::nullopt;
    const Vec3 along = glm::cross(ray.Origin - a, b - a);
    const float u = glm::dot(ray.Origin - a, across) / determinant;
    const float v = glm::dot(ray.Direction, along) / determinant;
    const float distance = glm::dot(c - a, along) / determinant;
    // `u` and `v` are the weights of `b` and `c`, so inside the triangle neither is negative and
    // their sum is at most 1. With `a` at the origin, `b` = (1,0,0), `c` = (0,1,0) and a ray from
    // (0.25,0.25,-1) along +z, the determinant is -1, both weights are 0.25 and the distance is 1.
    // A negative distance lies behind the ray's origin.
    if (u >= -Overlap && v >= -Overlap && u + v <= 1 + Overlap && distance >= 0)
        return distance;
    return std::nullopt;
}

} // namespace

const Bounds& Geometry::LocalBounds() const
{
    if (m_measuredVersion != m_version) {
        m_measuredVersion = m_version;
        m_bounds = Positions.empty() ? Bounds{} : Bounds{Positions[0], Positions[0]};
        for (const Vec3& position : Positions)
            m_bounds.Include(position);
    }
    return m_bounds;
}

Bounds MeshCollider::WorldBounds() const
{
    return (Shape ? Shape->LocalBounds() : Bounds{}).Transformed(Object().LocalToWorld());
}

void MeshCollider::Describe(Fields& fields)
{
    fields.Add("Shape", Shape);
}

std::optional<RayHit> CastRay(MeshCollider& collider, Ray ray)
{
    if (!collider.Shape)
        return std::nullopt;
    ray.Direction = Normalized(ray.Direction);
    // The local direction keeps its stretched length, so that distances along it are world distances.
    const Mat4 toLocal = collider.Object().WorldToLocal();
    // Under a scale of 2 a unit direction becomes 0.5 long here, so a triangle 4 local units away
    // is met at 8, its distance in the world.
    const Ray local{TransformPoint(toLocal, ray.Origin), TransformVector(toLocal, ray.Direction)};
    const Geometry& shape = *collider.Shape;
    if (!shape.LocalBounds().IsHitBy(local))
        return std::nullopt;

    std::optional<RayHit> nearest;
    for (std::size_t i = 0; i + 2 < shape.Indices.size(); i += 3) {
        const auto corner = [&](std::size_t k) { return shape.Positions.at(shape.Indices[i + k]); };
        const Vec3 a = corner(0), b = corner(1), c = corner(2);
        const Vec3 normal = glm::cross(b - a, c - a);
        // Triangles seen from behind or edge-on are skipped, as are those without area. Only the
        // sign counts, so the normal needs no unit length yet.
        if (glm::dot(normal, local.Direction) >= 0)
            continue;
        const std::optional<float> distance = Intersect(local, a, b, c);
        // Multiplying the normal from the left applies the inverse transpose of the object's
        // matrix, which keeps it at right angles to the surface under uneven scale.
        if (distance && (!nearest || *distance < nearest->Distance))
            nearest = {&collider, ray.At(*distance), Normalized(Vec4(normal, 0) * toLocal), *distance};
    }
    return nearest;
}

std::optional<RayHit> CastRay(Scene& scene, Ray ray, LayerMask layers, float maxDistance)
{
    std::optional<RayHit> nearest;
    for (MeshCollider* collider : scene.FindAll<MeshCollider>()) {
        if (!collider->IsEnabled() || !(layers & MaskOf(collider->Object().Layer)))
            continue;
        const std::optional<RayHit> hit = CastRay(*collider, ray);
        // A hit at exactly the limit counts, and of equally distant hits the first one found
        // stays.
        if (hit && hit->Distance <= maxDistance && (!nearest || hit->Distance < nearest->Distance))
            nearest = hit;
    }
    return nearest;
}

} // namespace ZEVO::Platform
