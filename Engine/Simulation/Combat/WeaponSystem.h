#pragma once

#include "Engine/Components/ActorEvent.h"
#include "Engine/Components/Weapons.h"
#include "Engine/Simulation/Combat/LoadoutChanges.h"
#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

/// Takes every attack through its stages: the pre-swing, the damage point at which its effect is queued, a channel or
/// the back swing, and the cooldown. A timed stage ends in the frame after its timer has run out.
class WeaponSystem final : public SimSystem {
public:
    explicit WeaponSystem(SimContext& sim);

    /// Checks nothing: see `TryWeaponAttack`.
    void StartWeapon(Entity unit, Entity target, int weaponIndex);

    // These change a unit type, with the units that it has already: at once, or in the next update.
    void AddUnitWeapon(int unitId, int weaponId);
    void RemoveUnitWeapon(int unitId, int weaponId);
    void EnqueueAddUnitWeapon(int unitId, int weaponId) { m_updateUnitWeaponQueue.push_back({true, unitId, weaponId}); }
    void EnqueueRemoveUnitWeapon(int unitId, int weaponId)
    {
        m_updateUnitWeaponQueue.push_back({false, unitId, weaponId});
    }

private:
    struct CastEffectCmd {
        Entity Attacker;
        int WeaponId;
        int WeaponIndex;
    };

    struct ChannelingCmd {
        Entity Attacker;
        Entity Target;
        int WeaponIndex;
    };

    struct PlayAnimationCmd {
        ActorEventType Type;
        Entity Attacker;
        int WeaponId;
        Entity Defender;
        FP Duration;
        FVector Direction;
        bool IsCriticalHit = false;
    };

    void OnDeterministicUpdate() override;
    void ChangeUnitType(const LoadoutCommand& command);
    void UpdateUnitWeapon(int unitId);
    void UpdateWeapon(Entity unit, WeaponComponent& component, WeaponBufferElement& weapon, int index,
                      bool interrupted);
    void AfterDamagePoint(Entity unit, WeaponBufferElement& weapon, int index);
    void Show(const PlayAnimationCmd& command);
    /// False if the target has run out of range, which postpones the damage points behind this one by a frame.
    bool ProcessCastEffect(const CastEffectCmd& command);
    void ProcessChannelingWeapons();
    WeaponBufferElement* WeaponAt(Entity unit, int index) const;

    std::vector<LoadoutCommand> m_updateUnitWeaponQueue;
    std::vector<CastEffectCmd> m_castEffectQueue;
    std::vector<PlayAnimationCmd> m_playAnimationQueue;
    std::vector<ChannelingCmd> m_channelingEntityList;
};

} // namespace ZEVO::Engine::Simulation
