#pragma once

#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/UI/PlayerInput/LocalInputSystem.h"
#include "Engine/UI/PlayerInput/Picking.h"
#include "Engine/UI/PlayerInput/SelectionRays.h"
#include "Platform/Entities/World.h"
#include "Platform/Scene/Scene.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"

namespace ZEVO::Testing {

/// Picks units as if every unit's body were a sphere of radius 1 around its drawn position, so that input tests need
/// no models.
struct SpherePicker : Engine::UI::ActorPicker {
    void HitActors(const Engine::FVector& start, const Engine::FVector& direction, std::vector<HitResult>& units,
                   std::vector<Platform::Entity>&) const override
    {
        World->Each([&](Platform::Entity, const Engine::Presentation::InterpolatedEntity& twin,
                        const Engine::Presentation::InterpolatedPosition& position) {
            if (const auto hit = Engine::UI::CheckRaySphereIntersection(start, direction, position.Value, 1))
                units.push_back({twin.SimulationEntity, hit->Distance});
        });
    }

    const Platform::World* World = nullptr;
};

/// A match of player 1 with the local player's pointer systems: selection, picking and the input state machine.
/// The game runs 16 frames a second of drawn time.
struct PointerGame : TestGame {
    /// `aimed` is the targeting display's result, if the test has one.
    explicit PointerGame(const TestLevel& level, const Engine::UI::AimedTarget* aimed = nullptr)
        : TestGame(level), Local{Worlds.PresentationWorld(),
                                 Sim,
                                 Sim.Input->Commands(),
                                 Status,
                                 {Selected, Target, PreSelection, aimed},
                                 Outbox,
                                 nullptr}
    {
        Sim.Data.CurrentPlayerId = 1;
        Bodies.World = &Worlds.PresentationWorld();
    }

    /// One frame of the game.
    void Simulate()
    {
        Sim.Input->SetHostFrame(Drawn++, static_cast<float>(Time.Now));
        Worlds.GetSimulationSystemGroup().Update();
    }

    /// Moves the drawn clock on by one of `draws` draws of a frame.
    void Advance(int draws = 1)
    {
        Time.Now += 1.0 / 16 / draws;
        Time.Delta = 1.0f / 16 / static_cast<float>(draws);
    }

    Platform::SceneTime Time;
    SpherePicker Bodies;
    Engine::UI::SelectionStatus Status;
    Engine::Presentation::InterpolationSystem Interpolation{Worlds.PresentationWorld(), Sim, Time};
    Engine::UI::SelectedSystem Selected{Worlds.PresentationWorld(), Sim, Outbox};
    Engine::UI::SelectTargetSystem Target{Worlds.PresentationWorld(), Sim, Status, Bodies};
    Engine::UI::PreSelectionSystem PreSelection{Worlds.PresentationWorld(), Sim, Status, Target, Outbox};
    Engine::UI::LocalInputSystem Local;
    int Drawn = 0;
};

} // namespace ZEVO::Testing
