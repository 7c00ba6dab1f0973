#pragma once

#include "Engine/Common/Tracing.h"
#include "Engine/Components/Abilities.h"
#include "Engine/Simulation/Combat/LoadoutChanges.h"
#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

/// Runs cooldowns and charges, and takes every cast through its stages, one step a frame.
class AbilitySystem final : public SimSystem {
public:
    /// The steps of a start, as a trace shows them.
    struct StartMarkers {
        Perfetto::PerfettoSimulationMarker Caster{"Check Caster"}, Target{"Check Target"}, Ready{"Ability Is Ready"},
            Cost{"Check Cost"}, Filter{"Check Filter"}, Arc{"Check Arc"}, Range{"Check Range"},
            Validators{"Check AbilityValidators"}, Family{"Check Ability Family"}, Start{"StartAbility"};
    };

    explicit AbilitySystem(SimContext& sim);

    // These change a unit type, with the units that it has already: at once, or in the next update.
    void AddUnitAbility(int unitId, int abilityId);
    void RemoveUnitAbility(int unitId, int abilityId);
    void EnqueueAddUnitAbility(int unitId, int id) { m_updateUnitAbilityQueue.push_back({true, unitId, id}); }
    void EnqueueRemoveUnitAbility(int unitId, int id) { m_updateUnitAbilityQueue.push_back({false, unitId, id}); }

    StartMarkers Markers;

private:
    struct AbilityCmd {
        Entity Caster;
        int AbilityId;
    };

    struct CastAbilityCmd {
        Entity Caster;
        int AbilityIndex;
    };

    struct AbilityOnOffCmd {
        Entity Caster;
        int AbilityId;
        bool IsOn;
    };

    void OnDeterministicUpdate() override;
    void ChangeUnitType(const LoadoutCommand& command);
    void UpdateUnitAbility(int unitId);
    void UpdateStage(Entity unit, AbilityBufferElement& ability, int index, bool suppressed);
    void ShowStop(Entity caster, int abilityId);
    void ProcessCastAbility(const CastAbilityCmd& command);

    std::vector<LoadoutCommand> m_updateUnitAbilityQueue;
    // In the order in which they are served, after all units have had their step.
    std::vector<AbilityCmd> m_autoAbilityValidateQueue;
    std::vector<AbilityCmd> m_abilityStopAnimationQueue;
    std::vector<CastAbilityCmd> m_castAbilityQueue;
    std::vector<AbilityOnOffCmd> m_abilityOnOffQueue;
};

} // namespace ZEVO::Engine::Simulation
