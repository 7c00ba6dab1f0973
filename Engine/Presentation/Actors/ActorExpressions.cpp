// Decides the values of actor expressions (`ActorNode::GetValue`): the conditions of action terms and the numbers of
// actions.

#include "Engine/Components/Abilities.h"
#include "Engine/Components/PassiveBehaviors.h"
#include "Engine/Components/Weapons.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Data/PlayerInfo.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Actors/ActorSystem.h"

#include <stdexcept>

// Evaluation of the actor expressions: the conditions of actor events and the numbers of actor actions. Values are
// fixed point; true is 1.0 and false 0. Unit data is read from the simulation through const access.
namespace ZEVO::Engine::Presentation {

namespace {

namespace E = Views;
using ExpressionKind = E::ActorExpressions_Expression::OneofTypeOneofCase;
using ValueKind = E::ActorExpressions_Value::ValueTypeOneofCase;

// Results are exactly 1.0 or 0, so they can be used as numbers too: an `Add` over two comparisons
// that hold gives 2. When a value is read as a condition, anything other than 0 counts as true,
// including 0.5 and -1.
FP Truth(bool value)
{
    return value ? FP(1) : FP(0);
}

// Walks one expression tree by recursion. `Evaluate` takes full expressions, while `Value` takes
// the narrower operand type and gets back to `Evaluate` through `Add`. An instance keeps
// references to the node and the event context, so it must not outlive the call that made it.
// Nothing is cached: a random number that occurs twice in a tree is drawn twice.
class Evaluator {
public:
    Evaluator(const ActorNode& node, const ActorEventContext& context)
        : m_node(node), m_context(context), m_system(node.Controller->System), m_world(m_system.Sim().World)
    {
        // The type is tested first because a presentation entity may have the same index and
        // version as a simulation unit. If the unit no longer has its component, `m_unit` stays
        // null, and that is the one thing the unit queries need to test.
        if (node.Scope->Source.Type == ActorScopeSourceType::Unit &&
            m_world.Has<UnitComponent>(node.Scope->Source.Entity))
            m_unit = node.Scope->Source.Entity;
    }

    FP Evaluate(E::ActorExpressions_Expression expression)
    {
        switch (expression.OneofTypeCase()) {
        case ExpressionKind::Compare:
            return Compare(expression.Compare());
        case ExpressionKind::Constant:
            return FP::FromDouble(expression.Constant().Value());
        case ExpressionKind::Variable:
            return Variable(expression.Variable());
        case ExpressionKind::Add:
            return Add(expression.Add());
        case ExpressionKind::If:
            return If(expression.If());
        case ExpressionKind::RandomInt:
            return RandomInt(expression.RandomInt());
        case ExpressionKind::Divide:
            return Divide(expression.Divide());
        case ExpressionKind::Multiply:
            return Multiply(expression.Multiply());
        case ExpressionKind::Subtract:
            return Subtract(expression.Subtract());
        case ExpressionKind::LogicNot:
            return LogicNot(expression.LogicNot());
        // Stops at the first operand that is 0, so the operands after it are not evaluated and
        // draw no random numbers. An empty list is true.
        case ExpressionKind::LogicAnd:
            for (const auto each : expression.LogicAnd().Expressions()) {
                if (Evaluate(each) == FP(0))
                    return FP(0);
            }
            return FP(1);
        // Stops at the first operand that is not 0 and gives 1, not that operand's value: operands
        // 0 and 5 give 1. An empty list is false.
        case ExpressionKind::LogicOr:
            for (const auto each : expression.LogicOr().Expressions()) {
                if (Evaluate(each) != FP(0))
                    return FP(1);
            }
            return FP(0);
        case ExpressionKind::AreaSearchRadius:
            return m_context.AreaSearchRadius;
        case ExpressionKind::UnitWeaponRange:
            return WeaponRange(expression.UnitWeaponRange().Weapon().ToString());
        case ExpressionKind::UnitAbilityRange:
            return AbilityRange(expression.UnitAbilityRange().Ability().ToString());
        case ExpressionKind::UnitTeamId:
            // Without a unit the result is 0, the same number that a neutral unit's team gives, so
            // the two can't be told apart here.
            return m_unit.IsNull() ? FP(0) : FP(Unit().TeamId);
        case ExpressionKind::BehaviorStackCount:
            return StackCount(expression.BehaviorStackCount().Behavior().ToString());
        case ExpressionKind::UnitRadius:
            return m_unit.IsNull() ? FP(0) : m_world.Get<UnitStatsComponent>(m_unit).Radius();
        case ExpressionKind::IsCriticalHit:
            // The inequality flips the answer when `Negate` is set: a critical hit gives 1 plain
            // and 0 negated, an ordinary hit 0 plain and 1 negated.
            return Truth(m_context.IsCriticalHit != expression.IsCriticalHit().Negate());
        case ExpressionKind::ViewerHasAllianceType:
            return ViewerHasAllianceType(expression.ViewerHasAllianceType().AllianceType());
        case ExpressionKind::ViewerHasPlayerId:
            return Truth(!m_unit.IsNull() && Unit().PlayerId == expression.ViewerHasPlayerId().PlayerId());
        case ExpressionKind::BehaviorStackCountDelta:
            // The change in stacks that the event carries, not the unit's present count, which
            // `StackCount` reads.
            return m_unit.IsNull() ? FP(0) : FP(m_context.BehaviorStackCountDelta);
        default:
            return FP(0);
        }
    }

private:
    // Requires a unit: callers test `m_unit` for null first.
    const UnitComponent& Unit() const { return m_world.Get<UnitComponent>(m_unit); }

    // Operands of comparisons, divisions, subtractions and negations come through here. Other
    // kinds, such as a critical hit test or a product, reach these places as the single term of an
    // `AddExpressions`, whose sum is then that term's value.
    FP Value(E::ActorExpressions_Value value)
    {
        switch (value.ValueTypeCase()) {
        case ValueKind::Constant:
            return FP::FromDouble(value.Constant().Value());
        case ValueKind::Variable:
            return Variable(value.Variable());
        case ValueKind::RandomInt:
            return RandomInt(value.RandomInt());
        case ValueKind::UnitWeaponRange:
            return WeaponRange(value.UnitWeaponRange().Weapon().ToString());
        case ValueKind::UnitAbilityRange:
            return AbilityRange(value.UnitAbilityRange().Ability().ToString());
        case ValueKind::AddExpressions:
            return Add(value.AddExpressions());
        default:
            return FP(0);
        }
    }

    // Looks only at this node's own variables, not at its parent's. A variable that was never set
    // reads as 0, just like one that was set to 0.
    FP Variable(E::ActorExpressions_VariableValue variable) const
    {
        const auto found = m_node.Variables.find(variable.Name().ToString());
        return found == m_node.Variables.end() ? FP(0) : found->second;
    }

    FP Add(E::ActorExpressions_AddExpression add)
    {
        FP sum(0);
        // Adds the raw fixed-point numbers as unsigned, so a sum that is too large wraps around;
        // overflow of the signed type would be undefined behaviour. Both raw values have the same
        // scale, so 1.5 + 2 gives 3.5 without any conversion. An empty list gives 0.
        for (const auto each : add.Expressions())
            sum = FP::FromRaw(static_cast<std::int64_t>(static_cast<std::uint64_t>(sum.RawValue()) +
                                                        static_cast<std::uint64_t>(Evaluate(each).RawValue())));
        return sum;
    }

    FP Compare(E::ActorExpressions_CompareExpression compare)
    {
        using Op = E::ActorExpressions_CompareExpression::Types::Operator;
        // Both sides are stored before the comparison, which fixes the order left, then right. If
        // both draw a random number, the draws then come in the same order on each run.
        const FP left = Value(compare.Left());
        const FP right = Value(compare.Right());
        switch (compare.Op()) {
        case Op::Equal:
            return Truth(left == right);
        case Op::NotEqual:
            return Truth(left != right);
        case Op::GreaterThan:
            return Truth(left > right);
        case Op::LessThan:
            return Truth(left < right);
        case Op::GreaterOrEqual:
            return Truth(left >= right);
        case Op::LessOrEqual:
            return Truth(left <= right);
        }
        // Reached for an operator value that is none of the six above; the comparison then counts
        // as false.
        return FP(0);
    }

    // There is no else branch: a false condition gives 0. Several of these inside one `Add` can
    // therefore act as a choice, since those whose condition fails contribute nothing.
    FP If(E::ActorExpressions_IfExpression expression)
    {
        using Kind = E::ActorExpressions_IfExpression_Condition::OneofConditionOneofCase;
        const auto condition = expression.Condition();
        FP value(0);
        switch (condition.OneofConditionCase()) {
        case Kind::Compare:
            value = Compare(condition.Compare());
            break;
        case Kind::Constant:
            value = FP::FromDouble(condition.Constant().Value());
            break;
        case Kind::Variable:
            value = Variable(condition.Variable());
            break;
        case Kind::Add:
            value = Add(condition.Add());
            break;
        // A condition that is not set leaves the value at 0, so it counts as false.
        default:
            break;
        }
        // The values are summed, and evaluated only when the condition holds: with the condition 3
        // > 2 and the values 2 and 5 the result is 7.
        return value == FP(0) ? FP(0) : Add(expression.Values());
    }

    FP RandomInt(E::ActorExpressions_RandomIntValue random)
    {
        // An empty or reversed range gives its minimum without asking the controller, so no random
        // number is used up: 5 to 3 gives 5.
        if (random.MinValue() >= random.MaxValue())
            return FP(random.MinValue());
        return FP(m_node.Controller->RandomInt(random.MinValue(), random.MaxValue()));
    }

    FP Divide(E::ActorExpressions_DivideExpression divide)
    {
        const FP left = Value(divide.Left());
        const FP right = Value(divide.Right());
        // A zero divisor gives -1 instead of dividing. As a condition that counts as true, and in
        // a comparison it lies below every ratio of non-negative numbers.
        return right == FP(0) ? FP(-1) : left / right;
    }

    FP Multiply(E::ActorExpressions_MultiplyExpression multiply)
    {
        // Starts at 1, so an empty product is 1, whereas an empty sum is 0. A factor of 0 does not
        // end the loop: later factors are still evaluated and may draw random numbers.
        FP product(1);
        for (const auto each : multiply.Expressions())
            product = product * Evaluate(each);
        return product;
    }

    // A side of a subtraction can't directly hold another subtraction; nesting one takes a `Value`
    // with an `AddExpressions` around it.
    FP SubtractChild(E::ActorExpressions_SubtractExpression_ChildExpression child)
    {
        using Kind = E::ActorExpressions_SubtractExpression_ChildExpression::OneofTypeOneofCase;
        switch (child.OneofTypeCase()) {
        case Kind::Value:
            return Value(child.Value());
        case Kind::Divide:
            return Divide(child.Divide());
        case Kind::Multiply:
            return Multiply(child.Multiply());
        default:
            return FP(0);
        }
    }

    FP Subtract(E::ActorExpressions_SubtractExpression subtract)
    {
        // Stored first because C++ leaves the evaluation order of the operands of `-` open; random
        // draws on the left thus come before those on the right. With 10 on the left and 6 / 2 on
        // the right the result is 7.
        const FP left = SubtractChild(subtract.Left());
        return left - SubtractChild(subtract.Right());
    }

    FP LogicNot(E::ActorExpressions_LogicNotExpression logicNot)
    {
        using Kind = E::ActorExpressions_LogicNotExpression_ChildExpression::OneofTypeOneofCase;
        const auto child = logicNot.Expression();
        FP value(0);
        switch (child.OneofTypeCase()) {
        case Kind::Value:
            value = Value(child.Value());
            break;
        case Kind::Divide:
            value = Divide(child.Divide());
            break;
        case Kind::Multiply:
            value = Multiply(child.Multiply());
            break;
        case Kind::Subtract:
            value = Subtract(child.Subtract());
            break;
        case Kind::Add:
            value = Add(child.Add());
            break;
        case Kind::Compare:
            value = Compare(child.Compare());
            break;
        // A child that is not set leaves the value at 0, so its negation is true.
        default:
            break;
        }
        // Only exactly 0 negates to 1. The negation of 3 is 0, and so is that of a division by
        // zero, which gives -1.
        return Truth(value == FP(0));
    }

    // Reads the stats without testing for a unit, so it may be called only after the caller has
    // ruled out a null `m_unit`.
    FP RadiusIfExtended(Views::DistanceExtendModes mode) const
    {
        return mode == Views::DistanceExtendModes::IncludeSourceUnitRadius
                   ? m_world.Get<UnitStatsComponent>(m_unit).Radius()
                   : FP(0);
    }

    // The modifier is applied to the weapon's base range alone and the unit's radius is added
    // afterwards, so it does not change the radius. If it turns 5 into 6 and the radius is 0.5,
    // the result is 6.5.
    FP WeaponDisplayRange(const WeaponBufferElement& weapon, const Data::WeaponInfo& info) const
    {
        return weapon.WeaponModifiers.WeaponRangeModifier.Apply(info.Stats.Range) +
               RadiusIfExtended(info.DistanceExtendMode);
    }

    FP WeaponRange(const std::string& name) const
    {
        const auto* weapons = m_unit.IsNull() ? nullptr : m_world.TryBuffer<WeaponBufferElement>(m_unit);
        if (!weapons)
            return FP(0);
        const Data::WeaponData& data = m_system.Data().WeaponData;
        // A name that the level does not use counts as none.
        const Data::WeaponInfo* named = name.empty() ? nullptr : data.TryGet(name);
        // Separates two cases in which `named` is null. A name that `HasName` does not know gives
        // 0, while one that it knows but `TryGet` does not find goes on to the search over all
        // weapons, as an empty name does.
        if (!name.empty() && !data.HasName(name))
            return FP(0);
        if (named) {
            // The unit must carry the named weapon, but `Enabled` is not consulted: a disabled
            // weapon still reports its range when asked for by name.
            for (const WeaponBufferElement& weapon : *weapons) {
                if (weapon.Id == named->Id)
                    return WeaponDisplayRange(weapon, *named);
            }
            return FP(0);
        }
        FP largest(0);
        for (const WeaponBufferElement& weapon : *weapons) {
            // `Exists` guards `Get`, so a weapon without data is skipped. With enabled weapons of
            // range 5 and 7 and a disabled one of 9 the result is 7; with none enabled it is 0.
            const Data::WeaponInfo* info = data.Exists(weapon.Id) ? data.Get(weapon.Id) : nullptr;
            if (weapon.Enabled && info)
                largest = std::max(largest, WeaponDisplayRange(weapon, *info));
        }
        return largest;
    }

    // Follows the same steps as `WeaponRange`, but the range comes from the ability's data alone,
    // with no modifier from the unit's buffer entry.
    FP AbilityRange(const std::string& name) const
    {
        const auto* abilities = m_unit.IsNull() ? nullptr : m_world.TryBuffer<AbilityBufferElement>(m_unit);
        if (!abilities)
            return FP(0);
        const Data::AbilityData& data = m_system.Data().AbilityData;
        const auto displayRange = [&](const Data::AbilityInfo& info) {
            return info.Range + RadiusIfExtended(info.Proto.DistanceExtendMode());
        };
        const Data::AbilityInfo* named = name.empty() ? nullptr : data.TryGet(name);
        if (!name.empty() && !data.HasName(name))
            return FP(0);
        if (named) {
            // The buffer only shows whether the unit has the ability; the range itself is computed
            // from `named`.
            for (const AbilityBufferElement& ability : *abilities) {
                if (ability.Id == named->Id)
                    return displayRange(*named);
            }
            return FP(0);
        }
        FP largest(0);
        for (const AbilityBufferElement& ability : *abilities) {
            const Data::AbilityInfo* info = data.Exists(ability.Id) ? data.Get(ability.Id) : nullptr;
            if (ability.Enabled && info)
                largest = std::max(largest, displayRange(*info));
        }
        return largest;
    }

    FP StackCount(const std::string& name) const
    {
        // An empty name gives 0 here; it does not stand for any behavior, unlike in the range
        // queries.
        if (m_unit.IsNull() || name.empty())
            return FP(0);
        const Data::BehaviorInfo* behavior = m_system.Data().BehaviorData.TryGet(name);
        const auto* behaviors = m_world.TryBuffer<PassiveBehaviorBufferElement>(m_unit);
        if (!behavior || !behaviors)
            return FP(0);
        for (const PassiveBehaviorBufferElement& entry : *behaviors) {
            // The first entry with the id decides; counts are not added up over entries.
            if (entry.BehaviorId == behavior->Id)
                return FP(entry.StackCount);
        }
        return FP(0);
    }

    FP ViewerHasAllianceType(E::ActorExpressions_ViewerHasAllianceType::Types::AllianceType type) const
    {
        using Alliance = E::ActorExpressions_ViewerHasAllianceType::Types::AllianceType;
        // Comes before the test for a unit, so a bad type throws even when the scope has no unit.
        if (type != Alliance::Player && type != Alliance::Ally && type != Alliance::Enemy && type != Alliance::Neutral)
            throw std::invalid_argument(fmt::format("Unhandled alliance type: {}", static_cast<int>(type)));
        if (m_unit.IsNull())
            return FP(0);
        const UnitComponent& unit = Unit();
        const int viewer = m_system.Data().CurrentPlayerId;
        // Stays 0 when the current player is not in the player list.
        int viewerTeam = 0;
        m_world.Each([&](Entity, const Data::PlayerInfoSingletonComponent&,
                         const Platform::DynamicBuffer<Data::PlayerInfoBufferElement>& players) {
            for (const auto& player : players) {
                if (player.PlayerId == viewer)
                    viewerTeam = player.Team;
            }
        });
        // Example with viewer 1 on team 2: a unit of player 1 is `Player` only, one of player 3 on
        // team 2 is `Ally`, one on team 5 is `Enemy`. Team 0 is excluded from `Enemy`, so a
        // neutral unit is not hostile.
        switch (type) {
        case Alliance::Player:
            return Truth(unit.PlayerId == viewer);
        case Alliance::Ally:
            return Truth(unit.TeamId == viewerTeam && unit.PlayerId != viewer);
        case Alliance::Enemy:
            return Truth(unit.TeamId != viewerTeam && unit.TeamId != 0);
        case Alliance::Neutral:
            return Truth(unit.TeamId == 0);
        }
        return FP(0);
    }

    const ActorNode& m_node;
    const ActorEventContext& m_context;
    // Must stay declared before `m_world`: members are initialized in declaration order, and
    // `m_world` is obtained through this one.
    ActorSystem& m_system;
    const World& m_world;
    // Null when the scope's source is not a unit or the unit is gone.
    Entity m_unit;
};

} // namespace

FP ActorNode::GetValue(Views::ActorExpressions_Expression expression, const ActorEventContext& context) const
{
    // A null expression gives 0, which a caller that reads it as a condition sees as false.
    if (expression.IsNull())
        return FP(0);
    return Evaluator(*this, context).Evaluate(expression);
}

} // namespace ZEVO::Engine::Presentation
