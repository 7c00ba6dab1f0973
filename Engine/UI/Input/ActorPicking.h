#pragma once

#include "Engine/UI/Input/Picking.h"

namespace ZEVO::Engine::UI {

/// Picking over the drawn actors of the presentation world: a unit's body actors by their selection sphere or box,
/// other actors with bounds the same way, and the rest by a small sphere around their position.
class ModelActorPicker final : public ActorPicker {
public:
    /// The world must outlive the picker.
    explicit ModelActorPicker(const Platform::World& presentation) : m_presentation(presentation) {}

    void HitActors(const FVector& start, const FVector& direction, std::vector<HitResult>& units,
                   std::vector<Entity>& actors) const override;
    void SelectionSpheres(Entity twin, std::vector<Sphere>& spheres) const override;

private:
    const Platform::World& m_presentation;
};

} // namespace ZEVO::Engine::UI
