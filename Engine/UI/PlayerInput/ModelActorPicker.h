#pragma once

#include "Engine/UI/PlayerInput/Picking.h"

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
    /// Volumes with bounds in cyan, green for an unselectable unit body, blue for a selectable one, each with a red
    /// dot at its actor's place; the others but beams as a yellow sphere of the size picking gives them.
    void DrawPickVolumes(Presentation::DebugDrawer& drawer) const override;

private:
    const Platform::World& m_presentation;
};

} // namespace ZEVO::Engine::UI
