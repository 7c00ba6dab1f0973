#pragma once

#include "Engine/Data/Shared/HostServices.h"
#include "Engine/Player/ZEVOPlayer.h"

// What a level's scripts are told of the game around them.
namespace ZEVO::Engine::Player {

/// Hands on the player's hooks and the level source's switches. The player must outlive the use of `services`.
void ConnectHostServices(Data::HostServices& services, const ZEVOPlayer& player);

/// A replay saves nothing, and simulates every online service.
void ConnectReplayServices(Data::HostServices& services, const std::string& mapSaveData, Platform::Json triggerContext);

/// Null unless the text is a JSON object. A syntax error is logged, as a failure to parse `what`.
Platform::Json ParseDictionary(const std::string& text, std::string_view what);

} // namespace ZEVO::Engine::Player
