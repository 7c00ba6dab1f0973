// Decides which renderer manager shows a resource of each kind.

#include "Engine/Presentation/Actors/ActorRenderers.h"

#include "Engine/Presentation/Renderers/Effects/ParticleManager.h"
#include "Engine/Presentation/Renderers/Lines/LineAnimationManager.h"
#include "Engine/Presentation/Renderers/Models/GpuAnimationManager.h"
#include "Engine/Presentation/Renderers/Props/PropModelManager.h"
#include "Engine/Presentation/Renderers/Sprites/SpriteManager.h"

namespace ZEVO::Engine::Presentation {

// Returning these pointers as the common base needs the full manager classes, hence the includes
// above; the header only declares them. A caller must test for null, and can't tell from it
// whether the kind is not drawn or its manager was not supplied.
IAnimationManager* ActorRenderers::ManagerOf(Data::ActorResourceType type) const
{
    switch (type) {
    case Data::ActorResourceType::GpuAnimation:
        return GpuAnimation;
    case Data::ActorResourceType::BeamAnimation:
        return Lines;
    case Data::ActorResourceType::ParticleAnimation:
        return Particles;
    case Data::ActorResourceType::PropModel:
        return PropModels;
    case Data::ActorResourceType::Sprite:
        return Sprites;
    // `Sound` ends here too, although the struct holds a sound manager.
    default:
        return nullptr;
    }
}

} // namespace ZEVO::Engine::Presentation
