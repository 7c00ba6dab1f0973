// Regenerates health, mana and shield, each once its own delay has run down; see RegenerationSystem.h.

#include "Engine/Simulation/Units/RegenerationSystem.h"

#include "Engine/Components/Vitals.h"

namespace ZEVO::Engine::Simulation {
namespace {

/// True once the delay has run out before this frame.
bool CountDown(FP& delay, FP deltaTime)
{
    if (delay <= 0)
        return true;
    delay -= deltaTime;
    return false;
}

} // namespace

RegenerationSystem::RegenerationSystem(SimContext& sim) : SimSystem(sim, "RegenerationSystem")
{
    AddQuery(Query().With<UnitHealthComponent, UnitManaComponent, UnitShieldComponent>());
}

void RegenerationSystem::OnDeterministicUpdate()
{
    const FP dt = m_clock.ScaledDeltaTime;
    m_world.Each([dt](Entity, UnitHealthComponent& health, UnitManaComponent& mana, UnitShieldComponent& shield) {
        // Health has no floor, and only damage kills.
        if (CountDown(health.RegenerationDelay, dt))
            health.CurHealth = FMath::Min(health.CurHealth + health.Regeneration * dt, health.MaxHealth);
        if (CountDown(mana.RegenerationDelay, dt))
            mana.SetCurManaClamped(mana.CurManaClamped() + mana.Regeneration * dt);
        if (CountDown(shield.RegenerationDelay, dt))
            shield.SetCurShieldClamped(shield.CurShieldClamped() + shield.Regeneration * dt);
    });
}

} // namespace ZEVO::Engine::Simulation
