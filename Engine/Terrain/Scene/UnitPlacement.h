#pragma once

#include "Engine/Terrain/File/TerrainFile.h"
#include "Platform/Graphics/Resources/Mesh.h"

#include <map>

namespace ZEVO::Engine::Terrain {

/// The units that an editor has placed on a terrain. The game takes its units from elsewhere.
class UnitPlacement : public Platform::Component {
public:
    struct Unit {
        std::string UnitId;
        Platform::Vec3 Position{};
        Platform::Quat Rotation = Platform::NoRotation;
    };

    std::vector<Unit> UnitList;
    /// A unit is shown while its id has a mesh here.
    std::map<std::string, std::shared_ptr<Platform::Mesh>> CachedUnitMeshes;

    void Init() { UnitList.clear(); }

    /// The index of the last unit nearer than `minDist` on the ground, or -1.
    int SelectUnit(Platform::Vec3 position, float minDist) const;
    /// Not where a unit stands already.
    void AddUnit(std::string unitId, Platform::Vec3 position, Platform::Quat rotation);
    void RemoveUnit(Platform::Vec3 location);
    void ReplaceAll(std::string originUnitId, const std::string& newUnitId);

    void UnwrapAndApplyData(const std::optional<File::UnitsDataContainer>& data);
    File::UnitsDataContainer WrapData() const;

protected:
    void OnUpdate() override;
};

} // namespace ZEVO::Engine::Terrain
