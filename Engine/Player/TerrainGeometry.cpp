// Answers the simulation's questions of the terrain: the ground's height, tagged objects and props, and a prop's
// visibility; see TerrainGeometry.h.
#include "Engine/Player/TerrainGeometry.h"

#include "Engine/Terrain/Props/PropPlacementControl.h"
#include "Engine/Terrain/TerrainIo.h"
#include "Engine/Terrain/Tiles/TileMapGenerator.h"
#include "Platform/Graphics/Components/Renderer.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"

namespace ZEVO::Engine::Player {

using namespace Platform;

bool TerrainGeometry::UseGridGraph() const
{
    return m_terrain && m_terrain->TileMapGenerator && m_terrain->TileMapGenerator->UseGridGraph;
}

float TerrainGeometry::TerrainHeight(float x, float z) const
{
    // Without a terrain or its generator the ground is flat at height 0, which a caller can't tell
    // from real ground at 0.
    return m_terrain && m_terrain->TileMapGenerator ? m_terrain->TileMapGenerator->GetTerrainHeightAtPoint(x, z) : 0;
}

const Terrain::TaggedProp* TerrainGeometry::FindTagged(std::string_view tag) const
{
    if (!m_terrain || !m_terrain->PropController)
        return nullptr;
    const Terrain::TaggedProp* prop = m_terrain->PropController->GetPropTagInstanceDic().Find(tag);
    // A tag whose instance is gone counts as not found, so callers may use `Instance` unchecked.
    return prop && prop->Instance ? prop : nullptr;
}

// Nothing for an unknown tag; a prop whose template has no mesh still gives its position, with no
// vertices.
std::optional<Simulation::PropShape> TerrainGeometry::FindProp(std::string_view tag) const
{
    const Terrain::TaggedProp* prop = FindTagged(tag);
    if (!prop)
        return std::nullopt;
    const Mat4 placement = prop->Instance->LocalToWorld();
    Simulation::PropShape shape{{placement[3].x, placement[3].z}};
    // The instance's own mesh may have been merged into a batch.
    const MeshRenderer* renderer =
        prop->Template ? prop->Template->Root.GetInChildren<MeshRenderer>(Search::All) : nullptr;
    if (renderer && renderer->Mesh) {
        for (const Vec3 vertex : renderer->Mesh->Positions) {
            // With w = 0 the placement turns and scales the vertex but doesn't move it, so
            // vertices are relative to the shape's position. At x = 10 with scale 2, a vertex at x
            // = 1 gives 2, not 12.
            const Vec4 offset = placement * Vec4(vertex, 0);
            shape.Vertices.push_back({offset.x, offset.z});
        }
    }
    return shape;
}

void TerrainGeometry::SetPropVisibility(std::string_view tag, bool visible)
{
    if (const Terrain::TaggedProp* prop = FindTagged(tag)) {
        prop->Instance->SetActive(visible);
        // Follows the switch, so that the shadow is updated with the prop's new state. `m_terrain`
        // can't be null here, since `FindTagged` found the prop through it.
        m_terrain->UpdateShadow();
    }
}

} // namespace ZEVO::Engine::Player
