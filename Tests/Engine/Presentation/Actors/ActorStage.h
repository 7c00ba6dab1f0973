#pragma once

#include "Engine/Data/Actors/ActorData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Actors/ActorSystems.h"
#include "Engine/Presentation/Actors/ActorTimerSystem.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Proto/JsonReader.h"
#include "Engine/Proto/Wire.h"
#include "Engine/Proto/actor_action.pb.h"
#include "Platform/Scene/Scene.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"

// A real game whose actor events are shown by the actor systems, with a plain model controller in place of the model
// code: it makes the entity and the node and records the animation requests.
namespace ZEVO::Testing {

using namespace Engine::Presentation;

/// What a model controller must do for the actor system to work: an entity with the model components, a node linked
/// under its parent or as the root, its host-site names, and an `ActorCreate` event on it.
class PlainModelController final : public BaseActorController {
public:
    PlainModelController(ActorSystem& system, const Data::ActorInfo& data) : BaseActorController(system, data) {}

    ActorNode* CreateActor(ActorScope& scope, ActorNode* parent, const ActorEvent& actorEvent,
                           std::span<const std::string> aliases, std::string_view site, const std::vector<std::string>*,
                           bool) override
    {
        World& world = System.PresentationWorld();
        const Entity actor = CreateModelActorEntity(world, m_data.ActorResource.ResourceType);
        world.Get<ActorComponent>(actor) = {
            .ActorId = m_data.Id,
            .AnimationType = m_data.ActorResource.ResourceType,
            .SourceEntity = scope.Source.Type == ActorScopeSourceType::Unit ? scope.Source.Entity : Entity()};
        auto& model = world.Get<ModelActorComponent>(actor);
        std::int32_t siteIndex = 0;
        if (parent && !site.empty())
            parent->FindHostSiteInTree(site, siteIndex);
        model.Host =
            parent ? ModelHost::FromActor(parent->Actor, siteIndex) : ModelHost::FromActorScopeSource(scope.Source);
        if (parent)
            world.Get<ModelActorTierComponent>(actor).Tier = world.Get<ModelActorTierComponent>(parent->Actor).Tier + 1;
        auto node = std::make_unique<ActorNode>(this, actor, parent, ActorName, scope);
        node->HostSites[ActorName] = 0;
        for (const std::string& alias : aliases)
            node->HostSites[alias] = 0;
        for (const auto& [name, hostSite] : m_data.HostSites)
            node->HostSites[name] = static_cast<std::int32_t>(node->HostSites.size());
        node->RunningClipKey.ClipId = -1;
        ActorNode& added = parent ? parent->AddChild(std::move(node)) : *(scope.Root = std::move(node));
        ActorEvent created = actorEvent;
        created.Type = ActorEventType::ActorCreate;
        added.PendingEvents.push_back(created);
        return &added;
    }

    /// A unit's actors go with it.
    bool OnEvent(ActorScope& scope, ActorNode& node, const ActorEvent& e) override
    {
        if (e.Type != ActorEventType::UnitRemove || m_data.ActorType != Data::ActorType::UnitActor)
            return false;
        Destroy(scope, node);
        return true;
    }

    void PlayAnimation(ActorScope&, ActorNode& node, std::int32_t clip, AnimationClipKeyData key, FP speed, FP,
                       bool) override
    {
        Played.push_back({node.Name, clip, key, speed});
    }

    void StopAnimation(ActorScope&, ActorNode& node, std::int32_t clip, AnimationClipKeyData key) override
    {
        if (FailToStop)
            throw std::runtime_error("no such clip");
        Stopped.push_back({node.Name, clip, key, {}});
    }

    bool FailToStop = false;

    struct Request {
        std::string Node;
        std::int32_t Clip = 0;
        AnimationClipKeyData Key;
        FP Speed;
    };
    std::vector<Request> Played, Stopped;
};

struct ActorStage : TestGame {
    explicit ActorStage(std::string_view definitions) : TestGame(definitions)
    {
        Worlds.LocalPlayerGroup().Emplace<InterpolationSystem>(Worlds.PresentationWorld(), Sim, Time);
        ActorSystemPorts ports;
        ports.Makers.UnitActor = ports.Makers.ModelActor = [](ActorSystem& system, const Data::ActorInfo& info) {
            return std::make_unique<PlainModelController>(system, info);
        };
        Systems = AddActorSystems(Worlds, std::move(ports));
    }

    /// The interpolation clock is not run: each drawn frame takes the step that a test sets here.
    float& FrameStep() { return Clock().ScaledDeltaTime; }
    InterpolationSystem& Clock() { return *Worlds.GetExistingPresentationSystem<InterpolationSystem>(); }

    /// Hands the game's actor events over and draws one frame.
    void Draw()
    {
        for (const ActorEvent& e : Outbox.ActorEvents)
            Actors().EnqueueRawActorEvent(e);
        Outbox.ActorEvents.clear();
        Worlds.PresentationGroup().Update();
    }

    /// Plays simulation frames, drawing after each.
    void Play(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            TestGame::Step();
            Draw();
        }
    }

    ActorSystem& Actors() { return *Systems.Actors; }
    World& Shown() { return Worlds.PresentationWorld(); }
    ActorScope* ScopeOf(Entity unit) { return Actors().FindScope(ActorScopeKey::FromSimulationEntity(unit)); }
    PlainModelController& Controller(std::string_view actor)
    {
        return static_cast<PlainModelController&>(*Actors().FindControllerByName(actor));
    }
    /// Actor entities that are still in the presentation world.
    int ActorEntities() { return Shown().Count(Query().With<ActorComponent>()); }

    /// Compiles one actor action written in JSON, as the script function does.
    int Compile(std::string_view json)
    {
        zevo::engine::proto::ActorAction message;
        Proto::ReadJson(json, message, {.UnknownKeys = Proto::UnknownKeyRule::Skip});
        return Sim.Data.ActorData.CompileActorAction(message, Proto::Encode(message), Sim.Data, 1, SIZE_MAX).value();
    }

    /// Runs one action on a node, with the event that it answers.
    void RunOn(ActorNode& node, std::string_view json, const ActorEvent& e = {})
    {
        BaseActorController::ActionContext context;
        node.Controller->RunAction(*node.Scope, node, e, Actors().GetCompiledActorAction(Compile(json)), context);
    }

    /// Sends one event to a unit's actors, as the simulation would.
    void Send(ActorEvent e) { Actors().EnqueueRawActorEvent(e); }

    Platform::SceneTime Time;
    ActorSystems Systems;
};

} // namespace ZEVO::Testing
