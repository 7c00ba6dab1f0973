#pragma once

// What the two kinds of controllable unit do alike with their orders: `ProcessOrders` takes them in turn and `Obey`
// acts on each, dropping one of no known kind. The orders are queued by Engine/Simulation/Combat/UnitCommands.cpp.

#include "Engine/Components/ActorEvent.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Ai/Attacking.h"
#include "Engine/Simulation/Ai/Formations.h"
#include "Engine/Simulation/Ai/Steering.h"

namespace ZEVO::Engine::Simulation {

bool IsIgnored(const AiUnit& unit, const UnitCommandBufferElement& command);
void ReportUnhandledCommand(const UnitCommandBufferElement& command);

/// While a cast holds the unit still, puts the order off until the next frame and gives true.
bool PostponeWhileCasting(const AiUnit& unit, const UnitCommandBufferElement& command);
/// Spares those that are cast on the move.
void CancelStandingCasts(const AiUnit& unit);
/// Lets the unit answer an order that a player gave.
void Acknowledge(const AiUnit& unit, const UnitCommandBufferElement& command, ActorEventType answer);

/// Whether an order to attack `target` is worth obeying for a unit that now fights `current`.
bool IsNewTarget(const AiUnit& unit, Entity target, Entity current);
/// Where the unit just touches the other, coming from where it is.
FVector PointBeside(const AiUnit& unit, Entity other);

template <typename Ai>
void StartWalk(const AiUnit& unit, Ai& ai, BehaviorState state, const FVector& destination)
{
    ai.BehaviorState = state;
    ai.TargetPosition = destination;
    TravelTo(unit, ai.PathingParams, destination);
}

/// One step of the ordered cast, which sets the unit's state.
template <typename Ai>
CastProgress ContinueOrderedCast(const AiUnit& unit, Ai& ai)
{
    const CastProgress progress = CastAbilityUpdate(unit, ai.CastAbilityParams, ai.PathingParams);
    if (progress == CastProgress::Done)
        StopMovement(unit);
    ai.BehaviorState = progress == CastProgress::Done            ? BehaviorState::RandomAttack
                       : progress == CastProgress::DoneOnTheMove ? BehaviorState::TryMoveToLocation
                                                                 : BehaviorState::ProcessCastAbilityCmd;
    return progress;
}

/// How one kind of unit carries out the orders in which the kinds differ.
template <typename Ai>
struct OrderHandlers {
    void (*MoveTo)(const AiUnit&, Ai&, const FVector&);
    void (*Attack)(const AiUnit&, Ai&, const UnitCommandBufferElement&);
    void (*Cast)(const AiUnit&, Ai&);
};

template <typename Ai>
void ObeyMove(const AiUnit& unit, Ai& ai, const UnitCommandBufferElement& command,
              void (*moveTo)(const AiUnit&, Ai&, const FVector&))
{
    if (PostponeWhileCasting(unit, command))
        return;
    if (command.Direction != FVector2()) {
        ai.TargetPosition = DirectionalMove(unit, command.Direction);
        ai.BehaviorState = BehaviorState::TryMoveToLocation;
        return;
    }
    moveTo(unit, ai, command.TargetLocation);
    CancelStandingCasts(unit);
    Acknowledge(unit, command, ActorEventType::UnitMoveCommandReceived);
    EnqueueOnUnitMoveCommand(unit.Sim, unit.Id, command.TargetLocation);
}

template <typename Ai>
void Obey(const AiUnit& unit, Ai& ai, const UnitCommandBufferElement& command, const OrderHandlers<Ai>& handlers)
{
    switch (command.Type) {
    case UnitCommandType::None:
        break;
    case UnitCommandType::MoveToLocation:
        ObeyMove(unit, ai, command, handlers.MoveTo);
        break;
    case UnitCommandType::AttackUnit:
        if (IsNewTarget(unit, command.TargetEntity, ai.TargetEntity)) {
            StopMovement(unit);
            handlers.Attack(unit, ai, command);
        }
        break;
    case UnitCommandType::MoveAttack:
        if (!PostponeWhileCasting(unit, command)) {
            CancelStandingCasts(unit);
            StartWalk(unit, ai, BehaviorState::MoveAttack, command.TargetLocation);
        }
        break;
    case UnitCommandType::CastAbility:
        ai.CastAbilityParams = {.CastingAbilityId = command.CastingAbilityId,
                                .CastingAbilityTarget = command.CastingAbilityTarget};
        // An attack-move casts in its own step, and so goes on afterwards.
        if (ai.BehaviorState != BehaviorState::MoveAttack)
            handlers.Cast(unit, ai);
        break;
    default:
        ReportUnhandledCommand(command);
    }
}

/// Obeys the waiting orders in turn, and blanks them. The unit's troops follow to each destination.
template <typename Ai>
void ProcessOrders(const AiUnit& unit, Ai& ai, const OrderHandlers<Ai>& handlers)
{
    auto& commands = unit.Buffer<UnitCommandBufferElement>();
    for (std::size_t index = 0; index < commands.size(); ++index) {
        const UnitCommandBufferElement command = std::exchange(commands[index], {});
        if (!IsIgnored(unit, command))
            Obey(unit, ai, command, handlers);
        // A unit that was never sent anywhere has the map's origin for a destination.
        const bool namesPlace =
            command.Type == UnitCommandType::MoveToLocation || command.Type == UnitCommandType::MoveAttack;
        if (ai.TargetPosition != FVector() || (namesPlace && command.TargetLocation == FVector()))
            SetChildrenRallyPoint(unit, ai.TargetPosition);
    }
}

/// Where a follower wants to be. Nothing once its leader is dead, which ends the order.
template <typename Ai>
std::optional<FVector> PlaceBesideLeader(const AiUnit& unit, Ai& ai)
{
    FollowUnitParams& follow = ai.FollowUnitParams;
    if (unit.TargetIsAlive(follow.Target))
        return unit.Other(follow.Target).Position() + follow.OffSet;
    follow.Target = {};
    ai.BehaviorState = BehaviorState::RandomAttack;
    return std::nullopt;
}

} // namespace ZEVO::Engine::Simulation
