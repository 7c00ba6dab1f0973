#pragma once

// The trail component.

#include "Platform/Graphics/Components/Renderer.h"
#include "Platform/Graphics/Particles/Gradient.h"

namespace ZEVO::Platform {

/// A ribbon, turned to the camera, through the places where its object has been. Its start is at the object; width,
/// colour and the texture's u run from there to its end.
class TrailRenderer : public Renderer {
public:
    /// The scaled seconds that a point lasts.
    float Time = 0.5f;
    float StartWidth = 0.2f;
    float EndWidth = 0;
    Gradient Colors;
    /// How far the object moves before a new point is laid.
    float PointSpacing = 0.1f;
    /// While off, no points are laid and the old ones run out.
    bool Emitting = true;

    void Clear() { m_points.clear(); }
    int PointCount() const { return static_cast<int>(m_points.size()); }

    void Submit(Graphics& graphics, const Camera& camera) override;
    void Describe(Fields& fields) override;

protected:
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    struct Point {
        Vec3 Position;
        double Birth;
    };

    /// Oldest first. The last one follows the object until it is far enough from the one before.
    std::vector<Point> m_points;
    std::shared_ptr<Mesh> m_ribbon;
};

} // namespace ZEVO::Platform
