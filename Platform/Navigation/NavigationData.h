#pragma once

// A level's navigation mesh and grid as `Pathfinding.bytes` stores them; the packer bakes them in
// Tools/Packer/NavigationBake.cpp.

#include "Platform/Core/Bytes.h"
#include "Platform/Navigation/Plane.h"

namespace ZEVO::Platform::Navigation {

struct GridData {
    /// The lowest corner of cell (0, 0).
    Point Origin;
    float CellSize = 1;
    int Width = 0;
    int Height = 0;
    /// Row by row, `Width` times `Height` cells.
    std::vector<bool> Walkable;

    bool operator==(const GridData&) const = default;
};

/// Where the centre of a unit may be, in two forms of which a level uses one: the content of "Pathfinding.bytes".
struct NavigationData {
    /// Convex polygons of either winding that do not overlap. Two are joined wherever their edges run together.
    std::vector<std::vector<Point>> Mesh;
    GridData Grid;

    /// Both throw `std::runtime_error`, with the reason, on data that is damaged or out of bounds.
    Bytes Serialize() const;
    static NavigationData Parse(ByteSpan bytes);

    bool operator==(const NavigationData&) const = default;
};

} // namespace ZEVO::Platform::Navigation
