// Builds the systems that show model actors and simple units and puts them into the presentation group; each decides in
// its own file.

#include "Engine/Presentation/Actors/Models/ModelSystems.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Actors/Models/ModelActorAnimationSystem.h"
#include "Engine/Presentation/Actors/Models/ModelActorController.h"
#include "Engine/Presentation/Actors/Simple/SimpleAnimationStateUpdateSystem.h"
#include "Engine/Presentation/Actors/Simple/SimpleAnimatorEntitySyncSystem.h"
#include "Engine/Presentation/Actors/Simple/SimpleAnimatorRenderSystem.h"
#include "Engine/Presentation/Actors/Simple/SimpleAnimatorTransformSyncSystem.h"
#include "Engine/Presentation/Actors/SimpleFlashingSystem.h"
#include "Engine/Simulation/GameWorld.h"

#include <stdexcept>

namespace ZEVO::Engine::Presentation {
namespace {

// Runs in the constructor's initialiser list, so a missing interpolation system throws before any
// of the model systems is built.
const InterpolationSystem& InterpolationOf(const Simulation::GameWorld& worlds)
{
    const auto* interpolation = worlds.GetExistingPresentationSystem<InterpolationSystem>();
    if (!interpolation)
        throw std::logic_error("The model systems need the interpolation system.");
    return *interpolation;
}

} // namespace

ModelSystems::ModelSystems(Simulation::GameWorld& worlds, const AnimationManagers& managers,
                           const Platform::SceneTime& hostTime, Platform::Scene* scene)
    : m_managers(managers), m_interpolation(InterpolationOf(worlds))
{
    World& world = worlds.PresentationWorld();
    const World& simulation = worlds.Sim().World;
    // The systems are built in the order of their dependencies: the interpolation system was found
    // first, and the sync system has to exist before the flashing, state update and drawing
    // systems that borrow from it.
    m_animation = std::make_unique<ModelActorAnimationSystem>(world, simulation, m_interpolation, managers);
    m_sync = std::make_unique<SimpleAnimatorEntitySyncSystem>(world, simulation, managers);
    // Loaded before `Types()` is handed to the systems below.
    m_sync->LoadActorData(worlds.Sim().Data.ActorData);
    // Borrows the sync system by plain pointer. Members are destroyed in reverse order of
    // declaration, so the flashing system goes before the sync system it points to.
    m_flashing = std::make_unique<SimpleFlashingSystem>(world, worlds.Sim(), m_interpolation, m_sync.get());
    m_stateUpdate = std::make_unique<SimpleAnimationStateUpdateSystem>(world, simulation, m_sync->Types(), hostTime);
    m_transforms = std::make_unique<SimpleAnimatorTransformSyncSystem>(world, simulation, scene);
    m_render = std::make_unique<SimpleAnimatorRenderSystem>(world, simulation, m_sync->Types(), managers, scene);
}

// Defined here because the header only forward-declares the systems, and `unique_ptr` needs their
// complete types to delete them.
ModelSystems::~ModelSystems() = default;

// Works on its own copy of `ports`: three fields are replaced and the rest pass through as the
// caller set them. The pointers filled in stay owned by this object or by whoever made the
// managers and the interpolation system.
ActorSystemPorts ModelSystems::Ports(ActorSystemPorts ports) const
{
    ports.Renderers = m_managers.Actors;
    ports.AnimatorCommands = m_animation.get();
    ports.Makers = ModelActorControllerMakers(&m_interpolation, m_animation.get());
    return ports;
}

void ModelSystems::AddTo(Simulation::GameWorld& worlds)
{
    Platform::SystemGroup& group = worlds.PresentationGroup();
    // The list order is the order of adding, so a new system belongs at the place where it should
    // run. The group receives references, while the `unique_ptr` members keep ownership. The
    // element type is spelled out because the pointers have different types and share only their
    // base.
    for (Platform::System* system :
         std::initializer_list<Platform::System*>{m_animation.get(), m_sync.get(), m_flashing.get(),
                                                  m_stateUpdate.get(), m_transforms.get(), m_render.get()})
        group.Add(*system);
}

} // namespace ZEVO::Engine::Presentation
