#pragma once

// The upgrade catalogues (`UpgradeData`, `UpgradeInfo`, `DataUpgradeData`).

#include "Engine/Data/Catalogue/GameData.h"
#include "Engine/Data/Upgrades/EffectUpgrade.h"

namespace ZEVO::Engine::Data {

/// Changes effects according to a level that it has during a game: what each change does is decided in
/// EffectUpgrade.cpp, how many levels count in `EffectBase::ApplyUpgrade` (Effects/EffectBase.cpp), and the
/// simulation's `UpgradeSystem` keeps the levels and rebuilds the effects.
struct UpgradeInfo : GameDataItemTemplate<Views::Upgrade> {
    struct Step {
        /// Null for a step that counts at every level.
        Views::EffectModificationRange::Types::Range Range;
        EffectUpgrade Upgrade;
    };

    /// Fills `EffectUpgrades`, leaving out the faulty changes.
    bool Validate(const SharedData& sharedData);

    /// By effect id, each list in the order in which it is applied.
    Platform::OrderedMap<int, std::vector<Step>> EffectUpgrades;
};

class UpgradeData : public GameDataTemplate<UpgradeInfo> {
public:
    UpgradeData() : GameDataTemplate("UpgradeInfo") {}

    void Load(const Native::NativeDataFile& file);
};

/// A named level that is fixed before the game starts. Here it is only a level that expressions read; what it does to
/// the game data is decided where the game applies it, once the level's modules are merged:
/// `DataManager::ApplyOneDataFieldUpgradeToNativeData` (Game/Shell/Services/DataManagerUpgrades.cpp), the gain per
/// level times the level.
using DataUpgradeInfo = GameDataItemTemplate<Views::DataUpgrade>;

class DataUpgradeData : public GameDataTemplate<DataUpgradeInfo> {
public:
    DataUpgradeData() : GameDataTemplate("DataUpgradeInfo") {}

    void Load(const Native::NativeDataFile& file);

    /// Both log an unknown name, and give null or 0.
    const DataUpgradeInfo* GetDataUpgrade(std::string_view name) const;
    int GetDataUpgradeId(std::string_view name) const;
};

} // namespace ZEVO::Engine::Data
