#pragma once

#include "Platform/Lua/Value.h"

namespace ZEVO::Tolvane {

/// `Host.DataManager`: what the game's Lua code uses to change a level's merged game data, given as the data file
/// value of the level player's hooks.
///
/// - `ApplyAllDataUpgrades(data)`, and `ApplyAllDataUpgradesInBackground(data)`, which gives a routine;
/// - `ApplyOneDataFieldUpgradeToNativeData(level, fieldUpgrade, data)`, with a field upgrade record of the data;
/// - `AddTowerBuildLimit(data, cardId, buildLimit, cardName)`;
/// - `OperateAsDouble(number, fn)`: `fn` takes and gives a plain number that stands for a fixed-point value; an
///   integer comes back as an integer, cut as fixed point cuts it;
/// - `GetFromDictionary(dictionary, key)` and `ToList(list)`, for tables and the data's name tables alike.
Platform::Lua::Value MakeDataManagerObject();

} // namespace ZEVO::Tolvane
