#pragma once

#include "Engine/Data/Catalogue/UnsafeList.h"
#include "Engine/Definitions/Forward.h"

namespace ZEVO::Engine::Data {

struct WaypointsBlob;

/// The catalogues' tables of resolved definitions, by id. Reading one needs only the header of its view. It only holds
/// them: the catalogues build their tables (most by `GameData::BuildTable`, Catalogue/GameData.h), and
/// `SharedData::BuildBlobData` (Shared/SharedData.cpp) gathers them here once the level's data is validated.
struct DataView {
    UnsafeListWrapper<Views::Validator> ValidatorTable;
    UnsafeListWrapper<Views::ValidatorExpressions_Expression> ExpressionTable;
    UnsafeListWrapper<Views::Unit> UnitInfoTable;
    UnsafeListWrapper<Views::Weapon> WeaponTable;
    UnsafeListWrapper<Views::Behavior> BehaviorTable;
    UnsafeListWrapper<Views::Ability> AbilityTable;
    /// Holds the definition in force, be it upgraded or modified for the current application.
    UnsafeListWrapper<Views::Effect> EffectTable;
    UnsafeListWrapper<Views::Mover> MoverTable;
    UnsafeListWrapper<WaypointsBlob> WaypointTable;
};

} // namespace ZEVO::Engine::Data
