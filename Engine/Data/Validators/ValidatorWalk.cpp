// Decides what each condition that a validator can state means. A validator that tests a unit's tags does so through
// an expression: the `TagCount` value, in Expressions/Evaluator.cpp. A combine only chooses And or Or: what an empty
// list gives, and where a list stops, is `ValidateAll` and `ValidateAny` in Expressions/Evaluator.h. A game binds it
// in Engine/Simulation/Evaluation.h.
// A job (ValidateValidatorJob) takes a unit only when it has AI (`TdBehaviorComponent`), the managed evaluator any full
// or simple unit; a role set to `None` is no unit to a job and the field's default (the target, the caster for
// parent_unit) to the managed one. Units within range are counted around the caster, each one that passes the filter
// and, on a copy of the context with it as the target, all its own target validators; nearby health is counted around
// the target.

#include "Engine/Components/Ai.h"
#include "Engine/Components/Movement.h"
#include "Engine/Components/Transform.h"
#include "Engine/Components/Vitals.h"
#include "Engine/Data/Expressions/Evaluator.h"
#include "Engine/Data/Routes/WaypointsData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Targeting/EffectResolution.h"
#include "Engine/Data/Targeting/UnitFilter.h"
#include "Engine/Data/Validators/ValidatorData.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/ScopeExit.h"
#include "Platform/Entities/World.h"

#include <fmt/format.h>

#include <algorithm>

namespace ZEVO::Engine::Data {
namespace {

using Conditions = Views::Validator::Types;
using HealthValueType = Conditions::ValidatorValueType;
using RangeDouble = Views::ValidatorExpressions::Types::RangeDouble;
using RangeInt = Views::ValidatorExpressions::Types::RangeInt;

/// The error for a definition whose case has no test: an empty one, or one from newer data than this build knows.
/// Loading drops empty definitions, so only a caller that builds its own can meet it.
constexpr std::string_view UnknownCaseError = "Not implemented yet {0}";

/// Far beyond any sensible nesting of combines and target validators.
constexpr int MaxValidatorDepth = 64;

bool IsInside(RangeInt range, std::ptrdiff_t count)
{
    return range.Min() <= count && count <= range.Max();
}

/// Nothing if the value type names no measure of health.
std::optional<bool> IsHealthInside(const UnitHealthComponent& health, HealthValueType type, RangeDouble range)
{
    if (type == HealthValueType::Absolute || type == HealthValueType::Percentage) {
        const FP value = type == HealthValueType::Absolute ? health.CurHealth : health.Fraction();
        return FP::FromDouble(range.Min()) <= value && value <= FP::FromDouble(range.Max());
    }
    if (type != HealthValueType::None)
        Platform::Log::Error("Validator Error: Unhandled validator value type <{}>", Native::EnumName(type));
    return std::nullopt;
}

} // namespace

/// Judges one validator in one situation. A unit or place that is not there makes a condition false, and so does a
/// component that the unit lacks.
class ValidatorWalk {
public:
    ValidatorWalk(Evaluator& evaluator, const ExpressionContext& context)
        : m_evaluator(evaluator), m_view(evaluator.m_view), m_world(m_view.EntityManager), m_context(context),
          m_managed(evaluator.m_policy == Evaluator::Policy::Managed)
    {}

    /// Before negation.
    bool Holds(Views::Validator validator) const
    {
        using Kind = Views::Validator::OneofValidatorTypeOneofCase;
        switch (validator.OneofValidatorTypeCase()) {
        case Kind::None:
            return true;
        case Kind::UnitWithinRange:
            return Test(validator.UnitWithinRange());
        case Kind::NearbyUnitHealth:
            return Test(validator.NearbyUnitHealth());
        case Kind::HealthValue:
            return Test(validator.HealthValue());
        case Kind::TroopAmount:
            return Test(validator.TroopAmount());
        case Kind::IsChild:
            return Test(validator.IsChild());
        case Kind::UnitFilter:
            return Test(validator.UnitFilter());
        case Kind::Combine:
            return Test(validator.Combine());
        case Kind::UnitEngaged:
            return Test(validator.UnitEngaged());
        case Kind::UnitType:
            return Test(validator.UnitType());
        case Kind::LocationIsLane:
            return Test(validator.LocationIsLane());
        case Kind::UnitAiBehavior:
            return Test(validator.UnitAiBehavior());
        case Kind::WaveStarted:
            return HaveWavesStarted();
        case Kind::UnitStats:
            return Test(validator.UnitStats());
        case Kind::PointOnNavmesh:
            return Test(validator.PointOnNavmesh());
        case Kind::EffectCriticalHit:
            return m_context.EffectCaster.IsCriticalHit;
        case Kind::UnitIsMoving:
            return Test(validator.UnitIsMoving());
        case Kind::PointOnCliff:
            return Test(validator.PointOnCliff());
        case Kind::Expression:
            return m_evaluator.Evaluate(validator.Expression(), m_context).AsBool();
        }
        // An empty definition, or a case from newer data than this build knows, has no test to run.
        throw std::runtime_error(
            fmt::format(fmt::runtime(UnknownCaseError), Native::EnumName(validator.OneofValidatorTypeCase())));
    }

private:
    /// The managed policy reads an explicit `None` as the field's default.
    template <typename Enum>
    Enum OrDefault(Enum value, Enum fallback) const
    {
        return m_managed && value == Enum::None ? fallback : value;
    }

    /// The null entity if there is none.
    Entity Select(UnitRole role, UnitRole fallback = UnitRole::TargetUnit) const
    {
        return *GetEffectUnit(m_world, OrDefault(role, fallback), m_context.EffectCaster, m_context.EffectSource,
                              m_context.EffectTarget, m_managed ? Presence::FullOrSimpleUnit : Presence::HasAi);
    }

    template <typename Component>
    const Component* Read(UnitRole role) const
    {
        return m_world.TryGet<Component>(Select(role));
    }

    /// Without a role, reads the target's entity whatever the target's type.
    template <typename Component>
    const Component* ReadTargetFirst(UnitRole role) const
    {
        return role == UnitRole::None ? m_world.TryGet<Component>(m_context.EffectTarget.Entity)
                                      : Read<Component>(role);
    }

    Resolved<FVector> Locate(PlaceRole role, Presence presence = Presence::FullOrSimpleUnit) const
    {
        return GetEffectPosition(m_world, role, m_context.EffectCaster, m_context.EffectSource, m_context.EffectTarget,
                                 presence);
    }

    /// The units around `centre` that pass the condition's filter; nothing if the centre is no unit.
    template <typename Condition>
    std::optional<std::vector<Entity>> UnitsAround(Entity centre, Condition condition) const
    {
        if (!m_world.Has<UnitComponent, PositionComponent>(centre))
            return std::nullopt;
        const FP radius = ExtendedRange(FP::FromDouble(condition.Range()), centre, {}, m_world,
                                        condition.DistanceCheckMode(), condition.DistanceExtendMode());
        std::vector<Entity> units;
        m_view.Queries.GetUnitsInCircle(m_world.Get<PositionComponent>(centre).Value, radius,
                                        condition.DistanceCheckMode(), units);
        const UnitFilter filter = ToUnitFilter(condition.SearchFilter());
        std::erase_if(units, [&](Entity unit) {
            return !m_world.Has<UnitComponent, UnitStatsComponent>(unit) ||
                   !filter.Includes(m_world.Get<UnitComponent>(centre), m_world.Get<UnitComponent>(unit),
                                    m_world.Get<UnitStatsComponent>(unit));
        });
        return units;
    }

    bool Test(Conditions::UnitWithinRange condition) const
    {
        const auto units = UnitsAround(m_context.EffectCaster.Entity, condition);
        if (!units)
            return false;
        ExpressionContext context = m_context;
        int count = 0;
        for (const Entity unit : *units) {
            context.EffectTarget = Target::FromEntity(unit);
            count += m_evaluator.ValidateAll(condition.TargetValidatorsIds(), context);
        }
        return IsInside(condition.UnitCountRange(), count);
    }

    bool Test(Conditions::NearbyUnitHealth condition) const
    {
        const auto units = UnitsAround(m_context.EffectTarget.Entity, condition);
        if (!units || !IsInside(condition.UnitCountRange(), std::ssize(*units)))
            return false;
        const HealthValueType type = OrDefault(condition.ValueType(), HealthValueType::Absolute);
        return IsInside(condition.CheckHealthUnitRange(), std::ranges::count_if(*units, [&](Entity unit) {
                            const auto* const health = m_world.TryGet<UnitHealthComponent>(unit);
                            return health && IsHealthInside(*health, type, condition.HealthValueRange()) == true;
                        }));
    }

    bool Test(Conditions::HealthValue condition) const
    {
        const UnitRole role = OrDefault(condition.WhichUnit(), UnitRole::TargetUnit);
        if (const auto* const health = ReadTargetFirst<UnitHealthComponent>(role))
            return IsHealthInside(*health, condition.ValueType(), condition.HealthValueRange()).value_or(true);
        // A simple unit has no such health, but with no value type none is read.
        return condition.ValueType() == HealthValueType::None && !Select(role).IsNull();
    }

    bool Test(Conditions::TroopAmount condition) const
    {
        const auto* const children = m_world.TryBuffer<ChildrenEntityBufferElement>(m_context.EffectTarget.Entity);
        // The name decides and not its id, which is 0 too for a type that the level does not use.
        const auto counts = [&](const ChildrenEntityBufferElement& child) {
            return condition.UnitTypeName().Empty() || IsOfType(child.ChildUnit, condition.UnitTypeNameId());
        };
        return IsInside(condition.AmountRange(), children ? std::ranges::count_if(*children, counts) : 0);
    }

    bool Test(Conditions::IsChild condition) const
    {
        const Entity child = Select(condition.ChildUnit());
        const Entity parent = Select(condition.ParentUnit(), UnitRole::CasterUnit);
        const auto* const children = m_world.TryBuffer<ChildrenEntityBufferElement>(parent);
        return !child.IsNull() && children &&
               std::ranges::count(*children, child, &ChildrenEntityBufferElement::ChildUnit) > 0;
    }

    bool Test(Conditions::UnitFilter condition) const
    {
        const auto* const unit = Read<UnitComponent>(condition.WhichUnit());
        return unit && unit->UnitType() == static_cast<UnitType>(condition.ValidateUnitFilter());
    }

    bool Test(Conditions::UnitType condition) const
    {
        return IsOfType(Select(condition.WhichUnit()), condition.UnitTypeNameId());
    }

    bool IsOfType(Entity entity, int typeId) const
    {
        const auto* const unit = m_world.TryGet<UnitComponent>(entity);
        return unit && unit->TypeId() == typeId;
    }

    bool Test(Conditions::Combine condition) const
    {
        return condition.Operation() == Conditions::Combine::Types::CombineOperation::Or
                   ? m_evaluator.ValidateAny(condition.ValidatorListIds(), m_context)
                   : m_evaluator.ValidateAll(condition.ValidatorListIds(), m_context);
    }

    bool Test(Conditions::UnitEngaged condition) const
    {
        const auto* const ai = ReadTargetFirst<TdBehaviorComponent>(condition.WhichUnit());
        return ai && ai->EngageStatus == EngageStatus::Engaged;
    }

    bool Test(Conditions::UnitAiBehavior condition) const
    {
        const auto* const ai = Read<TdBehaviorComponent>(condition.WhichUnit());
        return ai && ai->TdBehaviorType == static_cast<BehaviorType>(condition.BehaviorType());
    }

    bool Test(Conditions::UnitStats condition) const
    {
        const UnitFilterFlag air = ToUnitFilterFlag(condition.Air());
        if (air == UnitFilterFlag::Allowed)
            return !Select(condition.WhichUnit()).IsNull();
        const auto* const stats = Read<UnitStatsComponent>(condition.WhichUnit());
        return stats && Passes(air, stats->IsAir());
    }

    bool Test(Conditions::UnitIsMoving condition) const
    {
        const auto* const movement =
            ReadTargetFirst<MovementComponent>(OrDefault(condition.WhichUnit(), UnitRole::TargetUnit));
        return movement && IsMoving(movement->AnimationState);
    }

    bool Test(Conditions::LocationIsLane condition) const
    {
        const Resolved<FVector> position = Locate(OrDefault(condition.Target(), PlaceRole::TargetUnit),
                                                  m_managed ? Presence::FullOrSimpleUnit : Presence::HasPosition);
        return position &&
               m_view.SharedData.WaypointsData.IsInWaypoint(position.Value.xz(), condition.IgnoreRallyDisabledLanes());
    }

    bool Test(Conditions::PointOnNavmesh condition) const
    {
        const Resolved<FVector> position = Locate(condition.Target());
        const auto nearest = position ? m_view.Queries.NearestWalkablePoint(*position) : std::nullopt;
        return nearest && FVector2::DistanceSquared(nearest->xz(), position.Value.xz()) < FP::Epsilon;
    }

    bool Test(Conditions::PointOnCliff condition) const
    {
        const Resolved<FVector> position = Locate(condition.Location());
        return position && FP::FromFloat(m_view.Queries.TerrainHeight(position.Value.x.AsFloat(),
                                                                      position.Value.z.AsFloat())) > FP::Epsilon;
    }

    /// The first wave has not started while it is delayed or counting down.
    bool HaveWavesStarted() const
    {
        const WorldQueries::WaveProgress waves = m_managed ? m_view.Queries.Waves() : m_evaluator.m_waves;
        return waves.CurrentWaveId > 1 || waves.SpawningOrFinished;
    }

    Evaluator& m_evaluator;
    const WorldView& m_view;
    const World& m_world;
    const ExpressionContext& m_context;
    bool m_managed;
};

bool Evaluator::Validate(int validatorId, const ExpressionContext& context)
{
    // Id 0 names no validator: it always passes, and its slot is never read.
    if (validatorId == 0)
        return true;
    const ValidatorBase& validator = *m_view.SharedData.ValidatorData.GetValidator(validatorId);

    // Once endless, the whole check unwinds and fails: going on would walk every branch of the cycle to this depth.
    m_endless &= m_validatorDepth > 0;
    if (m_validatorDepth == MaxValidatorDepth && !std::exchange(m_endless, true))
        Platform::Log::Error("Validator <{}> refers to itself without end, and fails.", validator.Name);
    if (m_endless)
        return false;

    ++m_validatorDepth;
    const Platform::ScopeExit leave([this] { --m_validatorDepth; });
    const bool holds = ValidatorWalk(*this, context).Holds(validator.Proto);
    return !m_endless && holds != validator.Proto.Negate();
}

int Evaluator::IdOfName(std::string_view name) const
{
    const ValidatorBase* const validator = m_view.SharedData.ValidatorData.Get(name);
    return validator ? validator->Id : 0;
}

} // namespace ZEVO::Engine::Data
