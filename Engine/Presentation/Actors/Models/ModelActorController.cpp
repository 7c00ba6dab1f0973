// Decides a model actor's creation (its resource, host sites and placement chain) and its animation requests: clips,
// stretched durations, pauses and resumes.

#include "Engine/Presentation/Actors/Models/ModelActorController.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Actors/ActorScope.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Actors/Models/ModelActorAnimationSystem.h"
#include "Engine/Presentation/Renderers/Models/GpuAnimationManager.h"
#include "Engine/Presentation/Renderers/Props/PropModelManager.h"
#include "Engine/Presentation/Renderers/Sprites/SpriteManager.h"
#include "Platform/Core/Log.h"

#include <limits>

namespace ZEVO::Engine::Presentation {
namespace {

using Kind = Data::ActorResourceType;
using Data::ActorType;

// Raises just this flag and leaves the rest of the command as the caller built it.
void SetPauseCommand(ModelActorAnimationCommandComponent& command)
{
    command.Pause = true;
}

void SetResumeCommand(ModelActorAnimationCommandComponent& command)
{
    command.Resume = true;
}

// Both match `CommandSetter`, so `PauseOrResumeAnimation` can build one command for either request
// and let the setter add the single flag that differs.
constexpr ModelActorController::CommandSetter s_pauseSetter = &SetPauseCommand, s_resumeSetter = &SetResumeCommand;

} // namespace

ModelActorController::ModelActorController(ActorSystem& system, const Data::ActorInfo& data,
                                           const InterpolationSystem* interpolation,
                                           ModelActorAnimationSystem* animation)
    : BaseActorController(system, data), Data(data), m_interpolation(interpolation), m_animation(animation)
{
    // `Resource` is still null here, so this call binds one even for a definition with a single
    // resource. With additional resources it uses up the first entry of the cycle, and
    // `CreateActor` draws again, so the first actor shows the second entry.
    NextResource();
    if (data.ActorType == ActorType::ModelActor) {
        SelectionShape = data.Proto.ModelActor().SelectionShape();
        SelectionScale = FromSelectionScale(data.Proto.ModelActor().SelectionScale());
    } else if (data.ActorType == ActorType::UnitActor) {
        SelectionShape = data.Proto.UnitActor().SelectionShape();
        SelectionScale = FromSelectionScale(data.Proto.UnitActor().SelectionScale());
    }
}

Platform::Vec3 ModelActorController::FromSelectionScale(Views::UnitActor::Types::SelectionScale scale)
{
    return {static_cast<float>(scale.X()), static_cast<float>(scale.Y()), static_cast<float>(scale.Z())};
}

// Deals out shuffled indices one at a time, so each resource comes once per cycle. With two
// additional resources the indices are 0, 1 and 2, where 0 and 1 pick an additional resource and 2
// the main one. The result points into `Data` and is not owned by the caller.
const Data::ActorResource* ModelActorController::NextResource(FRandom& random)
{
    const auto count = static_cast<std::int32_t>(Data.AdditionalResources.size());
    // A definition without alternatives returns before any random draw, so it does not advance the
    // generator.
    if (count == 0)
        return &Data.ActorResource;
    if (m_resourceIndices.empty())
        CreateResourceIndices(random);
    // The index is below the size on entry, because the wrap below happens as soon as the last
    // entry is taken. `entry` is a copy, so the reshuffle cannot change the choice just made.
    const std::int32_t entry = m_resourceIndices[static_cast<std::size_t>(m_currentResourceIndex++)];
    if (m_currentResourceIndex == std::ssize(m_resourceIndices)) {
        ShuffleResourceIndices(random);
        m_currentResourceIndex = 0;
    }
    // The last entry stands for the main resource.
    return entry < count ? &Data.AdditionalResources[static_cast<std::size_t>(entry)] : &Data.ActorResource;
}

// One slot more than there are additional resources, for the main one. The caller comes here only
// with at least one additional resource, so the list has two entries or more.
void ModelActorController::CreateResourceIndices(FRandom& random)
{
    m_resourceIndices.resize(Data.AdditionalResources.size() + 1);
    for (std::size_t i = 0; i < m_resourceIndices.size(); ++i)
        m_resourceIndices[i] = static_cast<std::int32_t>(i);
    ShuffleResourceIndices(random);
}

void ModelActorController::ShuffleResourceIndices(FRandom& random)
{
    // Two entries stay in the order 0, 1, the only order that also avoids a repeat across the end
    // of the cycle: additional, main, additional, main.
    if (m_resourceIndices.size() < 3)
        return;
    // No resource comes twice in a row, across the reshuffle either.
    const std::int32_t last = m_resourceIndices.back();
    // Goes from the back, so slots above `k` are settled and not touched again. `k` is signed
    // because the loop ends when it drops below 0.
    for (auto k = static_cast<std::int32_t>(m_resourceIndices.size()) - 1; k >= 0; --k)
        std::swap(m_resourceIndices[static_cast<std::size_t>(random.Next(0, k))],
                  m_resourceIndices[static_cast<std::size_t>(k)]);
    // If 2 was handed out last and the new order is 2, 0, 1, the swap makes it 1, 0, 2. On the
    // first shuffle `last` is the main resource's index, so the first cycle does not start with
    // the main resource.
    if (m_resourceIndices.front() == last)
        std::swap(m_resourceIndices.front(), m_resourceIndices.back());
}

void ModelActorController::NextResource()
{
    // A single-resource definition keeps its pointer after the first call, so later calls neither
    // draw nor bind again.
    if (!Data.AdditionalResources.empty() || !Resource)
        Resource = NextResource(System.Random);
    bool placeholder = false;
    // Outside editor mode a resource of type None is kept and bound as it is, so the actor exists
    // but shows nothing.
    if (Resource && Resource->ResourceType == Kind::None && System.Data().IsEditorMode) {
        m_placeholder = std::make_unique<Data::ActorResource>(Kind::GpuAnimation, "invisible_unit_helper");
        // The controller owns the placeholder, so `Resource` stays valid until the next
        // placeholder replaces it.
        Resource = m_placeholder.get();
        placeholder = true;
    }
    // A placeholder is a new object each time, and so is bound each time.
    if (Resource != LastResource || placeholder)
        Rebind();
    LastResource = Resource;
}

// Refreshes the fields that `CreateActor` copies into the next actor. Actors made earlier hold
// their own copies in their components and do not change. `Resource` must not be null.
void ModelActorController::Rebind()
{
    // Starts again from the definition's sites, so that attachment points of the model bound
    // before do not remain.
    HostSites = Data.HostSites;
    const ActorSystem::ResolvedResource resolved = System.GetAnimationTypeId(*Resource, ActorName);
    // From here on the resolved type counts, not the type written in the resource: it selects the
    // entity's components and the renderer asked for bounds.
    ResourceType = resolved.Type;
    AnimationId = resolved.Id;
    ResourceError = resolved.Error;
    const ActorRenderers& renderers = System.Ports().Renderers;
    // Begins with the current values, so a kind without a case below, or a renderer that is
    // absent, leaves the bounds as they are.
    UnitBounds bounds{BoundOffset, BoundRadius};
    switch (ResourceType) {
    case Kind::Sprite:
        if (renderers.Sprites)
            bounds = renderers.Sprites->GetUnitBoundsInfo(Resource->Name);
        break;
    case Kind::PropModel:
        if (renderers.PropModels)
            bounds = renderers.PropModels->GetUnitBoundsInfo(Resource->Name);
        break;
    case Kind::GpuAnimation:
        if (!renderers.GpuAnimation)
            break;
        // Each attachment point of the baked model becomes a host site under its own name, so that
        // child actors can be placed on it by that name.
        for (const std::string& name : renderers.GpuAnimation->GetAttachmentNames(AnimationId)) {
            std::int32_t attachment = -1;
            // A name without an id is logged and left out, so the loop goes on with the other
            // attachment points.
            if (System.GetAttachmentId(AnimationId, name, attachment))
                HostSites.Set(name, {Data::HostSiteType::Attachment, {}, attachment});
            else
                Platform::Log::Error("Unable to get attachment {} for gpu animation {}", name, Resource->Name);
        }
        bounds = renderers.GpuAnimation->GetUnitBoundsInfo(Resource->Name);
        break;
    default:
        break;
    }
    BoundOffset = bounds.Center;
    BoundRadius = bounds.Radius;
}

// Relies on `ResourceType` being bound already, since the type decides which components the entity
// gets. The animation system later tells sprites apart by their `SpriteComponent`.
Entity ModelActorController::CreateEntity() const
{
    World& world = System.PresentationWorld();
    const Entity actor = CreateModelActorEntity(world, ResourceType);
    if (ResourceType == Kind::Sprite)
        world.Get<SpriteComponent>(actor) = {.DisableCameraFacing = Data.SpriteDisableCameraFacing,
                                             .CenterAnchor = Data.SpriteCenterAnchor,
                                             .FlipX = Data.SpriteFlipX,
                                             .FlipY = Data.SpriteFlipY,
                                             .RenderGroup = Data.SpriteRenderGroup,
                                             .RenderPriority = Data.SpriteRenderPriority,
                                             .EnableXZRotationWithCameraFacing = Data.EnableXZRotationWithCameraFacing};
    return actor;
}

// Builds the entity first, then its placement chain, then its node, and hands the node over last.
// The returned pointer is not owning: the parent node or the scope keeps the node.
ActorNode* ModelActorController::CreateActor(ActorScope& scope, ActorNode* parent, const ActorEvent& actorEvent,
                                             std::span<const std::string> aliases, std::string_view site,
                                             const std::vector<std::string>* siteOperations, bool detached)
{
    // Must come first: the entity's components, animation id, bounds and host sites below are all
    // read from what this binds.
    NextResource();
    if (!ResourceError.empty())
        Platform::Log::Error("{}", std::exchange(ResourceError, {}));
    World& world = System.PresentationWorld();
    const Entity entity = CreateEntity();

    // Being part of the unit's body needs a resource kind with bounds. A unit actor then belongs
    // to it by default, a model actor only if its definition says so, and another type does not.
    bool isUnitBody = false;
    if (Data.ActorType == ActorType::UnitActor)
        isUnitBody = Data::HasBounds(ResourceType);
    else if (Data.ActorType == ActorType::ModelActor)
        isUnitBody = Data.Proto.ModelActor().IncludeInUnitBody() && Data::HasBounds(ResourceType);
    world.Get<ActorComponent>(entity) = {
        .ActorId = Data.Id,
        .AnimationType = ResourceType,
        .AnimationId = AnimationId,
        .SourceEntity = scope.Source.Type == ActorScopeSourceType::Unit ? scope.Source.Entity : Entity(),
        .IsUnitBody = isUnitBody,
        .IsUnselectableUnitActor =
            Data.ActorType == ActorType::UnitActor && Data.Proto.UnitActor().ExcludeFromUnitBody(),
        .SelectionShape = SelectionShape,
        .SelectionScale = SelectionScale,
        .BoundOffset = BoundOffset,
        .BoundRadius = BoundRadius};
    // Only an actor whose scope is keyed by a simulation entity can be listed for picking. If that
    // entity has no twin, the actor is still created, just not listed.
    if (scope.Key.Type == ActorScopeKeyType::SimulationEntity && isUnitBody && m_interpolation) {
        if (const Entity twin = m_interpolation->InterpolatedOf(scope.Key.Entity))
            world.AddBuffer<UnitActorBufferElement>(twin).push_back({entity});
    }

    // Matters only with a parent. A root actor is hosted by the scope's source below, and this
    // index then goes unread.
    const std::int32_t siteIndex = GetSiteIndex(scope, parent, site);

    SiteOperations chain{.DetachedFromHost = detached};
    auto& buffer = world.Buffer<SiteOperationBufferElement>(entity);
    // Adds one named operation to the end of the chain. An unknown name is logged and skipped, and
    // the rest of the chain is still built.
    const auto append = [&](std::string_view name) {
        const Data::ActorInfo* definition = System.Data().ActorData.GetActorInfo(name);
        if (!definition) {
            Platform::Log::Error("Cannot find actor {}", name);
            return;
        }
        SiteOperation operation = SiteOperation::FromDefinition(definition->SiteOperation);
        // The event's direction counts only together with a target. A direction near zero has no
        // heading to look along, so `EventDirection` then keeps the definition's value.
        if (!actorEvent.ActionTarget.IsNull()) {
            if (!actorEvent.Direction.IsNearlyZero())
                operation.EventDirection = FQuaternion::LookRotation(actorEvent.Direction);
            operation.ActionTarget = actorEvent.ActionTarget;
        }
        chain.SiteOperationList.AddLast(buffer, {.SiteOperation = operation}, System.Random);
    };
    // A list from the caller replaces the definition's own operations, even when it is empty. Only
    // a null pointer falls back to the definition.
    if (siteOperations) {
        for (const std::string& name : *siteOperations)
            append(name);
    } else {
        for (const auto name : Data.HostSiteOperations)
            append(name.ToString());
    }
    // An actor without operations sits exactly on its host site.
    if (chain.SiteOperationList.IsEmpty())
        chain.SiteOperationList.AddLast(buffer, {.Weight = 1}, System.Random);

    // The chain must be complete by here, since it is stored in the component now.
    auto& model = world.Get<ModelActorComponent>(entity);
    model = {.HostType = ModelActorHostType::Single,
             .ModelScale = static_cast<float>(Data.ModelScale),
             .SelectionBonusRadius = FP::FromDouble(Data.SelectionBonusRadius),
             .ScaleMultiplier = Data.ScaleMultiplier,
             .Host = parent ? ModelHost::FromActor(parent->Actor, siteIndex)
                            : ModelHost::FromActorScopeSource(scope.Source),
             .HostSiteOperations = chain,
             .HideShadow = Data.HideShadow};
    // A child of an actor in tier 1 goes to tier 2, so it falls in a later tier than the host it
    // is placed on. A root keeps the tier its entity was created with.
    if (parent)
        world.Get<ModelActorTierComponent>(entity).Tier = world.Get<ModelActorTierComponent>(parent->Actor).Tier + 1;

    // Slot 0 is the actor itself, and named sites follow from 1. With sites "a" and "b" the node
    // maps its own name to 0, "a" to 1 and "b" to 2. Node indices and buffer order must stay in
    // step.
    auto& sites = world.Buffer<ModelActorHostSiteComponent>(entity);
    sites.push_back({});
    auto node = std::make_unique<ActorNode>(this, entity, parent, ActorName, scope);
    node->HostSites[ActorName] = 0;
    for (const auto& [name, hostSite] : HostSites) {
        node->HostSites[name] = static_cast<std::int32_t>(sites.size());
        sites.push_back({hostSite, {}, {}});
    }
    // Aliases are written after the sites, so an alias that equals a site's name leads to the
    // actor itself.
    for (const std::string& alias : aliases)
        node->HostSites[alias] = 0;
    // A definition that is not a model actor is read as a unit actor here.
    const Native::NativeStringListView ownAliases =
        Data.ActorType == ActorType::ModelActor ? Data.Proto.ModelActor().Aliases() : Data.Proto.UnitActor().Aliases();
    for (const auto alias : ownAliases)
        node->HostSites[alias.ToString()] = 0;

    // -1 means that no explicit clip runs. `ResetAnimationCommand` and `PauseOrResumeAnimation`
    // both test for it and then use the base-state clip.
    node->RunningClipKey.ClipId = -1;
    world.Get<ModelActorAnimationCommandComponent>(entity) = {.ClipId = node->IdleAnimationClipId};
    // Queued instead of handled here, because the node is not yet attached to its parent or scope.
    node->PendingEvents.push_back({.Type = ActorEventType::ActorCreate, .EventContext = actorEvent.EventContext});

    if (parent)
        return &parent->AddChild(std::move(node));
    // Without a parent the node becomes the scope's root. The assignment destroys a root that the
    // scope held before.
    scope.Root = std::move(node);
    return scope.Root.get();
}

bool ModelActorController::OnEvent(ActorScope&, ActorNode&, const ActorEvent&)
{
    return false;
}

// The reference leads into the world's own component, so a write through it is the request itself;
// the animation system reads it from there.
ModelActorAnimationCommandComponent& ModelActorController::Command(ActorNode& node) const
{
    return System.PresentationWorld().Get<ModelActorAnimationCommandComponent>(node.Actor);
}

// Plays the clip that a term's action names, with the key that `MatchActionTerm` stored. An attack's duration comes
// from the weapon (`WeaponSystem::StartWeapon`), which decides the attack's animation; here the clip is stretched to
// last it.
void ModelActorController::PlayAnimation(ActorScope&, ActorNode& node, std::int32_t clip, AnimationClipKeyData key,
                                         FP speedMultiplier, FP animationDuration, bool useRealTimer)
{
    // Recorded so that `StopAnimation` can match the clip and stand and walk events do not replace
    // it.
    node.RunningClipKey = {clip, key};
    FP factor = 1;
    const GpuAnimationManager* models = System.Ports().Renderers.GpuAnimation;
    // A duration of 0 means that the clip keeps its own length, and the test also keeps the
    // division below from a zero divisor.
    if (animationDuration != 0 && ResourceType == Kind::GpuAnimation && models) {
        auto known = m_clipDurations.find(clip);
        if (known == m_clipDurations.end()) {
            const float length = models->GetAnimationClipDuration(AnimationId, clip);
            // A clip that the model lacks stands still whenever it is asked to last a while.
            if (length < std::numeric_limits<float>::min())
                Platform::Log::Error("Gpu animation length for {} is {}!", LastResource ? LastResource->Name : "",
                                     length);
            known = m_clipDurations.emplace(clip, length).first;
        }
        // A clip of 2 seconds asked to last 4 gives a factor of 0.5. With a multiplier of 1 the
        // offset is -0.5, and the animation system adds 1 again, so the clip plays at half speed.
        // A length of 0 gives an offset of -1 and so a speed of 0.
        factor = FP::FromFloat(known->second) / animationDuration;
    }
    const FP offset = speedMultiplier * factor - 1;
    // Kept on the node because `PauseOrResumeAnimation` rebuilds the command from it.
    node.RunningClipValue.SpeedOffset = offset;
    // Replaces the whole command. `Reset` makes the clip start over even if the same clip is
    // already playing.
    Command(node) = {.Key = {clip, key},
                     .ClipId = clip,
                     .AnimationSpeedOffset = offset,
                     .Reset = true,
                     .UseRealTimer = useRealTimer};
}

void ModelActorController::StopAnimation(ActorScope&, ActorNode& node, std::int32_t clip, AnimationClipKeyData key)
{
    // Both clip and key must match, so a late stop for clip 3 does not cut off clip 5, which has
    // since taken its place.
    if (node.RunningClipKey != AnimationClipKey{clip, key})
        return;
    // Has to be cleared first, since `ResetAnimationCommand` does nothing while an explicit clip
    // is recorded.
    node.RunningClipKey.ClipId = -1;
    ResetAnimationCommand(node);
}

void ModelActorController::PauseAnimation(ActorScope&, ActorNode& node, std::int32_t, AnimationClipKeyData)
{
    // The clip and key are not compared: whatever the node plays now is paused, the base-state
    // clip included.
    PauseOrResumeAnimation(node, s_pauseSetter);
}

void ModelActorController::ResumeAnimation(ActorScope&, ActorNode& node, std::int32_t, AnimationClipKeyData)
{
    PauseOrResumeAnimation(node, s_resumeSetter);
}

std::int32_t ModelActorController::BaseStateToClip(const ActorNode& node, ModelActorBaseState state)
{
    return state == ModelActorBaseState::Walk ? node.WalkAnimationClipId : node.IdleAnimationClipId;
}

// Only walking uses the stored speed offset. While the unit stands, the offset of its last walk
// stays in the state but is ignored, and the idle clip plays at its plain speed.
ModelActorAnimationCommandComponent ModelActorController::BaseStateCommand(const ActorNode& node) const
{
    const auto& state = System.PresentationWorld().Get<ModelActorStateComponent>(node.Actor);
    const bool walking = state.BaseState == ModelActorBaseState::Walk;
    return {.ClipId = BaseStateToClip(node, state.BaseState),
            .AnimationSpeedOffset = walking ? state.WalkAnimationSpeedOffset : FP(0)};
}

void ModelActorController::ResetAnimationCommand(ActorNode& node)
{
    // A stand or walk during an explicit clip is not lost: the base state is already stored, and
    // `StopAnimation` comes back here to show it.
    if (node.RunningClipKey.ClipId == -1)
        Command(node) = BaseStateCommand(node);
}

void ModelActorController::PauseOrResumeAnimation(ActorNode& node, CommandSetter setter)
{
    // An explicit clip keeps the timer it was started on: a change of timer would restart it, and a real-time clip
    // would go on by the scaled clock after it.
    ModelActorAnimationCommandComponent command =
        node.RunningClipKey.ClipId != -1
            ? ModelActorAnimationCommandComponent{.Key = node.RunningClipKey,
                                                  .ClipId = node.RunningClipKey.ClipId,
                                                  .AnimationSpeedOffset = node.RunningClipValue.SpeedOffset,
                                                  .UseRealTimer = Command(node).UseRealTimer}
            : BaseStateCommand(node);
    // Not reset: the clip goes on from where it stands.
    setter(command);
    // Written as a whole, so a pause followed by a resume before the animation system has run
    // leaves only the resume.
    Command(node) = command;
}

void ModelActorController::SetWalkAnimation(ActorNode& node, std::int32_t clip)
{
    // The node's copy is what later base-state commands read. The command now in force is not
    // rewritten here.
    node.WalkAnimationClipId = clip;
    if (m_animation)
        m_animation->AddAnimationCmd(
            node.Actor, {ModelActorAnimationSystem::AnimationCmd::AnimationCmdType::SetWalkAnimationClipId, clip});
}

void ModelActorController::SetIdleAnimation(ActorNode& node, std::int32_t clip)
{
    node.IdleAnimationClipId = clip;
    if (m_animation)
        m_animation->AddAnimationCmd(
            node.Actor, {ModelActorAnimationSystem::AnimationCmd::AnimationCmdType::SetIdleAnimationClipId, clip});
}

bool UnitActorController::OnEvent(ActorScope& scope, ActorNode& node, const ActorEvent& e)
{
    if (ModelActorController::OnEvent(scope, node, e))
        return true;
    const bool preserved = Data.Proto.UnitActor().PreserveOnUnitRemove();
    // `PreserveOnUnitRemove` holds off only the ordinary removal; the immediate one destroys the
    // actor in either case.
    if ((e.Type == ActorEventType::UnitRemove && !preserved) || e.Type == ActorEventType::UnitRemoveImmediately) {
        // The node must not be used after this, hence the return straight away.
        Destroy(scope, node);
        return true;
    }
    auto& state = System.PresentationWorld().Get<ModelActorStateComponent>(node.Actor);
    if (e.Type == ActorEventType::UnitStand) {
        state.BaseState = ModelActorBaseState::Stand;
    } else if (e.Type == ActorEventType::UnitWalk) {
        // A unit moving at 3 with a walk animation speed of 2 gets an offset of 0.5, so its walk
        // clip plays 1.5 times as fast and the steps keep pace.
        state.BaseState = ModelActorBaseState::Walk;
        // The data gives 1 for a definition without a walk speed, so this never divides by 0.
        state.WalkAnimationSpeedOffset = e.UnitWalkSpeed / Data.UnitActorWalkAnimationSpeed - 1;
    } else {
        // Other events leave the state alone, so the command is not rewritten for them.
        return false;
    }
    ResetAnimationCommand(node);
    // False although the event was used, because true is kept for an event that removed the actor.
    return false;
}

ActorControllerMakers ModelActorControllerMakers(const InterpolationSystem* interpolation,
                                                 ModelActorAnimationSystem* animation)
{
    // The lambdas copy the two pointers, so the makers stay usable after this function returns.
    return {
        .UnitActor = [=](ActorSystem& system, const Data::ActorInfo& info) -> std::unique_ptr<BaseActorController> {
            return std::make_unique<UnitActorController>(system, info, interpolation, animation);
        },
        .ModelActor = [=](ActorSystem& system, const Data::ActorInfo& info) -> std::unique_ptr<BaseActorController> {
            return std::make_unique<ModelActorController>(system, info, interpolation, animation);
        }};
}

} // namespace ZEVO::Engine::Presentation
