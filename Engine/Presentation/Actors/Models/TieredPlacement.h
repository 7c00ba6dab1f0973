#pragma once

#include "Engine/Presentation/Actors/ModelActorComponents.h"

namespace ZEVO::Engine::Presentation {

class InterpolationSystem;

/// Places the model actors of one tier: advances their scale tweens and their chain clock, reads where their hosts
/// are now and runs their chains from there. The tiers below must have their host sites of this frame already.
class TieredPlacement {
public:
    /// `step` is this frame's scaled step in seconds.
    TieredPlacement(World& world, const InterpolationSystem& interpolation, FP step);

    /// Places one actor, which has every model actor component.
    void Execute(Entity actor);

    /// The pose of a host now; false, with the origin and no rotation, when it cannot be read.
    bool GetCurrentHostSite(const ModelHost& host, FVector& position, FQuaternion& rotation) const;
    /// Runs one chain of an actor from its host; false when the host could not be read on the chain's first update.
    bool UpdateSiteOperations(const ModelHost& host, const Target& target, const SiteOperationState& state,
                              SiteOperations& chain, SiteOperationBuffer& buffer, FVector& position,
                              FQuaternion& rotation) const;
    /// The interpolated twin of a simulation entity; the null entity when it has none.
    Entity ToInterpolatedEntity(Entity simulationEntity) const;

private:
    void HandleSingle(Entity actor, ModelActorComponent& model, AnimatorTransformComponent& transform);
    void HandleMissile(Entity actor, ModelActorComponent& model, AnimatorTransformComponent& transform);
    void HandleBeam(Entity actor, ModelActorComponent& model);
    /// Where a launch or target entity of a missile is: a unit's twin, a location, or `fallback`.
    FVector EntityPosition(const Target& target, const FVector& fallback) const;

    World& m_world;
    const InterpolationSystem& m_interpolation;
    FP m_step;
};

} // namespace ZEVO::Engine::Presentation
