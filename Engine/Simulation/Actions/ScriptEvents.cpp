// Decides which script event an action that only reports raises, and with what arguments.

#include "Engine/Simulation/Actions/ScriptEvents.h"

#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

using Events = IScriptingSystem;

/// The id comes from a peer, who may have sent any number.
void RaiseAiming(SimContext& sim, void (Events::*event)(Entity, int, Events::Name), const Action& action)
{
    // The id is tested before the name is looked up, so an unknown one never reaches
    // GetAbilityName. The input is then dropped with a log entry and no script hears of it.
    const Data::AbilityData& abilities = sim.Data.AbilityData;
    if (abilities.Exists(action.AbilityId))
        sim.Scripts.Raise(event, action.Entity, action.AbilityId, abilities.GetAbilityName(action.AbilityId));
    else
        Platform::Log::Error("Skipped an input that names the unknown ability {}.", action.AbilityId);
}

// Each change raises two events: the general one with the flag, then the one for its direction.
// With isOn false, scripts get OnUnitAbilityOnOff with false, followed by OnUnitAbilityOff.
void RaiseAbilityOnOff(SimContext& sim, Entity unit, int abilityId, bool isOn)
{
    const std::string_view name = sim.Data.AbilityData.GetAbilityName(abilityId);
    sim.Scripts.Raise(&Events::OnUnitAbilityOnOff, unit, abilityId, name, isOn);
    sim.Scripts.Raise(isOn ? &Events::OnUnitAbilityOn : &Events::OnUnitAbilityOff, unit, abilityId, name);
}

void OnStartAbility(SimContext& sim, int abilityId, Entity caster, const Target& target)
{
    // The location is asked of the target when the action runs, not when it was queued.
    sim.Scripts.Raise(&Events::OnUnitCastAbility, caster, abilityId, sim.Data.AbilityData.GetAbilityName(abilityId),
                      target.Entity, target.GetLocation(sim.World));
}

} // namespace

std::string_view ToString(SpawnStatus status)
{
    // Indexed by the enum's value, so the order must match SpawnStatus: 3 gives "CountDown". A
    // value of 6 or more makes `at` throw. The views point at literals and stay valid after the
    // return.
    constexpr std::array<std::string_view, 6> names{"None", "NotStarted", "Delay", "CountDown", "Spawning", "Finished"};
    return names.at(static_cast<std::size_t>(status));
}

// Just the default case returns false, and it does so before any script is called, so the caller
// can still offer the action elsewhere.
bool RaiseScriptEvent(SimContext& sim, const Action& a)
{
    using Type = ActionType;
    ScriptingProxy& scripts = sim.Scripts;
    // clang-format off
    switch (a.Type) {
    case Type::InitializeTriggerScript: scripts.Raise(&Events::Initialize); break;
    // Id serves as a flag here, as it does for GameEnd: 0 is false, anything else true. This event
    // goes straight to the simulation side instead of through Raise.
    case Type::RunTimeTrigger:    scripts.SimulationSide().OnTimer(a.Entity, a.Id != 0); break;

    case Type::OnStartAbility:    OnStartAbility(sim, a.AbilityId, a.Entity, a.Target); break;
    case Type::AbilityOnOff:      RaiseAbilityOnOff(sim, a.Entity, a.AbilityId, a.IsSet); break;
    case Type::ActivateAbility:   RaiseAiming(sim, &Events::OnUnitActivateAbility, a); break;
    case Type::DeactivateAbility: RaiseAiming(sim, &Events::OnUnitDeactivateAbility, a); break;

    case Type::OnUnitMoveCommand: scripts.Raise(&Events::OnUnitMoveCommand, a.Entity, a.Position); break;
    case Type::OnUnitIdle:        scripts.Raise(&Events::OnUnitIdle, a.Entity); break;
    case Type::OnUnitUseWeapon:
        scripts.Raise(&Events::OnUnitUseWeapon, a.Entity, a.Id, a.Target.Entity, a.Position);
        break;
    case Type::OnUnitEnterLeaveRegion:
        // The region comes first and the unit second, for entering and leaving alike.
        scripts.Raise(a.EnterOrLeaveRegion ? &Events::OnUnitEnterRegion : &Events::OnUnitLeaveRegion, a.Region,
                      a.Entity);
        break;

    case Type::OnGoldChanged:     scripts.Raise(&Events::OnGoldChanged, a.Player, a.Amount.AsFloat()); break;
    case Type::WaveStatusChange:  scripts.Raise(&Events::OnWaveStatusChange, a.Id, ToString(a.WaveStatus)); break;
    case Type::GenerateNextWave:  scripts.Raise(&Events::OnGenerateNextWave, a.Id); break;
    case Type::GameEnd:           scripts.Raise(&Events::OnGameEnd, a.Id != 0); break;

    default: return false;
    }
    // clang-format on
    return true;
}

} // namespace ZEVO::Engine::Simulation
