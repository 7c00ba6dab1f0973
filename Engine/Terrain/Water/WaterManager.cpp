// Makes and remakes a terrain's bodies of water, each on a child object (`WaterGenerator`); the flood and the mesh are
// decided in WaterMesh.cpp.

#include "Engine/Terrain/Water/WaterManager.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Terrain/File/ParallelList.h"
#include "Engine/Terrain/Scene/SceneMeshes.h"
#include "Engine/Terrain/TerrainAssets.h"
#include "Engine/Terrain/Tiles/TileMapGenerator.h"
#include "Engine/Terrain/Water/WaterMesh.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Terrain {

using namespace Platform;

// A renderer that already has a material keeps it, so only the first call with a material decides
// the look.
void WaterGenerator::Init(std::shared_ptr<Material> material)
{
    MeshRenderer& renderer = Object().GetOrAdd<MeshRenderer>();
    if (renderer.GetMaterial())
        return;
    renderer.SetMaterial(std::move(material));
    // Still empty means that null was passed in. The default then arrives later, through the
    // routine, and the body has no material until it does.
    if (!renderer.GetMaterial())
        StartRoutine(
            Assets::AssetLoader::Of(GetScene())
                .LoadAssetFromCatalogue<Material>(std::string(TerrainAssets::WaterMaterial),
                                                  [target = Handle(renderer)](std::shared_ptr<Material> loaded) {
                                                      target->SetMaterial(std::move(loaded));
                                                  }));
}

void WaterGenerator::GenerateWaterMesh(glm::vec2 pickLocation)
{
    // The qualified name reaches the free function. Unqualified, this member of the same name
    // would hide it.
    if (Tilemap)
        Object().GetOrAdd<MeshRenderer>().Mesh = ToMesh(
            Terrain::GenerateWaterMesh(FloodedArea(*Tilemap, WaterLevel, pickLocation), Tilemap->BuildSurface()));
}

void WaterManager::UnwrapAndApplyData(const std::optional<File::WaterDataContainer>& data)
{
    if (!data)
        return;
    // The reset comes first because it clears both lists, and it also marks the manager as
    // initialised when the data holds no pick locations. In that case the levels are kept but no
    // body is made.
    ResetManager();
    WaterLevels = data->WaterLevels;
    if (!data->PickLocation)
        return;
    for (const File::FVector2 pick : *data->PickLocation)
        PickLocation.push_back(pick.ToVector2());
    RegenerateAllWater();
}

File::WaterDataContainer WaterManager::WrapData() const
{
    // Levels without any pick location are saved as they were read; an empty list would not load again.
    File::WaterDataContainer data{WaterLevels};
    if (!PickLocation.empty() || WaterLevels.empty())
        data.PickLocation.emplace();
    for (const glm::vec2 pick : PickLocation)
        data.PickLocation->push_back(File::FVector2::From(pick));
    return data;
}

void WaterManager::DestroyBodies()
{
    // The list is emptied before the first object goes, so code that runs during the destruction
    // finds no dying body in it. Handles whose body is already gone are skipped.
    for (const Handle<WaterGenerator>& water : std::exchange(m_waterList, {}))
        if (water)
            water->Object().DestroyNow();
}

void WaterManager::ResetManager()
{
    DestroyBodies();
    WaterLevels.clear();
    PickLocation.clear();
    m_isInit = true;
}

void WaterManager::RegenerateAllWater()
{
    DestroyBodies();
    for (std::size_t i = 0; i < WaterLevels.size(); ++i) {
        const glm::vec2 pick = File::EntryOf(PickLocation, i, "PickLocation");
        // The entries exist already, so `AddWater` must not add them. With true, each pass would
        // lengthen `WaterLevels` and the loop would never end.
        AddWater(WaterLevels[i], false).GenerateWaterMesh(pick);
    }
}

WaterGenerator& WaterManager::AddWater(float level, bool addWaterLevel)
{
    SceneObject& object = GetScene().Create("Water");
    object.SetParent(&Object(), Keep::WorldPose);
    WaterGenerator& water = object.Add<WaterGenerator>();
    water.Init(WaterMaterial);
    water.WaterLevel = level;
    water.Tilemap = Tilemap;
    m_waterList.push_back(water);
    // The pick (0, 0) is a placeholder that keeps the lists in step until `GenerateCurrentWater`
    // stores the clicked point.
    if (addWaterLevel) {
        WaterLevels.push_back(level);
        PickLocation.emplace_back(0, 0);
    }
    return water;
}

void WaterManager::DeleteWater(int index)
{
    // The shortest list sets the limit, since levels loaded without picks have no bodies: with two
    // levels and no picks every index throws. Negative values need their own test, because -1 is
    // not greater than or equal to any size. After the erasures, all later bodies move down by one
    // index in all three lists.
    if (index < 0 ||
        std::cmp_greater_equal(index, std::min({m_waterList.size(), WaterLevels.size(), PickLocation.size()})))
        throw std::out_of_range(fmt::format("There is no body of water {}.", index));
    m_waterList[index]->Object().DestroyNow();
    m_waterList.erase(m_waterList.begin() + index);
    WaterLevels.erase(WaterLevels.begin() + index);
    PickLocation.erase(PickLocation.begin() + index);
}

void WaterManager::SelectCurrentWater(int index)
{
    if (index < 0)
        throw std::out_of_range(fmt::format("There is no body of water {}.", index));
    if (index < std::ssize(m_waterList))
        m_currentSelectedId = index;
}

void WaterManager::RemoveCurrentSelectWater()
{
    // The selection returns to body 0 before the deletion, as the old index would then mean the
    // next body or none. With no bodies nothing happens.
    if (m_currentSelectedId < std::ssize(m_waterList))
        DeleteWater(std::exchange(m_currentSelectedId, 0));
}

void WaterManager::GenerateCurrentWater(glm::vec2 clickPoint)
{
    WaterGenerator& water = *m_waterList.at(m_currentSelectedId);
    // The level is read again from the list, so an edited level takes effect with the new flood.
    water.WaterLevel = WaterLevels.at(m_currentSelectedId);
    PickLocation.at(m_currentSelectedId) = clickPoint;
    water.GenerateWaterMesh(clickPoint);
}

void WaterManager::CheckAndPerformRegenerate()
{
    // The flag is cleared before the work, so several edits cost one regeneration, and one that
    // throws is not repeated at the next call.
    if (std::exchange(m_isNeedRegenerate, false))
        RegenerateAllWater();
}

} // namespace ZEVO::Engine::Terrain
