// How the actors of one scope hang on those of another: a unit carried by another unit, and a beam between two hosts.

#include "Engine/Data/Actors/ActorData.h"
#include "Engine/Presentation/Actors/ActorSystem.h"
#include "Engine/Presentation/Actors/BaseActorController.h"

namespace ZEVO::Engine::Presentation {

using Type = ActorEventType;

namespace {

/// The scope of a unit, if it belongs to that very entity and has a root.
ActorScope* UnitScopeWithRoot(const ActorSystem& system, Entity unit)
{
    ActorScope* scope = system.FindScope(ActorScopeKey::FromSimulationEntity(unit));
    // A scope found under the key may have another entity as its source. It counts as no scope, so
    // attaching and detaching never change the root of a different unit.
    if (!scope || scope->Source.Entity != unit || !scope->Root)
        return nullptr;
    return scope;
}

} // namespace

// Makes the child's root follow a site of the parent's root. Everything is looked up before the
// first change, so a missing scope, controller or component leaves the child as it was.
void ActorSystem::AttachUnit(Entity parent, Entity child, const UnitComponent& parentComp, const Data::ActorInfo& info,
                             bool useChildFacing)
{
    ActorScope* parentScope = UnitScopeWithRoot(*this, parent);
    ActorScope* childScope = UnitScopeWithRoot(*this, child);
    if (!parentScope || !childScope)
        return;
    BaseActorController* controller = FindUnitActorController(parentComp.TypeId());
    if (!controller)
        return;
    ActorNode& parentRoot = *parentScope->Root;
    // The site name comes from the attaching actor's definition, but the parent's own controller
    // resolves it on the parent's root.
    const std::int32_t siteIndex = controller->GetSiteIndex(*parentScope, &parentRoot, info.LaunchSite);
    ActorNode& childRoot = *childScope->Root;
    auto* parentTier = m_world.TryGet<ModelActorTierComponent>(parentRoot.Actor);
    auto* childTier = m_world.TryGet<ModelActorTierComponent>(childRoot.Actor);
    auto* childModel = m_world.TryGet<ModelActorComponent>(childRoot.Actor);
    if (!parentTier || !childTier || !childModel)
        return;
    // Puts the child's root one tier above the parent's and shifts its whole subtree equally. With
    // the parent at 2 and the child at 0, the delta is 3, and a node at 1 below the child moves to
    // 4. Attaching again to the same parent gives a delta of 0.
    UpdateModelActorTierRecursively(childRoot, parentTier->Tier + 1 - childTier->Tier);
    childModel->Host = ModelHost::FromAttachUnit(parentRoot.Actor, child, siteIndex, useChildFacing);
}

void ActorSystem::DetachUnit(Entity child)
{
    ActorScope* scope = UnitScopeWithRoot(*this, child);
    if (!scope)
        return;
    ActorNode& root = *scope->Root;
    auto* model = m_world.TryGet<ModelActorComponent>(root.Actor);
    auto* tier = m_world.TryGet<ModelActorTierComponent>(root.Actor);
    // A unit that is not attached keeps its host and tiers.
    if (!model || !tier || model->Host.Type != ModelHostType::AttachUnit)
        return;
    // The child's root takes the tier of its host, or 0 if the host has none any more. This must
    // be read before `Host` is replaced below.
    const auto* hostTier = m_world.TryGet<ModelActorTierComponent>(model->Host.ActorHost.Actor);
    UpdateModelActorTierRecursively(root, (hostTier ? hostTier->Tier : 0) - tier->Tier);
    model->Host = ModelHost::FromActorScopeSource(scope->Source);
}

// Adds the same delta to each node of the subtree and stops at 0. A node without a tier is passed
// over, but its children are still visited.
void ActorSystem::UpdateModelActorTierRecursively(ActorNode& node, std::int32_t tierDelta)
{
    if (auto* tier = m_world.TryGet<ModelActorTierComponent>(node.Actor))
        tier->Tier = std::max(tier->Tier + tierDelta, 0);
    for (const auto& child : node.Children)
        UpdateModelActorTierRecursively(*child, tierDelta);
}

// Records the beam by itself and under both hosts, so that `ForgetBeamsOf` can start from either
// side.
void ActorSystem::AddBeam(ActorNode& beam, const BeamHosts& hosts)
{
    m_beamLaunchTargetMap[&beam] = hosts;
    m_beamLaunchBeamsMap[hosts.Launch.Actor].push_back(&beam);
    m_beamTargetBeamsMap[hosts.Target.Actor].push_back(&beam);
}

// Handles a node in both roles: as a beam it leaves the lists of its hosts, and as a host it tells
// its beams that they lost an end.
void ActorSystem::ForgetBeamsOf(ActorNode& node)
{
    const auto forget = [&](std::map<Entity, std::vector<ActorNode*>>& beams, Entity host) {
        // The list may be gone already, because a lost host erases its own list below while the
        // beam keeps its record.
        const auto entry = beams.find(host);
        if (entry == beams.end())
            return;
        std::erase(entry->second, &node);
        if (entry->second.empty())
            beams.erase(entry);
    };
    if (const auto hosts = m_beamLaunchTargetMap.find(&node); hosts != m_beamLaunchTargetMap.end()) {
        forget(m_beamLaunchBeamsMap, hosts->second.Launch.Actor);
        forget(m_beamTargetBeamsMap, hosts->second.Target.Actor);
        m_beamLaunchTargetMap.erase(hosts);
    }
    const auto tell = [&](std::map<Entity, std::vector<ActorNode*>>& beams, ActorEventType type) {
        const auto entry = beams.find(node.Actor);
        if (entry == beams.end())
            return;
        for (ActorNode* beam : entry->second)
            beam->PendingEvents.push_back({.Type = type});
        // Dropping the list means that each loss is reported once.
        beams.erase(entry);
    };
    // A location host is the null entity, which no actor is.
    if (node.Actor.IsNull())
        return;
    tell(m_beamLaunchBeamsMap, Type::BeamLostLaunch);
    tell(m_beamTargetBeamsMap, Type::BeamLostTarget);
}

} // namespace ZEVO::Engine::Presentation
