#pragma once

// The two kinds of system that make up a level. Each update is one slice in a trace.

#include "Engine/Common/Tracing.h"
#include "Engine/Components/Basics.h"
#include "Engine/Simulation/Input/FrameClock.h"
#include "Platform/Entities/System.h"

namespace ZEVO::Engine::Simulation {

/// A step of the game's rules. It runs once in every simulation frame, and not on the ticks between frames.
class DeterministicSystem : public Platform::System {
protected:
    /// `clock` is the input system's.
    DeterministicSystem(World& world, const FrameClock& clock, std::string_view name);

    virtual void OnDeterministicUpdate() = 0;

    const FrameClock& m_clock;

private:
    void OnUpdate() final;

    Perfetto::PerfettoSimulationMarker m_marker;
};

/// A system of the presentation world. It runs once in every rendered frame, and can only read the simulation.
class PresentationSystem : public Platform::System {
protected:
    PresentationSystem(World& world, const World& simulationWorld, std::string_view name);

    virtual void OnPresentationUpdate() = 0;

    const World& m_simulationWorld;

private:
    void OnUpdate() final;

    Perfetto::PerfettoPresentationMarker m_marker;
};

} // namespace ZEVO::Engine::Simulation
