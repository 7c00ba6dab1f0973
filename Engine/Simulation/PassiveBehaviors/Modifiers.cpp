// Decides a unit's stats from its type and the modifiers of its enabled passive behaviours; how two modifiers fold
// into one is `BehaviorModifier::Accumulate` (Engine/Components/BehaviorModifier.cpp).

#include "Engine/Simulation/PassiveBehaviors/Modifiers.h"

#include "Engine/Components/UnitArchetype.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

using M = Views::BehaviorModifiers;

/// One field of a definition's modifiers. Its presence is asked first, since reading it would make it present.
struct Field {
    bool (M::*Has)() const;
    Views::BehaviorModifier (M::*Get)() const;

    // A modifier that is present but empty counts as absent, both when asking what changed and
    // when adding up a behaviour's share.
    bool IsIn(M modifiers) const { return (modifiers.*Has)() && !IsEmpty((modifiers.*Get)()); }
};

// clang-format off
constexpr Field MaxHealth{&M::HasMaxHealthModifier, &M::MaxHealthModifier};
constexpr Field MaxMana{&M::HasMaxManaModifier, &M::MaxManaModifier};
constexpr Field MaxShield{&M::HasMaxShieldModifier, &M::MaxShieldModifier};
constexpr Field HealthRegeneration{&M::HasHealthRegenerationModifier, &M::HealthRegenerationModifier};
constexpr Field ManaRegeneration{&M::HasManaRegenerationModifier, &M::ManaRegenerationModifier};
constexpr Field ShieldRegeneration{&M::HasShieldRegenerationModifier, &M::ShieldRegenerationModifier};
constexpr Field TargetPriority{&M::HasUnitTargetPriority, &M::UnitTargetPriority};
constexpr Field MoveSpeed{&M::HasMoveSpeedModifier, &M::MoveSpeedModifier};
constexpr Field Radius{&M::HasUnitRadiusModifier, &M::UnitRadiusModifier};
constexpr Field Heal{&M::HasHealModifier, &M::HealModifier};
constexpr Field WeaponDamageTaken{&M::HasWeaponDamageTakenModifier, &M::WeaponDamageTakenModifier};
constexpr Field AbilityDamageTaken{&M::HasAbilityDamageTakenModifier, &M::AbilityDamageTakenModifier};

// Pairs each field of the definition with the member that keeps its total on a weapon. Reset walks
// the table, so a row is all that a further weapon modifier needs there.
constexpr std::pair<Field, BehaviorModifier WeaponModifiers::*> WeaponFields[] = {
    {{&M::HasCriticalChanceModifier, &M::CriticalChanceModifier}, &WeaponModifiers::CriticalChanceModifier},
    {{&M::HasAttackSpeedModifier, &M::AttackSpeedModifier}, &WeaponModifiers::AttackSpeedModifier},
    {{&M::HasWeaponDamageModifier, &M::WeaponDamageModifier}, &WeaponModifiers::WeaponDamageModifier},
    {{&M::HasWeaponRangeModifier, &M::WeaponRangeModifier}, &WeaponModifiers::WeaponRangeModifier},
    {{&M::HasWeaponScanRangeModifier, &M::WeaponScanRangeModifier}, &WeaponModifiers::WeaponScanRangeModifier},
};

using A = AbilityModifiers;
// The two cooldown rows are easy to mix up: AbilityCooldownModifier feeds the cooldown speed,
// AbilityCooldownPeriodModifier the cooldown period.
constexpr std::pair<Field, BehaviorModifier A::*> AbilityFields[] = {
    {{&M::HasAbilityCriticalChanceModifier, &M::AbilityCriticalChanceModifier}, &A::CriticalChanceModifier},
    {{&M::HasAbilitySpeedModifier, &M::AbilitySpeedModifier}, &A::AbilitySpeedModifier},
    {{&M::HasAbilityDamageModifier, &M::AbilityDamageModifier}, &A::AbilityDamageModifier},
    {{&M::HasChargeTimeModifier, &M::ChargeTimeModifier}, &A::ChargeTimeModifier},
    {{&M::HasAbilityCooldownModifier, &M::AbilityCooldownModifier}, &A::CooldownSpeedModifier},
    {{&M::HasAbilityCooldownPeriodModifier, &M::AbilityCooldownPeriodModifier}, &A::CooldownPeriodModifier},
    {{&M::HasAbilityGoldCostModifier, &M::AbilityGoldCostModifier}, &A::AbilityGoldCostModifier},
    {{&M::HasAbilityManaCostModifier, &M::AbilityManaCostModifier}, &A::AbilityManaCostModifier},
    {{&M::HasAbilityHealthCostModifier, &M::AbilityHealthCostModifier}, &A::AbilityHealthCostModifier},
};

using F = Views::BehaviorFlags;
// Both the clearing and the counting in ResetUnitFlags run over this table, so a flag has to be
// listed here to be counted at all. Invulnerable is kept under the name Immortal.
constexpr std::pair<bool (F::*)() const, UnitStateFlag UnitState::*> Flags[] = {
    {&F::SuppressMovement, &UnitState::SuppressMovement},   {&F::SuppressTurning, &UnitState::SuppressTurning},
    {&F::SuppressWeapon, &UnitState::SuppressWeapon},       {&F::SuppressAbility, &UnitState::SuppressAbility},
    {&F::SuppressCollision, &UnitState::SuppressCollision}, {&F::Stealth, &UnitState::Stealth},
    {&F::Invulnerable, &UnitState::Immortal},               {&F::IgnorePathing, &UnitState::IgnorePathing},
};
// clang-format on

bool Lists(const std::vector<int>& ids, int id)
{
    return std::ranges::count(ids, id) > 0;
}

template <typename Item>
bool Lists(const std::vector<WeakDataReference<Item>>& references, int id)
{
    // Compares ids alone, so the references need not be resolved.
    return std::ranges::count(references, id, &WeakDataReference<Item>::Id) > 0;
}

/// An empty group takes in all.
bool Covers(Native::NativeListView<int> group, int id)
{
    // A group of 3 and 5 takes in 5 but not 4; an empty group skips the loop and passes on its
    // count of zero.
    for (const int member : group) {
        if (member == id)
            return true;
    }
    return group.Count() == 0;
}

// Lives for one call. What changed decides which stats are worked out, but the numbers come from
// the unit's type and its whole list of passive behaviours, so the result does not depend on the
// order of earlier changes to the stored modifiers.
class Recomputation {
public:
    Recomputation(SimContext& sim, M changed, Entity unit)
        : m_data(sim.Data), m_world(sim.World), m_changed(changed), m_unit(unit),
          m_type(*m_data.UnitTypeData.Get(Get<UnitComponent>().TypeId()))
    {}

    void Run()
    {
        if (m_changed.HasFlags())
            ResetUnitFlags();
        // The least maximum is 1 for health, so modifiers cannot bring it down to zero; mana and
        // shield may reach 0.
        ResetVital(MaxHealth, HealthRegeneration, 1, &UnitHealthComponent::CurHealth, &UnitHealthComponent::MaxHealth);
        ResetVital(MaxMana, ManaRegeneration, 0, &UnitManaComponent::CurMana, &UnitManaComponent::MaxMana);
        ResetVital(MaxShield, ShieldRegeneration, 0, &UnitShieldComponent::CurShield, &UnitShieldComponent::MaxShield);

        auto& stats = Get<UnitStatsComponent>();
        auto& properties = Get<UnitPropertyModifierComponent>();
        // The priority is stored twice: as the folded modifier and as the finished value. The
        // latter starts from the type's priority, not the unit's current one, or each call would
        // apply the modifier again.
        if (Store(TargetPriority, properties.UnitTargetPriority))
            stats.TargetPriority =
                properties.UnitTargetPriority.Apply(m_type.GetComponent<UnitStatsComponent>().TargetPriority);
        // The component is fetched before Store looks at the field, so the unit is expected to
        // have its movement, weapon and ability components even if nothing of theirs changed.
        Store(MoveSpeed, Get<MovementComponent>().MoveSpeedModifier);
        Store(Radius, stats.RadiusModifier);
        Store(WeaponDamageTaken, Get<WeaponComponent>().WeaponDamageTakenModifier);
        Store(Heal, properties.HealModifier);
        for (WeaponBufferElement& weapon : m_world.Buffer<WeaponBufferElement>(m_unit))
            Reset(weapon);
        Store(AbilityDamageTaken, Get<AbilityComponent>().AbilityDamageTakenModifier);
        for (AbilityBufferElement& ability : m_world.Buffer<AbilityBufferElement>(m_unit))
            Reset(ability);
    }

private:
    template <typename Component>
    Component& Get() const
    {
        return m_world.Get<Component>(m_unit);
    }

    /// Visits the definition and stack count of each enabled passive behaviour that has modifiers, oldest first.
    template <typename Visit>
    void ForEachPassiveBehavior(Visit visit) const
    {
        // The definition is looked up and dereferenced before Enabled is tested, so even a
        // disabled behaviour needs an id that the data knows. HasModifiers comes before any read
        // of Modifiers, which keeps definitions without them as they are.
        for (const PassiveBehaviorBufferElement& behavior : m_world.Buffer<PassiveBehaviorBufferElement>(m_unit)) {
            if (const BehaviorInfo& info = *m_data.BehaviorData.Get(behavior.BehaviorId);
                behavior.Enabled && info.Proto.HasModifiers())
                visit(info, behavior.StackCount);
        }
    }

    /// With a `group`, counts only the passive behaviours whose group covers `id`.
    BehaviorModifier AccumulateModifiers(Field field, Native::NativeListView<int> (M::*group)() const = nullptr,
                                         int id = 0) const
    {
        // If no behaviour contributes, the total stays a default modifier. That is how the effect
        // of the last behaviour to go is taken back.
        BehaviorModifier total;
        ForEachPassiveBehavior([&](const BehaviorInfo& info, int stacks) {
            const M modifiers = info.Proto.Modifiers();
            if (!field.IsIn(modifiers) || (group && !Covers((modifiers.*group)(), id)))
                return;
            const Views::BehaviorModifier modifier = (modifiers.*field.Get)();
            // This only reports. The modifier is still added to the total, and a factor of exactly
            // -1 is not reported.
            if (modifier.MultiplierFactor() < -1)
                Platform::Log::Error("Behavior[{}] has a modifier whose multiplierFactor is less than - 1", info.Name);
            total.Accumulate(ToFixedPoint(modifier), stacks);
        });
        return total;
    }

    // Returns whether the field was among the changed ones. If not, the stored modifier is left as
    // it was.
    bool Store(Field field, BehaviorModifier& stored) const
    {
        if (!field.IsIn(m_changed))
            return false;
        stored = AccumulateModifiers(field);
        return true;
    }

    template <typename Vital>
    void ResetVital(Field maxField, Field regenerationField, FP least, FP Vital::*current, FP Vital::*max) const
    {
        // A change to either field recomputes both. If only the regeneration changed, the new
        // maximum equals the old one and the current value stays put.
        if (!maxField.IsIn(m_changed) && !regenerationField.IsIn(m_changed))
            return;
        const Vital& base = m_type.GetComponent<Vital>();
        Vital& vital = Get<Vital>();
        const FP newMax = FMath::Max(AccumulateModifiers(maxField).Apply(base.*max), least);
        // The current value must be set first, because it needs the old maximum. With 40 of 100
        // and a new maximum of 150, it gains 50 and becomes 90. With 120 of 150 and a new maximum
        // of 100, it is capped at 100, while 90 would stay 90.
        vital.*current =
            newMax > vital.*max ? vital.*current + (newMax - vital.*max) : FMath::Min(vital.*current, newMax);
        vital.*max = newMax;
        vital.Regeneration = AccumulateModifiers(regenerationField).Apply(base.Regeneration);
    }

    void ResetUnitFlags() const
    {
        UnitState& state = Get<UnitStatsComponent>().UnitState;
        // Starts from zero and counts the enabled behaviours that set each flag. Two that suppress
        // movement give 2, and after one goes the count is 1, so the flag is still held. Stacks
        // are not counted: a behaviour with five stacks adds 1.
        for (const auto& [isSet, flag] : Flags)
            (state.*flag).DynamicCount = 0;
        ForEachPassiveBehavior([&](const BehaviorInfo& info, int) {
            if (!info.Proto.Modifiers().HasFlags())
                return;
            for (const auto& [isSet, flag] : Flags)
                (state.*flag).DynamicCount += (info.Proto.Modifiers().Flags().*isSet)();
        });
    }

    /// What a passive behaviour has turned on, no later passive behaviour can turn off.
    template <typename Element, typename Disables, typename Enables>
    void ResetEnabled(Element& element, bool byDefinition, Disables disables, Enables enables) const
    {
        element.Enable(byDefinition);
        // Zeroed after the definition's own setting is applied, so the test below asks only about
        // what passive behaviours have enabled.
        element.EnableCount = 0;
        ForEachPassiveBehavior([&](const BehaviorInfo& info, int) {
            // Order matters here: disabled by an older behaviour and enabled by a newer one ends
            // enabled, and so does the reverse, because the count then blocks the disabling. A
            // behaviour that lists the element both ways enables it, since that step comes second.
            if (element.EnableCount == 0 && disables(info))
                element.Enable(false);
            if (enables(info))
                element.Enable(true);
        });
    }

    /// A passive behaviour that clears the flag wins over those that set it.
    using AbilityList = std::vector<WeakDataReference<AbilityInfo>> BehaviorInfo::*;
    // Unlike ResetEnabled, this gives the same result in any order. Once one behaviour clears the
    // flag, `cleared` stays 1 and keeps the flag false, even if the definition or a later
    // behaviour sets it. It holds 0 or 1, not the number of behaviours that clear.
    void ResetMark(int id, bool& flag, std::int32_t& cleared, bool byDefinition, AbilityList sets,
                   AbilityList clears) const
    {
        flag = byDefinition;
        cleared = 0;
        ForEachPassiveBehavior([&](const BehaviorInfo& info, int) {
            cleared |= Lists(info.*clears, id);
            flag = !cleared && (flag || Lists(info.*sets, id));
        });
    }

    void Reset(WeaponBufferElement& weapon) const
    {
        // Enabling is redone only if the change names some weapon or family. It need not name this
        // weapon: for one that is not concerned, the same inputs lead to the same state.
        if (m_changed.EnabledWeapons().Count() + m_changed.DisabledWeapons().Count() +
                m_changed.EnabledWeaponFamilies().Count() + m_changed.DisabledWeaponFamilies().Count() >
            0) {
            ResetEnabled(
                weapon, !m_data.WeaponData.Get(weapon.Id)->Disabled,
                [&](const BehaviorInfo& info) {
                    return Lists(info.DisabledWeapons, weapon.Id) ||
                           Lists(info.DisabledWeaponFamilies, weapon.FamilyId);
                },
                [&](const BehaviorInfo& info) {
                    return Lists(info.EnabledWeapons, weapon.Id) || Lists(info.EnabledWeaponFamilies, weapon.FamilyId);
                });
        }
        // The group of the changed modifiers is not looked at, so every weapon of the unit is
        // recomputed. The groups of the behaviours then decide which modifiers count for this
        // weapon's id.
        for (const auto& [field, stored] : WeaponFields) {
            if (field.IsIn(m_changed))
                weapon.WeaponModifiers.*stored = AccumulateModifiers(field, &M::WeaponModifierGroupIds, weapon.Id);
        }
    }

    void Reset(AbilityBufferElement& ability) const
    {
        const Views::Ability proto = m_data.AbilityData.Get(ability.Id)->Proto;
        // Follows the same pattern as for weapons, but abilities are matched by id alone, with no
        // families.
        if (m_changed.DisabledAbilities().Count() + m_changed.EnabledAbilities().Count() > 0) {
            ResetEnabled(
                ability, !proto.Disabled(),
                [&](const BehaviorInfo& info) { return Lists(info.DisabledAbilities, ability.Id); },
                [&](const BehaviorInfo& info) { return Lists(info.EnabledAbilities, ability.Id); });
        }
        for (const auto& [field, stored] : AbilityFields) {
            if (field.IsIn(m_changed))
                ability.AbilityModifiers.*stored = AccumulateModifiers(field, &M::AbilityModifierGroupIds, ability.Id);
        }
        // Showing wins over hiding: an ability that one behaviour hides and another shows ends up
        // visible, and ShowCount is 1.
        if (m_changed.ShowAbilities().Count() + m_changed.HideAbilities().Count() > 0)
            ResetMark(ability.Id, ability.Hide, ability.ShowCount, proto.Hide(), &BehaviorInfo::HideAbilities,
                      &BehaviorInfo::ShowAbilities);
        // The same rule for highlights: a removal beats any number of additions as well as the
        // definition's own highlight.
        if (m_changed.AddHighlightToAbilities().Count() + m_changed.RemoveHighlightFromAbilities().Count() > 0) {
            ResetMark(ability.Id, ability.Highlight, ability.RemoveHighlightCount, proto.Highlight(),
                      &BehaviorInfo::HighlightAbilities, &BehaviorInfo::RemoveHighlightAbilities);
        }
    }

    // Members are initialised in the order they are declared. m_type is looked up through m_data,
    // m_world and m_unit, so it has to stay below them.
    const SharedData& m_data;
    World& m_world;
    // Asked only which fields and lists it contains. Its values are never added to a total, so a
    // behaviour that is being removed can be passed in the same way as one that is being added.
    M m_changed;
    Entity m_unit;
    const UnitInfo& m_type;
};

} // namespace

// The unit's buffer of passive behaviours must already be in its new state, with the behaviour
// added, removed, switched or restacked, because the totals are read from it.
void ResetModifications(SimContext& sim, Views::BehaviorModifiers changed, Entity unit)
{
    Recomputation(sim, changed, unit).Run();
}

} // namespace ZEVO::Engine::Simulation
