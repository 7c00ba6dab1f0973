// How `DataManager` loads the static data and hands it to the Lua game code. Its changes to a level's game data are in
// DataManagerUpgrades.cpp.

#include "Game/Shell/Services/DataManager.h"

#include "Engine/Common/DebugFlag.h"
#include "Engine/Common/Tracing.h"
#include "Game/Proto/card.pb.h"
#include "Game/Proto/save.pb.h"
#include "Game/Proto/ship_upgrade.pb.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Kernel/LuaHost.h"
#include "Platform/Core/Log.h"
#include "Platform/Lua/State.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"

#include <google/protobuf/message.h>
#include <google/protobuf/struct.pb.h>
#include <google/protobuf/util/json_util.h>

namespace ZEVO::Tolvane {

using namespace Platform;
namespace EngineUtil = Engine::Common::EngineUtil;
namespace proto = zevo::tolvane::proto;

namespace {

// Collects the static data files as bytes by key and passes them in one call to the Lua game code.
// The table in DataFiles drives both loading and ConvertJsonToBytes, the separate step that turns
// JSON sources into the binary files that loading reads. Initialize loads the set first, then
// needs a running Lua host to deliver it. The track made here groups the timing slices of these
// steps.
const Engine::Common::Perfetto::PerfettoTrack& Track()
{
    static const Engine::Common::Perfetto::PerfettoTrack track("Loading", "DataManager");
    return track;
}

/// The static data files whose records the game's schemas do not hold yet: each is kept as the JSON value it holds.
const google::protobuf::Descriptor* JsonValueDescriptor()
{
    return google::protobuf::Struct::descriptor();
}

} // namespace

std::string DataManager::DataFile::BinaryAddress() const
{
    std::string address(Source);
    // Only the ending changes: "Assets/Bundles/Data/Map.json" becomes
    // "Assets/Bundles/Data/Map.bytes". Every source in the table must end with ".json", since
    // ConvertJsonToBytes deletes the source after writing to this address and the two must differ.
    if (address.ends_with(".json"))
        address.replace(address.size() - 5, 5, ".bytes");
    return address;
}

const std::vector<DataManager::DataFile>& DataManager::DataFiles()
{
    // The descriptors are stored as functions and called only by ConvertJsonToBytes, so loading
    // does not need them. A new file needs a key that the Lua side knows and a message that fits
    // its JSON.
    static const std::vector<DataFile> files = {
        {"Assets/Bundles/Data/Card/CardDefinitions.json", "card_definition", &proto::CardDefinitions::descriptor},
        {"Assets/Bundles/Data/Card/CardSkinDefinitions.json", "card_skin_definition",
         &proto::CardSkinDefinitions::descriptor},
        {"Assets/Bundles/Data/Card/ScalingSettings.json", "scaling_setting", &proto::ScalingSettings::descriptor},
        {"Assets/Bundles/Data/Dungeons.json", "dungeon", &JsonValueDescriptor},
        {"Assets/Bundles/Data/QuestAndAchievementData.json", "quest_and_achievement", &JsonValueDescriptor},
        {"Assets/Bundles/Data/Campaign.json", "campaign", &JsonValueDescriptor},
        {"Assets/Bundles/Data/DefaultSave.json", "default_save", &proto::SaveFile::descriptor},
        {"Assets/Bundles/Data/CardGrowth.json", "card_growth", &proto::CardGrowthSetting::descriptor},
        {"Assets/Bundles/Data/PlayerLevelProgressionSetting.json", "player_level_progression",
         &proto::PlayerLevelProgressionSetting::descriptor},
        {"Assets/Bundles/Data/InventoryData.json", "inventory", &JsonValueDescriptor},
        {"Assets/Bundles/Data/RandomRewardChestData.json", "random_reward_chest", &JsonValueDescriptor},
        {"Assets/Bundles/Data/SubscriptionData.json", "subscription", &JsonValueDescriptor},
        {"Assets/Bundles/Data/Card/CardSkinData.json", "card_skin_data", &proto::CardSkinData::descriptor},
        {"Assets/Bundles/Data/Map.json", "map_data", &JsonValueDescriptor},
        {"Assets/Bundles/Data/Energy.json", "energy_system_data", &JsonValueDescriptor},
        {"Assets/Bundles/Data/Mines.json", "mine_data", &JsonValueDescriptor},
        {"Assets/Bundles/Data/ABTest.json", "abtest_data", &JsonValueDescriptor},
        {"Assets/Bundles/Data/HelpNavigationData.json", "help_navigation_data", &JsonValueDescriptor},
        {"Assets/Bundles/Data/ShipUpgradeDefinitions.json", "ship_upgrade_definitions",
         &proto::ShipUpgradeDefinitions::descriptor},
        {"Assets/Bundles/Data/PerkUnlockDefinitions.json", "perk_unlock_definitions",
         &proto::PerkUnlockDefinitions::descriptor},
        {"Assets/Bundles/Data/CampaignRewards.json", "campaign_rewards", &JsonValueDescriptor},
        {"Assets/Bundles/Data/DefaultSave_alt.json", "default_save_alt", &proto::SaveFile::descriptor},
        {"Assets/Bundles/Data/StoryEventData.json", "story_event_data", &JsonValueDescriptor},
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
            // This comes before the patch lookup, so a patch has no effect here either. Every key
            // is still present, with empty bytes.
            set.Set(std::string(file.Key), {});
            return;
        }
        const std::string address = file.BinaryAddress();
        // The patch is searched by the ".bytes" address, not by the JSON source. It is asked
        // first, so a patched file is used even when the asset store has none; without a kernel
        // there is no patch.
        if (const Bytes* patched = kernel ? kernel->PatchFiles().Find(address) : nullptr) {
            Log::Info("Static data file {} overridden from patch", file.Source);
            set.Set(std::string(file.Key), *patched);
        } else if (assets.Exists(address)) {
            set.Set(std::string(file.Key), assets.Require<TextAsset>(address)->Data);
        } else {
            // The key is left out of the set and loading goes on with the next file, so one
            // missing file does not stop the others.
            Log::Error("The static data file {} could not be loaded from the asset store.", file.Source);
        }
    });
    return set;
}

void DataManager::ConvertJsonToBytes(const Path& folder)
{
    VisitDataFiles([&](const DataFile& file) {
        const Path source = folder / file.Source;
        // Converted sources are deleted, so after a failure a second run skips them and goes on
        // with those that are left.
        if (!FileExists(source))
            return;
        // New gives a message that the caller owns; the unique_ptr frees it also when the parse
        // below throws.
        const std::unique_ptr<google::protobuf::Message> message(
            google::protobuf::MessageFactory::generated_factory()->GetPrototype(file.Descriptor())->New());
        google::protobuf::util::JsonParseOptions options;
        // Fields that the schema lacks do not reach the binary file. Files read as a Struct keep
        // every member, but their JSON must have an object at its root.
        options.ignore_unknown_fields = true;
        const Bytes json = ReadFile(source);
        if (const auto status =
                google::protobuf::util::JsonStringToMessage(std::string(AsText(json)), message.get(), options);
            !status.ok())
            throw std::runtime_error(fmt::format("{} does not read: {}", file.Source, status.ToString()));
        WriteFile(folder / file.BinaryAddress(), AsBytes(message->SerializeAsString()));
        // Removed only after the binary file is written, so an exception while parsing or writing
        // leaves the source in place.
        std::filesystem::remove(source);
        Log::Info("Converted json to bytes: {}", file.Source);
    });
}

void DataManager::Initialize()
{
    EngineUtil::LogTiming("========> Start Load DataManager");
    {
        const auto slice = Track().Auto("Count");
        // Loads nothing: it only logs the name of each file, in the table's order.
        VisitDataFiles([](const DataFile& file) { EngineUtil::LogTiming("Visit {}", file.Source); });
    }
    // Declared outside the block so that the "Load" slice ends with the loading while the set
    // lives on for the hand-over.
    DataSet set;
    {
        const auto slice = Track().Auto("Load");
        set = LoadDataSet();
    }
    LuaHost* host = LuaHost::Instance();
    // Without a Lua host the loaded set is dropped, as nothing else here keeps it.
    if (!host)
        return;
    const Lua::State& lua = host->LuaEnv();
    // The Lua DataManager and its Instance are looked up now, so the scripts must have created
    // them before Initialize runs.
    const Lua::Value manager = lua.Globals().Get("DataManager").Get("Instance");
    const Lua::Value load = manager.Get("LoadGameData");
    const Lua::Value table = lua.NewTable();
    // The binary data travels as Lua strings, which carry their length and may hold zero bytes. A
    // file that was not found has no entry, so Lua reads nil for its key.
    for (const auto& [key, bytes] : set)
        table.Set(key, std::string(AsText(bytes)));
    EngineUtil::LogTiming("Before LoadGameData");
    {
        const auto slice = Track().Auto("LoadGameData");
        // The manager goes first as the method's self, which is what a colon call in Lua passes.
        load.Call({manager, table});
    }
    EngineUtil::LogTiming("After LoadGameData");
}

} // namespace ZEVO::Tolvane
