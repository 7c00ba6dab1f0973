// Keeps a tile object for each tile in step with every edit. A loading level's tiles are merged by
// `StaticBatch::Combine` in Scene/SceneMeshes.cpp; `GenerateCombinedMeshObject` only serves a test.

#include "Engine/Terrain/Tiles/TileMapGenerator.h"

#include "Engine/Common/DebugFlag.h"
#include "Engine/Terrain/Scene/SceneMeshes.h"
#include "Platform/Scene/SceneObject.h"

namespace ZEVO::Engine::Terrain {

using namespace Platform;
namespace EngineUtil = Common::EngineUtil;

namespace {

void Show(const Tile& tile, MeshRenderer& renderer)
{
    SceneObject& object = renderer.Object();
    // The position is relative to the group, so the group's scale stretches tile heights too.
    object.LocalPosition = tile.Position;
    object.LocalRotation = AngleAxis(tile.YRotation(), Up);
    renderer.Mesh = ToMesh(tile.GenerateMesh());
    // Underside tiles have no collider. A border tile keeps its collider but gets no shape, so
    // nothing collides with it.
    if (MeshCollider* collider = object.Get<MeshCollider>())
        collider->Shape = tile.Type == TileType::Border ? nullptr : renderer.Mesh;
}

} // namespace

SceneObject& TileMapGenerator::Group(bool underside)
{
    // An empty handle is filled from an existing child of that name first, so a second group is
    // not created beside it.
    if (!m_groups[underside]) {
        const std::string name = underside ? "bottom" : "terrain";
        SceneObject* existing = Object().Find(name);
        m_groups[underside] = existing ? existing : &Object().CreateChild(name);
    }
    return *m_groups[underside];
}

void TileMapGenerator::DestroyTiles(bool underside)
{
    // The list is emptied before the first object goes. Each handle is tested because a tile may
    // already have gone with its group.
    for (const Handle<MeshRenderer>& renderer : std::exchange(m_renderers[underside], {}))
        if (renderer)
            renderer->Object().DestroyNow();
}

void TileMapGenerator::OnTilesRebuilt(bool underside)
{
    DestroyTiles(underside);
    // Leaves before `Group` is called, so a map without an underside gets no group for one.
    if (underside && Tiles(true).empty())
        return;

    SceneObject& group = Group(underside);
    group.LocalPosition = {};
    // `MapYScale` applies to the ground alone; `RecalculateBottomPos` makes up for the difference.
    group.LocalScale = {1, underside ? 1 : MapYScale, 1};
    for (int index = 0; index < std::ssize(Tiles(underside)); ++index) {
        // The names count column by column. With a `MapHeight()` of 5 there are 4 rows, so index 6
        // becomes "1,2tile".
        const int rows = MapHeight() - 1;
        SceneObject& object =
            group.CreateChild(fmt::format("{},{}{}", index / rows, index % rows, underside ? "fi_tiles" : "tile"));
        object.Layer = underside ? Platform::Layers::Bottom : Platform::Layers::Terrain;
        // The collider must exist before `Show`, which gives it the mesh.
        if (!underside)
            object.Add<MeshCollider>();
        MeshRenderer& renderer = object.Add<MeshRenderer>();
        renderer.SetMaterial(TileMat);
        Show(Tiles(underside)[index], renderer);
        // Renderers are kept in tile order, which `OnTileEdited`, `PostLoading` and
        // `GetTilesFromChunkData` rely on to index them.
        m_renderers[underside].push_back(renderer);
    }
    UpdateTextures();
    EngineUtil::LogTiming("Updated all texture data");
}

void TileMapGenerator::OnTileEdited(int index)
{
    Show(Tiles()[index], *m_renderers[false][index]);
}

void TileMapGenerator::OnDestroy()
{
    EngineUtil::LogTiming("start destory TileMapGenerator");
    // As a whole, where the tiles are still in their group.
    for (const bool underside : {false, true}) {
        if (m_groups[underside])
            m_groups[underside]->DestroyNow();
        // Reaches tiles that were moved out of their group, and empties the list.
        DestroyTiles(underside);
    }
    EngineUtil::LogTiming("end destory TileMapGenerator");
}

void TileMapGenerator::UpdateTextures()
{
    // Without a material nothing happens. A layer without a texture leaves the material's current
    // one in place.
    for (int layer = 0; layer < LayerCount && TileMat; ++layer)
        if (Layers[layer])
            TileMat->SetTexture(fmt::format("_Layer{}", layer), Layers[layer]);
}

void TileMapGenerator::UpdateMaterial()
{
    // The underside's tiles are left out. After `PostLoading` this would replace the variants with
    // the plain material.
    for (const Handle<MeshRenderer>& renderer : m_renderers[false])
        renderer->SetMaterial(TileMat);
}

std::vector<std::shared_ptr<Material>> TileMapGenerator::PostLoading()
{
    std::vector<std::shared_ptr<Material>> variants;
    if (TileMat) {
        // The textures are set before the cloning, so that the variants are made from a complete
        // material.
        UpdateTextures();
        for (int id = 0; id < TileMaterialCount; ++id) {
            Material& variant = *variants.emplace_back(TileMat->Clone());
            // Bit n of the id switches keyword n. Id 5 is binary 101 and turns on `USE_BASE_ON`
            // and `USE_LAYER_1_ON`.
            for (std::size_t bit = 0; bit < Keywords.size(); ++bit)
                variant.SetKeyword(Keywords[bit], id >> bit & 1);
        }
        for (std::size_t index = 0; index < Tiles().size(); ++index)
            m_renderers[false][index]->SetMaterial(variants[GetTileMatId(Tiles()[index])]);
    }
    // Runs without a material too, so editing ends in either case.
    ReleaseBuildData();
    return variants;
}

void TileMapGenerator::DestroyTileMeshData()
{
    // The objects and their renderers stay, so `GetTilesFromChunkData` can still return them.
    for (const Handle<MeshRenderer>& renderer : m_renderers[false]) {
        renderer->Mesh = nullptr;
        if (MeshCollider* collider = renderer->Object().Get<MeshCollider>())
            collider->DestroyNow();
    }
}

std::vector<SceneObject*> TileMapGenerator::GetTilesFromChunkData(glm::vec2 leftBottomCorner, glm::vec2 size) const
{
    const glm::ivec2 first(ToIndex(std::floor(leftBottomCorner.x)), ToIndex(std::floor(leftBottomCorner.y)));
    // The end is counted from the unclamped corner. A corner at 2.5 with size 3 covers columns 2
    // to 4, and one at -2 with size 4 covers columns 0 and 1.
    const glm::ivec2 end = first + glm::ivec2(ToIndex(std::ceil(size.x)), ToIndex(std::ceil(size.y)));
    std::vector<SceneObject*> objects;
    for (int col = std::max(first.x, 0); col < std::min(end.x, MapWidth() - 1) && !m_renderers[false].empty(); ++col)
        for (int row = std::max(first.y, 0); row < std::min(end.y, MapHeight() - 1); ++row)
            objects.push_back(&m_renderers[false][TileIndex(col, row)]->Object());
    return objects;
}

SceneObject& TileMapGenerator::GenerateCombinedMeshObject()
{
    const auto mesh = std::make_shared<Mesh>();
    bool hasColliders = false;
    for (const Handle<MeshRenderer>& tile : m_renderers[false]) {
        // Vertices are brought into the group's space, because the combined object is a child of
        // the group and receives the group's scale from there.
        if (tile->Mesh)
            mesh->Append(*tile->Mesh, LocalToAncestor(tile->Object(), &TerrainGroup()));
        // One tile with a collider is enough to give the combined object one.
        hasColliders |= tile->Object().Get<MeshCollider>() != nullptr;
    }

    SceneObject* existing = TerrainGroup().Find("TerrainCombined");
    SceneObject& combined = existing ? *existing : TerrainGroup().CreateChild("TerrainCombined");
    combined.Layer = Platform::Layers::Terrain;
    MeshRenderer& renderer = combined.GetOrAdd<MeshRenderer>();
    renderer.Mesh = mesh;
    renderer.SetMaterial(TileMat);
    renderer.Visible = !EngineUtil::DebugToggles::DisableTerrain;
    if (hasColliders)
        combined.GetOrAdd<MeshCollider>().Shape = mesh;
    return combined;
}

glm::vec3 TileMapGenerator::RecalculateBottomPos() const
{
    // With an underside scale of 1 and a ground scale of 3 the offset is -2 upwards, so the
    // underside moves down by 2. It is zero while either group is missing.
    return m_groups[0] && m_groups[1] ? Up * (m_groups[1]->LocalScale.y - m_groups[0]->LocalScale.y) : glm::vec3(0);
}

void TileMapGenerator::ReAdjustBottom()
{
    if (m_groups[0] && m_groups[1])
        m_groups[1]->SetPosition(RecalculateBottomPos());
}

} // namespace ZEVO::Engine::Terrain
