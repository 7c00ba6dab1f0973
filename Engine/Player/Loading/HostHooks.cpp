// Decides what a level's scripts are told of the game around them: map save data, simulated ads and dictionaries, in a
// game and in a replay.
#include "Engine/Player/Loading/HostHooks.h"

#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Player {

using Platform::Json;

namespace {

// Scripts start from an object whatever the text holds: an empty text, broken JSON and a valid
// "[1]" all become {}.
Json ParseMapSaveData(const std::string& text)
{
    Json saved = ParseDictionary(text, "map save data");
    return saved.IsNull() ? Json(Json::Object()) : saved;
}

void SimulateAds(Data::HostServices& services)
{
    services.IsAdsReady = [] { return true; };
    // The result is reported as true before the call returns, so a caller must be ready for its
    // handler to run inside ShowAds.
    services.ShowAds = [](const std::function<void(bool)>& onResult, bool) { onResult(true); };
}

} // namespace

Json ParseDictionary(const std::string& text, std::string_view what)
{
    try {
        // An empty text skips the parser, so it gives null without a logged error. So does valid
        // JSON of another kind, such as "[1, 2]"; only a syntax error is logged.
        if (Json json = text.empty() ? Json() : Json::Parse(text); json.IsObject())
            return json;
    } catch (const Platform::JsonError& error) {
        Platform::Log::Error("Failed to parse {}. {}", what, error.what());
    }
    return {};
}

void ConnectHostServices(Data::HostServices& services, const ZEVOPlayer& player)
{
    services.MapSaveData = ParseMapSaveData(player.OnGetMapSaveData ? player.OnGetMapSaveData("") : "");
    // The lambda refers to `services` itself and reads the save data when called, so it writes
    // what the scripts have changed by then. A copy of `services` would still commit the
    // original's data, so the original must outlive its use.
    services.CommitMapSaveData = [&services, &player] {
        if (player.OnSetMapSaveData)
            player.OnSetMapSaveData("", services.MapSaveData.Dump());
        // Looked up at each commit, and called in addition to the player's own hook, not in place
        // of it.
        if (const auto& editor = PlayerServices::Of(player.GetScene()).OnSetMapSaveDataEditor)
            editor("", services.MapSaveData.Dump(4));
    };
    services.SetMapEntry = [&player](const std::string& entry) {
        if (player.OnSetMapEntry)
            player.OnSetMapEntry("", entry);
    };

    const LevelSource& source = player.Source();
    services.TriggerContext = source.DataContext;
    services.IsAdsReady = player.OnIsAdsReady;
    services.ShowAds = player.OnShowAds;
    // Must follow the two assignments above: the simulation overwrites the player's ad hooks, and
    // in the other order they would replace it.
    if (source.SimulateAds)
        SimulateAds(services);
    services.SimulateOnline = source.SimulateOnline;
    services.SimulateNetworkLatency = source.SimulateNetworkLatency;
    services.SimulateGems = source.SimulateGems;
    services.SimulateServerTime = source.SimulateServerTime;
    services.SimulateLeaderBoard = source.SimulateLeaderBoard;
    services.SimulateUserId = source.SimulateUserId;
    services.SimulateLeaderBoardTopScore = source.SimulateLeaderBoardTopScore;
    services.SimulateLeaderBoardGroup = source.SimulateLeaderBoardGroup;
}

void ConnectReplayServices(Data::HostServices& services, const std::string& mapSaveData, Json triggerContext)
{
    services.MapSaveData = ParseMapSaveData(mapSaveData);
    services.TriggerContext = std::move(triggerContext);
    // A function that does nothing, so a script's commit in a replay can be called and leaves the
    // stored data alone.
    services.CommitMapSaveData = [] {};
    SimulateAds(services);
    services.SimulateOnline = true;
    // Zero is a value here, unlike the empty optional that a LevelSource starts with.
    services.SimulateGems = 0;
    services.SimulateServerTime = true;
    services.SimulateLeaderBoard = true;
}

} // namespace ZEVO::Engine::Player
