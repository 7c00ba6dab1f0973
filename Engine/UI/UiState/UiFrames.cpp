// Decides what the HUD's view models hold each frame: units, abilities, the player, the wave countdown and the camera's
// focus.

#include "Engine/UI/UiState/UiFrames.h"

#include "Engine/Components/Movement.h"
#include "Engine/Components/Transform.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Effects/EffectKinds.h"
#include "Engine/Data/Routes/WaypointsData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/Rules/SharedDataSystem.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"
#include "Engine/UI/UiState/UiStateSystem.h"

#include <fmt/core.h>

namespace ZEVO::Engine::UI {
namespace {

using Components::UnitAttachmentPosition;

// Fills the HUD's view models from the simulation, the presentation twins and the local selection.
// Each frame enters its instance id in a map of the UiStateSystem in InitFrame and erases it under
// the same key in RemoveFrame, so the key fields must not change in between. UpdateFrame copies
// the current values and returns false when the unit it shows is gone. The helpers here derive
// ability costs and target cards from morph effects, and both AbilitiesFrame::InitFrame and its
// UpdateFrame build their lists through them.
const Data::MorphSettings* MorphOf(const Data::AbilityInfo& ability)
{
    const Data::EffectBase* effect = ability.EffectRef.Value();
    if (!effect)
        return nullptr;
    if (const auto* morph = dynamic_cast<const Data::EffectMorph*>(effect))
        return morph;
    return nullptr;
}

/// The gold that using the ability costs with a unit of this type.
FP AbilityCost(const Data::UnitInfo& unit, const Data::AbilityInfo& ability)
{
    const Data::MorphSettings* morph = MorphOf(ability);
    // A morph that asks for the difference costs the target's value less the unit's own: a unit
    // worth 70 that becomes one worth 110 costs 40. Otherwise the ability's own GoldCost counts.
    if (morph && ability.UseUnitCostDifference && morph->TargetEntityRef)
        return morph->TargetEntityRef->GetComponent<UnitValueComponent>().UnitGoldCost -
               unit.GetComponent<UnitValueComponent>().UnitGoldCost;
    return FP(ability.GoldCost);
}

/// What the ability morphs the unit into, when that is another card.
AbilityLocalState InitAbilityLocalState(const Data::UnitInfo& unit, const Data::AbilityInfo& ability)
{
    AbilityLocalState state;
    const Data::MorphSettings* morph = MorphOf(ability);
    if (!morph || !morph->TargetEntityRef)
        return state;
    const UnitComponent::TypeInfo target = morph->TargetEntityRef->TypeInfo();
    // Card 0 counts as no card. A morph within the same card leaves CardId at its default, and
    // AbilitiesFrame::UpdateFrame looks up a build limit only for a CardId other than 0.
    if (target.CardId != 0 && target.CardId != unit.TypeInfo().CardId) {
        state.CardId = target.CardId;
        state.AffinityIndex = morph->TargetEntityRef->Proto.AffinityIndex();
    }
    return state;
}

// The four lists run in parallel: index i means the same ability in each, so they are cleared
// together and grow together. frame.Info must be set before the call, because costs and target
// cards are worked out against it. The states start out as defaults until UpdateFrame copies the
// real ones.
void BuildAbilityLists(UiStateSystem& system, AbilitiesFrame& frame, const Data::DynamicUnitInfo& dynamic)
{
    frame.Abilities.clear();
    frame.AbilityCosts.clear();
    frame.AbilityLocalStates.clear();
    frame.AbilityStates.clear();
    const Data::AbilityData& abilities = system.Sim().Data.AbilityData;
    for (const int id : dynamic.AbilityList) {
        const Data::AbilityInfo* ability = abilities.Get(id);
        frame.Abilities.push_back(ability);
        frame.AbilityStates.emplace_back();
        frame.AbilityLocalStates.push_back(InitAbilityLocalState(*frame.Info, *ability));
        frame.AbilityCosts.push_back(AbilityCost(*frame.Info, *ability));
    }
}

} // namespace

Platform::Vec3 GetPosition(UnitAttachmentPosition attachment, const UnitSelectionComponent& selection,
                           const Presentation::InterpolatedPosition& position)
{
    switch (attachment) {
    case UnitAttachmentPosition::Center:
        return selection.Center;
    case UnitAttachmentPosition::Top:
        // The top point stands over the model's centre, not over the unit's origin: Center (3, 1,
        // 5) with Top 2.5 gives (3, 2.5, 5).
        return {selection.Center.x, selection.Top, selection.Center.z};
    case UnitAttachmentPosition::Origin:
        return {position.Value.x.AsFloat(), position.Value.y.AsFloat(), position.Value.z.AsFloat()};
    }
    // Reached only by a value without a case above, such as a number cast to the enum.
    throw std::invalid_argument(fmt::format("Unhandled attachment type: {0}", static_cast<int>(attachment)));
}

// The player's panel

void PlayerFrame::InitFrame(UiStateSystem& system)
{
    system.PlayerFrameInstanceIds[PlayerId] = InstanceId;
}

bool PlayerFrame::UpdateFrame(UiStateSystem& system)
{
    const Simulation::SimContext& sim = system.Sim();
    // The presentation only looks: a player without an entry has no gold yet.
    const Data::PlayerInfoBufferElement* info = sim.Shared ? sim.Shared->FindPlayerInfo(PlayerId) : nullptr;
    PlayerGold = info ? info->Gold().AsInt() : 0;
    MousePosition = system.Selection().TargetPosition();
    // Points into the selection's own list, which is to be read within the frame, so the pointer
    // is taken anew on each update.
    HitActors = &system.Selection().HitActors();
    TimeScale = system.Twins().AnimationTimeScale;
    GameTime = system.Twins().ScaledGameTime;
    // Without a spawn system the wave numbers keep their last values. The total here is the static
    // wave count, whereas WaveStatusFrame takes TotalWaveCount.
    if (sim.Spawn) {
        CurrentWave = sim.Spawn->CurrentWaveId();
        TotalWave = sim.Spawn->StaticWaveCount();
    }
    return true;
}

void PlayerFrame::RemoveFrame(UiStateSystem& system)
{
    system.PlayerFrameInstanceIds.erase(PlayerId);
}

// Abilities

void AbilitiesFrame::InitFrame(UiStateSystem& system)
{
    // Registered before the unit is looked up, so the id is in the map even when the unit is
    // missing; the next UpdateFrame then returns false.
    system.UnitFrameInstanceIds[{BindingEntity, TypeId}] = InstanceId;
    const UnitComponent* unit = system.FindUnit(BindingEntity);
    if (!unit)
        return;
    Info = system.InfoOf(*unit);
    UnitType = unit->TypeId();
    // Info and UnitType are set by now, as the lookup and the lists need them. The revision is
    // remembered so that UpdateFrame can tell a later change of the list.
    if (const Data::DynamicUnitInfo* dynamic = system.Sim().Data.UnitTypeData.DynamicData.Find(UnitType)) {
        UnitDataRevision = dynamic->Revision;
        BuildAbilityLists(system, *this, *dynamic);
    }
}

bool AbilitiesFrame::UpdateFrame(UiStateSystem& system)
{
    const Simulation::SimContext& sim = system.Sim();
    const UnitComponent* unit = system.FindUnit(BindingEntity);
    // A dead unit ends the frame just as a missing one does, even while its entity still exists.
    if (!unit || !sim.World.Get<UnitStatsComponent>(BindingEntity).Alive())
        return false;
    // A hidden frame lives on with its old values. Since the type and revision are compared
    // further down, a change made while it was hidden is picked up on the first visible update.
    if (!Visible)
        return true;

    const Data::DynamicUnitInfo* dynamic = sim.Data.UnitTypeData.DynamicData.Find(unit->TypeId());
    // A type without dynamic data counts as revision 0, and its lists are then built from a
    // default DynamicUnitInfo.
    const int revision = dynamic ? dynamic->Revision : 0;
    if (unit->TypeId() != UnitType || revision != UnitDataRevision) {
        // A morphed tower, or a changed list of abilities, shows at once.
        UnitType = unit->TypeId();
        UnitDataRevision = revision;
        Info = system.InfoOf(*unit);
        BuildAbilityLists(system, *this, dynamic ? *dynamic : Data::DynamicUnitInfo());
    }
    UnitMana = sim.World.Get<UnitManaComponent>(BindingEntity);
    EntityPosition = sim.World.Get<PositionComponent>(BindingEntity).Value;

    const int targeting = system.Selection().GetTargetingAbility(BindingEntity);
    const auto* buffer = sim.World.TryBuffer<AbilityBufferElement>(BindingEntity);
    // The buffer in the world and the lists built here can differ in length. With 4 abilities and
    // 3 buffer elements, the first 3 are refreshed and the fourth keeps its state.
    const std::size_t count = std::min(AbilityStates.size(), buffer ? buffer->size() : 0);
    // The frame only carries the build limits to the tower menu: `TowerBuildLimitSystem` (Simulation/Rules) counts the
    // towers of each card, and `TowerMenuController::OnButtonClick` (HudPanels) refuses a build past the limit.
    const Simulation::TowerBuildLimitSystem* limits = sim.TowerLimits ? &*sim.TowerLimits : nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        // Pairs the two by position, so the unit's ability buffer has to follow the order of its
        // AbilityList.
        AbilityStates[i] = (*buffer)[i];
        AbilityLocalState& local = AbilityLocalStates[i];
        local.IsActivated = targeting == Abilities[i]->Id;
        // Cleared on every update, so that a limit disappears once limits are switched off or the
        // card no longer has one.
        local.BuildLimit.reset();
        if (local.CardId != 0 && limits && !limits->NoLimits) {
            if (const auto found = limits->Limits().find(local.CardId); found != limits->Limits().end())
                local.BuildLimit = found->second;
        }
    }
    const Entity twin = system.Twins().InterpolatedOf(BindingEntity);
    // Without selection bounds on the twin, the last known ones stay in use.
    if (const auto* selection = system.PresentationWorld().TryGet<UnitSelectionComponent>(twin))
        UnitSelection = *selection;
    return true;
}

void AbilitiesFrame::RemoveFrame(UiStateSystem& system)
{
    system.UnitFrameInstanceIds.erase({BindingEntity, TypeId});
}

// Waves

void WaveStatusFrame::InitFrame(UiStateSystem& system)
{
    system.WaveStatusFrameInstanceIds[WaveUiId] = InstanceId;
}

bool WaveStatusFrame::UpdateFrame(UiStateSystem& system)
{
    const Simulation::SimContext& sim = system.Sim();
    // No spawn system is not a reason to end the frame; it stays with the values it has.
    if (!sim.Spawn)
        return true;
    const Simulation::SpawnSystem& spawn = *sim.Spawn;
    // The countdown that the call-wave buttons drain (`WaveIndicatorController::Place`, HudManager).
    RemainingTime = spawn.CallWaveCountdown().AsFloat();
    TotalTime = spawn.CallWaveCountdownPeriod().AsFloat();
    Status = spawn.Status();
    // A pointer to the spawn system's own list, not a copy, so it must not be used after that
    // system is gone.
    WaveIndicators = &spawn.WaveIndicators();
    CurrentWave = spawn.CurrentWaveId();
    TotalWave = spawn.TotalWaveCount();
    // Comes after both numbers are read, since it overrides one with the other: a finished spawn
    // whose current wave reads 9 of 10 is shown as 10 of 10.
    if (Status == SpawnStatus::Finished)
        CurrentWave = TotalWave;
    return true;
}

void WaveStatusFrame::RemoveFrame(UiStateSystem& system)
{
    system.WaveStatusFrameInstanceIds.erase(WaveUiId);
}

// The camera's unit

void CameraFocusFrame::InitFrame(UiStateSystem& system)
{
    // The fixed key 0 leaves room for one camera focus at a time; a second frame would take over
    // the entry.
    system.CameraFocusFrameInstanceIds[0] = InstanceId;
}

bool CameraFocusFrame::UpdateFrame(UiStateSystem& system)
{
    // A missing unit gives the null entity, so the one existence test below covers both a unit
    // that is gone and a twin that is not there.
    const Entity twin = system.FindUnit(Unit) ? system.Twins().InterpolatedOf(Unit) : Entity();
    EntityValid = system.PresentationWorld().Exists(twin);
    if (!EntityValid)
        return false;
    const auto* selection = system.PresentationWorld().TryGet<UnitSelectionComponent>(twin);
    const Platform::Vec3 centre = selection ? selection->Center : Platform::Vec3();
    // Ground coordinates: the second component holds the world's z, and height is dropped. Offset
    // (1, 2) and a centre of (10, 3, 20) give (11, 22); without selection bounds the position is
    // Offset alone.
    Position = Offset + Platform::Vec2(centre.x, centre.z);
    return true;
}

void CameraFocusFrame::RemoveFrame(UiStateSystem& system)
{
    system.CameraFocusFrameInstanceIds.erase(0);
}

// Views on a unit

void UnitStatusFrame::Bind(const UiStateSystem& system, Platform::Entity unit)
{
    // The unit must exist: the result is used without a test, and the callers check FindUnit
    // first.
    const UnitComponent* found = system.FindUnit(unit);
    UnitCount = 1;
    UnitEntity = unit;
    Unit = *found;
    Info = system.InfoOf(*found);
    PresentationEntity = system.Twins().InterpolatedOf(unit);
}

void UnitStatusFrame::InitFrame(UiStateSystem& system)
{
    system.UnitStatusFrameInstanceIds[{Mode, Entity, TypeId}] = InstanceId;
    m_simulation = &system.Sim().World;
    m_presentation = &system.PresentationWorld();
    // In Unit mode the binding is made here, once; the other modes follow the selection and bind
    // again in UpdateFrame.
    if (Mode == UnitStatusMode::Unit && system.FindUnit(Entity))
        Bind(system, Entity);
}

bool UnitStatusFrame::UpdateFrame(UiStateSystem& system)
{
    switch (Mode) {
    case UnitStatusMode::Unit:
        if (!system.FindUnit(Entity))
            return false;
        // A LazyComponentData that is handed this version reads its component again when the
        // number has moved on, so each update makes earlier readings stale.
        ++DataVersion;
        return true;
    case UnitStatusMode::Selected: {
        ++DataVersion;
        // Cleared first, so that no earlier unit lingers. UnitEntity is set again only for a
        // single selected unit that still exists; three selected units give UnitCount 3 and the
        // null entity.
        UnitEntity = {};
        const std::span<const Platform::Entity> selected = system.Selection().SelectedEntities();
        UnitCount = static_cast<int>(selected.size());
        if (UnitCount == 1 && system.FindUnit(selected[0]))
            Bind(system, selected[0]);
        return true;
    }
    case UnitStatusMode::PreSelected: {
        ++DataVersion;
        UnitEntity = {};
        UnitCount = 0;
        const Platform::Entity pointed = system.Selection().PreSelectedEntity();
        // With nothing under the pointer the frame stays alive, showing a count of 0 and the null
        // entity, and waits for the next unit.
        if (!system.FindUnit(pointed))
            return true;
        Bind(system, pointed);
        // The route of the unit under the pointer, for developers.
        const UiStateDeveloper& developer = system.Developer();
        const Simulation::SimContext& sim = system.Sim();
        const auto* route = sim.World.TryGet<WaypointsMoveComponent>(pointed);
        // The pointers are tested before they are used, and WaypointsId 0 means the unit has no
        // route to look up.
        if (developer.Toggles && developer.Shapes && developer.Toggles->Current().DrawWaypoints && route &&
            route->WaypointsId != 0)
            developer.Shapes->DrawWaypoint(sim.Data.WaypointsData.GetWaypoints(route->WaypointsId),
                                           route->Dispersal.AsFloat(), 1);
        return true;
    }
    }
    // The cases above all return, so only a Mode without a case gets here.
    throw std::invalid_argument(fmt::format("Unhandled unit status mode: {0}", static_cast<int>(Mode)));
}

void UnitStatusFrame::RemoveFrame(UiStateSystem& system)
{
    system.UnitStatusFrameInstanceIds.erase({Mode, Entity, TypeId});
}

} // namespace ZEVO::Engine::UI
