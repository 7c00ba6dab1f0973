// Reads and checks the weapons of the game data. How an attack runs in play is decided in Engine/Simulation/Combat
// (WeaponSystem.cpp, Weapons.cpp). What an unset field reads (a range of 3, a period of 1, the target filter's
// flags) is its view_default in Engine/Definitions/Schema/weapon.proto and search_filter.proto.

#include "Engine/Data/Combat/WeaponData.h"

#include "Engine/Data/Catalogue/Conversions.h"
#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Validators/ValidatorData.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Data {
namespace {

namespace Log = Platform::Log;

// Copies one weapon out of its view. The effect, critical effect and validator references are not
// resolved here; `CheckWeapon` does that later, so nothing may follow them before `Validate` has
// run.
void Read(WeaponInfo& weapon, Views::Weapon proto)
{
    weapon.Proto = proto;
    weapon.Stats = WeaponStats::FromProto(proto.Stats());
    weapon.EffectRef = ReferenceTo<EffectBase>(proto.Effect());
    weapon.CriticalEffectRef = ReferenceTo<EffectBase>(proto.CriticalEffect());
    // Taken as written, even outside 0 to 1. `CheckWeapon` clamps it, and only for a weapon with a
    // critical effect.
    weapon.CriticalChance = FP::FromDouble(proto.CriticalChance());
    weapon.TargetFilter = ToUnitFilter(proto.TargetFilter());
    weapon.Validators = ToVector<StrongDataReference<ValidatorBase>>(proto.Validators());
    weapon.DistanceCheckMode = proto.DistanceCheckMode();
    weapon.DistanceExtendMode = proto.DistanceExtendMode();
    weapon.IndependentTargetAcquisition = proto.IndependentTargetAcquisition();
    weapon.IndependentPreAndBackSwing = proto.IndependentPreAndBackSwing();
    weapon.CanFireWhileMoving = proto.CanFireWhileMoving();
    weapon.Channeled = proto.Channeled();
    weapon.Disabled = proto.Disabled();
    weapon.ForceCastFollowthrough = proto.ForceCastFollowthrough();
    weapon.NoTurnOutsideOfArc = proto.NoTurnOutsideOfArc();
}

// Only logs. Whether the weapon passes is up to the caller.
void Report(const WeaponInfo& weapon, std::string_view fault)
{
    Log::Error("Weapon Data Validation Failed. {} Weapon name <{}>. Id <{}>", fault, weapon.Name, weapon.Id);
}

// Logs and never rejects the weapon. `EffectRef` must have been resolved first, because its kind
// and location are read through it.
void CheckChannel(const WeaponInfo& weapon)
{
    using Location = Views::EffectTarget::Types::Type;
    const StrongDataReference<EffectBase>& effect = weapon.EffectRef;
    // The null test has to come before the kind is read. Returning here also keeps the location
    // below from being read off an effect of another kind.
    if (!effect || effect->EffectType() != EffectType::Persistent) {
        Log::Error("Weapon Data Validation Failed.Channel weapon can only have persistent effect."
                   "Weapon name <{}>. Id <{}>. Effect <{}> ",
                   weapon.Name, weapon.Id, effect.Name());
        return;
    }
    const Location location = effect->Proto().Persistent().Location();
    // A location of `None` is accepted just like the target unit.
    if (location != Location::None && location != Location::TargetUnit) {
        Log::Error("Weapon Data Validation Failed. Channel weapon can only have target as persistent effect location. "
                   R"(Weapon: "{}", Effect: "{}", Location: "{}".)",
                   weapon.Name, effect.Name(), Native::EnumName(location));
    }
}

// Resolves the weapon's references and corrects its values in place. It returns nothing: a fault
// found here is logged and the weapon passes, and only an exception makes `Validate` reject it.
void CheckWeapon(WeaponInfo& weapon, const SharedData& sharedData)
{
    if (!weapon.EffectRef.Resolve(sharedData.EffectData))
        Log::Error(R"(Weapon "{}" has an invalid effect "{}".)", weapon.Name, weapon.EffectRef.Name());
    // Comes after the resolve above. A channeled weapon whose effect was not found therefore logs
    // twice, once for the name and once for the channel.
    if (weapon.Channeled)
        CheckChannel(weapon);

    // Must precede the test below, which asks the reference whether there is a critical effect.
    weapon.CriticalEffectRef.Resolve(sharedData.EffectData);
    // Comparing the chance with its clamped self catches both ends: 1.5 is logged and becomes 1,
    // -0.2 is logged and becomes 0, and 0.4 is left alone.
    if (weapon.CriticalEffectRef && weapon.CriticalChance != FMath::Clamp01(weapon.CriticalChance)) {
        Report(weapon, "Weapon has a critical chance that are not in range [0, 1]. Value will be clamped.");
        weapon.CriticalChance = FMath::Clamp01(weapon.CriticalChance);
    }
    // Equal ranges pass. A range of 2 with a minimal range of 3 is logged, and both values are
    // kept.
    if (weapon.Stats.Range < weapon.Stats.MinimalRange)
        Report(weapon, "Weapon range must be greater or equal than minimal range.");

    for (StrongDataReference<ValidatorBase>& validator : weapon.Validators) {
        if (!validator.Resolve(sharedData.ValidatorData))
            Report(weapon, fmt::format("Weapon has an invalid validator <{}>.", validator.Name()));
    }
    // Done after the loop, since erasing inside it would invalidate its iterators. The references
    // that remain can be followed without a null test.
    std::erase_if(weapon.Validators, [](const auto& validator) { return !validator; });
}

} // namespace

WeaponStats WeaponStats::FromProto(Views::WeaponStats proto)
{
    // C++ requires designated initialisers in the order in which `WeaponStats` declares its
    // fields, so a field moved there must be moved here too.
    return {.RandomPreSwingDelayMin = FP::FromDouble(proto.RandomPreswingDelayMin()),
            .RandomPreSwingDelayMax = FP::FromDouble(proto.RandomPreswingDelayMax()),
            .PreSwing = FP::FromDouble(proto.PreSwing()),
            .BackSwing = FP::FromDouble(proto.BackSwing()),
            .Period = FP::FromDouble(proto.Period()),
            .Range = FP::FromDouble(proto.Range()),
            .MinimalRange = FP::FromDouble(proto.MinimalRange()),
            .ScanRange = FP::FromDouble(proto.ScanRange()),
            .BufferRange = FP::FromDouble(proto.BufferRange()),
            .UseCooldownOnEnable = proto.UseCooldownOnEnable(),
            .UseInitialCooldown = proto.UseInitialCooldown()};
}

// The default-built weapon handed to the base is the empty one that id 0 gives.
WeaponData::WeaponData() : GameData("WeaponInfo", std::make_shared<WeaponInfo>()) {}

void WeaponData::Load(const Native::NativeDataFile& file, const NameSet* used)
{
    LoadInNameOrder(file.Weapons(), used,
                    [this](const std::string& name, Views::Weapon proto) { Read(Add(name), proto); });
    // Has to wait until the weapons are loaded, as it numbers the families from the whole list.
    // The member pointer tells it where each weapon keeps its family's number.
    WeaponFamilyData = NumberFamilies(Items(), &WeaponInfo::WeaponFamilyId);
}

bool WeaponData::Validate(const SharedData& sharedData)
{
    return ValidateEach([&](WeaponInfo& weapon) {
        try {
            CheckWeapon(weapon, sharedData);
            return true;
        } catch (const std::bad_alloc&) {
            // Running out of memory says nothing about the weapon, so it is passed on to the
            // caller. This handler must stand first, because `std::bad_alloc` is itself a
            // `std::exception`.
            throw;
        } catch (const std::exception& error) {
            Log::Info("{}", error.what());
            Report(weapon, "Invalid effect reference.");
            return false;
        }
    });
}

void WeaponData::BuildBlobData(SharedData& sharedData)
{
    NativeData = BuildTable<Views::Weapon>(sharedData);
}

const WeaponInfo* WeaponData::GetWeaponInfo(std::string_view weaponName) const
{
    // Goes from name to id and then from id to weapon; an unknown name is logged in the first
    // step.
    return Get(IdOrLog(weaponName, "Weapon Data Error: Invalid name <", "> to get weapon info."));
}

int WeaponData::GetWeaponId(std::string_view name) const
{
    return IdOrLog(name, "Weapon Data Error: Invalid name <", "> to get weapon id.");
}

} // namespace ZEVO::Engine::Data
