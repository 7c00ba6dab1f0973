// What every routine asks of its unit: its tags, its names in traces, whether it is idle, and when a dead unit is
// removed (`RemoveIfDead`).

#include "Engine/Simulation/Ai/AiUnit.h"

#include "Engine/Components/Weapons.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Combat/Abilities.h"
#include "Engine/Simulation/Units/TagSystem.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

// The starting value of the timer that RemoveIfDead counts down.
constexpr FP SecondsUntilRemoval = FP::Half;

// The enum's value is the index, so each list must keep the order of its enum. A value past the
// end is printed as a number: with the six command names, 6 gives "6".
template <typename Enum>
std::string NameIn(std::initializer_list<const char*> names, Enum value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names.begin()[index] : std::to_string(static_cast<int>(value));
}

} // namespace

bool AiUnit::HasGlobalTag(int tagId) const
{
    return GetTagCount(Get<UnitTags>(), tagId, GlobalEffectTreeId) > 0;
}

// Meant to be called repeatedly. The first call on a dead unit adds the timer, later ones count it
// down, and the one that brings it to 0 or below queues the removal. After that the timer is no
// longer above 0, so the removal is not queued again. True tells the caller that the unit is dead,
// whether or not it is due for removal.
bool RemoveIfDead(const AiUnit& unit)
{
    if (unit.Stats().Alive())
        return false;
    auto* dead = unit.Sim.World.TryGet<DeadTimerComponent>(unit.Id);
    if (!dead) {
        unit.Sim.BehaviorBarrier.Add(unit.Id, DeadTimerComponent{SecondsUntilRemoval});
    } else if (dead->Timer > 0) {
        unit.CountDown(dead->Timer);
        if (dead->Timer <= 0)
            EnqueueRemoveUnitAction(unit.Sim, unit.Id);
    }
    return true;
}

// A target counts only while it exists, so a unit whose target is gone can be idle.
bool UnitIsIdle(const AiUnit& unit, Entity target)
{
    return !UnitExists(unit.Sim.World, target) && !unit.IsMoving() &&
           unit.Get<WeaponComponent>().CurrentFiringWeaponId == 0 && !IsManualAbilityCasting(unit.Sim, unit.Id, false);
}

void RecoverFromUnhandledState(BehaviorState& state, std::string_view detail)
{
    // Logged before the reset, since `state` is a reference and would otherwise be reported as
    // RandomAttack.
    Platform::Log::Error("Unhandled behavior state: {0}{1}.", NameOf(state), detail);
    state = BehaviorState::RandomAttack;
}

std::string NameOf(BehaviorType type)
{
    return NameIn({"DoNothing", "GenericControllableUnit", "TdHero", "TdHeroPet", "TdTower", "TdTowerTroop", "TdCreep",
                   "TdCreepAggressive", "TdCreepNoEngage", "TdJungleCreep", "TdShip", "TdSummonedTroop", "Wander"},
                  type);
}

std::string NameOf(BehaviorState state)
{
    return NameIn({"RandomAttack", "WaypointMove", "MoveToLocation", "TryMoveToLocation",
                   "TryMoveToLocationWithoutUpdatingDefenseArea", "AttackTarget", "MoveAttack", "ResetPosition",
                   "ProcessCastAbilityCmd", "Follow"},
                  state);
}

std::string NameOf(UnitCommandType type)
{
    return NameIn({"None", "MoveToLocation", "AttackUnit", "MoveAttack", "CastAbility", "Rally"}, type);
}

} // namespace ZEVO::Engine::Simulation
