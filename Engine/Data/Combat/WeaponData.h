#pragma once

// The weapon catalogue (`WeaponData`, `WeaponInfo`, `WeaponStats`). How an attack runs is decided in
// Engine/Simulation/Combat.

#include "Engine/Data/Catalogue/DataReference.h"
#include "Engine/Data/Targeting/UnitFilter.h"
#include "Engine/Definitions/weapon.view.h"

namespace ZEVO::Engine::Data {

class EffectBase;
struct ValidatorBase;

/// Times are in seconds, ranges in world units.
struct WeaponStats {
    static WeaponStats FromProto(Views::WeaponStats proto);

    FP RandomPreSwingDelayMin;
    FP RandomPreSwingDelayMax;
    FP PreSwing;
    FP BackSwing;
    FP Period;
    FP Range;
    FP MinimalRange;
    FP ScanRange;
    FP BufferRange;
    bool UseCooldownOnEnable = false;
    bool UseInitialCooldown = false;
};

struct WeaponInfo : DataObject {
    Views::Weapon Proto;
    WeaponStats Stats;
    /// From `WeaponData::WeaponFamilyData`.
    int WeaponFamilyId = 0;

    StrongDataReference<EffectBase> EffectRef;
    StrongDataReference<EffectBase> CriticalEffectRef;
    /// From 0 to 1 if there is a critical effect.
    FP CriticalChance;

    UnitFilter TargetFilter;
    /// Validation drops those that name no validator.
    std::vector<StrongDataReference<ValidatorBase>> Validators;
    Views::DistanceCheckModes DistanceCheckMode{};
    Views::DistanceExtendModes DistanceExtendMode{};

    bool IndependentTargetAcquisition = false;
    bool IndependentPreAndBackSwing = false;
    bool CanFireWhileMoving = false;
    bool Channeled = false;
    bool Disabled = false;
    bool ForceCastFollowthrough = false;
    bool NoTurnOutsideOfArc = false;
};

class WeaponData : public GameData<WeaponInfo> {
public:
    WeaponData();

    void Load(const Native::NativeDataFile& file, const NameSet* used = nullptr);
    /// Faults that a weapon can live with are logged and still pass.
    bool Validate(const SharedData& sharedData);
    void BuildBlobData(SharedData& sharedData);

    // Look-ups by id throw for one out of range, and id 0 is an empty weapon. Those by name log an unknown one. A
    // weapon that the level does not use gives null, 0 or the empty name.
    const WeaponInfo* GetWeaponInfo(int weaponId) const { return At(weaponId); }
    const WeaponInfo* GetWeaponInfo(std::string_view weaponName) const;
    int GetWeaponId(std::string_view name) const;
    std::string_view GetWeaponName(int weaponId) const
    {
        return At(weaponId) ? std::string_view(At(weaponId)->Name) : "";
    }

    /// By id or by name. Null for id 0 too.
    template <typename Key>
    const WeaponStats* GetWeaponStats(const Key& key) const
    {
        const WeaponInfo* weapon = GetWeaponInfo(key);
        return weapon && weapon->Id != 0 ? &weapon->Stats : nullptr;
    }

    UnsafeListHandle<Views::Weapon> NativeData;
    /// The families of the weapons that the level uses, from 1 in name order. The empty name is 0.
    Platform::OrderedMap<std::string, int> WeaponFamilyData;
};

} // namespace ZEVO::Engine::Data
