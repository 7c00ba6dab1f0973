// Finding the units of an area search: the caster's and source's flags, tags, validators, the shuffle and the cut to
// `MaxUnitCount`. The filter's flags and sort keys are decided in Engine/Data/Targeting/UnitFilter.cpp, the shapes'
// tests in Movement/GridPartitionSystem.cpp; where a shape lies (a rectangle's `Extend` origin) here, in
// `Area::Collect`; what the effect then does is in SearchEffects.cpp.

#include "Engine/Simulation/Effects/AreaSearch.h"

#include "Engine/Components/SimpleUnit.h"
#include "Engine/Components/Transform.h"
#include "Engine/Data/Effects/EffectTargets.h"
#include "Engine/Simulation/Actions/FrameContext.h"
#include "Engine/Simulation/Evaluation.h"
#include "Engine/Simulation/Movement/GridPartitionSystem.h"
#include "Engine/Simulation/Ports/ActorEvents.h"
#include "Engine/Simulation/Units/TagSystem.h"

namespace ZEVO::Engine::Simulation {
namespace {

using Shape = Views::AreaSearchType::OneofAreaSearchTypeOneofCase;
using IncludeFlags = Views::EffectAreaSearch::Types::IncludeFlags;

/// A shape laid on the ground.
struct Area {
    // A reference, so an Area must not outlive the call it was made for. Both searches fill the
    // first members by position, so their order here must match those lists.
    const EffectCall& Call;
    Views::AreaSearchType Type;
    FVector Centre;
    // Collect replaces it for a rectangle whose length is given by the caller.
    FVector Forward;
    Views::DistanceCheckModes Mode;
    bool DebugDraw = false;
    bool SimpleUnits = false;
    /// Added to the outer radius.
    FP Extension;
    /// A circle's, once it has been collected.
    FP Radius;

    // Adds what the expressions come to onto the definition's number: a base of 5 with expressions
    // worth 1.5 gives 6.5. Every measure of a shape goes through here, except a length given by
    // the caller.
    FP Size(double base, Native::NativeMessageListView<ExpressionView> expressions) const
    {
        return FP::FromDouble(base) + Call.Sim.Frame->ValidatorJob().Accumulate(expressions, Call.JobContext());
    }

    // Measures the shape, lets the grid add the units inside it and draws it if asked. Children
    // are the exception: they come from the caster's hierarchy, so neither distance mode nor
    // drawing applies to them.
    void Collect(std::optional<FP> dynamicLength, std::vector<Entity>& units)
    {
        const GridPartitionDataView grid = Call.Sim.Grid->View();
        switch (Type.OneofAreaSearchTypeCase()) {
        case Shape::Circle:
            // Kept in the member because Show reports it later; the other shapes leave it at its
            // default.
            Radius = Size(Type.Circle().Radius(), Type.Circle().RadiusExpressions()) + Extension;
            grid.GetUnitsInCircle(Centre, Radius, Mode, units, SimpleUnits);
            return Draw(DebugDrawCommand::Circle(Centre, Forward, Radius));
        case Shape::CircleSector: {
            const Views::AreaSearchCircleSector sector = Type.CircleSector();
            // Only the outer edge is extended. With radii of 2 and 6 and an extension of 1 the
            // sector covers 2 to 7; extending the inner edge too would lose the units nearest the
            // centre.
            const FP outer = Size(sector.OuterRadius(), sector.OuterRadiusExpressions()) + Extension;
            const FP inner = Size(sector.InnerRadius(), sector.InnerRadiusExpressions());
            const FP angle = Size(sector.Angle(), sector.AngleExpressions());
            grid.GetUnitsInCircleSector(Centre, Forward, angle, outer, inner, Mode, units, SimpleUnits);
            return Draw(DebugDrawCommand::Sector(Centre, inner, outer, Forward, angle));
        }
        case Shape::Rectangle: {
            const Views::AreaSearchRectangle rectangle = Type.Rectangle();
            const FP width = Size(rectangle.Width(), rectangle.WidthExpressions());
            const FP length = dynamicLength ? *dynamicLength : Size(rectangle.Length(), rectangle.LengthExpressions());
            // A given length also turns the rectangle to where the source faces, dropping the
            // facing and adjustment worked out before. The centre keeps the offset that was laid
            // out with the earlier facing.
            if (dynamicLength)
                Forward = Call.Sim.World.Get<RotationComponent>(Call.Source.Entity).Value() * FVector::forward;
            const bool extend =
                rectangle.RectangleOrigin() == Views::AreaSearchRectangle::Types::RectangleOrigin::Extend;
            // The grid expects the middle of the rectangle, while Extend means that it starts at
            // the centre. With a length of 10, Extend covers 0 to 10 along Forward and the other
            // origins cover -5 to 5.
            const FVector middle = extend ? Centre + Forward * (length / 2) : Centre;
            grid.GetUnitsInRectangle(middle, Forward, width, length, 0, 0, Mode, units, SimpleUnits);
            return Draw(DebugDrawCommand::Rectangle(middle, Forward, width, length));
        }
        case Shape::Children:
            if (SimpleUnits)
                throw std::out_of_range("AreaSearchType Children is not supported for simple area search");
            return GetChildrenUnits(Call.Sim.World, Call.Caster.Entity, units);
        default:
            throw std::out_of_range("The area search " + Call.Effect.Name + " has no shape.");
        }
    }

    void Draw(const DebugDrawCommand& command) const
    {
        // The search's own flag or the frame's switch for all searches is enough.
        if (DebugDraw || Call.Sim.Frame->DrawAllAreaSearch)
            Call.Sim.Frame->DebugDrawCommands.push_back(command);
    }

    // Tells the actors where the search took place. Must come after Collect, which settles Radius
    // and may change Forward.
    void Show() const
    {
        Call.Sim.Outbox.EnqueueActorEvent(AreaSearchActionEvent(Call.Effect.Id, Call.Caster, Call.Source.ToTarget(),
                                                                Target::FromLocation(Centre), Radius, Forward,
                                                                {Call.Sim.Frame->LaunchMissileEffectId, Call.Source}));
    }
};

// Takes the first facing that can be had: the source's if the search asks for it, the one between
// the two offset places, the caster's, and at last identity. A source without a rotation falls
// through to the next choice.
FQuaternion FacingOf(const EffectCall& call, Views::EffectAreaSearch search)
{
    std::optional<FQuaternion> facing = search.UseSourceFacing() ? call.SourceRotation() : std::nullopt;
    if (!facing)
        facing = call.Facing(search.OffsetStart(), search.OffsetEnd());
    if (!facing)
        facing = call.CasterRotation().value_or(FQuaternion::identity);
    if (search.FacingAdjustment() == 0)
        return *facing;
    // The adjustment is in degrees. 90 becomes half of Pi and the look direction (-1, 0, 0), so a
    // positive adjustment turns from +z towards -x.
    const FP turn = FP::FromDouble(search.FacingAdjustment()) * FP::Pi / 180;
    // The turn stands on the left, so it is applied after the facing and about the world's
    // vertical axis, even if the facing is tilted.
    return FQuaternion::LookRotation({-FP::Sin(turn), 0, FP::Cos(turn)}) * *facing;
}

// Gives the rule for a unit with a role in the call. The first matching role decides: if the
// caster is its own target, only the Caster flag is read, whatever the Target flag says.
IncludeFlags PreFilter(const EffectCall& call, Views::EffectAreaSearch search, Entity unit)
{
    if (unit == call.Caster.Entity)
        return search.Caster();
    if (unit == call.Source.Entity)
        return search.Source();
    return unit == call.Target.Entity ? search.Target() : IncludeFlags::Normal;
}

/// In a world without tags no unit has any.
bool PassesTags(const EffectCall& call, Views::EffectAreaSearch search, Entity unit)
{
    if (!call.Sim.Tags)
        return search.RequiredTagNamesIds().Count() == 0;
    const int tree = call.Caster.EffectTreeId;
    return call.Sim.Tags->HasAllTags(unit, tree, search.RequiredTagNamesIds()) &&
           !call.Sim.Tags->HasAnyTag(unit, tree, search.ExcludedTagNamesIds());
}

// Decides whether a found unit stays in the full search. The role flags come first, then the
// filter, the tags and the validators.
bool Keeps(const EffectCall& call, Views::EffectAreaSearch search, const UnitFilter& filter, Entity unit)
{
    SimContext& sim = call.Sim;
    // Any flag but Normal is final: an included caster stays even if the filter, the tags or a
    // validator would refuse it.
    if (const IncludeFlags flag = PreFilter(call, search, unit); flag != IncludeFlags::Normal)
        return flag == IncludeFlags::Include;
    // This return also keeps the component reads below from being reached for an entity that is
    // not an existing unit.
    if (!UnitExists(sim.World, unit))
        return true;
    // The validators come last, so they run only for units that passed the rest. Their context
    // names the found unit as the target, in place of the call's own target.
    return filter.Includes({call.Caster.TeamId, call.Caster.PlayerId}, sim.World.Get<UnitComponent>(unit),
                           sim.World.Get<UnitStatsComponent>(unit)) &&
           PassesTags(call, search, unit) &&
           sim.Frame->ValidatorJob().ValidateAll(search.ValidatorsIds(),
                                                 {call.Caster, call.Source, Target::FromEntity(unit)});
}

/// Unlike in a full search, an ally may be of the same player and an enemy may be neutral.
bool SimpleFilter(Views::SimpleSearchFilter filter, const EffectCaster& caster, int playerId, int teamId)
{
    const auto passes = [](auto flag, bool property) { return Passes(static_cast<UnitFilterFlag>(flag), property); };
    // All four flags must pass, each against its own property. For a caster of team 1, a unit of
    // team 0 counts as both enemy and neutral, so either flag can drop it.
    return passes(filter.Ally(), teamId == caster.TeamId) && passes(filter.Enemy(), teamId != caster.TeamId) &&
           passes(filter.Player(), playerId == caster.PlayerId) && passes(filter.Neutral(), teamId == 0);
}

// Orders the kept units and cuts the list. Centre and source are the points from which the sort
// may measure.
void Rank(SimContext& sim, const UnitFilter& filter, const FVector& centre, const FVector& source, int maxCount,
          std::vector<Entity>& units)
{
    // Shuffled before sorting, so that units which the sort does not tell apart do not owe their
    // place to the order in which they were found.
    Shuffle(units, sim.Frame->Random);
    filter.Sort(units, sim.World, centre, source);
    // A maximum of 0 or less means no limit. With 12 units and a maximum of 5 the first 5 stay, so
    // this must follow the sort. The size test also keeps resize from padding a shorter list with
    // empty entities.
    if (maxCount > 0 && std::ssize(units) > maxCount)
        units.resize(maxCount);
}

} // namespace

// Lays the shape, collects, reports and then filters and ranks. A given length matters only to
// rectangles.
void AreaSearch(const EffectCall& call, std::optional<FP> dynamicLength, std::vector<Entity>& units)
{
    const Views::EffectAreaSearch search = call.Proto().AreaSearch();
    const Resolved<FVector> centre = call.Position(search.Location());
    const Resolved<FVector> source = call.Position(PlaceRole::SourceUnitOrLocation);
    // If either place cannot be resolved, the list stays as it came and no event is sent.
    if (!centre || !source)
        return;

    const FQuaternion facing = FacingOf(call, search);
    // The offset is turned with the facing: for a search facing +x, an offset of (0, 0, 2) moves
    // the centre by 2 along +x.
    Area area{call,
              search.AreaSearchType(),
              *centre + facing * ToFVector(search.Offset()),
              facing * FVector::forward,
              search.DistanceCheckMode(),
              search.DebugDraw()};
    // Extending a range of 0 yields the bare extension, which Collect adds to circles and sectors;
    // hence it is set before the call.
    area.Extension = ExtendedRange(0, call.Source.Entity, {}, call.Sim.World, area.Mode, search.DistanceExtendMode());
    area.Collect(dynamicLength, units);
    if (area.Type.OneofAreaSearchTypeCase() != Shape::Children)
        area.Show();

    const UnitFilter filter = ToUnitFilter(search.Filter());
    // Runs after the event was sent, so the actors show a search even when no unit is kept.
    std::erase_if(units, [&](Entity unit) { return !Keeps(call, search, filter, unit); });
    // Distances count from before the offset.
    Rank(call.Sim, filter, *centre, *source, search.MaxUnitCount(), units);
}

// The lighter search: centred on the target and facing as the caster does, with no offset, range
// extension, tags, validators or actor event.
void SimpleAreaSearch(const EffectCall& call, std::optional<FP> dynamicLength, std::vector<Entity>& units)
{
    const Views::EffectSimpleAreaSearch search = call.Proto().SimpleAreaSearch();
    const Resolved<FVector> centre = call.Position(PlaceRole::TargetUnitOrLocation);
    const Resolved<FVector> source = call.Position(PlaceRole::SourceUnitOrLocation);
    if (!centre || !source)
        return;

    const FVector forward = call.CasterRotation().value_or(FQuaternion::identity) * FVector::forward;
    // A temporary is enough, as nothing reads the shape after it has been collected.
    Area{call, search.AreaSearchType(), *centre, forward, search.DistanceCheckMode(), search.DebugDraw(), true}.Collect(
        dynamicLength, units);
    std::erase_if(units, [&](Entity unit) {
        // The grid may return both kinds of unit, each with its owner in a different component. An
        // entity with neither component is dropped.
        if (const auto* const simple = call.Sim.World.TryGet<SimpleUnitMetaComponent>(unit))
            return !SimpleFilter(search.Filter(), call.Caster, simple->PlayerId, simple->TeamId);
        const auto* const full = call.Sim.World.TryGet<UnitComponent>(unit);
        return !full || !SimpleFilter(search.Filter(), call.Caster, full->PlayerId, full->TeamId);
    });
    // The flags were applied above, so the filter serves only for its sort keys here.
    Rank(call.Sim, ToUnitFilter(search.Filter()), *centre, *source, search.MaxUnitCount(), units);
}

} // namespace ZEVO::Engine::Simulation
