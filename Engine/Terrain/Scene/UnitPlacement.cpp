// The units that an editor places on a terrain, read from and written to its file; the game takes its units from
// elsewhere.

#include "Engine/Terrain/Scene/UnitPlacement.h"

#include "Engine/Terrain/File/ParallelList.h"
#include "Engine/Terrain/Geometry/Vectors.h"
#include "Engine/Terrain/Scene/SceneMeshes.h"

namespace ZEVO::Engine::Terrain {

using namespace Platform;

namespace {

// Keeps the list of units placed on a terrain, converts it to and from the file's form, and draws
// a preview of each unit that has a cached mesh. `AddUnit` and `RemoveUnit` both go through
// `SelectUnit` with this radius, so a spot that refuses a new unit is one where a unit can be
// removed.
constexpr float UnitRadius = 0.4f;

std::vector<float> Rounded(std::vector<float> values)
{
    for (float& value : values)
        value = RoundToHundredths(value);
    return values;
}

} // namespace

int UnitPlacement::SelectUnit(Vec3 position, float minDist) const
{
    // Searches from the end, so the latest of several near units wins; an empty list starts at -1
    // and skips the loop.
    int index = static_cast<int>(UnitList.size()) - 1;
    while (index >= 0 && !(glm::distance(ToGround(UnitList[index].Position), ToGround(position)) < minDist))
        --index;
    return index;
}

void UnitPlacement::AddUnit(std::string unitId, Vec3 position, Quat rotation)
{
    if (SelectUnit(position, UnitRadius) < 0)
        UnitList.push_back({std::move(unitId), position, rotation});
}

void UnitPlacement::RemoveUnit(Vec3 location)
{
    if (const int index = SelectUnit(location, UnitRadius); index >= 0)
        UnitList.erase(UnitList.begin() + index);
}

// `originUnitId` is a copy, so a caller may pass the id of a unit in the list without the first
// replacement changing what the rest are compared with.
void UnitPlacement::ReplaceAll(std::string originUnitId, const std::string& newUnitId)
{
    for (Unit& unit : UnitList)
        if (unit.UnitId == originUnitId)
            unit.UnitId = newUnitId;
}

void UnitPlacement::UnwrapAndApplyData(const std::optional<File::UnitsDataContainer>& data)
{
    Init();
    if (!data)
        return;
    for (const File::SerializableUnit& unit : data->UnitsData) {
        const auto position = [&](int i) { return File::EntryOf(unit.Position, i, "unit Position"); };
        const auto rotation = [&](int i) { return File::EntryOf(unit.Rotation, i, "unit Rotation"); };
        // Older spellings are replaced on loading, so the next `WrapData` writes "Tower Slot".
        const bool isOldSlotName = unit.UnitName == "Towersolot" || unit.UnitName == "TowerSlot";
        // The file holds x, y, z, w, but the constructor takes w first. Normalizing makes up for
        // the rounding in `WrapData`: 0.71 and 0.71 have a length of about 1.004.
        UnitList.push_back({isOldSlotName ? "Tower Slot" : unit.UnitName,
                            {position(0), position(1), position(2)},
                            glm::normalize(Quat(rotation(3), rotation(0), rotation(1), rotation(2)))});
    }
}

File::UnitsDataContainer UnitPlacement::WrapData() const
{
    File::UnitsDataContainer data;
    for (const auto& [id, p, q] : UnitList)
        data.UnitsData.push_back({id, Rounded({p.x, p.y, p.z}), Rounded({q.x, q.y, q.z, q.w})});
    return data;
}

void UnitPlacement::OnUpdate()
{
    for (const Unit& unit : UnitList) {
        const Color color = unit.UnitId.find("Enhanced") != std::string::npos ? Color{1, 0, 0, 1} : Color::White;
        if (const auto preview = CachedUnitMeshes.find(unit.UnitId); preview != CachedUnitMeshes.end())
            DrawGizmo(GetScene(), preview->second, color, Compose(unit.Position, unit.Rotation));
    }
}

} // namespace ZEVO::Engine::Terrain
