// Decides which units lie in a circle, a sector or a rectangle, from the grid of the units' last positions.

#include "Engine/Simulation/Movement/GridPartitionSystem.h"

#include "Engine/Components/Ai.h"
#include "Engine/Components/Collision.h"
#include "Engine/Components/Transform.h"
#include "Engine/Components/Unit.h"
#include "Engine/Simulation/Ports/Host.h"
#include "Engine/Simulation/Ports/Outbox.h"

namespace ZEVO::Engine::Simulation {
namespace {

using Mode = Views::DistanceCheckModes;

/// Small searches read small cells.
int GetUnitBucketLevel(FP size)
{
    // `size` is the larger half extent of the search. A half extent of 3 gives level 1, whose
    // cells `Collect` makes 4 wide.
    return size < 2 ? 0 : size < 4 ? 1 : 2;
}

// This is asked at search time, not when the grid is filled, so a simple unit that starts dying
// between two rebuilds drops out at once.
bool IsSearchable(const World& world, Entity entity, bool allowSimpleUnits)
{
    return world.Has<UnitComponent>(entity) ||
           (allowSimpleUnits && world.Has<SimpleComponents::Health>(entity) && !world.Has<SimpleTags::Dying>(entity));
}

bool IsWithin(FVector2 offset, FP radius, const GridPartitionSystemData& unit, Mode mode)
{
    // A larger radius means "everywhere", and its square would wrap.
    constexpr FP LargestRadius = 46000;
    // In edge mode the unit's own radius extends the reach: with radius 5 and a unit of radius 1,
    // a centre 6 away still counts.
    const FP reach = mode == Mode::CheckClosestEdge ? radius + unit.Radius : radius;
    return radius > LargestRadius || offset.sqrMagnitude() <= reach * reach;
}

FP Halved(FP value)
{
    return FP::FromRaw(value.RawValue() >> 1);
}

FVector Flat(const FVector& vector)
{
    return {vector.x, 0, vector.z};
}

} // namespace

void GridPartitionDataView::DrawSearch(const DebugDrawCommand& shape) const
{
    // The outbox only shows it: nothing of the game changes. A search can come every frame, so its shape is coarser
    // and shorter-lived than other wire frames.
    constexpr std::int32_t SearchLineCount = 20;
    constexpr FP SearchLifeTime = FP::Half;
    if (m_drawn && m_grid->m_sim.Host.Toggles().DrawAllAreaSearch)
        m_grid->m_sim.Outbox.Draw(shape.Lasting(SearchLineCount, SearchLifeTime));
}

// The view base receives a system that is still being built. That works because it only stores the
// address.
GridPartitionSystem::GridPartitionSystem(SimContext& sim)
    : SimSystem(sim, "GridPartitionSystem"), GridPartitionDataView(*this, true)
{
    AddQuery(Query().With<PositionComponent, UnitStatsComponent>());
    AddQuery(Query().With<PositionComponent, CollisionComponent>().Without<UnitStatsComponent>());
}

void GridPartitionSystem::OnDeterministicUpdate()
{
    // Only the list is rebuilt here. The levels keep their old boxes until `Collect` sees the
    // stale flag, so a level that no search uses costs nothing.
    m_units.clear();
    std::ranges::fill(m_levelIsStale, true);
    m_world.Each([&](Entity unit, const PositionComponent& position, const UnitStatsComponent& stats) {
        AddUnit(unit, position.Value, stats.Radius());
    });
    // Entities without stats take their radius from the collision component. Leaving out those
    // with stats keeps them from being added by both passes.
    m_world.Each(Query().Without<UnitStatsComponent>(),
                 [&](Entity unit, const PositionComponent& position, const CollisionComponent& collision) {
                     AddUnit(unit, position.Value, collision.Radius);
                 });
}

// The cells give the candidates whose boxes come near the search box, and `test` then decides
// exactly. `halfSize` must therefore enclose the whole shape, or units inside it are missed.
template <typename Test>
void GridPartitionSystem::Collect(FVector2 center, FVector2 halfSize, bool allowSimpleUnits, std::vector<Entity>& found,
                                  Test test) const
{
    const int level = GetUnitBucketLevel(FMath::Max(halfSize.x, halfSize.y));
    CellIndex& cells = m_levels[level];
    // The flag is cleared as it is read, so a level is emptied once per rebuild and the loop below
    // then fills it from the first unit.
    if (std::exchange(m_levelIsStale[level], false))
        cells.Reset(level + 1);
    // Boxes are added in the order of `m_units`, so a box number is also an index into that list.
    // With 300 units filled and one more from `AddUnit`, only entry 300 is added here. The list
    // may only grow between rebuilds.
    while (cells.Count() < std::ssize(m_units)) {
        const GridPartitionSystemData& unit = m_units[cells.Count()];
        cells.Add(unit.Position, {unit.Radius, unit.Radius});
        m_visited.resize(std::max<std::size_t>(m_visited.size(), unit.Entity.Index + 1));
    }

    // A new number makes all earlier marks out of date without clearing them. The first search is
    // number 1, so the zeros of new entries never match.
    ++m_search;
    cells.ForEach(center, halfSize, [&](int entry) {
        const GridPartitionSystemData& unit = m_units[entry];
        // The mark is set last, after the other checks. If an entity is in the grid twice and its
        // first entry fails the test, the second can still be found.
        if (test(unit) && IsSearchable(m_world, unit.Entity, allowSimpleUnits) &&
            std::exchange(m_visited[unit.Entity.Index], m_search) != m_search)
            found.push_back(unit.Entity);
    });
}

void GridPartitionDataView::GetUnitsInCircle(const FVector& center, FP radius, Mode mode, std::vector<Entity>& found,
                                             bool allowSimpleUnits) const
{
    // Without this, squaring would make a radius of -3 act like 3. A radius of 0 is a valid
    // search.
    if (radius < 0)
        return;
    DrawSearch(DebugDrawCommand::Circle(Flat(center), FVector::forward, radius));
    m_grid->Collect(center.xz(), {radius, radius}, allowSimpleUnits, found, [&](const GridPartitionSystemData& unit) {
        return IsWithin(unit.Position - center.xz(), radius, unit, mode);
    });
}

void GridPartitionDataView::GetUnitsInCircleSector(const FVector& center, const FVector& orientation, FP angleDegrees,
                                                   FP outerRadius, FP innerRadius, Mode mode,
                                                   std::vector<Entity>& found, bool allowSimpleUnits) const
{
    if (outerRadius < 0)
        return;
    const FVector2 forward = orientation.xz().normalized();
    DrawSearch(
        DebugDrawCommand::Sector(Flat(center), innerRadius, outerRadius, {forward.x, 0, forward.y}, angleDegrees));
    // The cosine of half the angle is the limit on either side: a slice of 90 degrees gives about
    // 0.707, so a centre 40 degrees off, at 0.766, is inside.
    const FP cosHalf = FP::Cos(Halved(angleDegrees * FP::Deg2Rad));
    m_grid->Collect(
        center.xz(), {outerRadius, outerRadius}, allowSimpleUnits, found, [&](const GridPartitionSystemData& unit) {
            const FVector2 offset = unit.Position - center.xz();
            // A unit that reaches out of the hole counts: with inner radius 3 and unit radius 1,
            // centres from 2 outwards pass. The floor of 0 stops a large unit from giving a
            // negative hole, whose square would shut it out.
            const FP hole = mode == Mode::CheckClosestEdge ? FMath::Max(innerRadius - unit.Radius, 0) : innerRadius;
            // A full ring is not judged by the cosine, whose error would leave a gap behind the centre.
            return IsWithin(offset, outerRadius, unit, mode) && offset.sqrMagnitude() >= hole * hole &&
                   (angleDegrees == 360 || FVector2::Dot(offset.normalized(), forward) >= cosHalf);
        });
}

void GridPartitionDataView::GetUnitsInRectangle(const FVector& center, const FVector& orientation, FP width, FP length,
                                                FP offsetForward, FP offsetRight, Mode mode, std::vector<Entity>& found,
                                                bool allowSimpleUnits) const
{
    const FVector2 forward = orientation.xz().normalized();
    DrawSearch(DebugDrawCommand::Rectangle(Flat(center), {forward.x, 0, forward.y}, width, length));
    const FVector2 right = forward.PerpendicularClockwise();
    const FVector2 middle = center.xz() + forward * offsetForward + right * offsetRight;
    const FP cos = FP::Abs(forward.y);
    const FP sin = FP::Sqrt(forward.x * forward.x);
    // This is the upright box round the turned rectangle, needed for the cell search. With width 2
    // and length 6, facing along x gives (3, 1) and facing along z gives (1, 3).
    const FVector2 halfSize(Halved(width * cos + length * sin), Halved(length * cos + width * sin));
    const FVector2 toFront = forward * length * FP::Half;
    const FVector2 toSide = right * width * FP::Half;

    m_grid->Collect(middle, halfSize, allowSimpleUnits, found, [&](const GridPartitionSystemData& unit) {
        FVector2 offset = unit.Position - middle;
        // The unit's nearest point, which is the middle itself when the unit covers it.
        if (mode == Mode::CheckClosestEdge)
            offset = offset.magnitude() <= unit.Radius ? FVector2() : offset + (-offset).normalized() * unit.Radius;
        // The point must lie behind all four edges. With length 6, a point 2 ahead of the middle
        // gives 2 - 3 = -1 for the front and -5 for the back, so both hold.
        return FVector2::Dot(offset - toFront, forward) <= 0 && FVector2::Dot(offset + toFront, -forward) <= 0 &&
               FVector2::Dot(offset - toSide, right) <= 0 && FVector2::Dot(offset + toSide, -right) <= 0;
    });
}

// A unit without the buffer adds nothing. The children are neither filtered nor checked for
// duplicates.
void GetChildrenUnits(const World& world, Entity unit, std::vector<Entity>& found)
{
    if (const auto* const children = world.TryBuffer<ChildrenEntityBufferElement>(unit)) {
        for (const ChildrenEntityBufferElement& child : *children)
            found.push_back(child.ChildUnit);
    }
}

} // namespace ZEVO::Engine::Simulation
