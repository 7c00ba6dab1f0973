#pragma once

#include "Platform/Core/Json.h"

#include <functional>
#include <optional>

namespace ZEVO::Engine::Data {

/// What the program that plays a level offers its scripts. Any of the hooks may be empty.
struct HostServices {
    /// Drops the hooks, which may refer to a host that ends before the level's data does.
    void Dispose()
    {
        CommitMapSaveData = nullptr;
        SetMapEntry = nullptr;
        IsAdsReady = nullptr;
        ShowAds = nullptr;
    }

    /// What scripts keep from one play of the level to the next.
    Platform::Json MapSaveData = Platform::Json::Object();
    /// What `MapSaveData` counts under the scripts' limit on it; their first change works it out from the data.
    std::optional<std::size_t> MapSaveDataEntries;
    /// What the host tells the scripts.
    Platform::Json TriggerContext = Platform::Json::Object();

    std::function<void()> CommitMapSaveData;
    std::function<void(const std::string& entry)> SetMapEntry;
    std::function<bool()> IsAdsReady;
    std::function<void(std::function<void(bool shown)> onResult, bool fallback)> ShowAds;

    // Local answers in place of the online services.
    bool SimulateOnline = false;
    std::optional<int> SimulateGems;
    bool SimulateServerTime = false;
    double SimulateNetworkLatency = 0;
    bool SimulateLeaderBoard = false;
    std::string SimulateUserId;
    double SimulateLeaderBoardTopScore = 0;
    int SimulateLeaderBoardGroup = 0;
};

} // namespace ZEVO::Engine::Data
