#pragma once

// The grid of the units' positions that spatial searches read (`GridPartitionSystem`, and `GridPartitionDataView` for
// jobs).

#include "Engine/Components/Overlays.h"
#include "Engine/Definitions/targeting.view.h"
#include "Engine/Simulation/Movement/CellIndex.h"
#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

/// A unit as the grid last saw it.
struct GridPartitionSystemData {
    Platform::Entity Entity;
    FVector2 Position;
    FP Radius;
};

class GridPartitionSystem;

/// The grid's searches. Code that runs inside a system's frame work (effects, forces, regions, the AI) takes a view:
/// the same results as the system's own searches, without their debug shapes.
class GridPartitionDataView {
public:
    explicit GridPartitionDataView(const GridPartitionSystem& grid) : GridPartitionDataView(grid, false) {}

    void GetUnitsInCircle(const FVector& center, FP radius, Views::DistanceCheckModes mode, std::vector<Entity>& found,
                          bool allowSimpleUnits = false) const;

    /// A slice of a ring, `angleDegrees` wide around `orientation`.
    void GetUnitsInCircleSector(const FVector& center, const FVector& orientation, FP angleDegrees, FP outerRadius,
                                FP innerRadius, Views::DistanceCheckModes mode, std::vector<Entity>& found,
                                bool allowSimpleUnits = false) const;

    /// `length` runs along `orientation` and `width` across it; the offsets move the centre.
    void GetUnitsInRectangle(const FVector& center, const FVector& orientation, FP width, FP length, FP offsetForward,
                             FP offsetRight, Views::DistanceCheckModes mode, std::vector<Entity>& found,
                             bool allowSimpleUnits = false) const;

protected:
    GridPartitionDataView(const GridPartitionSystem& grid, bool drawn) : m_grid(&grid), m_drawn(drawn) {}

private:
    void DrawSearch(const DebugDrawCommand& shape) const;

    const GridPartitionSystem* m_grid;
    bool m_drawn;
};

/// Finds units by area. It is rebuilt once a frame, after all movement, and until the next rebuild knows units at those
/// positions, plus the units that were made since.
///
/// Every search appends to `found`, which is the caller's so that it need not allocate. Each unit comes once, dead
/// ones too, in cell order. Edges count as inside, and heights are ignored. While the developer draws all area
/// searches, each search made through the system itself (not through a `View`) shows its shape on the ground: the
/// system is the one view that draws.
class GridPartitionSystem final : public SimSystem, public GridPartitionDataView {
public:
    explicit GridPartitionSystem(SimContext& sim);

    void AddUnit(Entity unit, const FVector& position, FP radius) { m_units.push_back({unit, position.xz(), radius}); }

    GridPartitionDataView View() const { return GridPartitionDataView(*this); }

private:
    friend class GridPartitionDataView;
    static constexpr int LevelCount = 3;
    void OnDeterministicUpdate() override;

    template <typename Test>
    void Collect(FVector2 center, FVector2 halfSize, bool allowSimpleUnits, std::vector<Entity>& found,
                 Test test) const;

    std::vector<GridPartitionSystemData> m_units;

    // Cells of 2, 4 and 8 units. A level is filled when a search first needs it; no search can tell.
    mutable CellIndex m_levels[LevelCount];
    mutable bool m_levelIsStale[LevelCount] = {true, true, true};

    /// By entity index, the last search that met it: a unit that was set up again is in the grid twice.
    mutable std::vector<std::uint64_t> m_visited;
    mutable std::uint64_t m_search = 0;
};

/// Appends the unit's troops, in the order of its list.
void GetChildrenUnits(const World& world, Entity unit, std::vector<Entity>& found);

} // namespace ZEVO::Engine::Simulation
