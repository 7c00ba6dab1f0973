#pragma once

#include "Engine/Data/PlayerInfo.h"
#include "Engine/Simulation/Input/InputSettings.h"
#include "Engine/Simulation/SimContext.h"
#include "Platform/Entities/System.h"

#include <any>
#include <map>
#include <optional>

namespace ZEVO::Engine::Simulation {

/// Keeps the table of players, and hands the project's settings to the host. It does nothing per frame.
class SharedDataSystem final : public Platform::System {
public:
    /// The table starts with players 1 to `PlayerCount`, then player -1; each is its own team.
    explicit SharedDataSystem(SimContext& sim);
    /// Lets go of the host's hooks in the shared data.
    ~SharedDataSystem() override;

    InputSystemSettings InputSettings() const;

    /// Adds a player who is missing, which changes the game: the presentation uses `FindPlayerInfo`.
    Data::PlayerInfoBufferElement GetPlayerInfo(int playerId);
    const Data::PlayerInfoBufferElement* FindPlayerInfo(int playerId) const;

    // For a player who is missing these give 0, false or nothing, and change nothing. Gold has no bounds.
    int GetPlayerTeamId(int playerId) const;
    bool SetPlayerTeamId(int playerId, int teamId);
    FP GetPlayerGold(int playerId) const;
    bool AddPlayerGold(int playerId, FP amount);
    /// Returns the change.
    std::optional<FP> SetPlayerGold(int playerId, FP amount);

    /// Leaves a value that the simulation's scripts share with the presentation's under `key`, replacing the one held
    /// there. Throws `LevelLimitError`, keeping nothing, if a new key would take the shared data past `MaxSharedData`
    /// (LevelLimits.h), its keys' text counted.
    void ShareWithPresentation(std::string_view key, std::any value);
    /// Null if nothing was shared under `key`.
    const std::any* SharedWithPresentation(std::string_view key) const;

private:
    void OnUpdate() override {}
    Data::PlayerInfoBufferElement* Find(int playerId) const;

    SimContext& m_sim;
    Platform::DynamicBuffer<Data::PlayerInfoBufferElement>& m_players;
    std::map<std::string, std::any, std::less<>> m_sharedWithPresentation;
    /// What `MaxSharedData` counts of `m_sharedWithPresentation`.
    std::size_t m_sharedEntries = 0;
};

/// These tell the scripts too, through the action queue.
void ApplyAddGold(SimContext& sim, int playerId, FP amount);
void ApplySetGold(SimContext& sim, int playerId, FP amount);

} // namespace ZEVO::Engine::Simulation
