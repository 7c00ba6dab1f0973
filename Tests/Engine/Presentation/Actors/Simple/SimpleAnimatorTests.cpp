/*
 * Drives a small simulated crowd through the presentation systems and checks the animators,
 * transforms and draw batches that come out. The fixture's Draw steps the simulation on every
 * fourth frame, hands its animation commands to the flashing system, updates the presentation
 * systems in a fixed order and then lets the stage collect the draw commands. The crowd tests read
 * their results from the presentation world and from the commands of the last frame. The other two
 * tests call static functions with plain values and need no crowd.
 */
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Actors/Simple/SimpleAnimationStateUpdateSystem.h"
#include "Engine/Presentation/Actors/Simple/SimpleAnimatorEntitySyncSystem.h"
#include "Engine/Presentation/Actors/Simple/SimpleAnimatorRenderSystem.h"
#include "Engine/Presentation/Actors/Simple/SimpleAnimatorTransformSyncSystem.h"
#include "Engine/Presentation/Actors/SimpleFlashingSystem.h"
#include "Engine/Simulation/Crowds/SimpleUnits.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Platform/Scene/Scene.h"
#include "Tests/Engine/Presentation/Renderers/Support/RendererStage.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace Presentation;
using ::testing::ElementsAre;

/// Bugs are drawn as the sample ogre, ghosts have no actor and rocks show a prop. The simulation runs at 16 frames a
/// second and is drawn at 64.
struct Crowd : TestGame {
    // The body runs after the members below are built, so StateUpdate and Render have already been
    // given Sync.Types() by the time LoadActorData is called.
    Crowd()
        : TestGame(R"({"units": {"Bug": {}, "Ghost": {}, "Rock": {}, "Flag": {}},
                       "actors": {"Bug": {"unitActor": {"resource": {"type": "GpuAnimation", "name": "Ogre"}}},
                                  "Flag": {"unitActor": {"resource": {"type": "Sprite", "name": "Banner"}, "modelScale": 2,
                                                         "scaleMultiplier": {"x": 1, "y": 3, "z": 1}}},
                                  "Rock": {"unitActor": {"resource": {"type": "PropModel", "name": "Rock"}}}}})")
    {
        Managers.Actors.GpuAnimation = &Stage.AddLoaded<GpuAnimationManager>({"Ogre"});
        Managers.SimpleAnimation = &Managers.Actors.GpuAnimation->Object().Add<SimpleAnimationManager>();
        // Loads from the GPU animation manager, which therefore has to hold the ogre first.
        Managers.SimpleAnimation->LoadAssets(*Managers.Actors.GpuAnimation);
        Managers.Actors.Sprites = &Stage.Add<SpriteManager>();
        Stage.Finish(Managers.Actors.Sprites->AsyncLoadUnits({"Banner"}));
        Managers.SimpleSprite = &SimpleSprites;
        Stage.Finish(SimpleSprites.Load(Stage.Scene, {"Banner"}, Managers.Actors.Sprites->SpriteNames()));
        Sync.LoadActorData(Sim.Data.ActorData);
        Time.Delta = Time.UnscaledDelta = 1.0f / 64;
    }

    Entity Add(std::string type, int x)
    {
        return Simulation::CreateSimpleUnit(Sim, 1, {std::move(type), 10}, {}, {x, 0, 0}, FQuaternion::identity, {});
    }

    // The count of drawn frames carries over between calls, so the simulation keeps its rhythm:
    // frames 0, 4, 8 and so on step it. Calls with multiples of four thus contain exactly a
    // quarter as many simulation steps as frames.
    void Draw(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            if (Drawn++ % 4 == 0) {
                Sim.Input->SetHostFrame(Drawn, static_cast<float>(Time.Now));
                Worlds.GetSimulationSystemGroup().Update();
                // As the level's outbox hands them on.
                for (const SimpleAnimationCommand& command : Outbox.SimpleAnimations)
                    Flashing.Enqueue(command);
                // Without clearing, the next simulated frame would enqueue the same commands
                // again.
                Outbox.SimpleAnimations.clear();
            }
            // The order follows the data: Sync gives entities their animators before Flashing,
            // StateUpdate and Transforms work on them, and Render comes last to draw the finished
            // state.
            for (Platform::System* system : std::initializer_list<Platform::System*>{
                     &Interpolation, &Sync, &Flashing, &StateUpdate, &Transforms, &Render})
                system->Update();
            Stage.RunFrames();
            Time.Now += Time.Delta;
        }
    }

    int Animators() const
    {
        return const_cast<Crowd*>(this)->Worlds.PresentationWorld().Count(
            Query().With<SimpleAnimatorSourcingComponent>());
    }

    // Gives one entry per draw command of the named shader, in drawing order, holding the number
    // of instances in that batch. Commands without a material are passed over.
    std::vector<std::size_t> Instances(std::string_view shader) const
    {
        std::vector<std::size_t> sizes;
        for (const Platform::DrawCommand& command : Stage.Drawn) {
            if (command.Call.Material && command.Call.Material->GetShader()->Name == shader)
                sizes.push_back(command.Transforms.size());
        }
        return sizes;
    }

    // Members are built in this order and destroyed in reverse. The systems below are constructed
    // from the stage's scene, the managers, the time and one another, so they have to stay after
    // all of these.
    RendererStage Stage;
    SimpleSpriteManager SimpleSprites;
    AnimationManagers Managers;
    Platform::SceneTime Time;
    World& Presentation = Worlds.PresentationWorld();
    InterpolationSystem Interpolation{Presentation, Sim, Time};
    SimpleAnimatorEntitySyncSystem Sync{Presentation, Sim.World, Managers};
    SimpleFlashingSystem Flashing{Presentation, Sim, Interpolation, &Sync};
    SimpleAnimationStateUpdateSystem StateUpdate{Presentation, Sim.World, Sync.Types(), Time};
    SimpleAnimatorTransformSyncSystem Transforms{Presentation, Sim.World, &Stage.Scene};
    SimpleAnimatorRenderSystem Render{Presentation, Sim.World, Sync.Types(), Managers, &Stage.Scene};
    int Drawn = 0;
};

TEST(SimpleAnimators, FourHundredFiftyUnitsAreDrawnInBatchesOfTwoHundredAndLeaveNoAnimator)
{
    Crowd crowd;
    std::vector<Entity> bugs;
    // The x position repeats every 30 units, so bug 31 stands at 31 % 30 = 1, which is checked
    // below.
    for (int i = 0; i < 450; ++i)
        bugs.push_back(crowd.Add("Bug", i % 30));
    const Entity ghost = crowd.Add("Ghost", 0), rock = crowd.Add("Rock", 1);
    crowd.Draw(8);

    EXPECT_EQ(crowd.Animators(), 450);
    EXPECT_EQ(crowd.Sync.AnimatorOf(ghost), Entity());
    EXPECT_EQ(crowd.Sync.AnimatorOf(rock), Entity());
    // The ghost and the rock have no animator but are still entered in the map: 450 + 2 = 452.
    EXPECT_THAT(crowd.Sync.SimulationEntitiesToAnimatorEntities().size(), 452u);
    EXPECT_THAT(crowd.Instances("AnimationInstancing/ToonLit"), ElementsAre(200, 200, 50));
    EXPECT_THAT(crowd.Instances("AnimationInstancing/Outline"), ElementsAre(200, 200, 50));
    const Entity animator = crowd.Sync.AnimatorOf(bugs[31]);
    // The fourth column of the matrix holds the translation.
    const Mat4& placed = crowd.Presentation.Get<SimpleAnimatorMatrixTransformComponent>(animator).Transform;
    EXPECT_FLOAT_EQ(placed[3].x, 1);
    // Looks the component up on each call, so that no reference is held while frames add or remove
    // animators.
    const auto tint = [&] { return crowd.Presentation.Get<SimpleAnimatorCommonStateComponent>(animator).TintColor; };
    EXPECT_EQ(tint(), Vec4(1));

    // A hit flashes for half a second of game time.
    for (const Entity bug : bugs)
        crowd.Outbox.AnimateSimpleUnit(
            {SimpleAnimationCommand::Kind::PlayFlashAnimation, bug, {0.9f, 0.1f, 0.29f, 1}, 0.5f});
    // Four frames hold one simulation step, enough for the commands to leave the outbox and colour
    // the units.
    crowd.Draw(4);
    EXPECT_EQ(tint(), Vec4(0.9f, 0.1f, 0.29f, 1));
    // Another 36 frames of 1/64 s are 0.5625 s, longer than the flash of 0.5 s, so the tint is
    // white again.
    crowd.Draw(4 * 9);
    EXPECT_EQ(tint(), Vec4(1));

    for (const Entity bug : bugs)
        Simulation::KillSimpleUnit(crowd.Sim, bug);
    // Soon after the kill the animator still exists and has changed to clip 1. The next 160
    // frames, 2.5 s, outlast that clip, and then both unit and animator are gone.
    crowd.Draw(8);
    EXPECT_EQ(crowd.Presentation.Get<SimpleGpuAnimatorStateComponent>(animator).ClipIndex, 1);
    crowd.Draw(4 * 40);
    EXPECT_FALSE(crowd.Exists(bugs[0]));
    EXPECT_EQ(crowd.Animators(), 0);
    EXPECT_TRUE(crowd.Instances("AnimationInstancing/ToonLit").empty());
    // What remains are the entries of the ghost and the rock.
    EXPECT_EQ(crowd.Sync.SimulationEntitiesToAnimatorEntities().size(), 2u);
}

TEST(SimpleAnimators, ASpriteIsDrawnAtItsDefinitionsScaleFacingTheCamera)
{
    Crowd crowd;
    const Entity flag = crowd.Add("Flag", 2);
    crowd.Draw(8);
    const Entity animator = crowd.Sync.AnimatorOf(flag);
    ASSERT_TRUE(crowd.Presentation.Has<SimpleSpriteAnimatorStateComponent>(animator));
    // The definition's modelScale multiplies its scaleMultiplier axis by axis: 2 * (1, 3, 1) = (2,
    // 6, 2).
    EXPECT_EQ(crowd.Presentation.Get<SimpleSpriteAnimatorStateComponent>(animator).Scale, Vec3(2, 6, 2));
    const Mat4& placed = crowd.Presentation.Get<SimpleAnimatorMatrixTransformComponent>(animator).Transform;
    EXPECT_EQ(placed, Platform::Compose({2, 0, 0}, crowd.Stage.MainCamera.Object().Rotation(), {2, 6, 2}));
    EXPECT_THAT(crowd.Instances("Sprites/SpritesMobile"), ElementsAre(1));
}

// Advance plays 30 frames a second, and its result tells whether the animator is kept.
TEST(SimpleAnimators, AClipAdvancesByRealTimeAndEndsAsItsNextClipSays)
{
    // Start and end frames on one shared track; a clip ends when its frame reaches the second
    // number.
    const std::vector<ClipInfo> clips{{0, 30}, {30, 40}, {40, 70}};
    struct Case {
        int Clip, Next;
        float Frame, Seconds;
        bool Kept;
        int ClipAfter;
        float FrameAfter;
    };
    // In order: 1/60 s adds half a frame. 29.75 + 0.5 passes 30, so the next clip begins at its
    // start and the surplus 0.25 is dropped. Frame 5 lies before clip 2, so it counts from 40 and
    // reaches 43. A next clip of -1 keeps the animator and -2 gives it up, both leaving the frame
    // at 39 + 3 = 42. Clip 3 does not exist, so nothing moves. A next clip of 9 is stored although
    // no such clip exists.
    for (const Case c :
         {Case{0, 0, 0, 1.0f / 60, true, 0, 0.5f}, Case{0, 0, 29.75f, 1.0f / 60, true, 0, 0},
          Case{2, 2, 5, 0.1f, true, 2, 43}, Case{1, -1, 39, 0.1f, true, -1, 42}, Case{1, -2, 39, 0.1f, false, -2, 42},
          Case{3, 3, 7, 1, true, 3, 7}, Case{1, 9, 39, 0.1f, true, 9, 42}}) {
        SimpleGpuAnimatorStateComponent state{.ClipIndex = c.Clip, .NextClipIndex = c.Next, .Frame = c.Frame};
        EXPECT_EQ(SimpleAnimationStateUpdateSystem::Advance(state, clips, c.Seconds), c.Kept) << c.Clip << c.Frame;
        EXPECT_EQ(state.ClipIndex, c.ClipAfter) << c.Clip << " " << c.Frame;
        EXPECT_NEAR(state.Frame, c.FrameAfter, 1e-4) << c.Clip << " " << c.Frame;
    }
}

TEST(SimpleAnimators, ASpriteFacesTheCameraUnlessItLiesFlatOrOnlyTurnsAboutItsUp)
{
    const Platform::Quat camera = Platform::LookRotation({0, -1, 1}), unit = Platform::LookRotation({1, 0, 0});
    const auto forward = [](Platform::Quat q) { return q * Platform::Axis::Forward; };
    EXPECT_EQ(SimpleAnimatorTransformSyncSystem::SpriteRotation(false, false, unit, camera), camera);
    // Lying flat means that the sprite's forward points straight down, whatever the camera's
    // slope.
    const Vec3 flat = forward(SimpleAnimatorTransformSyncSystem::SpriteRotation(true, false, unit, camera));
    EXPECT_NEAR(flat.y, -1, 1e-5);
    const Vec3 turned = forward(SimpleAnimatorTransformSyncSystem::SpriteRotation(false, true, unit, camera));
    // Both vectors have length one, so a dot product of 1 means the same direction. The unit's own
    // heading along +x does not show in it.
    EXPECT_NEAR(glm::dot(turned, forward(camera)), 1, 1e-5);
}

} // namespace
} // namespace ZEVO::Testing
