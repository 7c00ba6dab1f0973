// Who casts an effect and where it comes from: the effect trees of weapons, abilities and others. Effects are applied
// by `EffectInterpreter::Apply` in Engine/Simulation/Effects/EffectInterpreter.cpp.

#include "Engine/Components/EffectCaster.h"

#include "Engine/Components/Tags.h"
#include "Engine/Components/Unit.h"
#include "Platform/Entities/World.h"

#include <stdexcept>

namespace ZEVO::Engine::Components {

EffectSource EffectSource::UnitEffectSource(Platform::Entity unit, const World& world)
{
    // `TryGet` yields a pointer that can be tested, so an entity without a `UnitComponent` ends in
    // an error that names it.
    const auto* owner = world.TryGet<UnitComponent>(unit);
    if (!owner)
        throw std::runtime_error("Non-exist entity for effect source " + unit.ToString());
    // Player and team are copied here, so a later change of the unit's owner does not reach a
    // source already built.
    return {.Type = EffectSourceType::Unit, .Entity = unit, .PlayerId = owner->PlayerId, .TeamId = owner->TeamId};
}

// With no unit to read an owner from, the caller supplies player and team, and `Entity` keeps its
// default.
EffectSource EffectSource::LocationEffectSource(const FVector& location, const FQuaternion& rotation, int playerId,
                                                int teamId)
{
    return {.Type = EffectSourceType::Location,
            .PlayerId = playerId,
            .TeamId = teamId,
            .Location = location,
            .Rotation = rotation};
}

// Takes the tree id as given and only reads the world, so a caller can join a tree that already
// exists. The damage modifier and critical hit keep their defaults.
EffectCaster EffectCaster::InTree(Platform::Entity unit, EffectDamageSource source, int sourceId, int effectTreeId,
                                  const World& world, EffectDamageResponseType response)
{
    const auto& owner = world.Get<UnitComponent>(unit);
    return {.Entity = unit,
            .PlayerId = owner.PlayerId,
            .TeamId = owner.TeamId,
            .Source = source,
            .SourceId = sourceId,
            .EffectTreeId = effectTreeId,
            .DamageResponseType = response};
}

EffectCaster EffectCaster::InNewTree(Platform::Entity unit, EffectDamageSource source, int sourceId, World& world,
                                     EffectDamageResponseType response)
{
    // The counter is stored back on the unit before `InTree` runs: if its last tree was 4, this
    // caster gets 5 and the next one 6. The unit therefore needs a `UnitTagComponent` as well as a
    // `UnitComponent`.
    return InTree(unit, source, sourceId, world.Get<UnitTagComponent>(unit).NextEffectTreeId(), world, response);
}

EffectCaster EffectCaster::WeaponCaster(Platform::Entity unit, int weaponId, World& world)
{
    return InNewTree(unit, EffectDamageSource::Weapon, weaponId, world);
}

EffectCaster EffectCaster::AbilityCaster(Platform::Entity unit, int abilityId, World& world)
{
    return InNewTree(unit, EffectDamageSource::Ability, abilityId, world);
}

EffectCaster EffectCaster::OtherCaster(Platform::Entity unit, World& world)
{
    // The source id is 0 because neither a weapon nor an ability is behind the effect.
    return InNewTree(unit, EffectDamageSource::Other, 0, world);
}

EffectCaster EffectCaster::DefendCaster(Platform::Entity unit, World& world)
{
    return InNewTree(unit, EffectDamageSource::Other, 0, world, EffectDamageResponseType::Defender);
}

EffectCaster EffectCaster::AbilityCasterWithoutEffectTree(Platform::Entity unit, int abilityId, const World& world)
{
    // The shared id -1 leaves the unit's counter untouched, which is why a const world is enough.
    return InTree(unit, EffectDamageSource::Ability, abilityId, GlobalEffectTreeId, world);
}

EffectCaster EffectCaster::OtherCasterWithoutEffectTree(Platform::Entity unit, const World& world)
{
    return InTree(unit, EffectDamageSource::Other, 0, GlobalEffectTreeId, world);
}

EffectCaster EffectCaster::ToAttackDamageResponseCaster(World& world) const
{
    EffectCaster caster = InNewTree(Entity, Source, SourceId, world, EffectDamageResponseType::Attacker);
    // `InNewTree` has just read the unit's present owner. Restoring this caster's own values keeps
    // the response with the original owner: if the caster was built for player 1 and the unit now
    // belongs to player 2, the result says 1.
    caster.PlayerId = PlayerId;
    caster.TeamId = TeamId;
    return caster;
}

} // namespace ZEVO::Engine::Components
