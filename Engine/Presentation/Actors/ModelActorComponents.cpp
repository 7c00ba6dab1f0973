// Builds a model actor's entity with its components; `ModelActorController::CreateEntity` in
// Models/ModelActorController.cpp fills them.

#include "Engine/Presentation/Actors/ModelActorComponents.h"

namespace ZEVO::Engine::Presentation {

// `type` only picks the extra component and is not stored: `ActorComponent::AnimationType` stays
// zero until the caller writes it, as do the scales.
Entity CreateModelActorEntity(World& world, Data::ActorResourceType type)
{
    const Entity actor =
        world.Create<ActorComponent, ModelActorComponent, ModelActorTierComponent, ModelActorStateComponent,
                     AnimatorTransformComponent, Platform::DynamicBuffer<ModelActorHostSiteComponent>,
                     Platform::DynamicBuffer<SiteOperationBufferElement>, ModelActorMiscCommandComponent,
                     ModelActorAnimationCommandComponent, ModelActorAnimationStateComponent,
                     Platform::DynamicBuffer<ModelActorSetParticlePropertyComponent>>();
    // At most one kind component is added; an actor of another type keeps just the common set, so
    // finding neither component is a valid state for code that queries them.
    if (type == Data::ActorResourceType::Sprite)
        world.Add<SpriteComponent>(actor);
    else if (type == Data::ActorResourceType::GpuAnimation)
        world.Add<GpuAnimationComponent>(actor);
    return actor;
}

} // namespace ZEVO::Engine::Presentation
