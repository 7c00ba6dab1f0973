#pragma once

// The ability catalogue (`AbilityData`, `AbilityInfo`). How a cast runs is decided in Engine/Simulation/Combat.

#include "Engine/Data/Catalogue/DataReference.h"
#include "Engine/Data/Targeting/UnitFilter.h"
#include "Engine/Definitions/ability.view.h"

namespace ZEVO::Engine::Data {

class EffectBase;
struct ValidatorBase;

/// Times are in seconds. References and the last three fields are filled by validation.
struct AbilityInfo : DataObject {
    Views::Ability Proto;
    /// Neither is ever `None`.
    Views::Ability::Types::AbilityType Type{};
    Views::Ability::Types::CastType CastType{};
    Views::Ability::Types::TargetRangeModes TargetRangeMode{};
    /// From 1, in name order among the families that the level uses; 0 for none.
    int AbilityFamilyId = 0;
    int Priority = 0;

    StrongDataReference<EffectBase> EffectRef;
    StrongDataReference<EffectBase> CriticalEffectRef;
    FP CriticalChance;
    /// One that names no validator has id 0.
    std::vector<StrongDataReference<ValidatorBase>> ValidatorRefs;
    UnitFilter TargetFilter;

    FP PrepTime;
    FP FinishTime;
    /// The cooldown.
    FP Period;
    FP Range;
    FP Arc;
    int MaxCharge = 0;

    int ManaCost = 0;
    int HealthCost = 0;
    int GoldCost = 0;
    bool UseUnitCostDifference = false;
    bool AddToUnitCost = false;

    std::vector<std::string> AbilityTags;
    /// The definition says so, or the effect sets a rally point.
    bool IsRallyAbility = false;
    /// Judged by the name.
    bool IsTowerUpgrade = false;
    /// 1 for a tower's second enhancement, else 0.
    int LockType = 0;
};

class AbilityData : public GameData<AbilityInfo> {
public:
    AbilityData();

    void Load(const Native::NativeDataFile& file, const NameSet* used = nullptr);
    /// Needs the effects validated.
    bool Validate(const SharedData& sharedData);
    void BuildBlobData(SharedData& sharedData);

    const AbilityInfo* GetAbility(int id) const { return Get(id); }
    const AbilityInfo* GetAbility(std::string_view name) const { return Get(name); }
    /// 0 if there is no such ability; an unknown name is logged.
    int GetAbilityId(std::string_view name) const;
    /// Empty if the id has no ability. Throws for an id out of range.
    std::string_view GetAbilityName(int id) const { return At(id) ? std::string_view(At(id)->Name) : ""; }

    UnsafeListHandle<Views::Ability> NativeData;
};

} // namespace ZEVO::Engine::Data
