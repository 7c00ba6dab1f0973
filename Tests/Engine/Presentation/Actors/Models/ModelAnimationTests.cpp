/*
 * Checks how presentation actors are placed on their hosts and how their animators, sprites and
 * sounds are kept in step with their components. The fixture builds actors directly in the
 * presentation world; a test then edits components, runs the animation system's update once per
 * frame and reads back the placed transform, the state component or the manager's own record. Time
 * advances by a fixed step, so the result after a given number of updates can be worked out by
 * hand. An actor riding on another is given a higher tier than its host, because the host has to
 * be placed first within the frame.
 */
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Actors/Models/ModelActorAnimationSystem.h"
#include "Engine/Presentation/Actors/Models/ModelScaleTweens.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Platform/Graphics/Components/Renderer.h"
#include "Tests/Engine/Presentation/Renderers/Support/RendererStage.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace Presentation;
using ::testing::ElementsAre;
using Kind = Data::ActorResourceType;

/// Model actors made by hand, without the actor system, placed and animated by the system as at 16 frames a second.
struct Models : TestGame {
    Models() : TestGame(R"({"units": {"Knight": {}}})")
    {
        // The animation system was constructed with Managers before this body runs, and some tests
        // fill in further managers later still, so they count on it reading these pointers during
        // the update and not at construction.
        Managers.Actors.GpuAnimation = &Stage.AddLoaded<GpuAnimationManager>({"Ogre"});
        // Tests that do not update the interpolation system take their step from here. A sixteenth
        // is exact in binary, so eight updates make exactly half a second.
        Interpolation.ScaledDeltaTime = 1.0f / 16;
        Interpolation.AnimationTimeScale = 1;
    }

    /// An actor with one chain element of full weight, and a site 2 ahead of it.
    Entity Actor(ModelHost host, SiteOperation operation = {}, Kind type = Kind::None, int tier = 0)
    {
        const Entity actor = CreateModelActorEntity(Presentation, type);
        // AnimationId keeps its default, which the GpuAnimation tests rely on to mean the one
        // loaded model. Sprite and sound tests set the id themselves.
        Presentation.Get<ActorComponent>(actor) = {.AnimationType = type};
        auto& model = Presentation.Get<ModelActorComponent>(actor);
        // Assigning the whole component also resets its chain, so the chain element has to be
        // added after this and not before.
        model = {.ModelScale = 1, .ScaleMultiplier = {1, 1, 1}, .Host = host};
        model.HostSiteOperations.SiteOperationList.AddLast(Presentation.Buffer<SiteOperationBufferElement>(actor),
                                                           {.Weight = 1, .SiteOperation = operation});
        // The tier is not derived from the host. A caller that puts an actor on another must pass
        // a tier above that of the host, or the order of placement within a frame is no longer
        // given.
        Presentation.Get<ModelActorTierComponent>(actor).Tier = tier;
        auto& sites = Presentation.Buffer<ModelActorHostSiteComponent>(actor);
        // Site 0 is the actor's own place and site 1 lies 2 along its forward axis. Tests refer to
        // sites by these indices, and one appended afterwards becomes site 2.
        sites.push_back({});
        sites.push_back({.Site = {Data::HostSiteType::Offset, {0, 0, 2}}});
        return actor;
    }

    FVector Placed(Entity actor) { return Presentation.Get<AnimatorTransformComponent>(actor).Position; }
    ModelActorAnimationCommandComponent& Command(Entity actor)
    {
        return Presentation.Get<ModelActorAnimationCommandComponent>(actor);
    }
    ModelActorAnimationStateComponent& State(Entity actor)
    {
        return Presentation.Get<ModelActorAnimationStateComponent>(actor);
    }
    GpuAnimator& Animator(Entity actor)
    {
        // The instance id is read anew on each call, as it is valid only once an update has
        // spawned the animator.
        return Managers.Actors.GpuAnimation->Animators.At(State(actor).AnimationInstanceId);
    }

    // The order of these members matters: Interpolation is built from Presentation and Time, and
    // Animation from Interpolation and Managers, so those must be declared first.
    RendererStage Stage;
    AnimationManagers Managers;
    Platform::SceneTime Time;
    World& Presentation = Worlds.PresentationWorld();
    InterpolationSystem Interpolation{Presentation, Sim, Time};
    ModelActorAnimationSystem Animation{Presentation, Sim.World, Interpolation, Managers};
};

TEST(ModelAnimation, ActorsOnHostSitesArePlacedFromTheSitesOfTheSameFrame)
{
    Models models;
    // The location gives 5 and the chain's offset adds 1, so the host stands at x = 6 and its site
    // 1 at (6, 0, 2).
    const Entity host = models.Actor(ModelHost::FromTarget(Target::FromLocation({5, 0, 0})),
                                     {.Type = SiteOperationType::Offset, .Offset = {1, 0, 0}});
    // Tiers 1 and 2 follow the line of hosts, so a single update carries the place from host to
    // rider to second, with z going 0, 2, 4.
    const Entity rider = models.Actor(ModelHost::FromActor(host, 1), {}, Kind::None, 1);
    const Entity second = models.Actor(ModelHost::FromActor(rider, 1), {}, Kind::None, 2);
    // A site that the host lacks reads as its origin.
    const Entity stray = models.Actor(ModelHost::FromActor(host, 9), {}, Kind::None, 1);
    models.Animation.Update();
    EXPECT_EQ(models.Placed(host), FVector(6, 0, 0));
    EXPECT_EQ(models.Placed(rider), FVector(6, 0, 2));
    EXPECT_EQ(models.Placed(second), FVector(6, 0, 4));
    EXPECT_EQ(models.Placed(stray), FVector(6, 0, 0));
    EXPECT_EQ(models.Presentation.Get<AnimatorTransformComponent>(host).Rotation, FQuaternion::identity);

    models.Presentation.Get<ModelActorComponent>(host).Host.PositionHost = {10, 0, 0};
    // One update has to bring the move through two hosts: 10 + 1 gives x = 11 for the last in
    // line. Reading a site of the previous frame would still give 6.
    models.Animation.Update();
    EXPECT_EQ(models.Placed(second), FVector(11, 0, 4));

    // A rider whose host has gone stays where its chain last put it.
    models.Presentation.Destroy(host);
    models.Animation.Update();
    EXPECT_EQ(models.Placed(rider), FVector(11, 0, 2));
}

TEST(ModelAnimation, ADetachedActorStaysWhereItsHostFirstWas)
{
    Models models;
    const Entity host = models.Actor(ModelHost::FromTarget(Target::FromLocation({5, 0, 0})));
    const Entity rider = models.Actor(ModelHost::FromActor(host, 1), {}, Kind::None, 1);
    const Entity left = models.Actor(ModelHost::FromActor(host, 1), {}, Kind::None, 1);
    // The flag is set before the first update, so the actor still takes one place from its host, 5
    // along x and 2 ahead, and keeps that from then on.
    models.Presentation.Get<ModelActorComponent>(left).HostSiteOperations.DetachedFromHost = true;
    models.Animation.Update();
    EXPECT_EQ(models.Placed(left), FVector(5, 0, 2));
    models.Presentation.Get<ModelActorComponent>(host).Host.PositionHost = {10, 0, 0};
    models.Animation.Update();
    // A further update shows that the detached actor does not catch up a frame late either, while
    // the rider stays at the host's new place.
    models.Animation.Update();
    EXPECT_EQ(models.Placed(rider), FVector(10, 0, 2));
    EXPECT_EQ(models.Placed(left), FVector(5, 0, 2));
}

TEST(ModelAnimation, ABeamSpansItsEndsAndOneWithoutATargetHasNoLength)
{
    Models models;
    const Entity launcher = models.Actor(ModelHost::FromTarget(Target::FromLocation({1, 0, 0})));
    const auto beam = [&](Target target) {
        // Tier 1 puts the beam after its launcher, whose site must be placed before the beam reads
        // it.
        const Entity actor = models.Actor({}, {}, Kind::None, 1);
        auto& model = models.Presentation.Get<ModelActorComponent>(actor);
        model.HostType = ModelActorHostType::Beam;
        // The pair names an actor and one of its sites: site 1 of the launcher at (1, 0, 0) is (1,
        // 0, 2), where the beam starts.
        model.LaunchActor = {launcher, 1};
        model.Target = target;
        return actor;
    };
    // No entity 77 is created here, so the second beam's target cannot be resolved. Its end then
    // falls back to its start, which makes the length zero.
    const Entity spanning = beam(Target::FromLocation({1, 0, 12})), lost = beam(Target::FromEntity({77, 1}));
    models.Animation.Update();
    const auto& spans = models.Presentation.Get<ModelActorStateComponent>(spanning);
    EXPECT_EQ(spans.LaunchActorPosition, FVector(1, 0, 2));
    EXPECT_EQ(spans.TargetActorPosition, FVector(1, 0, 12));
    const auto& ends = models.Presentation.Get<ModelActorStateComponent>(lost);
    EXPECT_EQ(ends.TargetActorPosition, ends.LaunchActorPosition);
}

TEST(ModelAnimation, AMissileLeavesFromTheLaunchSiteAndArrivesAtTheTargetsSite)
{
    Models models;
    const Entity launcher = models.Spawn("Knight"), target = models.Spawn("Knight", 10),
                 missile = models.Spawn("Knight", 5);
    // The actors below are hosted on simulation units, and those are followed through their twins
    // in the presentation world. The simulation and then the interpolation have to run before such
    // a host can be resolved.
    for (int frame = 1; frame <= 3; ++frame) {
        models.Sim.Input->SetHostFrame(frame, 0);
        models.Worlds.GetSimulationSystemGroup().Update();
        models.Interpolation.Update();
    }
    // The launcher's actor has its site 2 ahead; the target is the unit itself.
    const Entity launcherActor = models.Actor(ModelHost::FromTarget(Target::FromEntity(launcher)));
    const Entity shot = models.Actor(ModelHost::FromTarget(Target::FromEntity(missile)), {}, Kind::None, 1);
    auto& model = models.Presentation.Get<ModelActorComponent>(shot);
    model.HostType = ModelActorHostType::Missile;
    model.Launch = Target::FromEntity(launcher);
    // Site 1 lies 2 off the launching unit, while the target has no offset. The launch offset
    // fades along the flight: at x = 5 on the way from 0 to 10 half of it is left, so the missile
    // is drawn at z = 1.
    model.LaunchActor = {launcherActor, 1};
    model.Target = Target::FromEntity(target);
    models.Animation.Update();
    // Halfway along the line, it is offset by half the launch site's offset.
    EXPECT_EQ(models.Placed(shot), FVector(5, 0, 1));
    EXPECT_EQ(models.Presentation.Get<ModelActorStateComponent>(shot).Stage, ModelActorMissileStage::Normal);

    // Without its twin the missile stays where it was drawn, and its clock stands.
    models.Presentation.Get<ModelActorComponent>(shot).Host.SimulationEntityHost = Entity{999, 1};
    // Read before the update so that the clock can be compared exactly. If it ran on without the
    // host, the missile would jump ahead once it had a place again.
    const FP progress = models.Presentation.Get<ModelActorStateComponent>(shot).SiteOperationState.Progress;
    models.Animation.Update();
    EXPECT_EQ(models.Placed(shot), FVector(5, 0, 1));
    EXPECT_EQ(models.Presentation.Get<ModelActorStateComponent>(shot).SiteOperationState.Progress, progress);
}

TEST(ModelAnimation, AModelIsSpawnedAtItsPoseAndOnlyChangesReachItsManager)
{
    Models models;
    GpuAnimationManager& gpu = *models.Managers.Actors.GpuAnimation;
    // Whatever the manager held before the first update goes.
    gpu.SpawnAnimator("Ogre");
    const Entity ogre = models.Actor(ModelHost::FromTarget(Target::FromLocation({3, 0, 4})), {}, Kind::GpuAnimation);
    // The offset is added to a normal speed of 1 and the sum is multiplied by the time scale: (1 +
    // 0.5) * 1 = 1.5.
    models.Command(ogre) = {.ClipId = ClipIds::Attack, .AnimationSpeedOffset = FP::Half};
    // The stray animator is dropped and the actor's own one created in this same update, so the
    // count is 1 and not 2.
    models.Animation.Update();
    EXPECT_EQ(gpu.Animators.Count(), 1u);
    EXPECT_EQ(models.State(ogre).CreateState, AnimationCreateState::Created);
    EXPECT_FLOAT_EQ(models.Animator(ogre).Speed, 1.5f);
    // Index 3 is the translation column of the matrix, which already holds the pose on the frame
    // of the spawn.
    EXPECT_EQ(gpu.Animators.Transforms[models.State(ogre).AnimationInstanceId][3], Vec4(3, 0, 4, 1));

    // An offset of 0.505 differs from the applied 0.5 by less than a hundredth, so the manager is
    // not told and the speed stays at exactly 1.5.
    models.Command(ogre).AnimationSpeedOffset = FP::Half + FP::FromDouble(0.005);
    models.Animation.Update();
    EXPECT_FLOAT_EQ(models.Animator(ogre).Speed, 1.5f) << "a change below a hundredth";
    models.Command(ogre).AnimationSpeedOffset = FP::Half + FP::FromDouble(0.02);
    models.Animation.Update();
    EXPECT_NEAR(models.Animator(ogre).Speed, 1.52f, 1e-4) << "a change above a hundredth";
    // The command is unchanged here, so this shows that a new time scale alone also reaches the
    // manager: 1.52 * 0.5 = 0.76.
    models.Interpolation.AnimationTimeScale = 0.5f;
    models.Animation.Update();
    EXPECT_NEAR(models.Animator(ogre).Speed, 0.76f, 1e-4) << "a new time scale";

    // The clip ends: one finish, until a new start clears it.
    models.Interpolation.AnimationTimeScale = 1;
    // Stopping the animator stands in for a clip that has run out. The next update notices it and
    // raises ClipFinished.
    gpu.Stop(models.State(ogre).AnimationInstanceId);
    models.Animation.Update();
    EXPECT_EQ(models.State(ogre).ClipFinished, 1);
    // Marks the finish as already reported, so that the reset below starts from the state of a
    // clip whose end has been dealt with.
    models.State(ogre).FinishReported = 1;
    // Reset is a request for one update: it starts the clip again, which clears the finish, and is
    // itself cleared so that the clip does not restart on each frame.
    models.Command(ogre).Reset = true;
    models.Animation.Update();
    EXPECT_EQ(models.State(ogre).ClipFinished, 0);
    EXPECT_FALSE(models.Command(ogre).Reset);
}

TEST(ModelAnimation, RealTimeClipsIgnoreTheTimeScaleUntilTheyAreRetimed)
{
    Models models;
    const Entity ogre = models.Actor(ModelHost::FromTarget(Target::FromLocation({})), {}, Kind::GpuAnimation);
    models.Interpolation.AnimationTimeScale = 2;
    // With UseRealTimer the clip plays at 1 although the time scale is already 2 when it starts.
    models.Command(ogre) = {.ClipId = ClipIds::Walk, .UseRealTimer = true};
    models.Animation.Update();
    EXPECT_FLOAT_EQ(models.Animator(ogre).Speed, 1);
    models.Interpolation.AnimationTimeScale = 3;
    models.Animation.Update();
    EXPECT_FLOAT_EQ(models.Animator(ogre).Speed, 1);
    // Resume brings the clip under the time scale of that moment, giving 1 * 3 = 3, although the
    // test leaves UseRealTimer as it was. The request is cleared once it has been applied.
    models.Command(ogre).Resume = true;
    models.Animation.Update();
    EXPECT_FLOAT_EQ(models.Animator(ogre).Speed, 3);
    EXPECT_FALSE(models.Command(ogre).Resume);
}

TEST(ModelAnimation, OneFrameCommandsAreAppliedOnceAndCleared)
{
    Models models;
    LogCapture log;
    const Entity ogre = models.Actor(ModelHost::FromTarget(Target::FromLocation({})), {}, Kind::GpuAnimation);
    // A first update spawns the animator, so the commands below are applied to one that is already
    // shown.
    models.Animation.Update();
    // The reference is kept across updates, so the checks on it see what the system wrote back
    // into the component.
    auto& command = models.Presentation.Get<ModelActorMiscCommandComponent>(ogre);
    command.SetShadowHeight = true;
    command.ShadowHeight = 3;
    command.SetOutlineDisplay = true;
    command.OutlineWidth = 2;
    models.Animation.Update();
    EXPECT_FLOAT_EQ(models.Animator(ogre).ShadowHeight, 3);
    EXPECT_TRUE(models.Animator(ogre).RenderOutline);
    EXPECT_FALSE(command.SetShadowHeight);

    // Clearing does more than hide the outline: width and colour also go back to 0 and black, so
    // nothing of the old outline is left for a later one.
    command.ClearOutline = true;
    models.Animation.Update();
    EXPECT_FALSE(models.Animator(ogre).RenderOutline);
    EXPECT_FLOAT_EQ(models.Animator(ogre).OutlineWidth, 0);
    EXPECT_EQ(models.Animator(ogre).OutlineColor, Color::Black);

    // Only sprites may be given another model.
    models.Animation.AddAnimatorCommand(ogre, {.ModelType = Kind::Sprite, .ModelName = "Knight"});
    models.Animation.Update();
    EXPECT_THAT(log.Errors, ElementsAre("SetModel only supports replacing old sprites with new sprites for now"));
}

TEST(ModelAnimation, ASpriteIsReplacedByAnotherAtItsPoseWithItsSettings)
{
    Models models;
    auto& sprites = models.Stage.Add<SpriteManager>();
    // Loading runs over several frames and has to be finished before an update asks for either
    // sprite by its id.
    models.Stage.Finish(sprites.AsyncLoadUnits({"Banner", "Coin"}));
    models.Managers.Actors.Sprites = &sprites;
    const Entity banner = models.Actor(ModelHost::FromTarget(Target::FromLocation({2, 0, 3})), {}, Kind::Sprite);
    models.Presentation.Get<ActorComponent>(banner).AnimationId = sprites.GetAnimationTypeId("Banner");
    // With camera facing off and the flip on, both settings differ from a plain sprite's, and the
    // flip is checked again on the replacement.
    models.Presentation.Get<SpriteComponent>(banner) = {.DisableCameraFacing = true, .FlipX = true};
    // Both lambdas look the object up afresh, since the replacement is a new one and a pointer
    // kept from before would refer to the old.
    const auto shown = [&] { return sprites.Animators.Transforms.at(models.State(banner).AnimationInstanceId).Get(); };
    const auto picture = [&] { return shown()->GetInChildren<Platform::SpriteRenderer>(); };
    models.Animation.Update();
    EXPECT_EQ(shown()->Position(), Vec3(2, 0, 3));
    EXPECT_TRUE(picture()->FlipX);

    // The command is queued and takes effect in the next update, which also moves AnimationId to
    // the new sprite. The final count of 1 shows that the old sprite was removed and not left
    // beside it.
    models.Animation.AddAnimatorCommand(banner, {.ModelType = Kind::Sprite, .ModelName = "Coin"});
    models.Animation.Update();
    EXPECT_EQ(picture()->Sprite->Name, "Coin");
    EXPECT_EQ(shown()->Position(), Vec3(2, 0, 3));
    EXPECT_TRUE(picture()->FlipX);
    EXPECT_EQ(models.Presentation.Get<ActorComponent>(banner).AnimationId, sprites.GetAnimationTypeId("Coin"));
    EXPECT_EQ(sprites.Animators.Count(), 1u);
}

TEST(ModelAnimation, AnActorWhoseModelIsNotLoadedGetsNoAnimatorAndReachesNoManager)
{
    Models models;
    LogCapture log;
    const Entity lost = models.Actor(ModelHost::FromTarget(Target::FromLocation({})), {}, Kind::GpuAnimation);
    // The manager has loaded a single model, so id 5 is unknown to it.
    models.Presentation.Get<ActorComponent>(lost).AnimationId = 5;
    // This command and the visibility request are pending when the spawn fails. They must be
    // dropped without reaching the manager, as there is no instance to apply them to.
    models.Animation.AddAnimationCmd(
        lost, {ModelActorAnimationSystem::AnimationCmd::AnimationCmdType::SetWalkAnimationClipId, 1});
    models.Presentation.Get<ModelActorMiscCommandComponent>(lost).SetVisibility = true;
    models.Animation.Update();
    EXPECT_EQ(models.State(lost).AnimationInstanceId, -1);
    // The state counts as created even though the instance id is -1. This keeps the spawn from
    // being tried again, and its error from being logged again, on later frames.
    EXPECT_EQ(models.State(lost).CreateState, AnimationCreateState::Created);
    EXPECT_EQ(models.Managers.Actors.GpuAnimation->Animators.Count(), 0u);
    EXPECT_THAT(log.Errors, ElementsAre("Actor 0 has a resource of kind GpuAnimation with the unknown id 5"));
    // Later frames ask nothing of the manager either.
    models.Command(lost).Reset = true;
    models.Animation.Update();
    EXPECT_EQ(log.Errors.size(), 1u);
}

TEST(ModelAnimation, ASoundActorIsAsLoudAsItIsLarge)
{
    Models models;
    // Declared before the scene that is given a reference to it, so the device is destroyed after
    // that scene.
    const auto device = Platform::OpenLoopbackAudioDevice();
    TestScene studio;
    Platform::AddAudioAssetTypes(studio.Assets);
    studio.Scene.Provide<Platform::AudioDevice>(*device);
    Platform::AudioClip hum;
    // The clip is a constant level and not a wave, so whichever sample is read later shows the
    // volume and does not depend on the position in the clip.
    hum.Samples.assign(Platform::LoopbackAudioDevice::SampleRate, 1024);
    studio.WriteAsset("Assets/Hum.wav", Platform::EncodeAudio(hum));
    Assets::NameMap addresses;
    addresses.Set("Hum", "Assets/Hum.wav");
    SoundManager& sounds = studio.Scene.Create("Sounds").Add<SoundManager>();
    sounds.Init(addresses);
    SoundManager::ClipTable clips;
    // The load is a routine of the scene, so it advances only as the scene's frames are run below.
    sounds.StartRoutine(sounds.AsyncLoadAssets({"Hum"}, clips));
    studio.RunFrames(3);
    models.Managers.Actors.Sound = &sounds;

    const Entity actor = models.Actor(ModelHost::FromTarget(Target::FromLocation({})), {}, Kind::Sound);
    models.Presentation.Get<ActorComponent>(actor).AnimationId = *sounds.GetSoundId("Hum");
    // The looping clip keeps the sound going through both measurements.
    models.Command(actor).ClipId = SoundManager::LoopClipId;
    // The order matters: the update passes the volume on, the scene's frame processes it, and then
    // a tenth of a second is rendered, of which the last sample is taken.
    const auto level = [&] {
        models.Animation.Update();
        studio.RunFrames();
        return device->Render(Platform::LoopbackAudioDevice::SampleRate / 10).back();
    };
    const float loud = level();
    EXPECT_GT(loud, 0);
    // The volume follows the scale, so half the size must give half the level. The sound must
    // still be playing afterwards, under the instance id in the state.
    models.Presentation.Get<ModelActorComponent>(actor).ModelScale = 0.5f;
    EXPECT_NEAR(level() / loud, 0.5f, 0.01f);
    EXPECT_TRUE(sounds.IsPlaying(models.State(actor).AnimationInstanceId));
}

TEST(ModelAnimation, AnAttachmentSiteFollowsTheModelAndItsScaleAndAnOffsetSiteOnlyItsPlace)
{
    Models models;
    const int overhead = models.Managers.Actors.GpuAnimation->GetAttachmentId(0, "Overhead");
    // A negative id would mean that the model has no such attachment, and the checks below would
    // then say nothing.
    ASSERT_GE(overhead, 0);
    const Entity ogre = models.Actor(ModelHost::FromTarget(Target::FromLocation({1, 0, 0})), {}, Kind::GpuAnimation);
    auto& sites = models.Presentation.Buffer<ModelActorHostSiteComponent>(ogre);
    // This becomes site 2, after the two that the fixture adds.
    sites.push_back({.Site = {Data::HostSiteType::Attachment, {}, overhead}});
    models.Animation.Update();
    // The actor stands at y = 0, so the site's y is its height above the actor.
    const double height = sites[2].Position.y.AsDouble();
    EXPECT_GT(height, 0.5);
    EXPECT_NEAR(sites[2].Position.x.AsDouble(), 1, 0.2);

    models.Presentation.Get<ModelActorComponent>(ogre).ModelScale = 2;
    models.Animation.Update();
    EXPECT_NEAR(sites[2].Position.y.AsDouble(), 2 * height, 0.1 * height);
    // The offset site ignores the model's scale: it stays 2 ahead of the actor at twice the size,
    // where scaling would give 4.
    EXPECT_EQ(sites[1].Position, FVector(1, 0, 2));
}

TEST(ModelAnimation, AScaleTweenEndsAtItsTargetAndOvershootsOnTheWay)
{
    Models models;
    const Entity actor = models.Actor(ModelHost::FromTarget(Target::FromLocation({})));
    auto& model = models.Presentation.Get<ModelActorComponent>(actor);
    SetModelScale(model, 1);
    // Half a second at a sixteenth per update takes eight updates, so the loop of nine runs one
    // past the end. The extra one shows that the scale holds still once the tween is over.
    SetModelScaleWithDuration(model, 3, 0.5f, EaseType::OutBack, 1);
    std::vector<double> scales;
    for (int frame = 0; frame < 9; ++frame) {
        models.Animation.Update();
        scales.push_back(models.Presentation.Get<AnimatorTransformComponent>(actor).Scale.x.AsDouble());
    }
    // OutBack goes past its target before settling on it. The margin of 0.01 keeps a rounding
    // error from passing for an overshoot.
    EXPECT_GT(*std::ranges::max_element(scales), 3.01);
    EXPECT_NEAR(scales.back(), 3, 1e-6);
    // A duration of 0 marks that no tween is running.
    EXPECT_EQ(model.TargetModelScaleDuration, 0);

    // Setting the scale outright ends a running tween at once.
    SetModelScaleWithDuration(model, 5, 1, EaseType::Linear, 1);
    SetScaleMultiplierWithDuration(model, FVector(FP(2), FP(2), FP(2)), 1, EaseType::Linear, 1);
    // One update sets both tweens going: the scale has moved a sixteenth of the way from 3 to 5,
    // to 3.125, and the multiplier from 1 to 1.0625.
    models.Animation.Update();
    SetModelScale(model, 2);
    SetScaleMultiplier(model, FVector(FP(1), FP(1), FP(1)));
    models.Animation.Update();
    // The placed scale is the model scale times the multiplier, 2 * 1. If either tween were still
    // running, the result would be off by far more than the tolerance.
    EXPECT_NEAR(models.Presentation.Get<AnimatorTransformComponent>(actor).Scale.x.AsDouble(), 2, 1e-6);
}

TEST(ModelAnimation, AnEaseThatNamesNoCurveIsLoggedOnceAndTheTweenRunsLinearly)
{
    // Started before the fixture, so errors logged while the fixture is set up are captured too.
    LogCapture log;
    Models models;
    const Entity host = models.Actor(ModelHost::FromTarget(Target::FromLocation({})));
    const Entity rider = models.Actor(ModelHost::FromActor(host, 1), {}, Kind::None, 1);
    auto& model = models.Presentation.Get<ModelActorComponent>(host);
    SetModelScale(model, 1);
    // Data and scripts may give any number for an ease.
    SetModelScaleWithDuration(model, 3, 0.5f, static_cast<EaseType>(99), 1);
    ASSERT_NO_THROW(models.Animation.Update());
    ASSERT_NO_THROW(models.Animation.Update());
    // Two updates cover 1/8 of a second, a quarter of the tween, so linear progress gives 1 + 2 *
    // 0.25 = 1.5.
    EXPECT_NEAR(models.Presentation.Get<AnimatorTransformComponent>(host).Scale.x.AsDouble(), 1.5, 1e-6);
    EXPECT_EQ(models.Placed(rider), FVector(0, 0, 2)) << "the tiers above it are still placed";
    // Two updates ran with the bad ease, so a count of 1 shows that it is not logged on each
    // frame. Other lines in the log are ignored.
    EXPECT_EQ(std::ranges::count_if(
                  log.Errors,
                  [](const std::string& line) { return line.find("Unhandled ease type: 99") != std::string::npos; }),
              1);
}

} // namespace
} // namespace ZEVO::Testing
