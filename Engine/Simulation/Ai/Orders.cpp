// What both kinds of controllable unit do alike with orders: which they ignore, which wait while a cast holds the unit
// still, and how they answer the player; see Orders.h.

#include "Engine/Simulation/Ai/Orders.h"

#include "Engine/Simulation/Combat/Abilities.h"
#include "Engine/Simulation/Ports/ActorEvents.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {

// An attack order counts as a move, because the unit may have to walk to its target. A cast order
// passes even while moves are ignored.
bool IsIgnored(const AiUnit& unit, const UnitCommandBufferElement& command)
{
    const bool moves = command.Type == UnitCommandType::MoveToLocation || command.Type == UnitCommandType::AttackUnit ||
                       command.Type == UnitCommandType::MoveAttack;
    return moves && unit.Stats().UnitState.IgnoreMoveCmd;
}

void ReportUnhandledCommand(const UnitCommandBufferElement& command)
{
    Platform::Log::Error("Unhandled user command <{0}>.", static_cast<int>(command.Type));
}

bool PostponeWhileCasting(const AiUnit& unit, const UnitCommandBufferElement& command)
{
    const bool casting = IsManualAbilityCasting(unit.Sim, unit.Id, true);
    // `ProcessOrders` has already blanked this order in the buffer, so it would be lost if it were
    // not queued again here.
    if (casting)
        EnqueueUnitCommand(unit.Sim, unit.Id, command);
    return casting;
}

void CancelStandingCasts(const AiUnit& unit)
{
    CancelAbilities(unit.Sim, unit.Id, true);
}

void Acknowledge(const AiUnit& unit, const UnitCommandBufferElement& command, ActorEventType answer)
{
    if (command.FromInput)
        EnqueueUnitEvent(unit.Sim, answer, unit.Id);
}

bool IsNewTarget(const AiUnit& unit, Entity target, Entity current)
{
    // Repeating the current target has to give false, since `Obey` stops the unit before it hands
    // over an attack.
    return UnitExists(unit.Sim.World, target) && target != unit.Id && target != current;
}

FVector PointBeside(const AiUnit& unit, Entity other)
{
    const FVector way = unit.Other(other).Position() - unit.Position();
    // Measured between centres: at 10 apart with radii 1 and 2, the gap is just over 3, so the
    // unit goes just under 7 along the way.
    const FP gap = unit.Stats().Radius() + unit.Other(other).Stats().Radius() + FP::Epsilon;
    return unit.Position() + FVector::ClampMagnitude(way, way.magnitude() - gap);
}

} // namespace ZEVO::Engine::Simulation
