#pragma once

// A match as the level player sees it; the online layer gives it from `MultiplayerManager::Match`
// (Game/Online/Multiplayer/MultiplayerManager.cpp), and `SeedOfGame` gives both players one seed.

#include "Engine/Scripting/ScriptHud.h"

#include <cstdint>
#include <string>

namespace ZEVO::Engine::Simulation {
class LockstepClient;
}

namespace ZEVO::Engine::Player {

/// A match that the game server has set up, as the level player sees it. The online layer implements it.
class MultiplayerMatch {
public:
    virtual ~MultiplayerMatch() = default;

    /// It has started and is not finished.
    virtual bool IsRunning() const = 0;
    virtual std::string GameId() const = 0;
    virtual std::vector<Scripting::ScriptHud::MultiplayerPlayer> Players() const = 0;
    /// This machine's player id.
    virtual int PlayerPosition() const = 0;
    virtual Simulation::LockstepClient& Client() = 0;
};

/// The seed on which all peers of a match agree: the 32-bit FNV-1a hash of its id.
constexpr std::int32_t SeedOfGame(std::string_view gameId)
{
    std::uint32_t hash = 2166136261u;
    for (const char byte : gameId)
        hash = (hash ^ static_cast<std::uint8_t>(byte)) * 16777619u;
    return static_cast<std::int32_t>(hash);
}

} // namespace ZEVO::Engine::Player
