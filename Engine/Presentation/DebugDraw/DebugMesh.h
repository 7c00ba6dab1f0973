#pragma once

#include "Platform/Scene/Math.h"

#include <vector>

namespace ZEVO::Engine::Presentation {

/// One developer's wire frame: lines in world space, and the pointer that shows which way it faces. Angles are in
/// degrees; circles lie in the horizontal plane through their centre.
struct DebugMesh {
    struct Line {
        Platform::Vec3 Start, End;
        Platform::Color Color;
    };

    /// Seconds left; the shape goes when this reaches 0.
    float LifeTimer = 0;
    /// Goes right after it is first drawn.
    bool RemoveAfterDrawing = false;
    /// Has a yellow pointer from `Center` to `SpinPoint`, which turns while area searches are drawn.
    bool Spin = false;
    /// Kept from the caller; every shape is drawn over the scene either way.
    bool SeeThru = false;
    Platform::Vec3 Center{0};
    float SpinRadius = 0;
    Platform::Vec3 SpinPoint{0};
    std::vector<Line> Mesh;

    float LifeTime() const { return m_lifeTime; }
    /// Starts the timer again.
    void SetLifeTime(float seconds) { m_lifeTime = LifeTimer = seconds; }

    void AddLine(Platform::Vec3 start, Platform::Vec3 end, Platform::Color color);
    /// `lineCount` segments, of which only the odd ones with `dotLine`, and a pointer along `orientation`.
    void CreateCircleWireFrame(Platform::Vec3 center, Platform::Vec3 orientation, float radius, Platform::Color color,
                               bool spin, bool seeThru, int lineCount, bool dotLine);
    /// The corners in order round the edge; the pointer starts in the middle and is as long as half the longer side.
    void CreateRectangleWireFrame(Platform::Vec3 a, Platform::Vec3 b, Platform::Vec3 c, Platform::Vec3 d,
                                  Platform::Vec3 orientation, Platform::Color color);
    /// A piece of a ring, `openAngleDeg` wide and centred on `orientation`.
    void CreateCircleSectorWireFrame(Platform::Vec3 center, float innerRadius, float outerRadius,
                                     Platform::Vec3 orientation, float openAngleDeg, Platform::Color color,
                                     int lineCount);
    /// Three linked circles: horizontal, across x, and around `look`.
    void CreateSphereWireFrame(Platform::Vec3 center, Platform::Vec3 look, float radius, Platform::Color color,
                               int lineCount, bool dotLine);
    void CreateCubeWireFrame(Platform::Vec3 center, Platform::Vec3 size, Platform::Quat rotation,
                             Platform::Color color);

private:
    void AddPath(const std::vector<Platform::Vec3>& points, Platform::Color color, bool dotLine);

    float m_lifeTime = 0;
};

} // namespace ZEVO::Engine::Presentation
