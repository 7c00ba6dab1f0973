// Shows a road network in a scene, and the way points in an editor (`WayPointGenerator`); the meshes are decided in
// RoadMesh.cpp.

#include "Engine/Terrain/Roads/RoadGenerator.h"

#include "Engine/Common/DebugFlag.h"
#include "Engine/Terrain/Scene/SceneMeshes.h"
#include "Engine/Terrain/Tiles/TileMapGenerator.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Terrain {

using namespace Platform;

// Rebuilds the road objects by passing renderers through two lists: `ShowMeshes` moves the current
// ones to `m_toDestroyList` and makes new ones from the network's meshes, and
// `DestoryPreviousRoad` destroys what waits there. `Init` depends on that order, since showing the
// emptied network first retires the remaining objects. New content comes from file data or from an
// edited setting, and in both cases the ground is taken from the scene's tile map. The way points'
// part reads the road nodes and draws the baked paths as lines in each update.
void RoadGenerator::Init()
{
    Network.Init();
    ShowMeshes();
    DestoryPreviousRoad();
}

GroundSurface RoadGenerator::Ground() const
{
    const TileMapGenerator* map = GetScene().FindFirst<TileMapGenerator>();
    // Without a tile map the roads get an empty surface.
    return map ? map->BuildSurface() : GroundSurface();
}

void RoadGenerator::UnwrapAndApplyData(const std::optional<File::RoadDataContainer>& data)
{
    Init();
    if (data) {
        Network.UnwrapAndApplyData(data, Ground());
        ShowMeshes();
    }
}

void RoadGenerator::CheckAndPerformRegenerate()
{
    if (!m_isNeedRegenerate)
        return;
    // The points go back to the nodes' positions before the meshes are made, and the projection
    // comes last because it works on the finished meshes.
    Network.ReSetPtList();
    Network.ReGenerateAllMesh();
    if (!Network.DisableProjectToTerrain)
        Network.ProjectAllMesh(Ground());
    ShowMeshes();
    m_isNeedRegenerate = false;
}

void RoadGenerator::ShowMeshes()
{
    for (const Handle<MeshRenderer>& old : std::exchange(m_meshContainerList, {})) {
        if (old) {
            // The mesh is dropped at once, so the old road is not drawn over the new one while its
            // object waits for destruction.
            old->Mesh = nullptr;
            m_toDestroyList.push_back(old);
        }
    }
    for (std::size_t i = 0; i < Network.Meshes().size(); ++i) {
        const RoadMeshes& meshes = Network.Meshes()[i];
        // The lifts keep the surfaces out of one plane: the border at 0.01 lies above the second
        // border at 0.005, and that above the body at 0.004.
        Show(fmt::format("body{}", i), meshes.Body, BodyMaterial, 0.004f);
        Show(fmt::format("firstborder{}", i), meshes.Border, BorderMaterial, 0.01f);
        if (meshes.SecondBorder)
            Show(fmt::format("secondborder{}", i), *meshes.SecondBorder, SecondBorderMaterial, 0.005f);
    }
}

void RoadGenerator::Show(std::string name, const MeshData& mesh, std::shared_ptr<Material> material, float lift)
{
    SceneObject& object = Object().CreateChild(std::move(name));
    object.LocalPosition = Up * lift;
    MeshRenderer& renderer = object.Add<MeshRenderer>();
    renderer.Mesh = ToMesh(mesh);
    renderer.SetMaterial(std::move(material));
    // A road hidden by the debug toggle keeps its object, so `GetRoadsFromChunkData` still finds
    // it.
    renderer.Visible = !Common::EngineUtil::DebugToggles::DisableRoad;
    m_meshContainerList.push_back(renderer);
}

void RoadGenerator::DestoryPreviousRoad()
{
    for (const Handle<MeshRenderer>& old : std::exchange(m_toDestroyList, {}))
        if (old)
            old->Object().DestroyNow();
}

std::vector<SceneObject*> RoadGenerator::GetRoadsFromChunkData(glm::vec3 center, glm::vec2 size) const
{
    std::vector<SceneObject*> objects;
    for (const Handle<MeshRenderer>& renderer : m_meshContainerList) {
        const Bounds bounds = renderer->WorldBounds();
        // Boxes meet on an axis when their centres are no further apart than half the sum of their
        // sizes. A road 6 wide at x = 10 and a box 8 wide at x = 16 give 6 - 7 = -1, so they meet
        // on x.
        const Vec3 gap = glm::abs(bounds.Center() - center) - (bounds.Size() + FromGround(size, 10)) / 2.0f;
        if (gap.x <= 0 && gap.y <= 0 && gap.z <= 0)
            objects.push_back(&renderer->Object());
    }
    return objects;
}

NodeList WayPointGenerator::GetNodesFromRoad() const
{
    const RoadGenerator* roads = GetScene().FindFirst<RoadGenerator>();
    return roads ? roads->Network.Nodes() : NodeList();
}

void WayPointGenerator::UnwrapAndApplyData(const std::optional<File::WayPointDataContainer>& data)
{
    WayPoints::UnwrapAndApplyData(data, GetNodesFromRoad());
}

void WayPointGenerator::OnUpdate()
{
    if (!ShowBakedPath)
        return;
    constexpr Color Cyan{0, 1, 1, 1};
    const auto lines = std::make_shared<Mesh>();
    for (const Terrain::Path& path : Paths) {
        const std::vector<Vec3>&left = path.LeftPts, &right = path.RightPts;
        for (std::size_t i = 1; i < left.size(); ++i) {
            // The centre line runs through the midpoints of left and right, but its first piece
            // starts at the path's own first location.
            const Vec3 before = i == 1 ? path.Locations[0] : Lerp(left[i - 1], right[i - 1], 0.5f);
            lines->AddLine(before, Lerp(left[i], right[i], 0.5f), Color::White);
            lines->AddLine(left[i], right[i], Color::White);
            lines->AddLine(left[i - 1], left[i], Cyan);
            lines->AddLine(right[i - 1], right[i], Cyan);
        }
    }
    DrawGizmo(GetScene(), lines, Color::White, Compose(Up * BakedPathHeight));
}

} // namespace ZEVO::Engine::Terrain
