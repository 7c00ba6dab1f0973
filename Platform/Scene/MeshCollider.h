#pragma once

// The collider component that ray casts hit.

#include "Platform/Scene/Assets/Asset.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Layers.h"
#include "Platform/Scene/Math.h"

#include <limits>
#include <vector>

namespace ZEVO::Platform {

/// Triangles in space: the part of a mesh that needs no graphics.
class Geometry : public Asset {
public:
    static constexpr AssetType Type{"Geometry", &Asset::Type};

    std::vector<Vec3> Positions;
    /// Three to a triangle, clockwise as seen from the front.
    std::vector<std::uint32_t> Indices;

    /// Call this after changing data that has already been drawn or measured.
    void MarkChanged() { ++m_version; }
    std::uint32_t Version() const { return m_version; }
    /// Measured once per version.
    const Bounds& LocalBounds() const;

private:
    std::uint32_t m_version = 1;
    mutable std::uint32_t m_measuredVersion = 0;
    mutable Bounds m_bounds;
};

/// Makes its object a target of ray casts.
class MeshCollider : public Component {
public:
    std::shared_ptr<Geometry> Shape;

    Bounds WorldBounds() const;
    void Describe(Fields& fields) override;
};

struct RayHit {
    MeshCollider* Collider = nullptr;
    Vec3 Point{};
    Vec3 Normal{};
    float Distance = 0;
};

/// Where a ray first meets the front of a collider's triangles.
std::optional<RayHit> CastRay(MeshCollider& collider, Ray ray);

/// The nearest hit among the scene's enabled colliders on the given layers.
std::optional<RayHit> CastRay(Scene& scene, Ray ray, LayerMask layers = AllLayers,
                              float maxDistance = std::numeric_limits<float>::infinity());

} // namespace ZEVO::Platform
