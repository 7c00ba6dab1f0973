#pragma once

#include "Engine/Components/BehaviorModifier.h"
#include "Engine/Components/Target.h"

// Who applies an effect (`EffectCaster`) and where it comes from (`EffectSource`), which every effect carries;
// `EffectInterpreter::Apply` in Engine/Simulation/Effects/EffectInterpreter.cpp runs an effect with them.
namespace ZEVO::Engine::Components {

enum class EffectSourceType : std::int32_t { Unit, Location };

/// Where an effect comes from. The fields that its type does not use are zero.
struct EffectSource {
    EffectSourceType Type{};
    Platform::Entity Entity;
    std::int32_t PlayerId = 0;
    std::int32_t TeamId = 0;
    Padding<4> Pad;
    FVector Location;
    FQuaternion Rotation;

    /// Throws unless `unit` is a unit.
    static EffectSource UnitEffectSource(Platform::Entity unit, const World& world);
    static EffectSource LocationEffectSource(const FVector& location, const FQuaternion& rotation, int playerId,
                                             int teamId);

    bool IsUnit() const { return Type == EffectSourceType::Unit; }
    /// A target of the same kind that carries the source's entity. Its location is zero, for a location source too: a
    /// caller that needs the point reads it from the source.
    Target ToTarget() const { return {.Type = IsUnit() ? TargetType::Unit : TargetType::Location, .Entity = Entity}; }
};

enum class EffectDamageSource : std::int32_t { None, Weapon, Ability, Other };
enum class EffectDamageResponseType : std::int32_t { None, Attacker, Defender };

/// The unit on whose behalf an effect is applied. Every builder throws unless it is given a unit.
///
/// The builders that take a mutable world start a new effect tree, which advances a hashed counter of the unit. The
/// presentation must use the others.
struct EffectCaster {
    Platform::Entity Entity;
    /// The unit's owner when the caster was built.
    std::int32_t PlayerId = 0;
    std::int32_t TeamId = 0;
    EffectDamageSource Source{};
    /// The id of the weapon or ability.
    std::int32_t SourceId = 0;
    /// Counted per unit; -1 outside any tree.
    std::int32_t EffectTreeId = 0;
    EffectDamageResponseType DamageResponseType{};
    BehaviorModifierOrNull DamageModifier;
    bool IsCriticalHit = false;
    Padding<7> Pad;

    static EffectCaster InTree(Platform::Entity unit, EffectDamageSource source, int sourceId, int effectTreeId,
                               const World& world, EffectDamageResponseType response = {});
    static EffectCaster InNewTree(Platform::Entity unit, EffectDamageSource source, int sourceId, World& world,
                                  EffectDamageResponseType response = {});

    static EffectCaster WeaponCaster(Platform::Entity unit, int weaponId, World& world);
    static EffectCaster AbilityCaster(Platform::Entity unit, int abilityId, World& world);
    static EffectCaster OtherCaster(Platform::Entity unit, World& world);
    static EffectCaster DefendCaster(Platform::Entity unit, World& world);
    static EffectCaster AbilityCasterWithoutEffectTree(Platform::Entity unit, int abilityId, const World& world);
    static EffectCaster OtherCasterWithoutEffectTree(Platform::Entity unit, const World& world);

    /// The same unit, owner and source in a new tree, without the damage modifier and the critical hit.
    EffectCaster ToAttackDamageResponseCaster(World& world) const;
};

using EffectCasterOrNull = OrNull<EffectCaster>;

enum class ApplyEffectResult : std::int32_t {
    Success,
    EffectFailure,
    InvalidUnit,
    InvalidLocation,
    InvalidCaster,
    InvalidSource,
    InvalidTarget,
    InvalidParameter,
};

} // namespace ZEVO::Engine::Components
