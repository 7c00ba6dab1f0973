// Builds the lines of the wire frames' shapes: circles, sectors, rectangles, spheres, cubes and paths. A circle lies
// flat through its centre, its orientation only aiming the pointer; a sector opens about its orientation's angle from
// forward (negative when x < 0); a rectangle's pointer runs from its middle by half its longer side; a line count of 0
// or less draws no circle or sector. A dotted path draws every other segment (a dotted circle of 40 lines shows 20 of
// them, and its pointer line besides: 21 lines in all).

#include "Engine/Presentation/DebugDraw/DebugMesh.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

namespace {

constexpr Vec3 Up(0, 1, 0);
constexpr Vec3 Forward(0, 0, 1);

Vec3 Normalised(Vec3 v)
{
    const float length = glm::length(v);
    return length > 0 ? v / length : v;
}

/// The points of a horizontal circle, one more than `lineCount` so that it closes. The angle is added up step by
/// step, as the drawing has always done.
std::vector<Vec3> HorizontalCircle(Vec3 center, float radius, int lineCount)
{
    std::vector<Vec3> points;
    const float step = 360.0f / static_cast<float>(lineCount);
    float angle = 0;
    for (int i = 0; i <= lineCount; ++i, angle += step) {
        const float theta = glm::radians(angle);
        points.emplace_back(center.x + std::sin(theta) * radius, center.y, center.z + std::cos(theta) * radius);
    }
    return points;
}

} // namespace

void DebugMesh::AddLine(Vec3 start, Vec3 end, Color color)
{
    Mesh.push_back({start, end, color});
}

void DebugMesh::AddPath(const std::vector<Vec3>& points, Color color, bool dotLine)
{
    for (std::size_t j = 0; j + 1 < points.size(); ++j) {
        if (!dotLine || j % 2 == 1)
            AddLine(points[j], points[j + 1], color);
    }
}

void DebugMesh::CreateCircleWireFrame(Vec3 center, Vec3 orientation, float radius, Color color, bool spin, bool seeThru,
                                      int lineCount, bool dotLine)
{
    if (lineCount <= 0)
        return;
    AddPath(HorizontalCircle(center, radius, lineCount), color, dotLine);
    Center = center;
    SpinRadius = radius;
    SpinPoint = center + Normalised(orientation) * radius;
    AddLine(SpinPoint, center, color);
    SeeThru = seeThru;
    Spin = spin;
}

void DebugMesh::CreateRectangleWireFrame(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 orientation, Color color)
{
    AddLine(a, b, color);
    AddLine(b, c, color);
    AddLine(c, d, color);
    AddLine(d, a, color);
    const Vec3 middle = (a + c) / 2.0f;
    const float half = std::max(glm::length(a - b), glm::length(a - d)) / 2;
    AddLine(middle + orientation * half, middle, color);
}

void DebugMesh::CreateCircleSectorWireFrame(Vec3 center, float innerRadius, float outerRadius, Vec3 orientation,
                                            float openAngleDeg, Color color, int lineCount)
{
    if (lineCount <= 0)
        return;
    const Vec3 n = Normalised(orientation);
    float facing = glm::degrees(std::acos(std::clamp(glm::dot(Forward, n), -1.0f, 1.0f)));
    if (n.x < 0)
        facing = -facing;
    const float start = facing - openAngleDeg / 2;
    std::vector<Vec3> outer, inner;
    for (int i = 0; i <= lineCount; ++i) {
        const float theta =
            glm::radians(start + static_cast<float>(i) * (openAngleDeg / static_cast<float>(lineCount)));
        const Vec3 direction(std::sin(theta), 0, std::cos(theta));
        outer.push_back(center + direction * outerRadius);
        inner.push_back(center + direction * innerRadius);
    }
    AddPath(outer, color, false);
    AddPath(inner, color, false);
    AddLine(inner.front(), outer.front(), color);
    AddLine(inner.back(), outer.back(), color);
    AddLine(center + n * outerRadius, center, color);
}

void DebugMesh::CreateSphereWireFrame(Vec3 center, Vec3 look, float radius, Color color, int lineCount, bool dotLine)
{
    if (lineCount <= 0)
        return;
    std::vector<Vec3> points = HorizontalCircle(center, radius, lineCount);
    const float step = 360.0f / static_cast<float>(lineCount);
    float angle = 0;
    for (int i = 0; i <= lineCount; ++i, angle += step) {
        const float theta = glm::radians(angle);
        points.emplace_back(center.x, center.y + std::sin(theta) * radius, center.z + std::cos(theta) * radius);
    }
    const Vec3 axis = Normalised(look);
    Vec3 v = Normalised(glm::cross(look, Up));
    for (int i = 0; i <= lineCount; ++i) {
        points.push_back(center + v * radius);
        if (glm::length(axis) > 0)
            v = glm::angleAxis(glm::radians(step), axis) * v;
    }
    AddPath(points, color, dotLine);
    Center = center;
}

void DebugMesh::CreateCubeWireFrame(Vec3 center, Vec3 size, Quat rotation, Color color)
{
    const Vec3 h = size / 2.0f;
    const auto corner = [&](float x, float y, float z) { return center + rotation * Vec3(x * h.x, y * h.y, z * h.z); };
    const Vec3 p[] = {corner(1, 1, -1), corner(-1, 1, -1), corner(-1, -1, -1), corner(1, -1, -1),
                      corner(1, 1, 1),  corner(-1, 1, 1),  corner(-1, -1, 1),  corner(1, -1, 1)};
    constexpr int Edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {1, 5},
                                  {2, 6}, {3, 7}, {4, 5}, {5, 6}, {6, 7}, {7, 4}};
    for (const auto& [from, to] : Edges)
        AddLine(p[from], p[to], color);
}

} // namespace ZEVO::Engine::Presentation
