// Decides where a model actor of one tier stands: on its host's site, between a missile's ends, or spanning a beam.

#include "Engine/Presentation/Actors/Models/TieredPlacement.h"

#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Actors/Models/ModelScaleTweens.h"
#include "Engine/Presentation/Actors/Models/SiteOperationChains.h"

#include <stdexcept>
#include <string>

namespace ZEVO::Engine::Presentation {
namespace {

using HostType = ModelHostType;

/// The site of a host actor. An index beyond its buffer reads the actor's origin, element 0.
const ModelActorHostSiteComponent* SiteOf(const World& world, const ActorHost& host)
{
    // A host actor without sites gives null, which GetCurrentHostSite reports as having no pose.
    const auto* sites = world.TryBuffer<ModelActorHostSiteComponent>(host.Actor);
    if (!sites || sites->empty())
        return nullptr;
    const std::size_t index = host.SiteIndex >= 0 && host.SiteIndex < std::ssize(*sites) ? host.SiteIndex : 0;
    return &(*sites)[index];
}

} // namespace

// The world and the interpolation system are held by reference and must outlive this object. One
// step serves every actor it handles.
TieredPlacement::TieredPlacement(World& world, const InterpolationSystem& interpolation, FP step)
    : m_world(world), m_interpolation(interpolation), m_step(step)
{}

Entity TieredPlacement::ToInterpolatedEntity(Entity simulationEntity) const
{
    return simulationEntity.IsNull() ? Entity() : m_interpolation.InterpolatedOf(simulationEntity);
}

// The handlers work on a copy of the model component and store it back when they finish. The scale
// goes straight into the transform, so it is updated even on a frame where a handler leaves the
// pose alone.
void TieredPlacement::Execute(Entity actor)
{
    ModelActorComponent model = m_world.Get<ModelActorComponent>(actor);
    // Runs before the scale is read, so that a change it makes to the model shows in the same
    // frame.
    UpdateModelActorComponentData(model, m_step.AsFloat());
    auto& transform = m_world.Get<AnimatorTransformComponent>(actor);
    transform.Scale = model.ScaleMultiplier * FP::FromFloat(model.ModelScale);
    switch (model.HostType) {
    case ModelActorHostType::Single:
        HandleSingle(actor, model, transform);
        break;
    case ModelActorHostType::Missile:
        HandleMissile(actor, model, transform);
        break;
    // A beam gets no pose in its transform here: HandleBeam puts the two ends into the state
    // component.
    case ModelActorHostType::Beam:
        HandleBeam(actor, model);
        break;
    }
}

// False means that the host has no complete pose this frame, and the caller then decides whether
// an older one will do.
bool TieredPlacement::GetCurrentHostSite(const ModelHost& host, FVector& position, FQuaternion& rotation) const
{
    position = {};
    rotation = FQuaternion::identity;
    // Needs both components of the twin and writes nothing when one is absent, so a failure cannot
    // leave half a pose behind.
    const auto twinPose = [&](Entity unit, bool takePosition) {
        const Entity twin = ToInterpolatedEntity(unit);
        const auto* twinPosition = m_world.TryGet<InterpolatedPosition>(twin);
        const auto* twinRotation = m_world.TryGet<InterpolatedRotation>(twin);
        if (!twinPosition || !twinRotation)
            return false;
        if (takePosition)
            position = twinPosition->Value;
        rotation = twinRotation->Value;
        return true;
    };
    switch (host.Type) {
    case HostType::Actor:
    case HostType::AttachUnit: {
        const ModelActorHostSiteComponent* site = SiteOf(m_world, host.ActorHost);
        if (!site)
            return false;
        position = site->Position;
        rotation = site->Rotation;
        // The position stays that of the site, and only the facing comes from the unit's twin.
        if (host.Type == HostType::AttachUnit && host.UseSourceFacing && !twinPose(host.SimulationEntityHost, false)) {
            rotation = FQuaternion::identity;
            return false;
        }
        return true;
    }
    // A fixed point has no facing, so the identity rotation set above stands.
    case HostType::Position:
        position = host.PositionHost;
        return true;
    case HostType::SimulationEntity:
        if (!twinPose(host.SimulationEntityHost, true)) {
            position = {};
            rotation = FQuaternion::identity;
            return false;
        }
        return true;
    // Succeeds even without the components: a missing position reads as the origin and a missing
    // rotation as identity.
    case HostType::PresentationEntity:
        if (const auto* found = m_world.TryGet<InterpolatedPosition>(host.PresentationEntityHost))
            position = found->Value;
        if (const auto* found = m_world.TryGet<InterpolatedRotation>(host.PresentationEntityHost))
            rotation = found->Value;
        return true;
    }
    // Reached only by a type that has no case above.
    throw std::invalid_argument("Unhandled host type " + std::to_string(static_cast<int>(host.Type)));
}

bool TieredPlacement::UpdateSiteOperations(const ModelHost& host, const Target& target, const SiteOperationState& state,
                                           SiteOperations& chain, SiteOperationBuffer& buffer, FVector& position,
                                           FQuaternion& rotation) const
{
    // An attached chain looks its host up every frame, a detached one only until its first update
    // has run.
    if (!chain.DetachedFromHost || chain.UpdateCount == 0) {
        FVector hostPosition;
        FQuaternion hostRotation;
        if (GetCurrentHostSite(host, hostPosition, hostRotation)) {
            chain.LastHostPosition = hostPosition;
            chain.LastHostRotation = hostRotation;
        } else if (chain.UpdateCount == 0) {
            position = {};
            rotation = FQuaternion::identity;
            return false;
        }
    }
    // Cleared first, so that a target unit without a twin gives no position instead of the one
    // from an earlier frame.
    chain.TargetPosition.Reset();
    if (target.IsUnit()) {
        if (const auto* twin = m_world.TryGet<InterpolatedPosition>(ToInterpolatedEntity(target.Entity)))
            chain.TargetPosition = twin->Value;
    } else {
        chain.TargetPosition = target.Location;
    }
    chain.ActionTarget = target;
    UpdateChain(chain, state.Progress, m_step, buffer, position, rotation);
    return true;
}

// The actor's clock advances even when the host has no pose yet, so operations timed by it do not
// wait for the host.
void TieredPlacement::HandleSingle(Entity actor, ModelActorComponent& model, AnimatorTransformComponent& transform)
{
    auto state = m_world.Get<ModelActorStateComponent>(actor);
    state.SiteOperationState.Step(m_step);
    auto& buffer = m_world.Buffer<SiteOperationBufferElement>(actor);
    FVector position;
    FQuaternion rotation;
    if (UpdateSiteOperations(model.Host, model.ActionTarget, state.SiteOperationState, model.HostSiteOperations, buffer,
                             position, rotation)) {
        // Without a result the transform keeps the pose of the frame before.
        transform.Position = position;
        transform.Rotation = rotation.normalized();
    }
    // The default value is not a usable rotation; it is still there when no pose has been written
    // so far.
    if (transform.Rotation == FQuaternion())
        transform.Rotation = FQuaternion::identity;
    // Both are copies. Without storing them, the chain's update count, host pose and ease time and
    // the actor's clock would fall back to the last frame's values.
    m_world.Get<ModelActorComponent>(actor) = model;
    m_world.Get<ModelActorStateComponent>(actor) = state;
}

// The fallback is for a unit without a twin; a target that is not a unit gives its own location.
FVector TieredPlacement::EntityPosition(const Target& target, const FVector& fallback) const
{
    if (!target.IsUnit())
        return target.Location;
    const auto* twin = m_world.TryGet<InterpolatedPosition>(ToInterpolatedEntity(target.Entity));
    return twin ? twin->Value : fallback;
}

void TieredPlacement::HandleMissile(Entity actor, ModelActorComponent& model, AnimatorTransformComponent& transform)
{
    // Until the missile has a twin, or once it has lost it, it stays where it was drawn and its clock stands.
    const Entity twin = ToInterpolatedEntity(model.Host.SimulationEntityHost);
    const auto* twinPosition = m_world.TryGet<InterpolatedPosition>(twin);
    const auto* twinRotation = m_world.TryGet<InterpolatedRotation>(twin);
    if (!twinPosition || !twinRotation)
        return;
    FVector position = twinPosition->Value;
    const FQuaternion rotation = twinRotation->Value;

    // Placed after the twin check, so that the early return above leaves the clock unchanged.
    auto state = m_world.Get<ModelActorStateComponent>(actor);
    state.SiteOperationState.Step(m_step);
    auto& buffer = m_world.Buffer<SiteOperationBufferElement>(actor);
    FVector end;
    FQuaternion endRotation;
    // The launch end is taken once, at the start or after a reset, and moving to Normal keeps it
    // fixed even if the launcher moves on. After a reset the position last drawn serves as the
    // launch point, and the launch chain is not run.
    if (state.Stage == ModelActorMissileStage::Created || state.Stage == ModelActorMissileStage::Reset) {
        const bool restarted = state.Stage == ModelActorMissileStage::Reset;
        state.Stage = ModelActorMissileStage::Normal;
        state.LaunchEntityPosition = EntityPosition(model.Launch, position);
        if (restarted)
            state.LaunchActorPosition = transform.Position;
        else if (UpdateSiteOperations(model.LaunchActor.ToModelHost(model.Launch), model.ActionTarget,
                                      state.SiteOperationState, model.LaunchSiteOperations, buffer, end, endRotation))
            state.LaunchActorPosition = end;
        else
            state.LaunchActorPosition = position;
        state.TargetEntityPosition = EntityPosition(model.Target, position);
    }
    // A moving target is followed.
    if (model.Target.IsUnit()) {
        // When the target unit has lost its twin, the last known position stays in use.
        if (const auto* target = m_world.TryGet<InterpolatedPosition>(ToInterpolatedEntity(model.Target.Entity)))
            state.TargetEntityPosition = target->Value;
    }
    // Runs after the target's position is refreshed, because that is the fallback. Using it makes
    // the target site's offset zero.
    state.TargetActorPosition =
        UpdateSiteOperations(model.TargetActor.ToModelHost(model.Target), model.ActionTarget, state.SiteOperationState,
                             model.TargetSiteOperations, buffer, end, endRotation)
            ? end
            : state.TargetEntityPosition;

    // Offset by the launch site at the launcher, by the target site at the target, and by their mix in between, in
    // proportion to the way flown along the line from one to the other. Past the target it goes on extrapolating.
    const FVector line = state.TargetEntityPosition - state.LaunchEntityPosition;
    const FP square = FVector::Dot(line, line);
    // Launch and target at the same point leave no line to measure along and would divide by zero,
    // so the position is kept as it is.
    if (square > 0) {
        // The share of the way flown, by projecting onto the line. From (0, 0, 0) to (10, 0, 0)
        // with the missile at (4, 1, 0), t = 40 / 100 = 0.4. A launch offset of 2 and a target
        // offset of 1 in height then add 0.6 * 2 + 0.4 * 1 = 1.6, so it is placed at height 2.6.
        const FP t = FVector::Dot(line, position - state.LaunchEntityPosition) / square;
        position = (position + (state.TargetActorPosition - state.TargetEntityPosition)) * t +
                   (position + (state.LaunchActorPosition - state.LaunchEntityPosition)) * (1 - t);
    }

    // The missile's own chain gets its host pose here and not from GetCurrentHostSite, since the
    // mixed position is no site of any actor. It is set every frame, without regard to
    // DetachedFromHost.
    model.HostSiteOperations.LastHostPosition = position;
    model.HostSiteOperations.LastHostRotation = rotation;
    FQuaternion placed;
    UpdateChain(model.HostSiteOperations, state.SiteOperationState.Progress, m_step, buffer, transform.Position,
                placed);
    transform.Rotation = placed.normalized();
    m_world.Get<ModelActorComponent>(actor) = model;
    m_world.Get<ModelActorStateComponent>(actor) = state;
}

void TieredPlacement::HandleBeam(Entity actor, ModelActorComponent& model)
{
    auto state = m_world.Get<ModelActorStateComponent>(actor);
    state.SiteOperationState.Step(m_step);
    auto& buffer = m_world.Buffer<SiteOperationBufferElement>(actor);
    // The launch end has to be computed first, because the target end falls back to it.
    UpdateSiteOperations(model.LaunchActor.ToModelHost(model.Launch), model.ActionTarget, state.SiteOperationState,
                         model.LaunchSiteOperations, buffer, state.LaunchActorPosition, state.LaunchRotation);
    // A beam without a target end has no length.
    if (!UpdateSiteOperations(model.TargetActor.ToModelHost(model.Target), model.ActionTarget, state.SiteOperationState,
                              model.TargetSiteOperations, buffer, state.TargetActorPosition, state.TargetRotation)) {
        state.TargetActorPosition = state.LaunchActorPosition;
        state.TargetRotation = state.LaunchRotation;
    }
    // The ends and the clock are in the copied state, so they take effect only once it is stored.
    m_world.Get<ModelActorComponent>(actor) = model;
    m_world.Get<ModelActorStateComponent>(actor) = state;
}

} // namespace ZEVO::Engine::Presentation
