// Reads and checks the abilities of the game data. How a cast runs in play is decided in Engine/Simulation/Combat
// (Abilities.cpp, AbilitySystem.cpp). What an unset field reads (an instant, manual cast, one charge) is its
// view_default in Engine/Definitions/Schema/ability.proto.

#include "Engine/Data/Combat/AbilityData.h"

#include "Engine/Data/Catalogue/Conversions.h"
#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Effects/EffectKinds.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Validators/ValidatorData.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Data {
namespace {

namespace Log = Platform::Log;

// Copies the numbers that sit in the nested stats message. The `double` fields become fixed point
// here, while `MaxCharge` is copied as it is.
void SetAbilityStats(AbilityInfo& ability, Views::AbilityStats stats)
{
    ability.PrepTime = FP::FromDouble(stats.PrepTime());
    ability.FinishTime = FP::FromDouble(stats.FinishTime());
    ability.Period = FP::FromDouble(stats.Cooldown());
    ability.Range = FP::FromDouble(stats.Range());
    ability.Arc = FP::FromDouble(stats.Arc());
    ability.MaxCharge = stats.MaxCharge();
}

// Runs during loading, so it only copies and converts. The references made here carry names, and
// `ValidateAbility` resolves them once the other catalogues can be searched.
void Read(AbilityInfo& ability, Views::Ability proto)
{
    using Types = Views::Ability::Types;
    // The view is kept because `ValidateAbility` goes back to it for the tags.
    ability.Proto = proto;
    // The zero value of each enum is replaced, so later code has no unset kind to handle. A type
    // of zero becomes `Instant`, and a cast type of zero becomes `Manual`; other values pass
    // through unchanged.
    ability.Type = proto.AbilityType() == Types::AbilityType{} ? Types::AbilityType::Instant : proto.AbilityType();
    ability.CastType = proto.CastType() == Types::CastType{} ? Types::CastType::Manual : proto.CastType();
    ability.TargetRangeMode = proto.TargetRangeMode();
    ability.Priority = proto.Priority();
    ability.EffectRef = ReferenceTo<EffectBase>(proto.Effect());
    ability.CriticalEffectRef = ReferenceTo<EffectBase>(proto.CriticalEffect());
    ability.CriticalChance = FP::FromDouble(proto.CriticalChance());
    ability.ValidatorRefs = ToVector<StrongDataReference<ValidatorBase>>(proto.Validators());
    ability.TargetFilter = ToUnitFilter(proto.TargetFilter());
    ability.HealthCost = proto.Cost().Health();
    ability.ManaCost = proto.Cost().Mana();
    ability.GoldCost = proto.Cost().Gold();
    ability.UseUnitCostDifference = proto.UseUnitCostDifference();
    ability.AddToUnitCost = proto.AddToUnitCost();
    ability.AbilityTags = ToVector(proto.AbilityTags());
    ability.IsRallyAbility = proto.IsRallyAbility();
    SetAbilityStats(ability, proto.Stats());
}

// Both morph kinds count. `ValidateAbility` asks this of the normal and the critical effect alike.
bool IsMorph(const EffectBase& effect)
{
    return effect.EffectType() == EffectType::Morph || effect.EffectType() == EffectType::MorphTroop;
}

// A set counts if it reports a rally point effect among its own, so the ability need not name that
// effect directly. The cast to `EffectSet` is made only after the type has been checked.
bool SetsRallyPoint(const EffectBase& effect)
{
    if (effect.EffectType() == EffectType::Set)
        return effect.As<EffectSet>().HasEffectType(EffectType::SetRallyPoint);
    return effect.EffectType() == EffectType::SetRallyPoint;
}

// "TowerMorph Ice" and "Tower Ice Enhance 2" count. "Tower Ice Enhance 2 Max" does not, and
// neither does "Tower Ice Enhance", because " Enhance " needs a blank on both sides. The " Max"
// exclusion does not apply to names that start with "TowerMorph ". Renaming an ability can
// therefore change the result.
bool CheckIsTowerUpgrade(std::string_view name)
{
    const auto contains = [=](std::string_view part) { return name.find(part) != std::string_view::npos; };
    return name.starts_with("TowerMorph ") ||
           (name.starts_with("Tower ") && contains(" Enhance ") && !contains(" Max"));
}

// Only a missing main effect makes an ability invalid. Problems with the critical effect or its
// combination with a morph are logged, and the ability is kept.
bool ValidateAbility(AbilityInfo& ability, const SharedData& sharedData)
{
    StrongDataReference<EffectBase>& effect = ability.EffectRef;
    StrongDataReference<EffectBase>& critical = ability.CriticalEffectRef;
    // `Resolve` reports whether the lookup went well, which is not the same as having an effect,
    // so the reference itself is tested too.
    if (!effect.Resolve(sharedData.EffectData) || !effect)
        Log::Error(R"(Ability "{}" doesn't have a valid effect: "{}")", ability.Name, effect.Name());
    if (!critical.Resolve(sharedData.EffectData))
        Log::Error(R"(Ability "{}" doesn't have a valid critical effect: "{}")", ability.Name, critical.Name());
    // This return has to come before the code below, which dereferences the main effect without
    // another test.
    if (!effect) {
        Log::Error("Ability Data Validation Failed:Ability Name <{}>. It has no effect.", ability.Name);
        return false;
    }
    // `critical` is tested first because it is optional, and its value is read only when it is
    // there.
    if (critical && (IsMorph(*effect.Value()) || IsMorph(*critical.Value()))) {
        Log::Warning("Ability <{}> Validation Failed: ability with critical hit has poor support for morph effect. "
                     "The ability may not function as expected.",
                     ability.Name);
    }

    // The `|=` keeps a flag that the definition has already set; the effect can only add to it.
    ability.IsRallyAbility |= SetsRallyPoint(*effect.Value());
    // The result is ignored on purpose of the list's contract: a validator that is not found stays
    // in the list with id 0 and does not fail the ability.
    for (StrongDataReference<ValidatorBase>& validator : ability.ValidatorRefs)
        validator.Resolve(sharedData.ValidatorData);
    ability.IsTowerUpgrade = CheckIsTowerUpgrade(ability.Name);
    ability.LockType = ability.Proto.AbilityTags().Contains("tower_enhance2") ? 1 : 0;
    return true;
}

} // namespace

AbilityData::AbilityData() : GameData("AbilityInfo", std::make_shared<AbilityInfo>()) {}

// A null `used` is the default of the parameter and is handed on to `LoadInNameOrder` as it is.
void AbilityData::Load(const Native::NativeDataFile& file, const NameSet* used)
{
    LoadInNameOrder(file.Abilities(), used,
                    [this](const std::string& name, Views::Ability proto) { Read(Add(name), proto); });
    // Comes after the whole load, since family numbers follow the order of all family names and
    // cannot be given while abilities are still being added.
    NumberFamilies(Items(), &AbilityInfo::AbilityFamilyId);
}

// Changes the catalogue as well as checking it: the references, the rally and tower flags and the
// lock type are written here, so they must not be relied on before.
bool AbilityData::Validate(const SharedData& sharedData)
{
    return ValidateEach([&](AbilityInfo& ability) { return ValidateAbility(ability, sharedData); });
}

void AbilityData::BuildBlobData(SharedData& sharedData)
{
    NativeData = BuildTable<Views::Ability>(sharedData);
}

int AbilityData::GetAbilityId(std::string_view name) const
{
    return IdOrLog(name, "Ability Data Error: Invalid name <", "> to get ability.");
}

} // namespace ZEVO::Engine::Data
