#pragma once

// What every routine of the AI reads and writes of its unit (`AiUnit`), and when a dead unit is removed
// (`RemoveIfDead`, with its `DeadTimerComponent`).

#include "Engine/Common/Tracing.h"
#include "Engine/Common/XorShift.h"
#include "Engine/Components/Ai.h"
#include "Engine/Components/Movement.h"
#include "Engine/Components/Transform.h"
#include "Engine/Components/Unit.h"
#include "Engine/Simulation/Combat/Targets.h"
#include "Engine/Simulation/SimContext.h"

#include <span>

namespace ZEVO::Engine::Data {
class Evaluator;
}

// What all AI routines work with.
namespace ZEVO::Engine::Simulation {

/// Seconds between two searches that find nothing.
inline constexpr FP AiSearchPeriod = FP::Half;
/// Seconds before a unit decides again to go home, or to wander on.
inline constexpr FP AiResetPeriod = 1;

/// What the units share during one frame of the AI.
struct AiFrame {
    FP ScaledDeltaTime;
    FP ScaledGameTime;
    /// Breaks ties between targets and places attackers. Wandering draws from the game's generator instead.
    XorShift Random;
    Data::Evaluator& ValidatorJob;
    /// Null if the level has none.
    Entity Ship;
    // -1 for a tag that the game has not met.
    int FearTagId = -1;
    int PolymorphTagId = -1;
    int NoEngageTagId = -1;
    /// By `BehaviorState`.
    std::span<const Perfetto::PerfettoSimulationMarker> StateMarkers;
};

/// The unit whose turn it is. Routines change components in place, their own unit's and others'.
struct AiUnit {
    SimContext& Sim;
    AiFrame& Frame;
    Entity Id;

    /// Another unit, which must exist, in the same frame.
    AiUnit Other(Entity unit) const { return {Sim, Frame, unit}; }

    template <typename T>
    T& Get() const
    {
        return Sim.World.Get<T>(Id);
    }

    template <typename T>
    Platform::DynamicBuffer<T>& Buffer() const
    {
        return Sim.World.Buffer<T>(Id);
    }

    FVector Position() const { return Get<PositionComponent>().Value; }
    const UnitStatsComponent& Stats() const { return Get<UnitStatsComponent>(); }
    bool IsMoving() const { return Components::IsMoving(Get<MovementComponent>().MoveType); }
    bool HasGlobalTag(int tagId) const;

    /// Whether `other` is still a unit, and lives.
    bool TargetIsAlive(Entity other) const { return IsLivingUnit(Sim.World, other); }

    /// Takes the frame's time off a timer that is still positive.
    void CountDown(FP& timer) const
    {
        if (timer > 0)
            timer -= Frame.ScaledDeltaTime;
    }
};

/// On a dead unit: seconds until it is removed.
struct DeadTimerComponent {
    FP Timer;
};

/// Whether the unit is dead. It then lies for half a second and is removed, and its routine must do nothing else.
bool RemoveIfDead(const AiUnit& unit);

/// Whether it has no target, and neither moves, swings nor casts on command.
bool UnitIsIdle(const AiUnit& unit, Entity target);

/// Logs that a routine has no step for `state`, which becomes `RandomAttack`. `detail` ends the message.
void RecoverFromUnhandledState(BehaviorState& state, std::string_view detail = {});

// The enumerator's name, or else its number.
std::string NameOf(BehaviorType type);
std::string NameOf(BehaviorState state);
std::string NameOf(UnitCommandType type);

} // namespace ZEVO::Engine::Simulation
