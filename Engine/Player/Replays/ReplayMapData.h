#pragma once

// A replay carries its level (`RecordLevel`, `RestoreLevel` in ReplayMapData.cpp), so that it plays wherever that level
// is missing or has changed.

#include "Engine/Player/Modules/ModuleTree.h"
#include "Engine/Player/Replays/ReplayMapDataBuilder.h"
#include "Engine/Simulation/Input/Messages.h"

namespace ZEVO::Engine::Data {
class SharedData;
}

// A replay carries its level, so that it plays wherever that level is missing or has changed.
namespace ZEVO::Engine::Player {

/// Hands the builder a level whose files are set and whose definitions nothing but the game's upgrades has touched.
void RecordLevel(IReplayMapDataBuilder& builder, const Data::SharedData& data, const ModuleList& modules,
                 const ProjectSettingsMessage* projectSettings, const LevelNames& names);

/// Brings new shared data to the state that was recorded. A record without definitions gives empty ones, and no
/// names; damaged ones throw.
std::optional<LevelNames> RestoreLevel(const Simulation::ReplayMapData& record, Data::SharedData& data);

} // namespace ZEVO::Engine::Player
