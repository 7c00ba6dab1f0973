// Decides what the nodes of an expression and the values at its leaves mean, a unit's count of a tag (`TagCount`) among
// them, which is how a validator tests tags. Engine/Simulation/Evaluation.h binds it to a game.
//
// A division or remainder by zero gives the game's evaluator the largest value of the kind (2147483647 or
// `FP::MaxValue`) and a job 0 for whole numbers, -1.0 for a fraction (the fixed-point division by zero) and the
// dividend for a remainder. A random value draws from the game's generator in the game, its whole range in either
// order, equal bounds drawing nothing; a job draws from its own xorshift, seeded by one draw of the game's. A named
// expression more than `MaxNamedExpressionDepth` deep is logged and gives 0, the outer levels going on. A value reads
// the caster always, the source or target only when it is a unit (a full unit to the game, any entity with the
// component to a job); none gives 0.0 for vitals, distances and cooldowns and whole 0 for stacks, tags and behaviour
// times. A tag count is a unit's count of the tag plus its global stacks under the caster's effect tree; an unknown tag
// counts 0.

#include "Engine/Data/Expressions/Evaluator.h"

#include "Engine/Components/Abilities.h"
#include "Engine/Components/Movement.h"
#include "Engine/Components/PassiveBehaviors.h"
#include "Engine/Components/Tags.h"
#include "Engine/Components/Transform.h"
#include "Engine/Components/Unit.h"
#include "Engine/Components/Vitals.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Expressions/ExpressionData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Data/Upgrades/UpgradeData.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/ScopeExit.h"
#include "Platform/Entities/World.h"

#include <algorithm>

namespace ZEVO::Engine::Data {
namespace {

using Nodes = Views::ValidatorExpressions::Types;
using Value = ExpressionValue;

// The depth is tested before it is raised, so ten named expressions may be open inside one another
// and the eleventh is refused.
constexpr int MaxNamedExpressionDepth = 10;

// Marked `[[noreturn]]` so that value-returning functions can end in a call to it after a switch
// in which each case returns. The message carries the enum's name, to show which kind had no case.
template <typename Enum>
[[noreturn]] void ThrowUnknown(std::string_view text, Enum value)
{
    throw std::runtime_error(fmt::format("{} {}", text, Native::EnumName(value)));
}

// The constant keeps its own kind: a bool stays a truth value, an int a whole number, and a double
// becomes fixed point. That matters later, because arithmetic and the handling of a zero divisor
// depend on the kind. An unset constant is whole 0.
Value FromProto(Nodes::ConstantValue constant)
{
    using Kind = Nodes::ConstantValue::OneofValueTypeOneofCase;
    switch (constant.OneofValueTypeCase()) {
    case Kind::None:
        return 0;
    case Kind::BoolValue:
        return constant.BoolValue();
    case Kind::Int32Value:
        return constant.Int32Value();
    case Kind::DoubleValue:
        return FP::FromDouble(constant.DoubleValue());
    }
    ThrowUnknown("Unhandled value type:", constant.OneofValueTypeCase());
}

// Turns a failed lookup into id 0, which the callers treat as "no such item" instead of
// dereferencing null.
template <typename Item>
int IdOf(const Item* item)
{
    return item ? item->Id : 0;
}

} // namespace

/// Evaluates one expression in one situation. Operands are taken left before right, since values may draw.
class ExpressionWalk {
public:
    // Holds references to the evaluator and the context, so both must outlive the walk. `Evaluate`
    // makes a fresh walk for each call; whatever has to last between calls, such as the generators
    // and the depth counter, stays in the evaluator.
    ExpressionWalk(Evaluator& evaluator, const ExpressionContext& context)
        : m_evaluator(evaluator), m_world(evaluator.m_view.EntityManager), m_data(evaluator.m_view.SharedData),
          m_context(context), m_managed(evaluator.m_policy == Evaluator::Policy::Managed)
    {}

    // An empty node gives true here, whereas `OfChild` gives whole 0 for an empty child. An
    // expression left unset therefore passes as a condition, but an unset side of a comparison
    // counts as 0.
    Value Of(Nodes::Expression node) const
    {
        using Kind = Nodes::Expression::OneofTypeOneofCase;
        switch (node.OneofTypeCase()) {
        case Kind::None:
            return true;
        case Kind::Value:
            return Of(node.Value());
        case Kind::Divide:
            return Of(node.Divide());
        case Kind::Multiply:
            return Of(node.Multiply());
        case Kind::Subtract:
            return Of(node.Subtract());
        case Kind::Add:
            return Of(node.Add());
        case Kind::Compare:
            return Of(node.Compare());
        // The operand goes through `OfChild`, so a "not" around an empty child negates 0 and gives
        // true.
        case Kind::LogicNot:
            return !OfChild(node.LogicNot().Expression()).AsBool();
        // "And" holds when no entry is false, so an empty list gives true, while an empty "or"
        // gives false. Both stop at the entry that decides, and the random values in later entries
        // are then not drawn.
        case Kind::LogicAnd:
            return !AnyIs(false, node.LogicAnd());
        case Kind::LogicOr:
            return AnyIs(true, node.LogicOr());
        case Kind::NamedExpression:
            return Of(node.NamedExpression());
        case Kind::Exponent:
            // C++ evaluates the object of a member call before its arguments, so the base draws
            // before the power even though both stand in one expression.
            return Of(node.Exponent().Base()).Pow(Of(node.Exponent().Power()));
        case Kind::Modulo:
            return Divided(node.Modulo(), std::modulus());
        case Kind::If:
            return Of(node.If());
        }
        ThrowUnknown("Unhandled validator expression type", node.OneofTypeCase());
    }

private:
    /// The three kinds of child node offer different subsets of the same members.
    template <typename Child>
    Value OfChild(Child child) const
    {
        using Kind = typename Child::OneofTypeOneofCase;
        const Kind kind = child.OneofTypeCase();
        // A chain of ifs and not a switch, because a case label for a kind that this child type
        // lacks would not compile.
        if (kind == Kind::None)
            return 0;
        if (kind == Kind::Value)
            return Of(child.Value());
        if (kind == Kind::Divide)
            return Of(child.Divide());
        if (kind == Kind::Multiply)
            return Of(child.Multiply());
        // Having `Add` stands for having `Subtract` too. A child type that offers only one of the
        // two would need a test of its own, since a kind without a branch here ends in the throw
        // below.
        if constexpr (requires { child.Add(); }) {
            if (kind == Kind::Subtract)
                return Of(child.Subtract());
            if (kind == Kind::Add)
                return Of(child.Add());
        }
        if constexpr (requires { child.Compare(); }) {
            if (kind == Kind::Compare)
                return Of(child.Compare());
        }
        ThrowUnknown("Unknown expression type", kind);
    }

    /// Starts from the first entry and not from `ifEmpty`, so that a lone entry keeps its kind.
    template <typename Node, typename Operation>
    Value Fold(Node node, Value ifEmpty, Operation operation) const
    {
        // Empty until the first entry has been evaluated. For the sum of 2, 3 and 4 it holds 2,
        // then 5, then 9. Entries are taken in list order, which fixes the order of their draws.
        std::optional<Value> result;
        for (const Nodes::Expression entry : node.Expressions())
            result = result ? operation(*result, Of(entry)) : Of(entry);
        // Reached with no result only for an empty list: 0 for a sum, 1 for a product.
        return result.value_or(ifEmpty);
    }

    // Asks whether some entry has the wanted truth value and stops at the first that does. An
    // empty list gives false for either value of `wanted`, and `LogicAnd` relies on that.
    template <typename Node>
    bool AnyIs(bool wanted, Node node) const
    {
        for (const Nodes::Expression entry : node.Expressions()) {
            if (Of(entry).AsBool() == wanted)
                return true;
        }
        return false;
    }

    // Shared by division and remainder. Both operands are evaluated before the divisor is tested,
    // so a zero divisor does not change how many random values are drawn.
    template <typename Node, typename Operation>
    Value Divided(Node node, Operation operation) const
    {
        const Value left = Of(node.Left());
        const Value right = Of(node.Right());
        // The managed policy catches zero before the operation runs, with both operands deciding
        // the kind of the largest value. A job passes the zero on, and the operators of the value
        // type settle the result.
        return m_managed && !right.AsBool() ? Value::Largest(left, right) : operation(left, right);
    }

    Value Of(Nodes::AddExpression node) const { return Fold(node, 0, std::plus()); }
    Value Of(Nodes::MultiplyExpression node) const { return Fold(node, 1, std::multiplies()); }
    Value Of(Nodes::DivideExpression node) const { return Divided(node, std::divides()); }

    Value Of(Nodes::SubtractExpression node) const
    {
        // The left side has a statement of its own because C++ leaves the order of the operands of
        // `-` open. Written as one expression, the right side could draw its random values first.
        const Value left = OfChild(node.Left());
        return left - OfChild(node.Right());
    }

    // Both sides are evaluated, left first, before the operator is looked at, so their draws
    // happen whichever comparison follows. The result is a truth value.
    Value Of(Nodes::CompareExpression node) const
    {
        using Operator = Nodes::CompareExpression::Types::Operator;
        const Value left = OfChild(node.Left());
        const Value right = OfChild(node.Right());
        switch (node.Op()) {
        case Operator::Equal:
            return left == right;
        case Operator::NotEqual:
            return left != right;
        case Operator::GreaterThan:
            return left > right;
        case Operator::LessThan:
            return left < right;
        case Operator::GreaterOrEqual:
            return left >= right;
        case Operator::LessOrEqual:
            return left <= right;
        }
        ThrowUnknown("Unknown op", node.Op());
    }

    // With no compare in the condition, the managed policy gives 0 and a job evaluates `Values`,
    // as if the condition held.
    Value Of(Nodes::IfExpression node) const
    {
        // Asked first under both policies: reading a missing compare would make it present for the other one.
        if (!node.Condition().HasCompare())
            return m_managed ? 0 : Of(node.Values());
        // Only the chosen branch is evaluated, so random values in the other one draw nothing.
        return Of(Of(node.Condition().Compare()).AsBool() ? node.Values() : node.ElseValues());
    }

    Value Of(Nodes::NamedExpression node) const
    {
        const ExpressionData& named = m_data.ExpressionData;
        // The managed policy looks the name up on each evaluation; a job uses the id stored in the
        // node. An id without an entry gives 0 and leaves the depth alone.
        const int id = m_managed ? named.IdOf(node.Name().ToString()) : node.NameId();
        if (!named.Exists(id))
            return 0;
        // A reference to the evaluator's own counter, so the depth also carries over if a further
        // walk starts on the same evaluator while this one runs.
        int& depth = m_evaluator.m_namedExpressionDepth;
        // An expression that names itself enters at depths 0 to 9; the next entry finds 10, logs
        // and gives 0, and the ten levels above it finish with that value. Names standing side by
        // side in a sum do not add up, as each leaves before the next enters.
        if (depth >= MaxNamedExpressionDepth) {
            Platform::Log::Error(
                "Named expression {} is {} at the depth of more than 10 (a chain of more than 10 named "
                "expressions). You probably have an infinite loop.",
                node.Name().ToString(), m_managed ? "evaulated" : "evaluated");
            return 0;
        }
        ++depth;
        // Lowers the depth on each way out, including an exception from a nested node; otherwise
        // the evaluator would keep the raised count for later expressions. The guard needs its
        // name, since an unnamed one would end at once, before the nested expression is evaluated.
        const Platform::ScopeExit leave([&] { --depth; });
        return Of(named.Get(id)->Proto);
    }

    Value Of(Nodes::Value source) const
    {
        using Kind = Nodes::Value::OneofValueTypeOneofCase;
        using PassiveBehavior = PassiveBehaviorBufferElement;
        // Each leaf names its source and, for unit values, the member to read; the helpers below
        // deal with missing units and components.
        switch (source.OneofValueTypeCase()) {
        case Kind::None:
            return 0;
        case Kind::Constant:
            return FromProto(source.Constant());
        case Kind::Random:
            return Of(source.Random());
        case Kind::DamageAmount:
            // The amount comes from the context, not from a unit, and is 0 unless the effect under
            // way is a damage. With an amount of 80 and a multiplier of 0.5 this gives 40.
            return m_context.Effect.DamageAmount * FP::FromDouble(source.DamageAmount().Multiplier());
        case Kind::HealAmount:
            return m_context.Effect.HealAmount * FP::FromDouble(source.HealAmount().Multiplier());
        case Kind::TagCount:
            return Of(source.TagCount());
        case Kind::UnitLevel:
            return Of(source.UnitLevel());
        case Kind::AbilityLevel:
            return Of(source.AbilityLevel());
        case Kind::TolvaneUpgradeLevel:
            return Of(source.TolvaneUpgradeLevel());
        case Kind::UpgradeLevel:
            return Of(source.UpgradeLevel());
        case Kind::RemainingPathDistance:
            return OfUnit(source.RemainingPathDistance(), &WaypointsMoveComponent::RemainingDistance);
        case Kind::UnitAbilityCooldown:
            return Of(source.UnitAbilityCooldown());
        case Kind::Health:
            return OfUnit(source.Health(), &UnitHealthComponent::CurHealth);
        case Kind::MaxHealth:
            return OfUnit(source.MaxHealth(), &UnitHealthComponent::MaxHealth);
        case Kind::HealthFraction:
            return OfUnit(source.HealthFraction(), &UnitHealthComponent::Fraction);
        case Kind::Mana:
            return OfUnit(source.Mana(), &UnitManaComponent::CurMana);
        case Kind::MaxMana:
            return OfUnit(source.MaxMana(), &UnitManaComponent::MaxMana);
        case Kind::ManaFraction:
            return OfUnit(source.ManaFraction(), &UnitManaComponent::Fraction);
        case Kind::Shield:
            return OfUnit(source.Shield(), &UnitShieldComponent::CurShield);
        case Kind::MaxShield:
            return OfUnit(source.MaxShield(), &UnitShieldComponent::MaxShield);
        case Kind::ShieldFraction:
            return OfUnit(source.ShieldFraction(), &UnitShieldComponent::Fraction);
        case Kind::BehaviorStackCount:
            return OfPassiveBehavior(source.BehaviorStackCount(), &PassiveBehavior::StackCount);
        case Kind::BehaviorElapsedTime:
            return OfPassiveBehavior(source.BehaviorElapsedTime(), &PassiveBehavior::Progress);
        case Kind::BehaviorDuration:
            return OfPassiveBehavior(source.BehaviorDuration(), &PassiveBehavior::Duration);
        case Kind::AddExpressions:
            return Of(source.AddExpressions());
        case Kind::EffectCriticalHit:
            // Gives a whole number and not a truth value.
            return m_context.EffectCaster.IsCriticalHit ? 1 : 0;
        case Kind::UnitsDistance:
            return Of(source.UnitsDistance());
        }
        ThrowUnknown("Unhandled value type", source.OneofValueTypeCase());
    }

    /// The null entity if there is none.
    Entity SelectUnit(Nodes::UnitLocation location) const
    {
        if (location == Nodes::UnitLocation::CasterUnit)
            return m_context.EffectCaster.Entity;
        if (location == Nodes::UnitLocation::SourceUnit && m_context.EffectSource.IsUnit())
            return m_context.EffectSource.Entity;
        if (location == Nodes::UnitLocation::TargetUnit && m_context.EffectTarget.IsUnit())
            return m_context.EffectTarget.Entity;
        return {};
    }

    /// A job reads any entity that has the component, the managed policy only full units.
    template <typename Component>
    const Component* Read(Nodes::UnitLocation location) const
    {
        const Entity unit = SelectUnit(location);
        // The condition covers both tests: the managed policy gives null for an entity that is no
        // full unit, and in the other cases `TryGet` decides. Callers must test the pointer, as a
        // unit may lack the component.
        return m_managed && !UnitExists(m_world, unit) ? nullptr : m_world.TryGet<Component>(unit);
    }

    // The component type is deduced from the member pointer, so a leaf states it only once.
    // `std::invoke` accepts a field as well as a method, and the fallback is a fixed-point zero.
    template <typename Source, typename Member, typename Component>
    Value OfUnit(Source source, Member Component::*member) const
    {
        const Component* const component = Read<Component>(source.Unit());
        return component ? std::invoke(member, *component) : FP::Zero;
    }

    template <typename Source, typename Member>
    Value OfPassiveBehavior(Source source, Member PassiveBehaviorBufferElement::*member) const
    {
        const auto* const buffs = Read<Platform::DynamicBuffer<PassiveBehaviorBufferElement>>(source.Unit());
        if (!buffs)
            return 0;
        const int id = m_managed ? IdOf(m_data.BehaviorData.Get(source.Behavior().ToString())) : source.BehaviorId();
        // Takes the first buff with this id. Further entries with the same id are not added up,
        // unlike the tags in `TagCount`.
        const auto buff = std::ranges::find(*buffs, id, &PassiveBehaviorBufferElement::BehaviorId);
        // A missing behaviour gives whole 0 whichever member was asked for, the times included.
        return buff == buffs->end() ? Value(0) : Value((*buff).*member);
    }

    Value Of(Nodes::RandomValue source) const
    {
        using Kind = Nodes::RandomValue::OneofValueTypeOneofCase;
        // Binding the two generators draws nothing; the policy picks one of them in the cases
        // below.
        FRandom& shared = *m_evaluator.m_random;
        XorShift& own = m_evaluator.m_jobRandom;
        switch (source.OneofValueTypeCase()) {
        case Kind::None:
            Platform::Log::Error("Invalid expression: Value random expression type is <None>");
            return 0;
        case Kind::Int32Value: {
            const Nodes::RangeInt range = source.Int32Value();
            return m_managed ? shared.Next(range.Min(), range.Max()) : own.NextBetween(range.Min(), range.Max());
        }
        case Kind::DoubleValue: {
            const Nodes::RangeDouble range = source.DoubleValue();
            // The managed policy converts the bounds first and draws in fixed point, while a job
            // computes in double and converts the result. For 2 to 6 and a draw of 0.25, the job
            // gives 2 + 4 * 0.25 = 3. With the bounds swapped it gives 6 - 4 * 0.25 = 5.
            return m_managed ? shared.Next(FP::FromDouble(range.Min()), FP::FromDouble(range.Max()))
                             : FP::FromDouble(range.Min() + (range.Max() - range.Min()) * own.NextDouble());
        }
        }
        // This is a `std::out_of_range`, which is a logic error, where the other unknown kinds
        // throw `std::runtime_error`. A handler for one does not catch the other.
        throw std::out_of_range("Unknown kind of random value " + Native::EnumName(source.OneofValueTypeCase()));
    }

    Value Of(Nodes::TagCount source) const
    {
        const auto* const tags = Read<Platform::DynamicBuffer<UnitTagBufferElement>>(source.Unit());
        if (!tags)
            return 0;
        const int id = m_managed ? m_data.TagDic.IdOf(source.TagName().ToString()) : source.TagNameId();
        // Matching entries are summed, since a unit can hold the same tag under several effect
        // trees. With 2 global stacks, 3 under the caster's tree and 4 under another tree, the
        // count is 5.
        Value count = 0;
        for (const UnitTagBufferElement& tag : *tags) {
            if (tag.TagNameId == id &&
                (tag.EffectTreeId == GlobalEffectTreeId || tag.EffectTreeId == m_context.EffectCaster.EffectTreeId))
                count = count + tag.Count;
        }
        return count;
    }

    // The level belongs to the data of the unit's type, so two units of one type give the same
    // value. A missing unit or an unknown type gives a fixed-point zero.
    Value Of(Nodes::UnitLevel source) const
    {
        const auto* const unit = Read<UnitComponent>(source.Unit());
        const UnitInfo* const type = unit ? m_data.UnitTypeData.Get(unit->TypeId()) : nullptr;
        return type ? Value(type->Proto.Level()) : Value(FP::Zero);
    }

    // No unit is involved: this is the level in the ability's data. A job takes the copy stored in
    // the node, and the managed policy looks the ability up by name, an unknown one giving 0.
    Value Of(Nodes::AbilityLevel source) const
    {
        if (!m_managed)
            return source.Level();
        const auto* const ability = m_data.AbilityData.Get(source.Ability().ToString());
        return ability ? ability->Proto.Level() : 0;
    }

    // Works like the ability level, but the managed policy always answers in fixed point, also
    // when the upgrade is unknown.
    Value Of(Nodes::DataUpgradeLevel source) const
    {
        if (!m_managed)
            return source.Level();
        const auto* const upgrade = m_data.DataUpgradeData.GetDataUpgrade(source.DataUpgrade().ToString());
        return upgrade ? FP(upgrade->Proto.Level()) : FP::Zero;
    }

    Value Of(Nodes::UpgradeLevel source) const
    {
        const int id = m_managed ? IdOf(m_data.UpgradeData.Get(source.Upgrade().ToString())) : source.UpgradeId();
        // Unlike the two levels above, this one is asked of the view's queries and not read from
        // the data. Id 0 gives 0 without a query.
        return id == 0 ? 0 : m_evaluator.m_view.Queries.UpgradeLevel(id);
    }

    Value Of(Nodes::UnitAbilityCooldown source) const
    {
        const auto* const abilities = Read<Platform::DynamicBuffer<AbilityBufferElement>>(source.Unit());
        if (!abilities)
            return FP::Zero;
        const int id = m_managed ? m_data.AbilityData.IdOf(source.Ability().ToString()) : source.AbilityId();
        // A unit without the ability gives the same 0 as an ability whose cooldown has run out, so
        // an expression cannot tell the two apart.
        const auto ability = std::ranges::find(*abilities, id, &AbilityBufferElement::Id);
        if (ability == abilities->end())
            return FP::Zero;
        // The flag selects the ability's modified period in place of its current cooldown.
        return source.UseCooldownPeriod() ? ability->PeriodModified() : ability->Cooldown;
    }

    Value Of(Nodes::UnitsDistance source) const
    {
        const auto* const from = Read<PositionComponent>(source.FromUnit());
        const auto* const to = Read<PositionComponent>(source.ToUnit());
        // Measured on the ground plane, so height does not count: units 3 apart in x and 4 in z
        // are 5 apart at any y. A missing position also gives 0, and a test for "closer than" then
        // holds.
        return from && to ? FVector2::Distance(from->xz(), to->xz()) : FP::Zero;
    }

    // Not const, although the walk's methods are: random values advance the evaluator's generators
    // and named expressions move its depth counter.
    Evaluator& m_evaluator;
    const World& m_world;
    const SharedData& m_data;
    const ExpressionContext& m_context;
    // The policy as a flag; false means a job.
    bool m_managed;
};

// Defined once here because `OwnJob::Run` is a template in the header, and its instances in
// different source files share these markers.
const Perfetto::PerfettoSimulationMarker OwnJob::ValidateMarker("Blob ValidateInternal");
const Perfetto::PerfettoSimulationMarker OwnJob::AllocateMarker("Allocate Job");
const Perfetto::PerfettoSimulationMarker OwnJob::RunMarker("Job Run");

Evaluator::Evaluator(const WorldView& view, FRandom& random, Policy policy)
    : m_view(view), m_policy(policy), m_random(&random)
{
    // The managed policy skips this block, so making its evaluator draws nothing and leaves the
    // wave progress at its default.
    if (policy == Policy::Job) {
        m_waves = view.Queries.Waves();
        // Making a job moves the game's generator, so adding or dropping one shifts the later
        // draws of the game.
        m_jobRandom = XorShift::SeededFrom(random);
    }
}

ExpressionValue Evaluator::Evaluate(ExpressionView expression, const ExpressionContext& context)
{
    // The walk is a temporary that ends with this statement, so its reference to the context does
    // not outlive the call.
    return ExpressionWalk(*this, context).Of(expression);
}

} // namespace ZEVO::Engine::Data
