// Reads and checks upgrades and data upgrades. What a change does is decided in EffectUpgrade.cpp; the levels in play
// are kept by Engine/Simulation/Effects/UpgradeSystem.cpp.

#include "Engine/Data/Upgrades/UpgradeData.h"

#include "Engine/Data/Catalogue/Conversions.h"
#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Data {
namespace {

namespace Log = Platform::Log;

// Turns one change into a step and files it under the id of the effect that it alters. Every
// failure is logged here and returned as false, so the caller can carry on with the next change.
bool AddEffectUpgrade(UpgradeInfo& upgrade, const EffectData& effects, Views::EffectModificationRange_Range range,
                      Views::EffectModification change)
{
    std::string error;
    const EffectBase* effect = effects.ResolveEffect(
        change.Effect().ToString(), fmt::format("Upgrade \"{}\"", Platform::Escaped(upgrade.Name)), error);
    if (!effect) {
        Log::Error("{}", Log::Lines{error});
        return false;
    }
    if (change.ModificationIsDefault()) {
        Log::Error("There is no effect modification for upgrade \"{}\".", upgrade.Name);
        return false;
    }
    try {
        const Views::Modification modification = change.Modification();
        // `Build` throws for a path or a value that does not fit. The step is finished before the
        // next line touches `EffectUpgrades`, so a failed change leaves no empty entry for its
        // effect.
        auto step = EffectUpgrade::Build(ToVector(modification.Path()), modification.Type(), modification.Value());
        upgrade.EffectUpgrades[effect->Id].push_back({range, std::move(step)});
        return true;
    } catch (const std::bad_alloc&) {
        // Lack of memory is no fault of the data, so it passes on. This handler must come first,
        // because `std::bad_alloc` is itself a `std::exception`.
        throw;
    } catch (const std::exception& failure) {
        Log::Error("Failed to process an effect modification for upgrade \"{}\".\n{}", upgrade.Name, failure.what());
        return false;
    }
}

} // namespace

bool UpgradeInfo::Validate(const SharedData& sharedData)
{
    bool valid = true;
    // `&=` runs the call even when an earlier change has failed, so that all faults are logged in
    // one pass. Changes without a level range are filed first, with a default one; for each effect
    // the ranged changes follow in the order of the definition.
    for (const Views::EffectModification change : Proto.EffectModifications())
        valid &= AddEffectUpgrade(*this, sharedData.EffectData, {}, change);
    for (const Views::EffectModificationRange ranged : Proto.EffectModificationRanges()) {
        for (const Views::EffectModification change : ranged.EffectModifications())
            valid &= AddEffectUpgrade(*this, sharedData.EffectData, ranged.UpgradeLevelRange(), change);
    }
    return valid;
}

void UpgradeData::Load(const Native::NativeDataFile& file)
{
    LoadAll(file.Upgrades());
}

void DataUpgradeData::Load(const Native::NativeDataFile& file)
{
    LoadAll(file.DataUpgrades());
}

const DataUpgradeInfo* DataUpgradeData::GetDataUpgrade(std::string_view name) const
{
    // The two texts are the parts of the log message around an unknown name. `GetDataUpgradeId`
    // differs only in its wording and in stopping at the id.
    return Get(IdOrLog(name, "Upgrade Data Error: Invalid name <", "> to get upgrade."));
}

int DataUpgradeData::GetDataUpgradeId(std::string_view name) const
{
    return IdOrLog(name, "Upgrade Data Error: Invalid name <", "> to get Upgrade id.");
}

} // namespace ZEVO::Engine::Data
