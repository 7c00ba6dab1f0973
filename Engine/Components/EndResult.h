#pragma once

// A player's end of a game; `EndGameSystem::Declare` in Engine/Simulation/Rules/EndGameSystem.cpp decides it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace ZEVO::Engine::Components {

enum class EndStatus : std::int32_t { Playing, Victory, Defeat };

struct PlayerEndResult {
    EndStatus Status{};
    /// Text from whoever declared the result.
    std::optional<std::string> Data;
};

/// By player id.
using PlayerEndResults = std::map<int, PlayerEndResult>;

} // namespace ZEVO::Engine::Components
