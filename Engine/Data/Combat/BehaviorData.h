#pragma once

// The passive behaviour catalogue (`BehaviorData`, `BehaviorInfo`). How a behaviour acts on a unit is decided in
// Engine/Simulation/PassiveBehaviors.

#include "Engine/Components/BehaviorModifier.h"
#include "Engine/Data/Catalogue/DataReference.h"
#include "Engine/Definitions/behavior.view.h"

namespace ZEVO::Engine::Data {

class EffectBase;
struct AbilityInfo;
struct ValidatorBase;
struct WeaponInfo;

BehaviorModifier ToFixedPoint(Views::BehaviorModifier modifier);
bool IsEmpty(Views::BehaviorModifier modifier);

/// A passive behaviour. Its references are filled by validation; the lists leave out what the level does not use.
struct BehaviorInfo : DataObject {
    Views::Behavior Proto;
    std::string Family;
    /// Each application runs out by itself. The other two stack settings are then off.
    bool IsStackIndependent = false;
    bool RefreshStack = false;
    int StacksRemovedOnExpire = 0;

    StrongDataReference<EffectBase> StartEffect;
    StrongDataReference<EffectBase> PeriodicEffect;
    StrongDataReference<EffectBase> ExpireEffect;
    StrongDataReference<EffectBase> FinalEffect;
    StrongDataReference<EffectBase> RefreshEffect;
    StrongDataReference<EffectBase> DamageResponseEffect;
    StrongDataReference<EffectBase> DeathResponseEffect;

    std::vector<WeakDataReference<WeaponInfo>> DisabledWeapons, EnabledWeapons;
    std::vector<int> DisabledWeaponFamilies, EnabledWeaponFamilies;
    std::vector<WeakDataReference<AbilityInfo>> DisabledAbilities, EnabledAbilities;
    std::vector<WeakDataReference<AbilityInfo>> ShowAbilities, HideAbilities;
    std::vector<WeakDataReference<AbilityInfo>> HighlightAbilities, RemoveHighlightAbilities;

    std::vector<StrongDataReference<ValidatorBase>> BehaviorValidatorsRemove;
    std::vector<StrongDataReference<ValidatorBase>> BehaviorValidatorsDisable;
    std::vector<StrongDataReference<ValidatorBase>> BehaviorValidatorsApply;
};

class BehaviorData : public GameData<BehaviorInfo> {
public:
    BehaviorData() : GameData("BehaviorInfo") {}

    void Load(const Native::NativeDataFile& file, const NameSet* used = nullptr);
    bool Validate(const SharedData& sharedData);
    void BuildBlobData(SharedData& sharedData);

    const BehaviorInfo* GetBehavior(int id) const { return Get(id); }
    const BehaviorInfo* GetBehavior(std::string_view name) const { return Get(name); }

    UnsafeListHandle<Views::Behavior> NativeData;
    NameSet UsedTags;
};

} // namespace ZEVO::Engine::Data
