#pragma once

// The chain of loads from a level source to running worlds: a game, a replay, a preview and a simple world
// (LevelLoad.cpp).

#include "Engine/Player/Modules/SharedDataLoader.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Simulation/FrameOrder.h"

namespace ZEVO::Engine::Simulation {
class InputProxy;
}

namespace ZEVO::Engine::Player {

class DelayedSpriteProvider;

/// The chain of steps from a level source to running worlds. Each of the four loads is a routine to run on the player,
/// and throws what ends it.
class LevelLoad {
public:
    // Shares of `LoadingProgress`; they add up to 1.
    static constexpr float WeightOfManagers = 0.05f;
    static constexpr float WeightBeforeGameData = 0.05f;
    static constexpr float WeightOfData = 0.3f;
    static constexpr float WeightOfArtAssets = 0.3f;
    static constexpr float WeightOfTerrain = 0.3f;

    static Platform::Routine LoadDataAndCreateWorld(ZEVOPlayer& player);
    static Platform::Routine LoadReplayAndCreateWorld(ZEVOPlayer& player, std::string file);
    static Platform::Routine LoadPreviewWorld(ZEVOPlayer& player);
    static Platform::Routine LoadSimpleWorld(ZEVOPlayer& player, std::vector<std::string> additionalUsedUnits);

private:
    /// Where the game's frames come from, and who plays it.
    struct Seat {
        std::unique_ptr<Simulation::InputProxy> Input;
        int PlayerId = 1;
        int PlayerCount = 1;
    };

    explicit LevelLoad(ZEVOPlayer& player);
    ~LevelLoad() { Platform::RoutineSet::Stop(m_terrainLoad); }

    void BeginGameData();
    LoaderOptions NewLoaderOptions() const;
    Platform::Routine LoadWorldData(LoaderOptions options, IReplayMapDataBuilder& replay);
    Seat NewSeat(Simulation::ReplayMapData mapData) const;

    Platform::Routine LoadAndCreateWorld(std::string level, Seat& seat);
    Platform::Routine LoadPresentation(DelayedSpriteProvider& sprites);
    Platform::Routine LoadTerrain(std::shared_ptr<DelayedSpriteProvider> sprites);
    Platform::Routine WaitForTerrain();
    void CreateWorlds(Simulation::WorldKind kind, const Seat& seat);
    void HandOver(Seat& seat);
    Platform::Routine RunStartUpFrames();
    void PlayFirstMusic();
    /// The last step of a level's load.
    void ProcessMapTransition() const;

    /// Adds to the player's progress as a part of the load goes from 0 to 1.
    SharedDataLoader::Progress ProgressOf(float weight) const;
    int FrameCount() const;

    ZEVOPlayer& m_player;
    Platform::Scene& m_scene;
    PlayerServices& m_services;
    const LevelSource& m_source;
    LoadTimeData& m_times;
    std::shared_ptr<Data::SharedData> m_data;

    /// The terrain loads beside the other steps, as a routine of its own.
    Platform::RoutineSet::Ticket m_terrainLoad;
    bool m_terrainLoaded = false;
    std::optional<std::string> m_terrainFailure;
};

} // namespace ZEVO::Engine::Player
