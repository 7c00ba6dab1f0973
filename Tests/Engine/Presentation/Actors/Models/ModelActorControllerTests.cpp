/*
 * Creates actors through their model controllers and checks the components, host sites and
 * animation commands that this writes. The tests call the controllers directly and do not update
 * the actor system, so events stay pending on their nodes and a command can be read as it was
 * left. One fixture holds the data, a loaded Ogre model and a scope at a fixed place. The
 * animation system is updated in a single test, which follows commands through to the renderer's
 * animator.
 */
#include "Engine/Presentation/Actors/ActorNode.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Actors/Models/ModelActorAnimationSystem.h"
#include "Engine/Presentation/Actors/Models/ModelActorController.h"
#include "Tests/Engine/Presentation/Renderers/Support/RendererStage.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace Presentation;
using ::testing::Contains;
using ::testing::ElementsAre;
using Kind = Data::ActorResourceType;

/// The actor system with the model controllers of a few definitions. Ogres are the sample art's baked model.
struct Controllers : TestGame {
    Controllers()
        : TestGame(R"({"units": {"Knight": {}, "Squire": {}},
            "actors": {
              "Knight": {"unitActor": {"resource": {"type": "GpuAnimation", "name": "Ogre"}, "walkAnimationSpeed": 2}},
              "Squire": {"unitActor": {"resource": {"type": "GpuAnimation", "name": "Ogre"},
                                       "preserveOnUnitRemove": true}},
              "Orb": {"modelActor": {"resource": {"type": "GpuAnimation", "name": "Ogre"},
                                     "hostSites": {"top": {"offset": {"up": 2}}},
                                     "hostSiteOperations": ["Lift", "Nowhere"], "aliases": ["ball"]}},
              "Halo": {"modelActor": {"resource": {"type": "None"}, "hostSite": "top"}},
              "Pair": {"modelActor": {"resource": {"type": "Sound", "name": "m"},
                                      "additionalResources": [{"type": "Sound", "name": "a"}]}},
              "Many": {"modelActor": {"resource": {"type": "Sound", "name": "m"},
                                      "additionalResources": [{"type": "Sound", "name": "a"}, {"type": "Sound", "name": "b"},
                                                              {"type": "Sound", "name": "c"}]}},
              "Lift": {"siteOperation": {"offset": {"y": 1}}}}})")
    {
        Actors.LoadActorData();
    }

    ModelActorController& Controller(std::string_view name)
    {
        // The cast is to a reference, so a controller of another kind throws std::bad_cast instead
        // of giving a null pointer.
        return dynamic_cast<ModelActorController&>(*Actors.FindControllerByName(name));
    }

    // Puts the actor in the shared scope. Without a parent, the first actor made there becomes the
    // scope's root.
    ActorNode& Create(std::string_view name, ActorNode* parent = nullptr, std::string_view site = {})
    {
        return *Controller(name).CreateActor(Scope, parent, {}, {}, site, nullptr, false);
    }

    World& Presentation() { return Worlds.PresentationWorld(); }

    template <typename T>
    T& Get(const ActorNode& node)
    {
        return Worlds.PresentationWorld().Get<T>(node.Actor);
    }

    LogCapture Log;
    RendererStage Stage;
    ActorRenderers Renderers{.GpuAnimation = &Stage.AddLoaded<GpuAnimationManager>({"Ogre"})};
    Platform::SceneTime Time;
    InterpolationSystem Interpolation{Worlds.PresentationWorld(), Sim, Time};
    // Empty at first: a test that updates Animation has to fill in the manager itself.
    AnimationManagers Managers;
    ModelActorAnimationSystem Animation{Worlds.PresentationWorld(), Sim.World, Interpolation, Managers};
    ActorSystem Actors{Worlds.PresentationWorld(),
                       Sim,
                       {.Renderers = Renderers, .Makers = ModelActorControllerMakers(&Interpolation, &Animation)}};
    // Declared last and so destroyed first, while the actor system and the worlds are still there.
    ActorScope Scope{ActorScopeSource::FromLocation({4, 0, 0})};
};

TEST(ModelActorController, ARootActorStandsOnItsScopeThroughItsNamedOperations)
{
    Controllers c;
    ActorNode& orb = c.Create("Orb");
    EXPECT_EQ(c.Scope.Root.get(), &orb);
    EXPECT_EQ(c.Get<ModelActorTierComponent>(orb).Tier, 0);
    const auto& model = c.Get<ModelActorComponent>(orb);
    EXPECT_EQ(model.Host.Type, ModelHostType::Position);
    EXPECT_EQ(model.Host.PositionHost, FVector(4, 0, 0));
    // Two operations are named and one is counted: "Lift" is found, while "Nowhere" is logged and
    // left out, and the actor is created all the same.
    EXPECT_EQ(model.HostSiteOperations.SiteOperationList.Count(c.Get<SiteOperationBuffer>(orb)), 1);
    EXPECT_THAT(c.Log.Errors, Contains("Cannot find actor Nowhere"));
    EXPECT_EQ(c.Get<ActorComponent>(orb).AnimationType, Kind::GpuAnimation);
    EXPECT_TRUE(c.Presentation().Has<GpuAnimationComponent>(orb.Actor));

    // Its own name and aliases name its origin; its sites follow, and the baked model's attachment points.
    EXPECT_EQ(orb.HostSites.at("Orb"), 0);
    EXPECT_EQ(orb.HostSites.at("ball"), 0);
    EXPECT_EQ(orb.HostSites.at("top"), 1);
    const auto weapon = static_cast<std::size_t>(orb.HostSites.at("Weapon"));
    EXPECT_EQ(c.Get<Platform::DynamicBuffer<ModelActorHostSiteComponent>>(orb).at(weapon).Site.Type,
              Data::HostSiteType::Attachment);
    // "Orb" and "ball" are two names for index 0, so there is one site fewer than there are names.
    EXPECT_EQ(c.Get<Platform::DynamicBuffer<ModelActorHostSiteComponent>>(orb).size(), orb.HostSites.size() - 1);
    // The idle clip is put in the command without being recorded as a running clip, whose id is
    // still -1.
    EXPECT_EQ(orb.RunningClipKey.ClipId, -1);
    EXPECT_EQ(c.Get<ModelActorAnimationCommandComponent>(orb).ClipId, orb.IdleAnimationClipId);
    ASSERT_EQ(orb.PendingEvents.size(), 1u);
    EXPECT_EQ(orb.PendingEvents.front().Type, ActorEventType::ActorCreate);

    // A child sits on its definition's site of the parent, one tier up, on the identity chain.
    ActorNode& halo = c.Create("Halo", &orb);
    EXPECT_EQ(c.Get<ModelActorTierComponent>(halo).Tier, 1);
    const ModelHost& host = c.Get<ModelActorComponent>(halo).Host;
    EXPECT_EQ(host.Type, ModelHostType::Actor);
    // Index 1 is "top", the site that Halo's definition asks for.
    EXPECT_EQ(host.ActorHost, (ActorHost{orb.Actor, 1}));
    const auto& chain = c.Get<SiteOperationBuffer>(halo);
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain.front().Weight, 1);
    EXPECT_EQ(chain.front().SiteOperation.Type, SiteOperationType::Identity);
    // The orb has no site called "nothing", so the halo falls back to the site of its own
    // definition, index 1 again.
    EXPECT_EQ(c.Get<ModelActorComponent>(c.Create("Halo", &orb, "nothing")).Host.ActorHost.SiteIndex, 1);
}

TEST(ModelActorController, ResourcesCycleWithoutRepeatingOne)
{
    Controllers c;
    std::vector<std::string> pair;
    for (int i = 0; i < 4; ++i) {
        c.Create("Pair");
        // Resource is read after the creation because it shows the one that the latest creation
        // picked. With two resources, not repeating means strict alternation.
        pair.push_back(c.Controller("Pair").Resource->Name);
    }
    EXPECT_THAT(pair, ElementsAre("m", "a", "m", "a"));

    std::vector<std::string> many;
    for (int i = 0; i < 24; ++i) {
        c.Create("Many");
        many.push_back(c.Controller("Many").Resource->Name);
    }
    EXPECT_EQ(std::ranges::adjacent_find(many), many.end());
    // Twenty-four creations over four resources leave 6 for each, so the choice is even as well as
    // free of neighbours that repeat.
    EXPECT_EQ(std::ranges::count(many, "b"), 6);
}

TEST(ModelActorController, AClipMadeToLastADurationPlaysFasterOrSlower)
{
    Controllers c;
    ActorNode& orb = c.Create("Orb");
    ModelActorController& orbs = c.Controller("Orb");
    struct Case {
        FP Speed, Duration, Offset;
    };
    // The ogre's attack lasts 0.6 seconds.
    for (const Case k :
         {Case{1, 0, 0}, Case{2, 0, 1}, Case{1, FP::FromDouble(0.6), 0}, Case{1, FP::FromDouble(1.2), -FP::Half}}) {
        orbs.PlayAnimation(c.Scope, orb, ClipIds::Attack, {AnimationClipKeyDataType::Weapon, 7}, k.Speed, k.Duration,
                           false);
        const auto& command = c.Get<ModelActorAnimationCommandComponent>(orb);
        EXPECT_NEAR(command.AnimationSpeedOffset.AsDouble(), k.Offset.AsDouble(), 1e-5) << k.Duration.AsDouble();
        EXPECT_TRUE(command.Reset);
    }
    // A clip that the model lacks has no length: asked to last a while, it stands still, and is reported once.
    for (int i = 0; i < 2; ++i)
        orbs.PlayAnimation(c.Scope, orb, 77, {}, 1, 1, false);
    // A length of 0 over a duration of 1 is a rate of 0, hence the offset -1.
    EXPECT_EQ(c.Get<ModelActorAnimationCommandComponent>(orb).AnimationSpeedOffset, -1);
    EXPECT_EQ(std::ranges::count(c.Log.Errors, "Gpu animation length for Ogre is 0!"), 1);
    // Starts the attack again under a known key, which the two stops below need.
    orbs.PlayAnimation(c.Scope, orb, ClipIds::Attack, {AnimationClipKeyDataType::Weapon, 7}, 1, 0, false);

    // The key's type has to match as well as its number: Ability 7 leaves the clip of Weapon 7
    // running. The matching stop then goes back to the idle clip.
    orbs.StopAnimation(c.Scope, orb, ClipIds::Attack, {AnimationClipKeyDataType::Ability, 7});
    EXPECT_EQ(c.Get<ModelActorAnimationCommandComponent>(orb).ClipId, ClipIds::Attack);
    orbs.StopAnimation(c.Scope, orb, ClipIds::Attack, {AnimationClipKeyDataType::Weapon, 7});
    EXPECT_EQ(c.Get<ModelActorAnimationCommandComponent>(orb).ClipId, orb.IdleAnimationClipId);

    orbs.PauseAnimation(c.Scope, orb, 0, {});
    const auto& paused = c.Get<ModelActorAnimationCommandComponent>(orb);
    EXPECT_TRUE(paused.Pause);
    // Pausing must not ask for a reset, which would start the clip over when it resumes.
    EXPECT_FALSE(paused.Reset);
    EXPECT_EQ(paused.ClipId, orb.IdleAnimationClipId);
}

TEST(ModelActorController, PausingAndResumingAClipKeepsItsTimer)
{
    Controllers c;
    // Without this the animation system has no renderer in which to create the animator that is
    // read below.
    c.Managers.Actors.GpuAnimation = c.Renderers.GpuAnimation;
    c.Interpolation.AnimationTimeScale = 2;
    ActorNode& orb = c.Create("Orb");
    ModelActorController& orbs = c.Controller("Orb");
    // The second pass plays the same clip on the same actor with the other timer, so playing,
    // unlike pausing and resuming, does change the timer.
    for (const bool realTime : {true, false}) {
        orbs.PlayAnimation(c.Scope, orb, ClipIds::Attack, {}, 1, 0, realTime);
        c.Animation.Update();
        const auto& state = c.Get<ModelActorAnimationStateComponent>(orb);
        // A reference into the renderer, so the checks after later updates read the animator's
        // current values.
        const GpuAnimator& animator = c.Renderers.GpuAnimation->Animators.At(state.AnimationInstanceId);
        ASSERT_EQ(animator.UseUnscaledTime, realTime);

        // Neither restarts the clip nor moves it to the other timer.
        orbs.PauseAnimation(c.Scope, orb, ClipIds::Attack, {});
        c.Animation.Update();
        EXPECT_EQ(animator.UseUnscaledTime, realTime) << realTime;
        EXPECT_EQ(state.PreviousUseRealTimer, realTime) << realTime;
        orbs.ResumeAnimation(c.Scope, orb, ClipIds::Attack, {});
        c.Animation.Update();
        EXPECT_EQ(animator.UseUnscaledTime, realTime) << realTime;
        // Speed 1 times the AnimationTimeScale of 2, on either timer.
        EXPECT_FLOAT_EQ(animator.Speed, 2) << realTime;
    }
}

TEST(ModelActorController, AUnitActorWalksAtItsUnitsSpeedAndGoesWithIt)
{
    Controllers c;
    BaseActorController& knights = *c.Actors.FindUnitActorController(c.UnitTypeId("Knight"));
    ActorNode& knight = *knights.CreateActor(c.Scope, nullptr, {}, {}, {}, nullptr, false);
    // The knight's walk clip is made for speed 2, so a unit that walks at 4 plays it at 4 / 2 = 2
    // times its rate, an offset of 1. OnEvent gives false because the actor stays.
    EXPECT_FALSE(knights.OnEvent(c.Scope, knight, {.Type = ActorEventType::UnitWalk, .UnitWalkSpeed = 4}));
    const auto& command = c.Get<ModelActorAnimationCommandComponent>(knight);
    EXPECT_EQ(command.ClipId, knight.WalkAnimationClipId);
    EXPECT_EQ(command.AnimationSpeedOffset, 1);
    knights.OnEvent(c.Scope, knight, {.Type = ActorEventType::UnitStand});
    EXPECT_EQ(c.Get<ModelActorAnimationCommandComponent>(knight).ClipId, knight.IdleAnimationClipId);

    // The knight is already the root of the shared scope, so the squire gets a scope of its own.
    ActorScope squireScope{ActorScopeSource::FromLocation({})};
    BaseActorController& squires = *c.Actors.FindUnitActorController(c.UnitTypeId("Squire"));
    ActorNode& squire = *squires.CreateActor(squireScope, nullptr, {}, {}, {}, nullptr, false);
    // preserveOnUnitRemove keeps the squire's actor through an ordinary removal;
    // UnitRemoveImmediately overrides it.
    EXPECT_FALSE(squires.OnEvent(squireScope, squire, {.Type = ActorEventType::UnitRemove}));
    EXPECT_EQ(c.Get<ActorComponent>(squire).RemoveState, ActorRemoveState::None);
    EXPECT_TRUE(squires.OnEvent(squireScope, squire, {.Type = ActorEventType::UnitRemoveImmediately}));
    EXPECT_EQ(c.Get<ActorComponent>(squire).RemoveState, ActorRemoveState::Remove);

    // True tells the caller that the actor has gone: the node was the scope's root, and the knight
    // reference must not be used after this.
    EXPECT_TRUE(knights.OnEvent(c.Scope, knight, {.Type = ActorEventType::UnitRemove}));
    EXPECT_FALSE(c.Scope.Root);
}

} // namespace
} // namespace ZEVO::Testing
