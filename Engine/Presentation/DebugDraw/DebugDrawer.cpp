// Decides how long a developer's wire frame stays (scaled seconds, or one drawing) and draws them all. A spinning wire
// circle's yellow pointer turns once over its life, only while `DrawAllAreaSearch` is on. Route and path marks are red
// lines between the points and a yellow circle of radius 0.1 with 40 lines at each, aimed along the way; a route's
// points lie between its edges by the dispersal, and a path's last mark aims up.

#include "Engine/Presentation/DebugDraw/DebugDrawer.h"

#include "Engine/Common/DebugToggle.h"
#include "Engine/Common/FloatVectors.h"
#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Scene.h"

#include <numbers>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

namespace {

// Collects wire shapes in one list, ages them, and draws them together. Each `Draw` method builds
// a `DebugMesh` and hands it to `AddMesh`, which starts its lifetime. `OnUpdate` counts the timers
// down, turns the pointers and drops what has run out. `Submit` copies the lines of all remaining
// shapes into a single mesh, draws it, and then drops the shapes meant for one drawing.
constexpr Color Red{1, 0, 0, 1};
constexpr Color Yellow{1, 1, 0, 1};
constexpr float MarkRadius = 0.1f;

// The plane's second coordinate becomes z: (3, 5) turns into (3, 0, 5).
Vec3 OnGround(FVector2 point)
{
    return {point.x.AsFloat(), 0, point.y.AsFloat()};
}

} // namespace

DebugDrawer* DebugDrawer::Find(const Scene& scene)
{
    return scene.FindFirst<DebugDrawer>();
}

void DebugDrawer::AddMesh(DebugMesh mesh, float lifeTime)
{
    mesh.SetLifeTime(lifeTime);
    m_meshes.push_back(std::move(mesh));
}

void DebugDrawer::DrawCircleWireFrame(Vec3 center, Vec3 orientation, float radius, bool seeThru, bool spin,
                                      int lineCount, float duration)
{
    DebugMesh mesh;
    mesh.CreateCircleWireFrame(center, orientation, radius, DebugDrawColor, spin, seeThru, lineCount, false);
    AddMesh(std::move(mesh), duration);
}

// `Submit` drops the shape once it has been drawn; the lifetime removes it if no drawing comes
// before that runs out.
void DebugDrawer::DrawCircleWireFrameOneFrame(Vec3 center, Vec3 orientation, float radius, Color color, bool seeThru,
                                              int lineCount, bool dotLine)
{
    DebugMesh mesh;
    mesh.CreateCircleWireFrame(center, orientation, radius, color, true, seeThru, lineCount, dotLine);
    mesh.RemoveAfterDrawing = true;
    AddMesh(std::move(mesh), DebugDrawLifeTime);
}

// Expects a horizontal orientation, since only then is `r` of unit length. Facing (0, 0, 1) with
// width 2 and length 4 about the origin, the corners are (-1, 0, 2), (1, 0, 2), (1, 0, -2) and
// (-1, 0, -2). A zero orientation is not divided by its length, and all corners then fall on the
// centre.
void DebugDrawer::DrawRectangleWireFrame(Vec3 center, Vec3 orientation, float width, float length, float duration)
{
    const float size = glm::length(orientation);
    const Vec3 n = size > 0 ? orientation / size : orientation;
    const Vec3 r = glm::cross(Vec3(0, 1, 0), n);
    const float l = length / 2, w = width / 2;
    DrawRectangleWireFrame(center + l * n - w * r, center + l * n + w * r, center - l * n + w * r,
                           center - l * n - w * r, n, duration);
}

void DebugDrawer::DrawRectangleWireFrame(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 orientation, float duration)
{
    DebugMesh mesh;
    mesh.CreateRectangleWireFrame(a, b, c, d, orientation, DebugDrawColor);
    AddMesh(std::move(mesh), duration);
}

void DebugDrawer::DrawCircleSectorWireFrame(Vec3 center, float innerRadius, float outerRadius, Vec3 orientation,
                                            float openAngleDeg, int lineCount, float duration)
{
    DebugMesh mesh;
    mesh.CreateCircleSectorWireFrame(center, innerRadius, outerRadius, orientation, openAngleDeg, DebugDrawColor,
                                     lineCount);
    AddMesh(std::move(mesh), duration);
}

void DebugDrawer::DrawSphereWireFrameOneFrame(Vec3 center, float radius, Color color, int lineCount, bool dotLine)
{
    // The view direction is taken at the call, so the third circle does not follow a camera that
    // moves before the drawing.
    const Camera* const camera = Camera::Main(GetScene());
    const Vec3 look = camera ? camera->Object().Forward() : Vec3(0, 0, 1);
    DebugMesh mesh;
    mesh.CreateSphereWireFrame(center, look, radius, color, lineCount, dotLine);
    mesh.RemoveAfterDrawing = true;
    AddMesh(std::move(mesh), DebugDrawLifeTime);
}

void DebugDrawer::DrawCubeWireFrameOneFrame(Vec3 center, Vec3 size, Quat rotation, Color color)
{
    DebugMesh mesh;
    mesh.CreateCubeWireFrame(center, size, rotation, color);
    mesh.RemoveAfterDrawing = true;
    AddMesh(std::move(mesh), DebugDrawLifeTime);
}

// A dispersal of 0 follows the left edge and 1 the right; 0.25 between x = 0 and x = 4 gives x =
// 1. The whole route is one mesh, and each circle replaces its centre and pointer, so the spinning
// pointer belongs to the last node.
void DebugDrawer::DrawWaypoint(const Data::Waypoints& route, float dispersal, float duration)
{
    const FP across = FP::FromFloat(dispersal);
    DebugMesh mesh;
    Vec3 previous{0};
    for (int i = 0; i < route.NodeCount(); ++i) {
        const Vec3 point = OnGround(FVector2::Lerp(route.RouteLeftEdge[i], route.RouteRightEdge[i], across));
        if (i > 0)
            mesh.AddLine(previous, point, Red);
        // There may be fewer orientations than nodes; a node without one gets a zero facing, which
        // shrinks its pointer to a point.
        const Vec3 facing = i < static_cast<int>(route.Orientations.size()) ? OnGround(route.Orientations[i]) : Vec3(0);
        mesh.CreateCircleWireFrame(point, facing, MarkRadius, Yellow, true, false, DebugDrawLineCount, false);
        previous = point;
    }
    AddMesh(std::move(mesh), duration);
}

// The step to the next point aims each mark, at whatever length, because the circle normalises it.
// A path of one point gets a mark and no red line.
void DebugDrawer::DrawWaypoint(std::span<const FVector> path, float duration)
{
    DebugMesh mesh;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Vec3 point = Common::ToVector(path[i]);
        if (i + 1 < path.size()) {
            const Vec3 next = Common::ToVector(path[i + 1]);
            mesh.AddLine(point, next, Red);
            mesh.CreateCircleWireFrame(point, next - point, MarkRadius, Yellow, true, false, DebugDrawLineCount, false);
        } else {
            mesh.CreateCircleWireFrame(point, Vec3(0, 1, 0), MarkRadius, Yellow, true, false, DebugDrawLineCount,
                                       false);
        }
    }
    AddMesh(std::move(mesh), duration);
}

void DebugDrawer::OnUpdate()
{
    const auto* const toggles = GetScene().FindService<DebugToggle>();
    const bool turning = toggles && toggles->Current().DrawAllAreaSearch;
    for (DebugMesh& mesh : m_meshes) {
        // Timers run down whether or not the pointers turn.
        mesh.LifeTimer -= GetScene().Time().Delta;
        // The lifetime check keeps the division below from dividing by 0.
        if (mesh.Spin && turning && mesh.LifeTime() > 0) {
            // The angle falls from a full turn to 0 as the timer runs out. With 1 second left of 4
            // it is a quarter turn, and the pointer aims along +z.
            const float angle = mesh.LifeTimer / mesh.LifeTime() * 2 * std::numbers::pi_v<float>;
            mesh.SpinPoint.x = mesh.Center.x + mesh.SpinRadius * std::cos(angle);
            mesh.SpinPoint.z = mesh.Center.z + mesh.SpinRadius * std::sin(angle);
        }
    }
    // Runs after the countdown, so a shape with a lifetime of 0 goes at the first update after it
    // was added.
    std::erase_if(m_meshes, [](const DebugMesh& mesh) { return mesh.LifeTimer <= 0; });
}

void DebugDrawer::Submit(Graphics& graphics, const Camera&)
{
    if (m_meshes.empty())
        return;
    // The material is made at the first drawing that needs it. While the shader is missing nothing
    // is drawn, and one-drawing shapes stay listed until their timer ends.
    if (!GetMaterial()) {
        if (!graphics.FindShader("Unlit/CameraLine"))
            return;
        SetMaterial(graphics.CreateMaterial("Unlit/CameraLine"));
    }
    // Each drawing gets a mesh of its own, since the one before may still be queued.
    m_lines = std::make_shared<Mesh>();
    for (const DebugMesh& shape : m_meshes) {
        for (const DebugMesh::Line& line : shape.Mesh)
            m_lines->AddLine(line.Start, line.End, line.Color);
        // Drawn besides the pointer line stored in the shape, which does not move: the two
        // coincide until `OnUpdate` turns `SpinPoint`.
        if (shape.Spin)
            m_lines->AddLine(shape.Center, shape.SpinPoint, Yellow);
    }
    graphics.Draw(MakeCall(m_lines, IdentityMatrix, "Unlit/CameraLine"));
    // Must follow the copying above; the queued mesh has its own lines and no longer needs these
    // shapes.
    std::erase_if(m_meshes, [](const DebugMesh& mesh) { return mesh.RemoveAfterDrawing; });
}

} // namespace ZEVO::Engine::Presentation
