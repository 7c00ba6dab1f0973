#pragma once

// The table of players that the simulation keeps (`PlayerInfoBufferElement`), with each player's gold. The table is
// made, searched and written by `SharedDataSystem` (Engine/Simulation/Rules/SharedDataSystem.cpp); what a change of
// gold counts as earned or spent is decided here, in `PlayerInfoBufferElement::SetGold`.

#include "Engine/Common/FP.h"

namespace ZEVO::Engine::Data {

namespace PlayerInfo {

inline constexpr int DefaultPlayerId = 1;
inline constexpr int DefaultTeamId = 1;
inline constexpr int DefaultEnemyPlayerId = -1;
inline constexpr int DefaultEnemyTeamId = -1;

struct PlayerGoldStats {
    FP MaxGold;
    FP GoldEarned;
    FP GoldSpent;
};

} // namespace PlayerInfo

/// Marks the one entity that holds the buffer of players.
struct PlayerInfoSingletonComponent {};

class PlayerInfoBufferElement {
public:
    PlayerInfoBufferElement() = default;
    /// The initial gold counts in no statistic.
    PlayerInfoBufferElement(int team, int playerId, int initialGold = 0)
        : Team(team), PlayerId(playerId), m_gold(initialGold)
    {}

    FP Gold() const { return m_gold; }

    /// Counts the change as earned or spent.
    void SetGold(FP gold)
    {
        const FP change = gold - m_gold;
        GoldStats.MaxGold = FMath::Max(GoldStats.MaxGold, gold);
        (change > 0 ? GoldStats.GoldEarned : GoldStats.GoldSpent) += FP::Abs(change);
        m_gold = gold;
    }

    std::int32_t Team = 0;
    std::int32_t PlayerId = 0;
    PlayerInfo::PlayerGoldStats GoldStats;

private:
    FP m_gold;
};

} // namespace ZEVO::Engine::Data
