#pragma once

#include "Engine/Data/Catalogue/UnsafeList.h"
#include "Engine/Definitions/Forward.h"

namespace ZEVO::Engine::Data {

struct WaypointsBlob;

/// The catalogues' tables of resolved definitions, by id. Reading one needs only the header of its view.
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
