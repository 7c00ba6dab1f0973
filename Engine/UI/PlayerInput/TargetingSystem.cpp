// Decides whether an aimed ability can hit the point under the pointer, and its ground marker and cursor. The range is
// tested only for a caster that does not walk into range, which `TurnMoveToUseAbility` decides
// (Engine/Simulation/Ai/BehaviorSystem.cpp).

#include "Engine/UI/PlayerInput/TargetingSystem.h"

#include "Engine/Components/EffectCaster.h"
#include "Engine/Data/Actors/ActorData.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Expressions/Evaluator.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Ai/BehaviorSystem.h"
#include "Engine/Simulation/Combat/Abilities.h"
#include "Engine/Simulation/Evaluation.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::UI {

using Components::ActorEventType;

// Follows the shared SelectionStatus on each update and turns it into an AimedTarget, a ground
// marker and a cursor. The update first passes a row of guards, then takes over the pointer's
// target, lets IsValid judge it, and settles marker and cursor last because both depend on that
// verdict. Marker actors and the unit highlight are changed through events queued in
// m_actorEvents. Stop takes back marker, cursor and validity, while the highlight is taken back
// separately by HideTargetEntity.
TargetingSystem::TargetingSystem(World& world, const Simulation::SimContext& sim, FRandom& random,
                                 const SelectionStatus& status, const SelectedSystem& selected,
                                 const SelectTargetSystem& target, Simulation::Outbox& actorEvents,
                                 CursorControl* cursor)
    : PresentationSystem(world, sim.World, "TargetingSystem"), m_sim(sim), m_random(random), m_status(status),
      m_selected(selected), m_target(target), m_actorEvents(actorEvents), m_cursor(cursor)
{}

void TargetingSystem::Stop(bool exitTargeting, const char* reason)
{
    // The local input is told first to leave the aiming; the marker and cursor go whether or not
    // that was asked for. Result.TargetEntity stays as it is, so a highlighted unit keeps its
    // highlight until HideTargetEntity runs.
    if (exitTargeting && m_localInput)
        m_localInput->ExitTargetingMode();
    HideSplat();
    RestoreCursor();
    Result.TargetValid = false;
    if (reason)
        Platform::Log::Info("{}", reason);
}

void TargetingSystem::OnPresentationUpdate()
{
    // This branch runs on every update outside aiming. Repeating it costs little, because
    // HideSplat, RestoreCursor and HideTargetEntity do nothing once their work is done.
    if (m_status.Mode != SelectionMode::TargetSelection) {
        Stop(false, nullptr);
        HideTargetEntity();
        return;
    }
    if (m_status.TargetingSourceType == TargetingSourceType::Unit &&
        !m_sim.World.Has<UnitComponent>(m_status.TargetingEntity)) {
        Stop(true, "Existing targeting mode because targeting unit is not available any more.");
        return;
    }
    // IsValid takes the front of this list as the caster, so an empty selection must not get past
    // here.
    if (m_status.TargetingSourceType == TargetingSourceType::Selected && m_selected.SelectedEntities.empty()) {
        Stop(true, "Existing targeting mode because no unit is selected any more.");
        return;
    }
    // A pointer out of bounds suspends the aiming without ending it: the mode stays, and the
    // marker returns on a later update once the pointer is back.
    if (m_status.MousePositionType == MousePositionType::OutOfBound) {
        Stop(false, nullptr);
        return;
    }
    if (!m_target.TargetPositionValid) {
        HideSplat();
        ShowCursor(CursorType::Invalid);
        Result.TargetValid = false;
        return;
    }

    Result.TargetPosition = m_target.TargetPosition;
    // Events go out only when the unit under the pointer changes. The old unit's Off event is
    // queued before the new one's On event, and HideTargetEntity has to run before the assignment
    // because it reads the old entity from Result.
    if (const Entity candidate = m_target.TargetEntity; candidate != Result.TargetEntity) {
        HideTargetEntity();
        Result.TargetEntity = candidate;
        if (!candidate.IsNull())
            m_actorEvents.EnqueueActorEvent({.Type = ActorEventType::PreAbilityTargetedOn,
                                             .SourceEntity = candidate,
                                             .AbilityId = m_status.TargetingAbility});
    }
    const TargetingTargetType type = m_status.TargetingTargetType;
    // Must follow the assignments to TargetPosition and TargetEntity, which IsValid reads from
    // Result.
    Result.TargetValid = IsValid(type);

    if (!m_splatEntity.IsNull()) {
        const SplatComponent& splat = m_world.Get<SplatComponent>(m_splatEntity);
        // The marker's actor depends on the ability and on the verdict, so while both stay the
        // same the marker is just moved. When either differs, for example when the target turns
        // from valid to invalid, the entity is replaced to get the other actor.
        if (splat.Ability == m_status.TargetingAbility && splat.TargetIsValid == Result.TargetValid) {
            m_world.Add(m_splatEntity, Presentation::InterpolatedPosition{.Value = Result.TargetPosition});
        } else {
            HideSplat();
            m_splatEntityHasActor = NewSplat();
        }
    } else {
        m_splatEntityHasActor = NewSplat();
    }

    const bool onUnit = !Result.TargetEntity.IsNull();
    // A marker with an actor takes precedence, even for an invalid target, and leaves the default
    // cursor. Without one the cursor carries the verdict: a valid UnitOrLocation aim shows
    // SelectUnit over a unit and SelectLocation over bare ground.
    if (m_splatEntityHasActor)
        ShowCursor(CursorType::Default);
    else if (!Result.TargetValid)
        ShowCursor(CursorType::Invalid);
    else if (type == TargetingTargetType::Unit || (type == TargetingTargetType::UnitOrLocation && onUnit))
        ShowCursor(CursorType::SelectUnit);
    else
        ShowCursor(CursorType::SelectLocation);
}

bool TargetingSystem::IsValid(TargetingTargetType type)
{
    const bool onUnit = !Result.TargetEntity.IsNull();
    if (type == TargetingTargetType::Unit && !onUnit)
        return false;
    // A side result for the type that accepts both: it records whether a unit or the ground is
    // being aimed at.
    if (type == TargetingTargetType::UnitOrLocation)
        Result.TargetUnitValid = onUnit;

    // With several units selected, the first one stands for all of them in the range test and the
    // validators.
    const Entity caster = m_status.TargetingSourceType == TargetingSourceType::Unit
                              ? m_status.TargetingEntity
                              : m_selected.SelectedEntities.front();
    Target target = type == TargetingTargetType::Unit || (type == TargetingTargetType::UnitOrLocation && onUnit)
                        ? Target::FromEntity(Result.TargetEntity)
                        : Target::FromLocation(Result.TargetPosition);
    const int abilityId = m_status.TargetingAbility;
    // The range test comes before the validators and is skipped for a caster that
    // TurnMoveToUseAbility accepts.
    if (!Simulation::TurnMoveToUseAbility(m_sim, caster) &&
        !Simulation::CheckRangeMode(m_sim, abilityId, caster, target))
        return false;
    const Data::AbilityInfo* ability = m_sim.Data.AbilityData.Get(abilityId);
    if (!ability)
        return false;
    // The presentation's generator: aiming must not move the game's.
    const Data::ExpressionContext context{
        Components::EffectCaster::AbilityCasterWithoutEffectTree(caster, abilityId, m_sim.World),
        Components::EffectSource::UnitEffectSource(caster, m_sim.World), target};
    return Data::ValidateAll(Simulation::ViewOf(m_sim), m_random, ability->ValidatorRefs, context);
}

bool TargetingSystem::NewSplat()
{
    // The entity is created before the actor is looked up and stays even when false is returned.
    // The next update then finds a marker with the same ability and verdict and moves it, instead
    // of repeating the failed lookup every frame.
    m_splatEntity = m_world.Create(SplatComponent{m_status.TargetingAbility, Result.TargetValid},
                                   Presentation::InterpolatedPosition{.Value = Result.TargetPosition},
                                   Presentation::InterpolatedRotation{.Value = FQuaternion::identity});
    const Data::AbilityInfo* ability = m_sim.Data.AbilityData.Get(m_status.TargetingAbility);
    if (!ability)
        return false;
    const std::string name =
        (Result.TargetValid ? ability->Proto.TargetingValidCursorActor() : ability->Proto.TargetingInvalidCursorActor())
            .ToString();
    if (name.empty())
        return false;
    const Data::ActorInfo* actor = m_sim.Data.ActorData.GetActorInfo(name);
    if (!actor)
        return false;
    m_actorEvents.EnqueueActorEvent({.Type = ActorEventType::CreateActorForPresentationEntity,
                                     .SourceEntity = m_splatEntity,
                                     .ActorId = actor->Id});
    return true;
}

void TargetingSystem::HideSplat()
{
    if (m_splatEntity.IsNull())
        return;
    // The event names the entity, so it is built before the handle is cleared. The null handle
    // makes a second call harmless and tells the next update to create a new marker.
    m_actorEvents.EnqueueActorEvent(
        {.Type = ActorEventType::DestroyActorForPresentationEntity, .SourceEntity = m_splatEntity});
    m_world.Destroy(m_splatEntity);
    m_splatEntity = {};
}

void TargetingSystem::ShowCursor(CursorType type)
{
    // Recorded even without a cursor control, so that Cursor() still reports the choice.
    m_cursorType = type;
    if (!m_cursor)
        return;
    switch (type) {
    case CursorType::Default:
        m_cursor->ShowDefaultCursor();
        break;
    case CursorType::Invalid:
        m_cursor->ShowInvalidCursor();
        break;
    case CursorType::SelectUnit:
        m_cursor->ShowSelectUnitCursor();
        break;
    case CursorType::SelectLocation:
        m_cursor->ShowSelectLocationCursor();
        break;
    }
}

void TargetingSystem::RestoreCursor()
{
    // Stop calls this on every update outside aiming; the test keeps the cursor control from being
    // called each time.
    if (m_cursorType != CursorType::Default)
        ShowCursor(CursorType::Default);
}

void TargetingSystem::HideTargetEntity()
{
    if (Result.TargetEntity.IsNull())
        return;
    // The event takes the entity from Result, so Result is cleared afterwards; the null entity
    // then keeps the event from being queued twice.
    m_actorEvents.EnqueueActorEvent({.Type = ActorEventType::PreAbilityTargetedOff,
                                     .SourceEntity = Result.TargetEntity,
                                     .AbilityId = m_status.TargetingAbility});
    Result.TargetEntity = {};
}

} // namespace ZEVO::Engine::UI
