#pragma once

// The graph's borders as obstacles to avoidance.

#include "Platform/Navigation/BoxTree.h"

#include <optional>

namespace ZEVO::Platform::Navigation {

/// A graph's borders as obstacles. They stop an agent's centre, since a bake already leaves room for its body, and
/// they stop it only on its way out, so an agent that was put off the graph can walk back.
class Walls {
public:
    struct Hit {
        /// Points to the walkable side.
        Point Normal;
        float Distance = 0;
    };

    Walls() = default;
    explicit Walls(std::span<const Border> borders);

    /// The first wall that a move would pass through. Running along a wall or round a corner's tip hits nothing.
    std::optional<Hit> FirstHit(Point from, Point move) const;

    std::size_t Count() const { return m_walls.size(); }

private:
    struct Wall {
        FinePoint From;
        FinePoint Direction;
        /// The stretch that blocks, measured from `From`.
        double Start = 0;
        double End = 0;
    };

    std::vector<Wall> m_walls;
    BoxTree m_tree;
};

} // namespace ZEVO::Platform::Navigation
