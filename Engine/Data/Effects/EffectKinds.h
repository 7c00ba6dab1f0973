/*
 * Gives each kind of effect a C++ type whose fields are filled from its definition. `EffectOfKind`
 * binds a class to one `EffectType`, which `EffectBase` stores and `As` compares before it casts.
 * After loading and after an upgrade pass, the base calls `BuildDataAndReferences`, where a kind
 * reads its own part of the definition, resolves names through the `EffectBuilder` and stores the
 * results in public fields. Effects point to one another without owning each other, since the
 * catalogue holds them. Kinds with nothing to prepare are mere aliases of the template.
 */
#pragma once

// One class for each kind of effect, holding what its handler needs beyond the definition: numbers in fixed point and
// names resolved to items. A pointer is null where the definition names nothing, or nothing valid.

#include "Engine/Data/Effects/EffectBase.h"
#include "Engine/Data/Targeting/UnitFilter.h"

#include <bitset>

namespace ZEVO::Engine::Data {

// Declaring these names is enough for the references below. Code that resolves or follows one
// includes the matching data header, as UnitKinds.cpp does.
struct AbilityInfo;
struct BehaviorInfo;
struct MoverInfo;
struct UnitInfo;
struct ValidatorBase;
struct Waypoints;

// Passes the same `Kind` to the static `Type` and to the base's constructor. The static cast in
// `As` depends on the two agreeing, and on one class standing for each type.
template <EffectType Kind>
class EffectOfKind : public EffectBase {
public:
    // Qualified because `EffectBase` has a member function called `EffectType`, which hides the
    // enum inside the class.
    static constexpr Data::EffectType Type = Kind;

    // Public, so that `KindOf` can create the aliases and the derived classes with a plain `new`.
    EffectOfKind() : EffectBase(Kind) {}
};

// Kinds that read everything from their definition.
using EffectNone = EffectOfKind<EffectType::None>;
using EffectKill = EffectOfKind<EffectType::Kill>;
using EffectRemove = EffectOfKind<EffectType::Remove>;
using EffectStop = EffectOfKind<EffectType::Stop>;
using EffectTeleport = EffectOfKind<EffectType::Teleport>;
using EffectSetRallyPoint = EffectOfKind<EffectType::SetRallyPoint>;
using EffectIssueCommand = EffectOfKind<EffectType::IssueCommand>;
using EffectDetachUnit = EffectOfKind<EffectType::DetachUnit>;
using EffectSimpleDamage = EffectOfKind<EffectType::SimpleDamage>;
using EffectSimpleForce = EffectOfKind<EffectType::SimpleForce>;
using EffectSimpleAreaSearch = EffectOfKind<EffectType::SimpleAreaSearch>;
using EffectSimpleMovementSpeedModifier = EffectOfKind<EffectType::SimpleMovementSpeedModifier>;

// Effects that apply other effects.

class EffectSet final : public EffectOfKind<EffectType::Set> {
public:
    // Reads what `EffectData::Validate` collected, so it answers false for every type until that
    // has run. A directly nested set counts as the type `Set`.
    bool HasEffectType(Data::EffectType type) const { return EffectTypeSet[static_cast<int>(type)]; }

    // Must hold no null entries: `CollectKinds` follows each pointer without a test.
    std::vector<const EffectBase*> EffectList;
    /// The kinds that it reaches through nested sets, as loaded: upgrades do not change it.
    std::bitset<EffectTypeCount> EffectTypeSet;

private:
    // `EffectTypeSet` cannot be completed during this run, because nested sets may not have their
    // own lists yet. `EffectData::Validate` fills it once every effect has been validated.
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectSwitch final : public EffectOfKind<EffectType::SwitchEffect> {
public:
    // Keeps an effect and a validator together with the view of the case they belong to, so the
    // three cannot get out of step as parallel lists could.
    struct EffectCase {
        StrongDataReference<EffectBase> Effect;
        StrongDataReference<ValidatorBase> Validator;
        // Lies in the memory of the definition it was read from. `Cases` therefore has to be
        // rebuilt whole on each run; appending would keep cases of the replaced definition.
        Views::EffectSwitch::Types::EffectCase Proto;
    };

    std::vector<EffectCase> Cases;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectPersistent final : public EffectOfKind<EffectType::Persistent> {
public:
    // Starts as null because a run need not assign it: `OptionalEffect`, for one, leaves a field
    // alone when the name is empty.
    const EffectBase* StartEffect = nullptr;
    std::vector<const EffectBase*> PeriodicEffects;
    const EffectBase* FinalEffect = nullptr;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectAreaSearch final : public EffectOfKind<EffectType::AreaSearch> {
public:
    // Each flag needs braces of its own. `KindOf` creates effects with `new Effect`, without
    // parentheses, which would leave a plain enum or number without an initialiser indeterminate.
    Views::EffectAreaSearch::Types::IncludeFlags CasterFlag{}, SourceFlag{}, TargetFlag{};
    UnitFilter SearchFilter;
    /// Never null, but it may lack a shape.
    Views::AreaSearchType AreaSearchType;
    int MaxUnitCount = 0;
    /// Applied to each unit found.
    const EffectBase* FinalEffect = nullptr;
    const EffectBase* MissingEffect = nullptr;
    FP RepeatedTargetCooldown;
    /// The built-in tag that marks a unit as hit for the cooldown; empty without one.
    std::string AreaSearchEffectTag;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectEnumerateUnitList final : public EffectOfKind<EffectType::EnumerateUnitList> {
public:
    // Typed as an area search and not as a general effect, so whoever assigns it must have
    // established the kind first, for instance through `As`, which throws for another one.
    const EffectAreaSearch* SearchEffect = nullptr;
    const EffectBase* ImpactEffect = nullptr;
    const EffectBase* MissingEffect = nullptr;
    StrongDataReference<ValidatorBase> ValidatorRef;
    Views::EffectEnumerateUnitList::Types::IterationModes IterationMode{};
    bool RepeatList = false;
    int StepCount = 0;
    FP StepDelay;
    bool UpdateSource = false;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectLaunchMissile final : public EffectOfKind<EffectType::LaunchMissile> {
public:
    // The field has the name of its own type, hence the qualified type.
    Data::EffectTargetType EffectTargetType{};
    StrongDataReference<UnitInfo> MissileUnit;
    StrongDataReference<MoverInfo> Mover;
    /// The impact effect.
    const EffectBase* FinalEffect = nullptr;
    // This one and the two below may be null independently of each other, so test each before
    // applying it.
    const EffectBase* MissileEffect = nullptr;
    const EffectBase* StartEffect = nullptr;
    const EffectBase* AreaSearchEffect = nullptr;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

// Effects that make and change units.

class EffectSpawn final : public EffectOfKind<EffectType::Spawn> {
public:
    // May be unresolved after a fault, since the builder returns the reference either way.
    StrongDataReference<UnitInfo> Unit;
    // Stored even when it is 0 or less, which the run reports as a fault.
    int Count = 0;
    // Optional: without an effect it is a reference made from the name alone.
    StrongDataReference<EffectBase> Effect;
    bool SpawnOnNavmesh = false;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectSpawnTroop final : public EffectOfKind<EffectType::SpawnTroop> {
public:
    StrongDataReference<UnitInfo> Unit;
    /// Whether `Count` is the size to fill the troop up to, and not the number to add.
    bool SpawnUpTo = false;
    // Cannot be read without `SpawnUpTo`. If the definition gives neither size, a run leaves both
    // as they were, which is false and 0 after loading.
    int Count = 0;
    FVector PositionOffset;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

// A second base of both morph kinds, so that `BuildMorph` can fill either. It is initialised by
// position there: exchanging the two flags would still compile but swap their meanings. Both are
// the opposite of the definition's reset flags.
struct MorphSettings {
    StrongDataReference<UnitInfo> TargetEntityRef;
    bool PreserveHealthPercentage = false;
    bool PreserveManaPercentage = false;
};

class EffectMorph final : public EffectOfKind<EffectType::Morph>, public MorphSettings {
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectMorphTroop final : public EffectOfKind<EffectType::MorphTroop>, public MorphSettings {
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectApplyBehavior final : public EffectOfKind<EffectType::ApplyBehavior> {
public:
    // Resolved in the catalogue of behaviours by the same helper as for `EffectRemoveBehavior`, so
    // both report an unknown name in the same words.
    StrongDataReference<BehaviorInfo> PassiveBehavior;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectRemoveBehavior final : public EffectOfKind<EffectType::RemoveBehavior> {
public:
    StrongDataReference<BehaviorInfo> PassiveBehavior;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

// Has no fields: the override only checks that the tag name is not empty. `EffectData::Load` has
// by then added the name to `UsedTags`.
class EffectApplyTag final : public EffectOfKind<EffectType::ApplyTag> {
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

// The same check as for `EffectApplyTag`, but its name is not added to `UsedTags`.
class EffectRemoveTag final : public EffectOfKind<EffectType::RemoveTag> {
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectDisengage final : public EffectOfKind<EffectType::Disengage> {
public:
    /// Of the upgraded definition.
    Views::EffectDisengage Settings;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectIssueAbility final : public EffectOfKind<EffectType::IssueAbility> {
public:
    // Tells which of the next two fields to read: `AbilityTag` for a tag, `AbilityRef` for a name.
    // A run does not clear the other one.
    Views::EffectIssueAbility::OneofAbilityReferenceOneofCase IssueType{};
    std::string AbilityTag;
    StrongDataReference<AbilityInfo> AbilityRef;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

// Effects on health, mana, gold and levels.

class EffectDamage final : public EffectOfKind<EffectType::Damage> {
public:
    FP DamageAmount;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectHeal final : public EffectOfKind<EffectType::Heal> {
public:
    Views::ValueType ValueType{};
    FP HealAmount;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectSell final : public EffectOfKind<EffectType::Sell> {
public:
    Views::ValueType ValueType{};
    FP Refund;
    bool UnitCostOnly = false;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectAddGold final : public EffectOfKind<EffectType::AddGold> {
public:
    FP Amount;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectConsumeMana final : public EffectOfKind<EffectType::ConsumeMana> {
public:
    FP Amount;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

// Has the same shape as `EffectAddGold` and `EffectConsumeMana` but stays a class of its own,
// since a class has one `Type` and `As` tells kinds apart by it.
class EffectSetBounty final : public EffectOfKind<EffectType::SetBounty> {
public:
    FP Amount;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectModifyUnit final : public EffectOfKind<EffectType::ModifyUnit> {
public:
    bool ApplyToAllAbilities = false;
    /// `Add` or `Set`.
    Views::EffectModifyUnit::Types::ModifyType ModifyType{};

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectModifyUpgradeLevel final : public EffectOfKind<EffectType::ModifyUpgradeLevel> {
public:
    /// 0 if there is no such upgrade.
    int UpgradeId = 0;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

// Effects that move units.

class EffectSetWaypoints final : public EffectOfKind<EffectType::SetWaypoints> {
public:
    /// Of the upgraded definition.
    Views::EffectSetWaypoints Settings;
    // Assigned only when the definition gives a route by name, so ask `Settings` which form is in
    // force before using it. `Data::` is needed because the field hides the type's name.
    StrongDataReference<Data::Waypoints> Waypoints;
    bool UseNaturalDispersal = false;
    /// The ids among which the nearest route is sought; empty for all.
    std::vector<int> AllowedRoutes;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectTeleportAlongWaypoint final : public EffectOfKind<EffectType::TeleportAlongWaypoint> {
public:
    FP Distance;

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

// Has no fields: the override checks the shape of the search area and the validators, and stores
// nothing.
class EffectForce final : public EffectOfKind<EffectType::Force> {
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

class EffectAttachUnit final : public EffectOfKind<EffectType::AttachUnit> {
public:
    bool UseChildFacing = false;
    // A view into the definition, from which `OrientationType` below is read in the same run.
    Views::EffectAttachUnit::Types::AttachOffset AttachOffset;
    Views::EffectAttachUnit::Types::AttachOffset::Types::OrientationType OrientationType{};

private:
    void BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder) override;
};

} // namespace ZEVO::Engine::Data
