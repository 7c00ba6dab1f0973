#pragma once

#include "Engine/Data/Shared/LevelFiles.h"
#include "Engine/Data/Shared/UsedData.h"

namespace ZEVO::Engine::Native {
class NativeDataFile;
}

namespace ZEVO::Engine::Data {

/// Follows the references of the definitions from the level's roots: the given units, placed entities, waves, spawn
/// groups, heroes, and what scripts and UI documents declare. Names that lead nowhere are logged.
UsedData AnalyzeUsedResources(const Native::NativeDataFile& file, const LevelFiles& level,
                              const std::vector<std::string>& additionalUsedUnits, bool keepChainsOfUsers);

} // namespace ZEVO::Engine::Data
