#pragma once

// A tile map in a scene (`TileMapGenerator`). A loading level's tiles are merged by `StaticBatch::Combine`
// (Scene/SceneMeshes.h).

#include "Engine/Terrain/Tiles/TileMap.h"
#include "Platform/Graphics/Components/Renderer.h"

namespace ZEVO::Engine::Terrain {

/// A tile map in a scene: one object for each tile, kept in step with every edit.
class TileMapGenerator : public Platform::Component, public TileMap {
public:
    std::shared_ptr<Platform::Material> TileMat;
    std::array<std::shared_ptr<Platform::Texture>, LayerCount> Layers;

    /// The keyword for each bit of `GetTileMatId`.
    static constexpr std::array<std::string_view, 6> Keywords = {"USE_BASE_ON",    "USE_LAYER_0_ON", "USE_LAYER_1_ON",
                                                                 "USE_LAYER_2_ON", "USE_LAYER_3_ON", "USE_CLIFF_ON"};

    /// The parent of the ground's tile objects. Its scale carries `MapYScale`.
    Platform::SceneObject& TerrainGroup() { return Group(false); }

    /// Hands `Layers` to `TileMat`, and `TileMat` to the tiles.
    void UpdateTextures();
    void UpdateMaterial();

    /// Gives each tile a variant of `TileMat` that does no more than the tile needs, and ends editing. Returns all
    /// variants, or none without a material.
    std::vector<std::shared_ptr<Platform::Material>> PostLoading();
    /// Frees the tiles' own meshes and colliders, once a batch draws them.
    void DestroyTileMeshData();

    /// The objects of the tiles in a rectangle of the grid.
    std::vector<Platform::SceneObject*> GetTilesFromChunkData(glm::vec2 leftBottomCorner, glm::vec2 size) const;

    /// Adds, or renews, the object "TerrainCombined", which shows all tiles as one mesh.
    Platform::SceneObject& GenerateCombinedMeshObject();

    /// Moves the underside so that it meets the ground when their height scales differ.
    void ReAdjustBottom();
    glm::vec3 RecalculateBottomPos() const;

protected:
    void OnTilesRebuilt(bool underside) override;
    void OnTileEdited(int index) override;
    void OnDestroy() override;

private:
    using TileRenderers = std::vector<Platform::Handle<Platform::MeshRenderer>>;

    Platform::SceneObject& Group(bool underside);
    void DestroyTiles(bool underside);

    // The ground's, then the underside's.
    std::array<Platform::Handle<Platform::SceneObject>, 2> m_groups;
    std::array<TileRenderers, 2> m_renderers;
};

} // namespace ZEVO::Engine::Terrain
