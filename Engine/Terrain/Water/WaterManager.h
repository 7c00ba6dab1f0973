#pragma once

// A terrain's bodies of water (`WaterManager`), each shown by a `WaterGenerator`.

#include "Engine/Terrain/File/TerrainFile.h"
#include "Platform/Graphics/Components/Renderer.h"

namespace ZEVO::Engine::Terrain {

class TileMapGenerator;

/// One body of water.
class WaterGenerator : public Platform::Component {
public:
    float WaterLevel = -0.5f;
    Platform::Handle<TileMapGenerator> Tilemap;
    bool ShowGizmo = false; ///< An editor's highlight.

    /// Without a material, the default one is loaded.
    void Init(std::shared_ptr<Platform::Material> material);
    /// Floods from a grid position. The tile map must still have its patches; without one nothing happens.
    void GenerateWaterMesh(glm::vec2 pickLocation);
};

/// A terrain's bodies of water, each on a child object. Indices outside the lists throw `std::out_of_range`.
class WaterManager : public Platform::Component {
public:
    std::shared_ptr<Platform::Material> WaterMaterial;
    Platform::Handle<TileMapGenerator> Tilemap;
    // Entry i of each belongs to body i.
    std::vector<float> WaterLevels;
    std::vector<glm::vec2> PickLocation;

    bool IsInit() const { return m_isInit; }
    const std::vector<Platform::Handle<WaterGenerator>>& WaterList() const { return m_waterList; }

    /// Without data the present bodies stay.
    void UnwrapAndApplyData(const std::optional<File::WaterDataContainer>& data);
    File::WaterDataContainer WrapData() const;
    void ResetManager();
    void RegenerateAllWater();

    /// The new body has no mesh yet. With `addWaterLevel` it also gets entries in the two lists.
    WaterGenerator& AddWater(float level, bool addWaterLevel);
    void DeleteWater(int index);

    /// An index past the last body is ignored.
    void SelectCurrentWater(int index);
    void ShowSelectedGizmo(int index) { m_waterList.at(index)->ShowGizmo = true; }
    void HideSelectedGizmo(int index) { m_waterList.at(index)->ShowGizmo = false; }
    void RemoveCurrentSelectWater();
    /// Floods the selected body anew, from another point.
    void GenerateCurrentWater(glm::vec2 clickPoint);

    void OnSettingsEdited() { m_isNeedRegenerate = m_isInit; }
    void CheckAndPerformRegenerate();

protected:
    void OnDestroy() override { DestroyBodies(); }

private:
    void DestroyBodies();

    std::vector<Platform::Handle<WaterGenerator>> m_waterList;
    int m_currentSelectedId = 0;
    bool m_isInit = false;
    bool m_isNeedRegenerate = false;
};

} // namespace ZEVO::Engine::Terrain
