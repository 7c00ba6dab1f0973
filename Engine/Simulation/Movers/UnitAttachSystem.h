#pragma once

#include "Engine/Components/Ai.h"
#include "Engine/Components/EffectCaster.h"
#include "Engine/Components/Transform.h"
#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

struct EffectCall;

/// Keeps attached units on their parents, and lets them go when the parent dies.
class UnitAttachSystem final : public SimSystem {
public:
    explicit UnitAttachSystem(SimContext& sim);

private:
    void OnDeterministicUpdate() override;
    void SetUpNewAttachments();
    void FinishDetachments();
    void Follow(Entity entity, const UnitAttachComponent& attachment);

    /// The attachments, parents before their children.
    std::vector<std::pair<UnitTierComponent, Entity>> m_tierList;
    std::vector<Entity> m_detachUnits;
    CommandBuffer m_commands;
};

/// Sets the state of the behaviour that the unit's type runs; a unit that does nothing has none to set.
void SetUnitBehaviorState(SimContext& sim, Entity unit, BehaviorState state);

/// Replaces the attachment that the child had. False if the parent hangs, however far down, from the child.
bool AttachUnit(World& world, Entity parent, Entity child, const FVector& offset, bool useChildFacing,
                AttachOrientationType orientation);
/// The unit is let go in the system's next update. False if it is not attached.
bool DetachUnit(World& world, Entity unit);

ApplyEffectResult ApplyEffectAttachUnit(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectDetachUnit(SimContext& sim, const EffectCall& call);

} // namespace ZEVO::Engine::Simulation
