#pragma once

#include "Platform/Core/Json.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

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
    /// What the scripts of this game set in `MapSaveData`, each key with what it counts under the scripts' limit on it
    /// (`SaveSet` in Engine/Scripting/Api/Game/SubApis.cpp), and their sum. What the player's saved data held before
    /// counts nothing there, so that every machine meets the limit at the same call.
    std::map<std::string, std::size_t, std::less<>> MapSaveDataSet;
    std::size_t MapSaveDataSetEntries = 0;
    /// What `MapSaveData` counted as it was read, worked out at the scripts' first change or commit; a commit writes
    /// a whole that counts more only within the file's own bound (`SaveCommit`).
    std::optional<std::size_t> MapSaveDataReadEntries;
    /// Whether a commit was refused already in this game, so that it is logged once.
    bool MapSaveDataCommitRefused = false;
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
