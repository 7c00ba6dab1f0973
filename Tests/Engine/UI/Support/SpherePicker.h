#pragma once

#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/UI/Input/Picking.h"
#include "Engine/UI/Input/SelectionRays.h"
#include "Platform/Entities/World.h"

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

    /// The presentation world whose units are picked.
    const Platform::World* World = nullptr;
};

} // namespace ZEVO::Testing
