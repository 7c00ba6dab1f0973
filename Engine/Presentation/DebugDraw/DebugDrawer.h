#pragma once

#include "Engine/Data/Routes/WaypointsData.h"
#include "Engine/Presentation/DebugDraw/DebugMesh.h"
#include "Platform/Graphics/Components/Renderer.h"

#include <span>

namespace ZEVO::Engine::Presentation {

/// Draws developers' wire frames over the scene, each for a time in scaled seconds or for one drawing. Code that
/// draws asks `Find` first: a scene without a drawer draws nothing. Positions are the world's, angles in degrees.
class DebugDrawer : public Platform::Renderer {
public:
    static constexpr Platform::Color DebugDrawColor{1, 0, 0, 1};
    static constexpr int DebugDrawLineCount = 40;
    static constexpr float DebugDrawLifeTime = 1;

    /// The scene's active drawer, or null.
    static DebugDrawer* Find(const Platform::Scene& scene);

    void DrawCircleWireFrame(Platform::Vec3 center, Platform::Vec3 orientation, float radius, bool seeThru, bool spin,
                             int lineCount, float duration);
    void DrawCircleWireFrameOneFrame(Platform::Vec3 center, Platform::Vec3 orientation, float radius,
                                     Platform::Color color, bool seeThru, int lineCount, bool dotLine);
    /// `width` across `orientation`, `length` along it.
    void DrawRectangleWireFrame(Platform::Vec3 center, Platform::Vec3 orientation, float width, float length,
                                float duration);
    void DrawRectangleWireFrame(Platform::Vec3 a, Platform::Vec3 b, Platform::Vec3 c, Platform::Vec3 d,
                                Platform::Vec3 orientation, float duration);
    void DrawCircleSectorWireFrame(Platform::Vec3 center, float innerRadius, float outerRadius,
                                   Platform::Vec3 orientation, float openAngleDeg, int lineCount, float duration);
    /// The third circle faces the main camera.
    void DrawSphereWireFrameOneFrame(Platform::Vec3 center, float radius, Platform::Color color, int lineCount,
                                     bool dotLine);
    void DrawCubeWireFrameOneFrame(Platform::Vec3 center, Platform::Vec3 size, Platform::Quat rotation,
                                   Platform::Color color);
    /// The route's line at `dispersal` across it, in red, with a yellow mark at each node.
    void DrawWaypoint(const Data::Waypoints& route, float dispersal, float duration);
    /// A planned path, in red, with a yellow mark at each point.
    void DrawWaypoint(std::span<const FVector> path, float duration);
    void AddMesh(DebugMesh mesh, float lifeTime);

    const std::vector<DebugMesh>& Meshes() const { return m_meshes; }

    void Submit(Platform::Graphics& graphics, const Platform::Camera& camera) override;

protected:
    void OnUpdate() override;

private:
    std::vector<DebugMesh> m_meshes;
    std::shared_ptr<Platform::Mesh> m_lines = std::make_shared<Platform::Mesh>();
};

} // namespace ZEVO::Engine::Presentation
