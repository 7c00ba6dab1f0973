// Decides what an effect shows each time it is applied: its launch, impact, beam and additional models, a missile's two
// ends and the units it attaches or detaches.

#include "Engine/Presentation/Actors/ActionActorController.h"

#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Effects/EffectKinds.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Actors/ActorActions.h"
#include "Engine/Presentation/Actors/ActorSystem.h"

namespace ZEVO::Engine::Presentation {

using Data::EffectType;

namespace {

/// Null for an empty list, so that the model keeps its own host-site operations.
const std::vector<std::string>* OrNone(const std::vector<std::string>& list)
{
    // The pointer refers to the caller's own list, so that list has to outlive the call it is
    // handed to.
    return list.empty() ? nullptr : &list;
}

} // namespace

// The site operation names are converted to strings once, here, and reused for each event.
// `m_effect` is looked up only if the data holds the effect, which is why `Register`,
// `HandleActorEvent` and `BeamScope` test it for null before they use it.
ActionActorController::ActionActorController(ActorSystem& system, const Data::ActorInfo& data)
    : m_data(data), m_effectId(data.ActionActorEffect.Id()), m_system(system),
      m_launchSiteOperations(ActorActions::ToStrings(data.LaunchSiteOperations)),
      m_targetSiteOperations(ActorActions::ToStrings(data.TargetSiteOperations))
{
    const Data::EffectData& effects = system.Data().EffectData;
    if (effects.Exists(m_effectId))
        m_effect = effects.GetEffect(m_effectId);
}

// Files this controller under the id of each effect whose events it has to see. A controller
// without an effect is filed nowhere. For example, a missile launch with id 7 and final effect 9
// is filed under 7, and under 9 as well if it has an impact model to show there.
void ActionActorController::Register(
    std::map<std::int32_t, std::vector<ActionActorController*>>& actionActorControllers)
{
    if (!m_effect)
        return;
    actionActorControllers[m_effect->Id].push_back(this);
    if (m_effect->EffectType() != EffectType::LaunchMissile)
        return;
    // Model id 0 stands for no model. For the additional models a name that isn't empty is enough
    // here; whether it names a known actor is checked in `CreateImpactOfMissile`.
    bool hasImpact = m_data.ActionActorImpactModel.Id() != 0;
    for (const auto model : m_data.Proto.ActionActor().AdditionalModels())
        hasImpact |= !model.ImpactModel().Empty();
    const Data::EffectBase* finalEffect = m_effect->As<Data::EffectLaunchMissile>().FinalEffect;
    // A missile's impact models are created when its final effect is applied.
    if (hasImpact && finalEffect)
        actionActorControllers[finalEffect->Id].push_back(this);
}

// Two kinds of event arrive here, because `Register` may file the controller under two ids: its
// own effect being applied, and the final effect of a missile that its effect launched.
void ActionActorController::HandleActorEvent(const ActorEvent& e)
{
    if (e.EffectId != m_effectId) {
        // Several missile effects can share one final effect, so the id of the applied effect
        // isn't enough. The launch context tells whether this controller's effect sent the
        // missile; if not, the event is dropped.
        if (e.LaunchEffectContext.LaunchEffectId == m_effectId)
            CreateImpactOfMissile(e);
        return;
    }
    const EffectType type = m_effect ? m_effect->EffectType() : EffectType::None;
    // For a missile the flag holds back the impact models, which would otherwise show at the
    // target while the missile is still on its way. Launch models and beams are created either
    // way.
    CreateLaunchAndImpact(e, type == EffectType::LaunchMissile);
    switch (type) {
    case EffectType::LaunchMissile:
        // For a missile launch, the event's source entity is taken as the missile itself, and its
        // presentation scope is looked up by it.
        SetMissileSites(e.SourceEntity, e.ActionLaunch, e.ActionTarget);
        break;
    case EffectType::AttachUnit:
        m_system.AttachUnit(e.ActionLaunch.Entity, e.ActionTarget.Entity, e.SourceUnit, m_data,
                            e.EventContext.UseChildFacing);
        break;
    case EffectType::DetachUnit:
        m_system.DetachUnit(e.ActionTarget.Entity);
        break;
    default:
        break;
    }
}

// Creates the controller's own models first, then those of each additional entry that fits the
// hit. Each model is independent: one that can't be created doesn't stop the rest.
void ActionActorController::CreateLaunchAndImpact(const ActorEvent& e, bool isMissile)
{
    const auto view = m_data.Proto.ActionActor();
    if (const int launch = m_data.ActionActorLaunchModel.Id(); launch != 0)
        CreateModel(launch, e.ActionLaunch, m_data.LaunchSite, OrNone(m_launchSiteOperations),
                    view.LaunchModelDetached(), e);
    if (const int impact = m_data.ActionActorImpactModel.Id(); impact != 0 && !isMissile)
        CreateModel(impact, e.ActionTarget, m_data.TargetSite, OrNone(m_targetSiteOperations),
                    view.ImpactModelDetached(), e);
    if (const int beam = m_data.ActionActorBeamModel.Id(); beam != 0)
        CreateBeam(BeamScope(e), beam, e.ActionLaunch, e.ActionTarget, m_data.LaunchSite, m_launchSiteOperations,
                   m_data.TargetSite, m_targetSiteOperations);

    const Data::ActorData& actors = m_system.Data().ActorData;
    // Gives 0 both for an empty name and for one the actor data doesn't know, so the checks below
    // skip the two cases alike.
    const auto idOf = [&](Native::NativeStringView name) {
        const Data::ActorInfo* info = name.Empty() ? nullptr : actors.TryGet(name.ToString());
        return info ? info->Id : 0;
    };
    for (const auto model : view.AdditionalModels()) {
        // An entry with neither flag shows on every hit. On a critical hit an entry marked
        // `NonCriticalOnly` is skipped, on a normal hit one marked `CriticalOnly`; an entry with
        // both flags never shows.
        if ((model.CriticalOnly() && !e.EventContext.IsCriticalHit) ||
            (model.NonCriticalOnly() && e.EventContext.IsCriticalHit))
            continue;
        const std::vector<std::string> launchOperations = ActorActions::ToStrings(model.LaunchSiteOperations());
        const std::vector<std::string> targetOperations = ActorActions::ToStrings(model.TargetSiteOperations());
        if (const int launch = idOf(model.LaunchModel()))
            CreateModel(launch, e.ActionLaunch, model.LaunchSite().ToString(), OrNone(launchOperations),
                        model.LaunchModelDetached(), e);
        if (const int impact = idOf(model.ImpactModel()); impact != 0 && !isMissile)
            CreateModel(impact, e.ActionTarget, model.TargetSite().ToString(), OrNone(targetOperations),
                        model.ImpactModelDetached(), e);
        if (const int beam = idOf(model.BeamModel()))
            CreateBeam(BeamScope(e), beam, e.ActionLaunch, e.ActionTarget, model.LaunchSite().ToString(),
                       launchOperations, model.TargetSite().ToString(), targetOperations);
    }
}

// Runs when the final effect of a missile is applied, and creates the impact models that
// `CreateLaunchAndImpact` held back. Only the main impact model can take over the missile's target
// and site operations; the additional ones use their own.
void ActionActorController::CreateImpactOfMissile(const ActorEvent& e)
{
    const auto view = m_data.Proto.ActionActor();
    if (const int impact = m_data.ActionActorImpactModel.Id(); impact != 0) {
        ActorNode* node = CreateModel(impact, e.ActionTarget, m_data.TargetSite, OrNone(m_targetSiteOperations),
                                      view.ImpactModelDetached(), e);
        const EffectSource& source = e.LaunchEffectContext.EffectSource;
        // The missile is looked up only if the impact actor was made and a unit entity is the
        // source. All component lookups come after `CreateModel`, so no component pointer is held
        // while an actor is being created. If the missile's scope or root is gone, the impact
        // simply keeps what `CreateModel` gave it.
        ActorScope* missileScope = node && source.Type == EffectSourceType::Unit
                                       ? m_system.FindScope(ActorScopeKey::FromSimulationEntity(source.Entity))
                                       : nullptr;
        World& world = m_system.PresentationWorld();
        const ActorNode* missileRoot = missileScope ? missileScope->Root.get() : nullptr;
        const auto* missile = missileRoot ? world.TryGet<ModelActorComponent>(missileRoot->Actor) : nullptr;
        auto* model = node ? world.TryGet<ModelActorComponent>(node->Actor) : nullptr;
        // The impact takes over where the missile was going, at the progress that the missile reached.
        if (missile && model && missile->HostType == ModelActorHostType::Missile) {
            model->ActionTarget = missile->Target;
            auto& buffer = world.Buffer<SiteOperationBufferElement>(node->Actor);
            // The operations that `CreateModel` may have put in the buffer are dropped first,
            // since the missile's target chain replaces them: its elements go to this buffer and
            // its list to `HostSiteOperations`.
            buffer.clear();
            missile->TargetSiteOperations.SiteOperationList.CopyTo(
                world.Buffer<SiteOperationBufferElement>(missileRoot->Actor), buffer,
                model->HostSiteOperations.SiteOperationList);
            auto* state = world.TryGet<ModelActorStateComponent>(node->Actor);
            const auto* missileState = world.TryGet<ModelActorStateComponent>(missileRoot->Actor);
            if (state && missileState)
                state->SiteOperationState = missileState->SiteOperationState;
        }
    }
    const Data::ActorData& actors = m_system.Data().ActorData;
    for (const auto model : view.AdditionalModels()) {
        if ((model.CriticalOnly() && !e.EventContext.IsCriticalHit) ||
            (model.NonCriticalOnly() && e.EventContext.IsCriticalHit))
            continue;
        // A name without a matching actor is passed over, and the entries after it are still
        // created.
        const Data::ActorInfo* info =
            model.ImpactModel().Empty() ? nullptr : actors.TryGet(model.ImpactModel().ToString());
        if (!info)
            continue;
        const std::vector<std::string> targetOperations = ActorActions::ToStrings(model.TargetSiteOperations());
        CreateModel(info->Id, e.ActionTarget, model.TargetSite().ToString(), OrNone(targetOperations),
                    model.ImpactModelDetached(), e);
    }
}

// Chooses where a beam lives. Only a persistent effect's beam joins the scope of the event's
// source entity. Null tells `CreateBeam` to give the beam a scope of its own, as it does for other
// effects and for a null source entity.
ActorScope* ActionActorController::BeamScope(const ActorEvent& e)
{
    if (!m_effect || m_effect->EffectType() != EffectType::Persistent)
        return nullptr;
    const ActorScopeKey key = ActorScopeKey::FromSimulationEntity(e.SourceEntity);
    if (ActorScope* scope = m_system.FindScope(key))
        return scope;
    if (e.SourceEntity.IsNull())
        return nullptr;
    // The effect's scope is gone; the beam still plays out, in a scope kept under no key.
    return &m_system.AddUnkeyedScope(std::make_unique<ActorScope>(ActorScopeSource::FromUnit(e.SourceEntity)));
}

// Returns null if the controller is unknown, if the target unit has no scope, or if the controller
// makes no actor. At a unit the new actor joins the unit's scope; at a location it gets a scope of
// its own.
ActorNode* ActionActorController::CreateModel(std::int32_t modelId, const Target& location, std::string_view site,
                                              const std::vector<std::string>* siteOperations, bool detached,
                                              const ActorEvent& actorEvent)
{
    BaseActorController* controller = m_system.FindControllerById(modelId);
    if (!controller)
        return nullptr;
    if (location.IsUnit()) {
        ActorScope* scope = m_system.FindScope(ActorScopeKey::FromSimulationEntity(location.Entity));
        if (!scope)
            return nullptr;
        std::int32_t siteIndex = 0;
        ActorNode* parent = site.empty() ? nullptr : scope->FindHostSite(site, siteIndex);
        // A site that is unnamed or not found falls back to the root of the unit's scope, so the
        // model still shows.
        if (!parent)
            parent = scope->Root.get();
        return controller->CreateActor(*scope, parent, actorEvent, {}, site, siteOperations, detached);
    }
    // The scope's key is made from the new actor, so the scope can be added only after
    // `CreateActor` succeeds. Until then it is owned here, and is destroyed on the early return.
    auto scope = std::make_unique<ActorScope>(ActorScopeSource::FromLocation(location.Location));
    ActorNode* node = controller->CreateActor(*scope, nullptr, actorEvent, {}, site, siteOperations, detached);
    if (!node)
        return nullptr;
    m_system.AddScope(ActorScopeKey::FromPresentationEntity(node->Actor), std::move(scope));
    return node;
}

// Finds the actor and site index that one end of a missile or beam hangs on. A location succeeds
// with an empty host; false means that the target is a unit without a scope or root, and callers
// then give up.
bool ActionActorController::FindActorHost(const Target& target, std::string_view site, ActorHost& host) const
{
    host = {};
    if (!target.IsUnit())
        return true;
    const ActorScope* scope = m_system.FindScope(ActorScopeKey::FromSimulationEntity(target.Entity));
    if (!scope)
        return false;
    std::int32_t siteIndex = 0;
    if (const ActorNode* found = site.empty() ? nullptr : scope->FindHostSite(site, siteIndex)) {
        host = {found->Actor, siteIndex};
        return true;
    }
    // Reached when no site is named or the named one isn't found; the root then serves as host,
    // with index 0.
    if (!scope->Root)
        return false;
    host = {scope->Root->Actor, 0};
    return true;
}

namespace {

/// Appends the named site operations to one chain; the first of them restarts the chain from its host.
void Append(ActorSystem& system, SiteOperationBuffer& buffer, SiteOperationList& list,
            const std::vector<std::string>& names)
{
    bool first = true;
    for (const std::string& name : names) {
        // The names "A" and "B" become two elements, A with `Reset` true and B with `Reset` false.
        // An empty list appends nothing.
        list.AddLast(buffer, {.Reset = first, .SiteOperation = system.GetSiteOperation(name)}, system.Random);
        first = false;
    }
}

} // namespace

void ActionActorController::SetMissileSites(Entity missile, const Target& launch, const Target& impact)
{
    // With no site and no operation set for either end, the missile's components stay untouched.
    if (m_data.LaunchSite.empty() && m_data.TargetSite.empty() && m_launchSiteOperations.empty() &&
        m_targetSiteOperations.empty())
        return;
    const ActorScope* scope = m_system.FindScope(ActorScopeKey::FromSimulationEntity(missile));
    if (!scope || !scope->Root)
        return;
    ActorHost launchHost, targetHost;
    // Both ends must resolve before anything is written, so a missile is never attached at one end
    // only.
    if (!FindActorHost(launch, m_data.LaunchSite, launchHost) || !FindActorHost(impact, m_data.TargetSite, targetHost))
        return;
    const Entity actor = scope->Root->Actor;
    // The host type set here is what `CreateImpactOfMissile` looks for before it takes over the
    // target chain.
    if (!AttachEnds(actor, ModelActorHostType::Missile, {launch, launchHost, m_launchSiteOperations},
                    {impact, targetHost, m_targetSiteOperations}))
        return;
    // Only a missile in the `Normal` stage is moved to `Reset`; one in another stage keeps it.
    if (auto* state = m_system.PresentationWorld().TryGet<ModelActorStateComponent>(actor);
        state && state->Stage == ModelActorMissileStage::Normal)
        state->Stage = ModelActorMissileStage::Reset;
}

void ActionActorController::CreateBeam(ActorScope* scope, std::int32_t beamId, const Target& launch,
                                       const Target& impact, std::string_view launchSite,
                                       const std::vector<std::string>& launchSiteOperations,
                                       std::string_view targetSite,
                                       const std::vector<std::string>& targetSiteOperations)
{
    BaseActorController* controller = m_system.FindControllerById(beamId);
    ActorHost launchHost, targetHost;
    // Both hosts are resolved before the actor is created, so a failure here leaves no beam
    // without its ends.
    if (!controller || !FindActorHost(launch, launchSite, launchHost) || !FindActorHost(impact, targetSite, targetHost))
        return;
    ActorNode* beam = nullptr;
    if (scope) {
        // The beam gets an empty event, no site and no operations: its two ends are set afterwards
        // by `AttachEnds`.
        beam = controller->CreateActor(*scope, scope->Root.get(), ActorEvent{}, {}, {}, nullptr, false);
    } else {
        auto own = std::make_unique<ActorScope>(ActorScopeSource::FromLocation({}));
        beam = controller->CreateActor(*own, nullptr, ActorEvent{}, {}, {}, nullptr, false);
        if (beam)
            m_system.AddScope(ActorScopeKey::FromPresentationEntity(beam->Actor), std::move(own));
    }
    if (!beam)
        return;
    m_system.AddBeam(*beam, {launchHost, targetHost});
    AttachEnds(beam->Actor, ModelActorHostType::Beam, {launch, launchHost, launchSiteOperations},
               {impact, targetHost, targetSiteOperations});
}

// Writes both ends into the actor's model component, for missiles and beams alike. The component
// and the buffer are checked first, so false means that nothing was changed.
bool ActionActorController::AttachEnds(Entity actor, ModelActorHostType type, const End& launch, const End& target)
{
    World& world = m_system.PresentationWorld();
    auto* model = world.TryGet<ModelActorComponent>(actor);
    auto* buffer = world.TryBuffer<SiteOperationBufferElement>(actor);
    if (!model || !buffer)
        return false;
    model->HostType = type;
    model->Launch = launch.Where;
    model->LaunchActor = launch.Host;
    model->Target = target.Where;
    model->TargetActor = target.Host;
    // Both chains share the actor's one buffer, while each list keeps track of its own elements.
    // Nothing is cleared beforehand, so a further call on the same actor adds to the chains
    // already there.
    Append(m_system, *buffer, model->LaunchSiteOperations.SiteOperationList, launch.SiteOperations);
    Append(m_system, *buffer, model->TargetSiteOperations.SiteOperationList, target.SiteOperations);

    // One more than the host's tier, or 0 if there is no host actor or it has no tier. Hosts of
    // tiers 2 and 4 give 3 and 5, so the actor gets tier 5, one past the higher host.
    const auto valueOf = [&](const ActorHost& host) {
        const auto* tier = host.Actor.IsNull() ? nullptr : world.TryGet<ModelActorTierComponent>(host.Actor);
        return tier ? tier->Tier + 1 : 0;
    };
    const int launchValue = valueOf(launch.Host);
    const int targetValue = valueOf(target.Host);
    // With 0 from both ends, as between two plain locations, the actor keeps the tier it has.
    auto* tier = world.TryGet<ModelActorTierComponent>(actor);
    // Drawn between two actors, it is placed after both.
    if (tier && (launchValue >= 1 || targetValue >= 1))
        tier->Tier = std::max(launchValue, targetValue);
    return true;
}

} // namespace ZEVO::Engine::Presentation
