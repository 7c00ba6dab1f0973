/*
 * Builds the actor and model systems into a game's presentation world and follows one unit from
 * spawn to removal. Each frame runs the simulation first and the presentation after it, so the
 * actors see the units' state of that frame. The spawn and remove events are queued by hand on the
 * actor system, and the effect is read from the animation manager and from the unit's twin in the
 * presentation world.
 */
#include "Engine/Presentation/Actors/ActorSystems.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Actors/Models/ModelActorController.h"
#include "Engine/Presentation/Actors/Models/ModelSystems.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Tests/Engine/Presentation/Renderers/Support/RendererStage.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace Presentation;
using ::testing::ElementsAre;

/// The presentation of a level as the level player puts it together, with knights drawn as the sample ogre.
struct Level : TestGame {
    Level()
        : TestGame(R"({"units": {"Knight": {}},
                       "actors": {"Knight": {"unitActor": {"resource": {"type": "GpuAnimation", "name": "Ogre"}}}}})")
    {
        Worlds.LocalPlayerGroup().Emplace<InterpolationSystem>(Worlds.PresentationWorld(), Sim, Time);
        // The models come first because the actor systems are built with their ports. They join
        // the worlds last, which puts their systems behind the actor systems.
        Models = std::make_unique<ModelSystems>(Worlds, Managers, Time, &Stage.Scene);
        Actors = AddActorSystems(Worlds, Models->Ports({})).Actors;
        Models->AddTo(Worlds);
    }

    void Frame()
    {
        // The clock moves only at the end of the frame, so input, simulation and presentation
        // share one time.
        Sim.Input->SetHostFrame(++Frames, static_cast<float>(Time.Now));
        Worlds.GetSimulationSystemGroup().Update();
        Worlds.GetPresentationSystemGroup().Update();
        Time.Now += 1.0 / 16;
    }

    // Stage must be declared before Managers, whose initializer loads the model into it.
    RendererStage Stage;
    AnimationManagers Managers{.Actors = {.GpuAnimation = &Stage.AddLoaded<GpuAnimationManager>({"Ogre"})}};
    Platform::SceneTime Time;
    std::unique_ptr<ModelSystems> Models;
    ActorSystem* Actors = nullptr;
    int Frames = 0;
};

TEST(ModelSystems, FollowTheActorSystemsAndShowAUnitFromItsSpawnToItsRemoval)
{
    Level level;
    std::vector<std::string> names;
    // The list is compared in order as well as by name: the animation system has to run after the
    // actor barriers and before the systems that sync and render animators.
    for (const Platform::System* system : level.Worlds.PresentationGroup().Members())
        names.push_back(system->Name());
    EXPECT_THAT(names, ElementsAre("ActorSystem", "ActorSystemBarrier", "ActorCleanupSystem", "ActorCleanupBarrier",
                                   "ActorTimerSystem", "ActorTimerBarrier", "ModelActorAnimationSystem",
                                   "SimpleAnimatorEntitySyncSystem", "SimpleFlashingSystem",
                                   "SimpleAnimationStateUpdateSystem", "SimpleAnimatorTransformSyncSystem",
                                   "SimpleAnimatorRenderSystem"));

    const Entity knight = level.Spawn("Knight", 3, 4);
    // A first frame gives the new unit its twin before the event asks for an actor.
    level.Frame();
    level.Actors->EnqueueUnitSpawnEvent(knight, level.Get<UnitComponent>(knight));
    // Several frames leave time for the event to become an actor and the actor to get its model.
    for (int i = 0; i < 3; ++i)
        level.Frame();
    GpuAnimationManager& models = *level.Managers.Actors.GpuAnimation;
    ASSERT_EQ(models.Animators.Count(), 1u);
    EXPECT_EQ(models.Animators.Transforms[0][3], Vec4(3, 0, 4, 1));
    const Entity twin = level.Worlds.GetExistingPresentationSystem<InterpolationSystem>()->InterpolatedOf(knight);
    EXPECT_EQ(level.Worlds.PresentationWorld().Buffer<UnitActorBufferElement>(twin).size(), 1u);

    level.Actors->EnqueueUnitRemoveEvent(knight, level.Get<UnitComponent>(knight));
    for (int i = 0; i < 3; ++i)
        level.Frame();
    EXPECT_EQ(models.Animators.Count(), 0u);
    // The removal has to release the actor's scope too, not just the model on screen.
    EXPECT_EQ(level.Actors->ScopeCount(), 0u);
}

} // namespace
} // namespace ZEVO::Testing
