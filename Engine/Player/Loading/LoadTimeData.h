#pragma once

// How long each step of a level's load took, and the load report written with `--log`.

#include "Engine/Player/Modules/ModuleTree.h"

namespace ZEVO::Engine::Data {
class SharedData;
}

namespace ZEVO::Engine::Player {

/// How long each step of loading a level took. The terrain loads beside the steps after it.
struct LoadTimeData {
    /// Without `CustomAssetsLoadingTime`.
    Duration Data{};
    Duration Terrain{};
    Duration Weather{};
    Duration GpuAnimation{};
    Duration Particle{};
    Duration Beam{};
    /// With the sprites.
    Duration PropModel{};
    Duration Sound{};
    Duration TriggerUsedAssets{};
    Duration CustomAssetsProcessingTime{};
    /// The worlds parse the graphs as they are made, so this is the time that making them took.
    Duration PathFinding{};
    Duration UiXml{};
    Duration OverrideFonts{};

    // These are no part of the total.
    ByName<Duration> LevelLoadingTimes;
    Duration CustomAssetsLoadingTime{};
    /// From the scripts' start to the end of the start-up frames.
    Duration GameScripts{};

    /// In milliseconds.
    double TotalLevelDataLoadingTime() const;

    /// Writes the times, what the level uses and what it does not to "<level>/LoadingTime-<process id>.json" in the
    /// data folder. Throws if that fails.
    void SaveLoadData(const Platform::Path& dataFolder, std::string_view level, const Data::SharedData& data) const;
};

/// Times one step for as long as it lives, and shows it as a slice of a track.
class [[nodiscard]] TimedStep {
public:
    TimedStep(std::string_view name, Duration& result, std::string_view track = "ZEVOPlayer")
        : m_slice(Perfetto::PerfettoTrack("Loading", track).Auto(name)), m_result(result)
    {}
    ~TimedStep() { m_result += std::chrono::steady_clock::now() - m_start; }

private:
    Perfetto::TrackScope m_slice;
    Duration& m_result;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace ZEVO::Engine::Player
