#pragma once

#include "Engine/Components/EffectCaster.h"
#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

/// Makes a unit deliver an effect, and vanish, when it comes to a unit or a point. Something else must move it there.
struct HitTargetComponent {
    enum class TargetType : std::int32_t { None, Unit, Location };

    /// `None` after the hit.
    TargetType Type{};
    EffectCaster Caster;
    Entity TargetEntity;
    FVector TargetLocation;
    std::int32_t EffectId = 0;
    Entity EffectSource;

    static HitTargetComponent HitUnit(const EffectCaster& caster, Entity target, int effectId, Entity effectSource)
    {
        return {TargetType::Unit, caster, target, {}, effectId, effectSource};
    }

    static HitTargetComponent HitLocation(const EffectCaster& caster, const FVector& target, int effectId,
                                          Entity effectSource)
    {
        return {TargetType::Location, caster, {}, target, effectId, effectSource};
    }
};

class HitSystem final : public SimSystem {
public:
    explicit HitSystem(SimContext& sim);

private:
    void OnDeterministicUpdate() override;
};

} // namespace ZEVO::Engine::Simulation
