#include "Game/Shell/Services/DataManager.h"

#include "Engine/Common/DebugFlag.h"
#include "Engine/Common/Tracing.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Kernel/LuaHost.h"
#include "Platform/Lua/State.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"

namespace ZEVO::Tolvane {

using namespace Platform;
namespace EngineUtil = Engine::Common::EngineUtil;

namespace {

const Engine::Common::Perfetto::PerfettoTrack& Track()
{
    static const Engine::Common::Perfetto::PerfettoTrack track("Loading", "DataManager");
    return track;
}

} // namespace

std::string DataManager::DataFile::BinaryAddress() const
{
    std::string address(Source);
    if (address.ends_with(".json"))
        address.replace(address.size() - 5, 5, ".bytes");
    return address;
}

const std::vector<DataManager::DataFile>& DataManager::DataFiles()
{
    static const std::vector<DataFile> files = {
        {"Assets/Bundles/Data/Card/CardDefinitions.json", "card_definition"},
        {"Assets/Bundles/Data/Card/CardSkinDefinitions.json", "card_skin_definition"},
        {"Assets/Bundles/Data/Card/ScalingSettings.json", "scaling_setting"},
        {"Assets/Bundles/Data/Dungeons.json", "dungeon"},
        {"Assets/Bundles/Data/QuestAndAchievementData.json", "quest_and_achievement"},
        {"Assets/Bundles/Data/Campaign.json", "campaign"},
        {"Assets/Bundles/Data/DefaultSave.json", "default_save"},
        {"Assets/Bundles/Data/CardGrowth.json", "card_growth"},
        {"Assets/Bundles/Data/PlayerLevelProgressionSetting.json", "player_level_progression"},
        {"Assets/Bundles/Data/InventoryData.json", "inventory"},
        {"Assets/Bundles/Data/RandomRewardChestData.json", "random_reward_chest"},
        {"Assets/Bundles/Data/SubscriptionData.json", "subscription"},
        {"Assets/Bundles/Data/Card/CardSkinData.json", "card_skin_data"},
        {"Assets/Bundles/Data/Map.json", "map_data"},
        {"Assets/Bundles/Data/Energy.json", "energy_system_data"},
        {"Assets/Bundles/Data/Mines.json", "mine_data"},
        {"Assets/Bundles/Data/ABTest.json", "abtest_data"},
        {"Assets/Bundles/Data/HelpNavigationData.json", "help_navigation_data"},
        {"Assets/Bundles/Data/ShipUpgradeDefinitions.json", "ship_upgrade_definitions"},
        {"Assets/Bundles/Data/PerkUnlockDefinitions.json", "perk_unlock_definitions"},
        {"Assets/Bundles/Data/CampaignRewards.json", "campaign_rewards"},
        {"Assets/Bundles/Data/DefaultSave_alt.json", "default_save_alt"},
        {"Assets/Bundles/Data/StoryEventData.json", "story_event_data"},
    };
    return files;
}

void DataManager::VisitDataFiles(const std::function<void(const DataFile&)>& visit)
{
    for (const DataFile& file : DataFiles())
        visit(file);
}

DataManager::DataSet DataManager::LoadDataSet() const
{
    DataSet set;
    const GameKernel* kernel = GameKernel::Instance();
    AssetCatalogue& assets = GetScene().Assets();
    VisitDataFiles([&](const DataFile& file) {
        const auto slice = Track().Auto(file.Key);
        // A project player plays the platform's projects, not this game's data.
        if (App::Instance()) {
            set.Set(std::string(file.Key), {});
            return;
        }
        const std::string address = file.BinaryAddress();
        if (const Bytes* patched = kernel ? kernel->PatchFiles().Find(address) : nullptr) {
            Log::Info("Static data file {} overridden from patch", file.Source);
            set.Set(std::string(file.Key), *patched);
        } else if (assets.Exists(address)) {
            set.Set(std::string(file.Key), assets.Require<TextAsset>(address)->Data);
        } else {
            Log::Error("The static data file {} could not be loaded from the asset store.", file.Source);
        }
    });
    return set;
}

void DataManager::Initialize()
{
    EngineUtil::LogTiming("========> Start Load DataManager");
    {
        const auto slice = Track().Auto("Count");
        VisitDataFiles([](const DataFile& file) { EngineUtil::LogTiming("Visit {}", file.Source); });
    }
    DataSet set;
    {
        const auto slice = Track().Auto("Load");
        set = LoadDataSet();
    }
    LuaHost* host = LuaHost::Instance();
    if (!host)
        return;
    const Lua::State& lua = host->LuaEnv();
    const Lua::Value manager = lua.Globals().Get("DataManager").Get("Instance");
    const Lua::Value load = manager.Get("LoadGameData");
    const Lua::Value table = lua.NewTable();
    for (const auto& [key, bytes] : set)
        table.Set(key, std::string(AsText(bytes)));
    EngineUtil::LogTiming("Before LoadGameData");
    {
        const auto slice = Track().Auto("LoadGameData");
        load.Call({manager, table});
    }
    EngineUtil::LogTiming("After LoadGameData");
}

} // namespace ZEVO::Tolvane
