// Decides how much health and shield a hit takes: the definition's amount, its expressions, the modifiers of both
// sides, and the damage responses.

#include "Engine/Simulation/Effects/Damage.h"

#include "Engine/Components/SimpleUnit.h"
#include "Engine/Components/UnitArchetype.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Actions/FrameContext.h"
#include "Engine/Simulation/Effects/Death.h"
#include "Engine/Simulation/Effects/EffectInterpreter.h"
#include "Engine/Simulation/Effects/GameStatistics.h"
#include "Engine/Simulation/Evaluation.h"
#include "Engine/Simulation/Ports/ActorEvents.h"
#include "Engine/Simulation/Units/Elements.h"

namespace ZEVO::Engine::Simulation {
namespace {

using Side = Views::DamageResponse::Types::LocationType;

/// One hit on one unit, from the definition's amount to the loss of health.
class Hit {
public:
    // Holds references to the call and its caster, so it must not outlive them; ApplyEffectDamage
    // makes it as a temporary and runs it at once.
    Hit(const EffectCall& call, Entity unit)
        : m_sim(call.Sim), m_world(call.Sim.World), m_call(call), m_caster(call.Caster), m_unit(unit),
          m_effect(call.Proto().Damage()), m_damage(FP::FromDouble(m_effect.DamageAmount()))
    {}

    // Carries m_damage through the steps in a fixed order, each working on the result of the one
    // before. Nothing is taken from the unit until Drain.
    void Run()
    {
        AddExpressions(m_effect.Expressions());
        // This modifier travels with the caster's data, so it counts even if the caster's entity
        // is gone. The source modifiers below need the entity.
        if (m_caster.DamageModifier.HasValue)
            m_damage = m_caster.DamageModifier.Value.Apply(m_damage);
        // A hit that comes to nothing here ends without responses, statistics or word to the
        // scripts.
        if (m_damage <= 0)
            return;

        // Copies: what a script does to them when it hears of the hit is overwritten.
        const auto health = m_world.Get<UnitHealthComponent>(m_unit);
        const auto shield = m_world.Get<UnitShieldComponent>(m_unit);
        // All that the unit can lose: 30 health and 20 shield make 50. It is taken once, so each
        // response and the statistics measure against the same amount.
        const FP vitals = health.CurHealth + shield.CurShield;
        const bool casterExists = UnitExists(m_world, m_caster.Entity);
        if (casterExists)
            ApplySourceModifiers();
        AddExpressions(m_effect.ExpressionsAfterBehaviorModifiers());

        // A response does not set off its own kind again.
        if (casterExists && m_caster.DamageResponseType != EffectDamageResponseType::Attacker)
            DealDamageResponse(m_caster.Entity, Side::Attacker, vitals);
        // The defender's side is left out only when the unit hits itself through its own defender
        // response; such a response against another unit may still set off that unit's responses.
        if (m_unit != m_caster.Entity || m_caster.DamageResponseType != EffectDamageResponseType::Defender)
            DealDamageResponse(m_unit, Side::Defender, vitals);
        AddExpressions(m_effect.ExpressionsAfterDamageResponse());

        // A hit of 80 on vitals of 50 counts as 50 dealt. This must come before Drain, which takes
        // the shield's share out of m_damage and needs the card noted here.
        Report(FMath::Min(m_damage, vitals), casterExists);
        Drain(health, shield);
        // Held back until the health is written, so these effects meet the unit after its loss.
        // Applied from within the loop over the buffs, they could change the buffer being walked.
        for (const Response& response : m_responses)
            ApplyEffect(m_sim, response.EffectId, response.Caster, response.Source,
                        Target::FromEntity(response.Target));
    }

private:
    // An effect that a response has set off, waiting for the end of Run. Caster and source are
    // stored by value, as they looked when it fired.
    struct Response {
        int EffectId;
        EffectCaster Caster;
        EffectSource Source;
        Entity Target;
    };

    // Built anew for each use, so that expressions and validators see the damage as it stands at
    // that step.
    ExpressionContext Context() const { return {m_caster, m_call.Source, m_call.Target, {.DamageAmount = m_damage}}; }

    void AddExpressions(Native::NativeMessageListView<ExpressionView> expressions)
    {
        if (expressions.Count() > 0)
            m_damage += m_sim.Frame->ValidatorJob().Accumulate(expressions, Context());
    }

    // Applies the dealing side's modifier and then the taking side's, for weapons or abilities;
    // other sources get neither. If the caster no longer has the weapon or ability, its part is
    // skipped and the unit's own modifier still counts.
    void ApplySourceModifiers()
    {
        if (m_caster.Source == EffectDamageSource::Weapon) {
            if (const auto* const weapon = GetWeaponById(m_world, m_caster.Entity, m_caster.SourceId))
                m_damage = weapon->WeaponModifiers.WeaponDamageModifier.Apply(m_damage);
            m_damage = m_world.Get<WeaponComponent>(m_unit).WeaponDamageTakenModifier.Apply(m_damage);
        } else if (m_caster.Source == EffectDamageSource::Ability) {
            if (const auto* const ability = GetAbilityById(m_world, m_caster.Entity, m_caster.SourceId))
                m_damage = ability->AbilityModifiers.AbilityDamageModifier.Apply(m_damage);
            m_damage = m_world.Get<AbilityComponent>(m_unit).AbilityDamageTakenModifier.Apply(m_damage);
        }
    }

    // Walks the carrier's buffs in buffer order, each response changing the damage that the next
    // one sees: after a clamp to 30, the next starts from 30.
    void DealDamageResponse(Entity carrier, Side side, FP vitals)
    {
        for (PassiveBehaviorBufferElement& buff : m_world.Buffer<PassiveBehaviorBufferElement>(carrier)) {
            const Views::Behavior behavior = m_sim.Data.DataView.BehaviorTable[buff.BehaviorId];
            if (!buff.Enabled || !buff.CanUseDamageResponse() || behavior.DamageResponseIsDefault())
                continue;
            const Views::DamageResponse response = behavior.DamageResponse();
            // Fires stands last because it may draw a random number, which a response of the other
            // side must not use up.
            if (response.Location() != side || !Fires(response, buff.StackCount, vitals))
                continue;
            ChangeDamage(response);
            if (response.EffectId() != 0) {
                const bool attacking = side == Side::Attacker;
                // The two sides aim at each other: an attacker's response goes to the unit that
                // was hit, a defender's to the caster's entity.
                m_responses.push_back({response.EffectId(),
                                       attacking ? m_caster.ToAttackDamageResponseCaster(m_world)
                                                 : EffectCaster::DefendCaster(m_unit, m_world),
                                       EffectSource::UnitEffectSource(carrier, m_world),
                                       attacking ? m_unit : m_caster.Entity});
            }
            // Reached only by a response that fired, with or without an effect, so a failed chance
            // uses nothing up.
            buff.UseDamageResponse();
        }
    }

    bool Fires(Views::DamageResponse response, int stacks, FP vitals)
    {
        // Measured with the damage so far. With vitals of 50, a hit of 60 is fatal, but if an
        // earlier response clamped it to 30, 20 remain and this one stays silent.
        if (response.FatalOnly() && !UnitHealthComponent::IsUnitHpTreatedAsDead(vitals - m_damage))
            return false;
        if (!m_sim.Frame->ValidatorJob().ValidateAll(response.ValidatorsIds(), Context()))
            return false;
        // Gathers the chance modifier for the number of stacks; a behaviour without one uses its
        // plain chance.
        BehaviorModifier perStack;
        if (response.HasChanceModifierPerStack())
            perStack.Accumulate(ToFixedPoint(response.ChanceModifierPerStack()), stacks);
        // The number is drawn only once the tests above have passed, so their order affects the
        // frame's random sequence.
        return perStack.Apply(FP::FromDouble(response.Chance())) >= FP::FromFloat(m_sim.Frame->Random.NextFloat());
    }

    // Modifies first and bounds afterwards, so the bounds hold for the modified amount.
    void ChangeDamage(Views::DamageResponse response)
    {
        if (response.HasDamageModifier())
            m_damage = ToFixedPoint(response.DamageModifier()).Apply(m_damage);
        const FP min = FP::FromDouble(response.DamageClampMin());
        const FP max = FP::FromDouble(response.DamageClampMax());
        // With bounds of 10 and 30, 50 becomes 30 and 4 becomes 10. A maximum of 0 means no upper
        // bound: with a minimum of 10, 4 still becomes 10 and 50 stays. Other combinations leave
        // the damage alone.
        if (max > 0 && min <= max)
            m_damage = FMath::Clamp(m_damage, min, max);
        else if (max == 0 && min > 0)
            m_damage = FMath::Max(m_damage, min);
    }

    /// Statistics count what the unit had to lose; the damage number and the scripts get the whole hit.
    void Report(FP dealt, bool casterExists)
    {
        const FVector position = m_world.Get<PositionComponent>(m_unit).Value;
        if (casterExists) {
            // Damage is credited to the caster's ancestor, so what a dependent unit deals counts
            // for the one it stems from.
            const Entity owner = GetAncestor(m_world, m_caster.Entity);
            m_world.Get<DamageStatsComponent>(owner).Damage += dealt;
            m_sim.Statistics->AddCardDamageDealt(m_effect.CardName(), GetEffectOwnerCardName(m_sim, m_caster, owner),
                                                 dealt);
            if (m_sim.Frame->ShowDamageNumber)
                m_sim.Frame->DebugDrawCommands.push_back(
                    DebugDrawCommand::DamageNumber(position, m_damage, m_caster.PlayerId));
        }
        // Stored in a member because Drain needs the same card for the death count, after the
        // scripts have run.
        m_card = GetUnitCardName(m_sim, GetAncestor(m_world, m_unit));
        m_sim.Statistics->AddCardDamageTaken(m_card, dealt);
        // The scripts hear of the hit before the loss is written, so the unit's components still
        // show its earlier health and shield.
        m_sim.Scripts.Raise(&IScriptingSystem::OnUnitDamage, m_call.Effect.Id,
                            {m_caster.Entity, m_call.Source.Entity, m_unit, position}, m_caster.Source,
                            m_caster.SourceId, m_damage.AsFloat(), m_caster.IsCriticalHit);
    }

    // Works on the copies taken before the responses. The shield pays first: 50 damage against 20
    // shield and 60 health leaves no shield and 30 health.
    void Drain(UnitHealthComponent health, UnitShieldComponent shield)
    {
        if (shield.CurShield > 0) {
            const FP absorbed = FMath::Min(m_damage, shield.CurShield);
            shield.CurShield -= absorbed;
            m_damage -= absorbed;
            // Written here already, because a hit that the shield absorbs whole returns just
            // below.
            m_world.Get<UnitShieldComponent>(m_unit) = shield;
        }
        if (m_damage <= 0)
            return;
        health.SetCurHealthClamped(health.CurHealth - m_damage);
        // A remainder that counts as dead is set to exactly 0, which the comparison below relies
        // on.
        if (UnitHealthComponent::IsUnitHpTreatedAsDead(health.CurHealth))
            health.CurHealth = 0;
        m_world.Get<UnitHealthComponent>(m_unit) = health;
        m_world.Get<UnitShieldComponent>(m_unit) = shield;
        // Both components are written by now, so whatever the death sets off finds the unit at 0
        // health.
        if (health.CurHealth == 0) {
            m_sim.Statistics->AddCardDeathCount(m_card);
            ApplyDeath(m_sim, m_caster, m_call.Source, Target::FromEntity(m_unit));
        }
    }

    SimContext& m_sim;
    World& m_world;
    const EffectCall& m_call;
    const EffectCaster& m_caster;
    Entity m_unit;
    // Must stay declared before m_damage: members are initialised in this order, and the damage
    // starts from the amount read here.
    Views::EffectDamage m_effect;
    FP m_damage;
    GameStatistics::Card m_card;
    std::vector<Response> m_responses;
};

} // namespace

ApplyEffectResult ApplyEffectDamage(SimContext& sim, const EffectCall& call)
{
    const Resolved<Entity> unit = call.FullUnit(call.Proto().Damage().WhichUnit());
    if (!unit)
        return ApplyEffectResult::EffectFailure;
    // A unit that is already dead is not an error: there is no event and no hit, but the effect
    // still succeeds.
    if (sim.World.Get<UnitStatsComponent>(*unit).Alive()) {
        // Queued before the hit runs, so it precedes any event that the hit itself brings about.
        sim.Outbox.EnqueueActorEvent(ActionEvent(call.Effect.Id, call.Caster, call.Source.ToTarget(),
                                                 Target::FromEntity(*unit), {},
                                                 {sim.Frame->LaunchMissileEffectId, call.Source}));
        Hit(call, *unit).Run();
    }
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectSimpleDamage(SimContext& sim, const EffectCall& call)
{
    // Only notes the hit in the target's buffer and takes no health here; SimplePlayerStatsSystem
    // counts DamageDealt from the same buffer. A target without one is passed over, and the effect
    // still succeeds.
    if (auto* const hits = sim.World.TryBuffer<SimpleComponents::ReceivedDamage>(call.Target.Entity)) {
        // A caster without a UnitComponent has its damage put down to player 0.
        const auto* const caster = sim.World.TryGet<UnitComponent>(call.Caster.Entity);
        hits->push_back({FP::FromDouble(call.Proto().SimpleDamage().DamageValue()), caster ? caster->PlayerId : 0});
    }
    return ApplyEffectResult::Success;
}

} // namespace ZEVO::Engine::Simulation
