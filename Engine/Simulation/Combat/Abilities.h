#pragma once

// Whether an ability may be cast now, and its start; its cost is decided in AbilityCosts.cpp, its target in
// AbilityTargets.cpp and its stages in AbilitySystem.h.

#include "Engine/Components/Abilities.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Data {
class Evaluator;
}

// Whether a unit can cast an ability, and the start, the effect and the cancelling of a cast. Distances lie on the
// ground plane. Unless a function says otherwise, casters and target entities must be units.
namespace ZEVO::Engine::Simulation {

enum class CheckAbilityResult : std::int32_t {
    Success,
    FilterFailed,
    ValidatorFailed,
    AbilityIsBusy,
    AbilitySuppressed,
    InvalidCaster,
    InvalidTarget,
    AbilityNotFound,
    OutOfArc,
    OutOfRange,
    NotEnoughGold,
    NotEnoughHealth,
    NotEnoughMana,
};

const Data::AbilityInfo& InfoOf(const SimContext& sim, const AbilityBufferElement& ability);

/// Takes any entities. The range check may move a location `target`. With `allowFeedbackMsg` the local player learns
/// how a manual cast went.
CheckAbilityResult TryStartAbility(SimContext& sim, int abilityId, Entity caster, Target& target, bool ignoreCost,
                                   bool allowFeedbackMsg);
/// The same, without telling the player or the scripts.
CheckAbilityResult TryStartAbilityInternal(SimContext& sim, int abilityId, Entity caster, Target& target,
                                           bool ignoreCost);

/// The moment at which a cast pays and takes effect, or fails. Takes any entities.
void ApplyExecuteAbility(SimContext& sim, int abilityId, Entity source, const Target& target, bool ignoreCost);

/// The effect alone, at once: without stages, checks or costs. The source need not have the ability.
void ApplyAbilityEffect(SimContext& sim, const Data::AbilityInfo& info, Entity source, const Target& target);

/// For the AI: the id of the first ability that could start but for its range and arc, or 0. Takes any entities.
/// It cancels casts of a lower priority in that ability's family.
int GetValidAbility(SimContext& sim, Data::Evaluator& job, Entity caster, const Target& target,
                    bool isAutoCastTargetAbility);

/// Asks the unit's casts to end. One that is past its preparation still takes effect.
void CancelAbilities(SimContext& sim, Entity unit, bool preserveCanCastWhileMoving);

// Questions about a unit's abilities.

inline bool AbilityIsReady(const AbilityBufferElement& ability)
{
    return ability.Stage == AbilityStage::Ready && ability.CurrentCharge != 0;
}

/// These two log an ability that the unit lacks.
bool AbilityIsReady(const SimContext& sim, int abilityId, Entity caster);
bool AbilityIsInStage(const SimContext& sim, int abilityId, Entity caster, AbilityStage stage);
bool IsManualAbilityCasting(const SimContext& sim, Entity unit, bool ignoreCanCastWhileMovingAbility);
/// The first that has the tag, or 0.
int TryGetAbilityIdByTag(const SimContext& sim, std::string_view tag, Entity caster);

// Costs. One in health never takes the last hit point.

CheckAbilityResult CheckAbilityCost(const SimContext& sim, int abilityId, Entity caster);
/// Pays all or nothing.
bool TryConsumeAbilityCost(SimContext& sim, int abilityId, Entity caster, bool ignoreCost);

// Targets.

/// May move a location into range, or out to the full range. False for an ability that the unit lacks.
bool CheckRangeMode(const SimContext& sim, int abilityId, Entity caster, Target& target);
bool CheckTargetUnitFilter(const SimContext& sim, Entity caster, const Target& target,
                           const Data::AbilityInfo& ability);
bool CheckAbilityArc(const SimContext& sim, Entity caster, const Target& target, const Data::AbilityInfo& ability);
bool CheckAbilityValidators(SimContext& sim, Data::Evaluator& evaluator, Entity caster, const Target& target,
                            const Data::AbilityInfo& ability);

/// Whether the abilities that have no family count as one. They do when one is started, but not when the AI chooses.
enum class Unrelated { Compete, Coexist };

/// Fails if another ability of the family is being cast with at least this priority, and cancels those with less.
bool CheckAbilityFamily(SimContext& sim, Entity caster, const Data::AbilityInfo& ability, Unrelated unrelated);

/// These two name an ability by its index in the unit's list. A bad one is logged and gives false.
bool TargetUnitIsInTargetAbilityRange(const SimContext& sim, Entity caster, Entity target, int abilityIndex);
bool TargetIsInsideAbilityArc(const SimContext& sim, Entity caster, Entity target, int abilityIndex);

} // namespace ZEVO::Engine::Simulation
