// Keeps the table of players and their gold (`ApplySetGold`, `ApplyAddGold`), and hands the project's settings to the
// host: it decides the local frame rate (`InputSettings`: 32 for `Fps32`, else 16), what the graphics switches become
// (`ToRenderSettings`) and that canvas settings apply only when the project has them. The player count it starts from
// is the project's; the seat's replaces it later, in Engine/Player/Loading/LevelLoad.cpp (`LevelLoad::HandOver`).

#include "Engine/Simulation/Rules/SharedDataSystem.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/settings.view.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/Simulation/Ports/Host.h"

#include <fmt/format.h>

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

// Pushes the project's graphics and canvas settings to the host once, in the constructor, and
// there also fills the table of players, which lives in a buffer on an entity of the world. Later
// access goes through `Find`, and a missing player yields a neutral answer except in
// `GetPlayerInfo`, which appends one. `ApplyAddGold` and `ApplySetGold` change the table first and
// queue the gold event only if the player was found. Values for the presentation sit apart from
// the table, in a map with a running count of entries.
ModelRenderSettings ToRenderSettings(Views::GraphicsSettings graphics)
{
    const auto color = graphics.SimpleShadowColor();
    // The cast comes before the division, which would otherwise be an integer one: 51 becomes 0.2,
    // where 51 / 255 in integers is 0.
    const auto channel = [](int value) { return static_cast<float>(value) / 255; };
    // Legacy lighting brings the legacy shadow with it, even when the project leaves
    // `UseLegacyShadows` off.
    return {
        .SimpleShadowColor = {channel(color.R()), channel(color.G()), channel(color.B()), channel(color.A())},
        .IsSimpleShadowDevice = graphics.UseSimpleShadows(),
        .ForceLegacyLighting = graphics.UseLegacyLighting(),
        .UseLegacyShadow = graphics.UseLegacyLighting() || graphics.UseLegacyShadows(),
        .OutlineHasInnerLines = graphics.OutlineStyle() == Views::GraphicsSettings::Types::OutlineStyle::WithInnerLines,
        .OutlineUseHeightMode = !graphics.UseLegacyOutlineWidthMode(),
    };
}

} // namespace

SharedDataSystem::SharedDataSystem(SimContext& sim)
    : System(sim.World, "SharedDataSystem"), m_sim(sim),
      m_players(m_world.AddBuffer<PlayerInfoBufferElement>(m_world.Create<PlayerInfoSingletonComponent>()))
{
    sim.Host.ApplyGraphicsSettings(ToRenderSettings(sim.Data.GraphicsSettings()));
    if (!sim.Data.ProjectSettings().CanvasIsDefault()) {
        const Views::CanvasSettings canvas = sim.Data.CanvasSettings();
        sim.Host.UpdateCanvasSettings(canvas.ReferenceWidth(), canvas.ReferenceHeight());
    }

    // A count of 0 still gives player 1, and a count of 3 gives players 1, 2 and 3. The team is
    // the first argument and the player the second.
    for (int id = 1; id <= std::max(sim.Data.PlayerCount, 1); ++id)
        m_players.emplace_back(id, id);
    m_players.emplace_back(PlayerInfo::DefaultEnemyTeamId, PlayerInfo::DefaultEnemyPlayerId);
}

SharedDataSystem::~SharedDataSystem()
{
    m_sim.Data.Dispose();
}

void SharedDataSystem::ShareWithPresentation(std::string_view key, std::any value)
{
    // Replacing comes before the limit is checked, so a key that is already held can be updated
    // even when the shared data is full. The count stays, since it depends on the keys alone.
    if (const auto held = m_sharedWithPresentation.find(key); held != m_sharedWithPresentation.end()) {
        held->second = std::move(value);
        return;
    }
    const std::size_t entries = 1 + EntriesOfText(key.size());
    // Compares with the room left: with 3 entries left, a key that counts as 3 still fits and one
    // that counts as 4 throws. The subtraction cannot wrap, because the count never passes
    // `MaxSharedData`.
    if (entries > MaxSharedData - m_sharedEntries)
        throw LevelLimitError(fmt::format("The level's scripts would share more than {} keys with the presentation "
                                          "(each KiB of a key counted as one more), the most that a level may share.",
                                          MaxSharedData));
    // The count follows the insertion, so it still matches the map if `emplace` throws.
    m_sharedWithPresentation.emplace(key, std::move(value));
    m_sharedEntries += entries;
}

const std::any* SharedDataSystem::SharedWithPresentation(std::string_view key) const
{
    const auto held = m_sharedWithPresentation.find(key);
    // The pointer stays valid while other keys are added, as a `std::map` does not move its
    // elements. Sharing under the same key again changes the value it points to.
    return held == m_sharedWithPresentation.end() ? nullptr : &held->second;
}

InputSystemSettings SharedDataSystem::InputSettings() const
{
    const Data::SharedData& data = m_sim.Data;
    const bool fast =
        data.ProjectSettings().Game().SimulationFrameRate() == Views::GameSettings::Types::SimulationFrameRate::Fps32;
    return {.SimulationFrameRate = fast ? 32 : 16,
            .CurrentPlayerId = data.CurrentPlayerId,
            .SaveSnapshotInReplayFile = data.SaveSnapshotInReplayFile,
            .NoTolvane = m_sim.Options.NoTolvane,
            .DisableNavmeshObstaclesInRvo = m_sim.Options.DisableNavmeshObstaclesInRvo};
}

PlayerInfoBufferElement* SharedDataSystem::Find(int playerId) const
{
    // Searches from the front, so the first entry with the id counts. The result is writable
    // although the method is const, because `m_players` is a reference.
    const auto found = std::ranges::find(m_players, playerId, &PlayerInfoBufferElement::PlayerId);
    return found == m_players.end() ? nullptr : &*found;
}

const PlayerInfoBufferElement* SharedDataSystem::FindPlayerInfo(int playerId) const
{
    return Find(playerId);
}

PlayerInfoBufferElement SharedDataSystem::GetPlayerInfo(int playerId)
{
    const PlayerInfoBufferElement* player = Find(playerId);
    // The caller gets a copy, so changing it leaves the table as it was. An added player is its
    // own team: player 7 joins team 7.
    return player ? *player : m_players.emplace_back(playerId, playerId);
}

int SharedDataSystem::GetPlayerTeamId(int playerId) const
{
    const PlayerInfoBufferElement* player = Find(playerId);
    return player ? player->Team : 0;
}

bool SharedDataSystem::SetPlayerTeamId(int playerId, int teamId)
{
    PlayerInfoBufferElement* player = Find(playerId);
    if (player)
        player->Team = teamId;
    return player;
}

FP SharedDataSystem::GetPlayerGold(int playerId) const
{
    const PlayerInfoBufferElement* player = Find(playerId);
    return player ? player->Gold() : 0;
}

bool SharedDataSystem::AddPlayerGold(int playerId, FP amount)
{
    // The 0 that a missing player's gold reads as does no harm, since `SetPlayerGold` then finds
    // nobody either and the result is false.
    return SetPlayerGold(playerId, GetPlayerGold(playerId) + amount).has_value();
}

std::optional<FP> SharedDataSystem::SetPlayerGold(int playerId, FP amount)
{
    PlayerInfoBufferElement* player = Find(playerId);
    if (!player)
        return std::nullopt;
    // Must be taken before the new amount is stored: going from 30 to 10 gives -20.
    const FP change = amount - player->Gold();
    player->SetGold(amount);
    return change;
}

void ApplyAddGold(SimContext& sim, int playerId, FP amount)
{
    if (sim.Shared->AddPlayerGold(playerId, amount))
        EnqueueOnGoldChangedEvent(sim, playerId, amount);
}

void ApplySetGold(SimContext& sim, int playerId, FP amount)
{
    // Tests whether there is a change to report, not whether it is zero: setting the gold to what
    // the player already has still queues an event, with 0.
    if (const std::optional<FP> change = sim.Shared->SetPlayerGold(playerId, amount))
        EnqueueOnGoldChangedEvent(sim, playerId, *change);
}

} // namespace ZEVO::Engine::Simulation
