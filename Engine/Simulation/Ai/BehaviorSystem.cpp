// Decides which routine steers each unit, and what follows it in the frame: casts started, other orders dropped,
// independent weapons fired. Which units walk into range to cast (`TurnMoveToUseAbility`) is decided here too; the
// aiming of the player's abilities asks it (`TargetingSystem::IsValid`, Engine/UI/PlayerInput/TargetingSystem.cpp).

#include "Engine/Simulation/Ai/BehaviorSystem.h"

#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Ai/Controllables.h"
#include "Engine/Simulation/Ai/Creeps.h"
#include "Engine/Simulation/Ai/Heroes.h"
#include "Engine/Simulation/Ai/Targeting.h"
#include "Engine/Simulation/Ai/Towers.h"
#include "Engine/Simulation/Ai/Wanderers.h"
#include "Engine/Simulation/Combat/Abilities.h"
#include "Engine/Simulation/Evaluation.h"
#include "Engine/Simulation/Movers/PlacementEffects.h"
#include "Engine/Simulation/Units/TagSystem.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

// Builds one marker for each value from 0 up to and including `last`, so that a marker's index
// equals its enumerator's value: a `last` of 2 gives three markers, 0 to 2. The enumerators must
// therefore run from zero without gaps.
template <typename Enum>
std::vector<Perfetto::PerfettoSimulationMarker> CreateMarkersForEnum(const std::string& prefix, Enum last)
{
    std::vector<Perfetto::PerfettoSimulationMarker> markers;
    for (int value = 0; value <= static_cast<int>(last); ++value)
        markers.emplace_back(prefix + NameOf(static_cast<Enum>(value)));
    return markers;
}

void RunRoutine(const AiUnit& unit, TdBehaviorComponent& ai)
{
    // clang-format off
    switch (ai.TdBehaviorType) {
    // A unit that does nothing still has to be removed once it is dead, and no other routine would
    // do it.
    case BehaviorType::DoNothing:               RemoveIfDead(unit); break;
    case BehaviorType::GenericControllableUnit: UpdateTdGenericControllable(unit, ai, false); break;
    case BehaviorType::TdHero:
    case BehaviorType::TdSummonedTroop:         UpdateTdGenericControllable(unit, ai, true); break;
    case BehaviorType::TdHeroPet:
    case BehaviorType::TdTowerTroop:            UpdateTdTowerTroop(unit, ai); break;
    case BehaviorType::TdTower:                 UpdateTdTower(unit, ai); break;
    case BehaviorType::TdShip:                  UpdateTdShip(unit, ai); break;
    case BehaviorType::TdCreep:
    case BehaviorType::TdCreepNoEngage:         UpdateTdCreep(unit, ai, false); break;
    case BehaviorType::TdCreepAggressive:       UpdateTdCreep(unit, ai, true); break;
    case BehaviorType::TdJungleCreep:           UpdateJungleCreep(unit, ai); break;
    case BehaviorType::Wander:                  UpdateWander(unit, ai); break;
    }
    // clang-format on
}

/// Starts the casts that the unit's routine has left in its queue, and drops all other orders.
void FlushOrders(const AiUnit& unit)
{
    auto& commands = unit.Buffer<UnitCommandBufferElement>();
    for (std::size_t index = 0; index < commands.size(); ++index) {
        // The order is copied, so the values passed on do not depend on the buffer's storage while
        // the ability starts. The loop also reads the size anew each time, so an order added
        // meanwhile is handled too, before the buffer is cleared.
        UnitCommandBufferElement command = commands[index];
        if (command.Type == UnitCommandType::CastAbility) {
            TryStartAbility(unit.Sim, command.CastingAbilityId, unit.Id, command.CastingAbilityTarget,
                            command.IgnoreAbilityCost, command.FromInput);
        }
    }
    commands.clear();
}

/// What every AI does after its own routine.
void FinishTurn(const AiUnit& unit, ForceRescanParams& rescan, IdleParams& idle, Entity target)
{
    // The order matters: queued casts start first, so the idle test below judges the unit with
    // this frame's casts and shots already made.
    FlushOrders(unit);
    HandleAllIndependentWeapons(unit, rescan);
    if (idle.CheckIdle) {
        // The event marks the change to idle, not the state. Over frames that are busy, idle,
        // idle, busy, idle it is queued twice, in the second and the fifth. The old value is
        // swapped out in the same step, so the new one is stored whether or not the event is sent.
        const bool wasIdle = std::exchange(idle.UnitIsIdleLastFrame, UnitIsIdle(unit, target));
        if (idle.UnitIsIdleLastFrame && !wasIdle)
            EnqueueOnUnitIdle(unit.Sim, unit.Id);
    }
    UpdateForceRescanTimer(unit, rescan);
}

} // namespace

// The last enumerator given here sets the size of each marker list. A behavior type beyond Wander
// gets no marker, and OnDeterministicUpdate throws when it meets a unit of that type.
BehaviorSystem::BehaviorSystem(SimContext& sim)
    : SimSystem(sim, "BehaviorSystem"), m_behaviorMarkers(CreateMarkersForEnum("Behavior.", BehaviorType::Wander)),
      m_behaviorStateMarkers(CreateMarkersForEnum("State.", BehaviorState::Follow))
{
    using Commands = Platform::DynamicBuffer<UnitCommandBufferElement>;
    AddQuery(Platform::Query().With<TdBehaviorComponent>());
    AddQuery(Platform::Query().With<Commands, TdBehaviorComponent>());
    AddQuery(Platform::Query().With<Commands, GenericControllableUnitBehavior>());
    AddQuery(Platform::Query().With<Commands, WanderBehavior>());
}

void BehaviorSystem::FindShip()
{
    // Cleared first, so that a ship which is gone or disabled does not linger from the frame
    // before.
    ShipEntity = {};
    m_world.Each([&](Entity unit, const TdBehaviorComponent& ai) {
        if (ai.Enabled && ai.TdBehaviorType == BehaviorType::TdShip)
            ShipEntity = unit;
    });
}

void BehaviorSystem::OnDeterministicUpdate()
{
    // Must run before the frame is built, because the frame takes a copy of ShipEntity.
    FindShip();
    // One number is drawn from the game's generator per update, however many units there are. It
    // seeds the frame's own generator, so tie-breaking draws do not shift the game's sequence.
    const XorShift random = XorShift::FromSeed(m_sim.Random.Next(0, FRandom::MaxRandomInt));
    // The frame holds a reference to this job, so it must live as long as the frame does.
    Data::ValidateValidatorJob validatorJob = MakeValidatorJob(m_sim);
    AiFrame frame{.ScaledDeltaTime = m_clock.ScaledDeltaTime,
                  .ScaledGameTime = m_clock.ScaledGameTime,
                  .Random = random,
                  .ValidatorJob = validatorJob,
                  .Ship = ShipEntity,
                  .FearTagId = m_sim.Tags->GetGlobalTagId("gt_fear"),
                  .PolymorphTagId = m_sim.Tags->GetGlobalTagId("gt_polymorph"),
                  .NoEngageTagId = m_sim.Tags->GetGlobalTagId("gt_NoEngage"),
                  .StateMarkers = m_behaviorStateMarkers};

    m_world.Each([&](Entity entity, TdBehaviorComponent& ai) {
        // Returning here also skips FinishTurn, which would clear the order buffer; this is how a
        // disabled unit keeps its orders.
        if (!ai.Enabled)
            return;
        // The cast to an unsigned type turns a negative value into a huge one, so the single
        // comparison below catches values on both sides of the range before they are used as an
        // index.
        const auto type = static_cast<std::size_t>(ai.TdBehaviorType);
        if (type >= m_behaviorMarkers.size())
            throw std::logic_error("Unhandled behavior type " + NameOf(ai.TdBehaviorType));
        const auto slice = m_behaviorMarkers[type].Auto();
        const AiUnit unit{m_sim, frame, entity};
        RunRoutine(unit, ai);
        FinishTurn(unit, ai.ForceRescanParams, ai.IdleParams, ai.TargetEntity);
    });
    m_world.Each([&](Entity entity, GenericControllableUnitBehavior& ai) {
        if (!ai.Enabled)
            return;
        const AiUnit unit{m_sim, frame, entity};
        UpdateGenericControllable(unit, ai);
        FinishTurn(unit, ai.ForceRescanParams, ai.IdleParams, ai.TargetEntity);
    });
    m_world.Each([&](Entity entity, WanderBehavior& ai) {
        if (!ai.Enabled)
            return;
        const AiUnit unit{m_sim, frame, entity};
        UpdateWander(unit, ai);
        // A wanderer has no rescan state of its own, so it gets a fresh one that is thrown away
        // each frame. It has no target either, so its idle test is made with a null one.
        ForceRescanParams never;
        FinishTurn(unit, never, ai.IdleParams, {});
    });
}

bool TurnMoveToUseAbility(const SimContext& sim, Entity unit)
{
    const AiKind kind = AiKindOf(sim, unit);
    // Only the tower-defence kind is read further. This return keeps the code below from fetching
    // a TdBehaviorComponent for units of another kind, of which just the generic controllable ones
    // walk into range.
    if (kind != AiKind::TdTypes)
        return kind == AiKind::GenericControllableUnit;

    const BehaviorType type = sim.World.Get<TdBehaviorComponent>(unit).TdBehaviorType;
    // The error is only logged: the function goes on and answers false for such a type.
    if (type >= BehaviorType::Wander)
        Platform::Log::Error("Unhandled behavior type <{0}> for flag TurnMoveToUseAbility.", NameOf(type));
    // These are the three types that RunRoutine hands to UpdateTdGenericControllable. A type added
    // there needs a decision here as well.
    return type == BehaviorType::GenericControllableUnit || type == BehaviorType::TdHero ||
           type == BehaviorType::TdSummonedTroop;
}

} // namespace ZEVO::Engine::Simulation
