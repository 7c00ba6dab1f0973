// The helpers of `DataManager` with which the Lua game code changes a level's merged game data: data upgrades, tower
// build limits and script numbers run through fixed-point functions. Its loading of the static data is in
// DataManager.cpp.

#include "Engine/Assets/BackgroundWork.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/data_file.view.h"
#include "Engine/Definitions/level_settings.view.h"
#include "Engine/Definitions/upgrade.view.h"
#include "Engine/Native/Reflection/NativeProtoModifier.h"
#include "Game/Shell/Services/DataManager.h"
#include "Platform/Core/Text.h"

#include <cctype>

namespace ZEVO::Tolvane {

using Engine::Common::FP;
using Engine::Native::NativeDataFile;
namespace Native = Engine::Native;
namespace Views = Engine::ProtoNativeWithParent;
using ValueType = Engine::ProtoNative::DataFieldUpgrade_ValueType;
using AssignedValue = Engine::ProtoNative::DataFieldUpgrade_AssignedValueTypeOneofCase;

namespace {

std::runtime_error InvalidPath(std::string_view detail)
{
    return std::runtime_error("Invalid tolvane data upgrade path: " + std::string(detail));
}

/// Where an upgrade's path leads: the record that holds the field, and how to reach the field in it.
struct UpgradeTarget {
    Native::MessageView Record;
    Native::NativeProtoModifier Modifier;
};

UpgradeTarget ResolveUpgradePath(const std::vector<std::string>& path, const NativeDataFile& data)
{
    const std::string joined = Platform::Join(path, ".");
    const std::string root = path.empty() ? std::string() : path[0];
    const Native::NativeFieldDescriptor* field = Views::DataFile::Descriptor.FindField(root);
    if (!field || field->ProtoName != root)
        throw InvalidPath(root + " in " + joined + " cannot be found in descriptor.");

    NativeDataFile::Member member;
    try {
        member = data.Get(*field);
    } catch (const std::exception&) {
        throw InvalidPath(root + " in " + joined + " cannot be found in the data object.");
    }

    Native::MessageView record = member.Settings;
    const Native::NativeMessageDescriptor* type = field->MessageType;
    std::size_t rest = 1;
    if (member.Table) {
        const std::string name = path.size() > 1 ? path[1] : std::string();
        record = member.Table->Find(name);
        if (record.IsNull())
            throw InvalidPath(name + " in " + joined);
        type = field->ValueMessageType;
        rest = 2;
    }
    if (!type || rest > path.size())
        throw InvalidPath(joined + " is not pointing at a primitive field.");
    Native::NativeProtoModifier modifier = Native::BuildModifier(*type, std::span(path).subspan(rest));
    if (modifier.IsMap() || modifier.IsRepeated())
        throw InvalidPath(joined + " is not pointing at a primitive field.");
    return {record, std::move(modifier)};
}

} // namespace

void DataManager::ApplyAllDataUpgrades(NativeDataFile& data)
{
    for (const auto& [name, upgrade] : data.DataUpgrades()) {
        for (const Views::DataFieldUpgrade fieldUpgrade : upgrade.Upgrades())
            ApplyOneDataFieldUpgradeToNativeData(upgrade.Level(), fieldUpgrade, data);
    }
}

Platform::Routine DataManager::ApplyAllDataUpgradesInBackground(std::shared_ptr<NativeDataFile> data)
{
    return Engine::Assets::RunInBackground([data = std::move(data)] { ApplyAllDataUpgrades(*data); });
}

// The rule of a data upgrade is decided here, before the game starts: its field gains the gain per level times the
// level, added or as a factor of one plus that, or is set to a value. Engine/Data's
// `DataUpgradeData` (Upgrades/UpgradeData.h) only gives its level to expressions; the simulation's `UpgradeSystem`
// upgrades effects during a game, never these. The game's Lua code asks for it through `Host.DataManager`
// (Game/Shell/Lua/DataManagerBindings.cpp) when the level player hands it a level's merged data
// (`SimulationManager:ApplyUpgradeToHost` or `ApplyUpgradeInPreload`); this game's code asks for none.
void DataManager::ApplyOneDataFieldUpgradeToNativeData(int level, const Views::DataFieldUpgrade& fieldUpgrade,
                                                       NativeDataFile& gameData)
{
    if (level <= 0)
        return;
    std::vector<std::string> path;
    for (const Native::NativeStringView piece : fieldUpgrade.Path())
        path.push_back(piece.ToString());
    const UpgradeTarget target = ResolveUpgradePath(path, gameData);

    // The gain is worked out in single precision, as the data's own numbers are.
    const float gain = fieldUpgrade.ValueGainsPerLevel() * static_cast<float>(level);
    switch (fieldUpgrade.ValueType()) {
    case ValueType::Additive:
        target.Modifier.SetNumber(target.Record, target.Modifier.GetNumber(target.Record) + gain);
        break;
    case ValueType::Scaled: {
        const float factor = 1.0f + gain;
        target.Modifier.SetNumber(target.Record, target.Modifier.GetNumber(target.Record) * factor);
        break;
    }
    case ValueType::Set:
        if (fieldUpgrade.AssignedValueTypeCase() == AssignedValue::FloatValue)
            target.Modifier.SetNumber(target.Record, fieldUpgrade.FloatValue());
        else if (fieldUpgrade.AssignedValueTypeCase() == AssignedValue::StringValue)
            target.Modifier.SetString(target.Record, fieldUpgrade.StringValue().ToString());
        break;
    }
}

// Only adds the limit. The match counts the towers built against it
// (Engine/Simulation/Rules/TowerBuildLimitSystem.cpp), and the HUD's refusal on that count decides the rule
// (Engine/UI/HudPanels/TowerMenuController.cpp, `OnButtonClick`).
void DataManager::AddTowerBuildLimit(NativeDataFile& data, int cardId, int buildLimit, std::string_view cardName)
{
    Views::InGameSettings::Types::TowerBuildLimit limit(data.Arena());
    limit.SetCardId(cardId);
    limit.SetBuildLimit(buildLimit);
    limit.SetCardName(cardName);
    data.IngameSettings().TowerBuildLimits().Add(limit);
}

DataManager::ScriptNumber DataManager::OperateAsDouble(ScriptNumber value, const std::function<FP(FP)>& function)
{
    return std::visit(
        [&](auto number) -> ScriptNumber {
            using T = decltype(number);
            if constexpr (std::is_same_v<T, std::int32_t>)
                return function(FP(number)).AsInt();
            else if constexpr (std::is_same_v<T, float>)
                return function(FP::FromFloat(number)).AsFloat();
            else
                return function(FP::FromDouble(number)).AsDouble();
        },
        value);
}

} // namespace ZEVO::Tolvane
