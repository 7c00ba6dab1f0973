#pragma once

// A tree of boxes for the graph's spatial look-ups.

#include "Platform/Navigation/Plane.h"

#include <span>

namespace ZEVO::Platform::Navigation {

struct Box {
    FinePoint Min;
    FinePoint Max;

    /// Holds the points, of which there is at least one, with `margin` to spare.
    static Box Around(std::span<const FinePoint> points, double margin = 0);

    bool Overlaps(const Box& other) const
    {
        return Min.X <= other.Max.X && other.Min.X <= Max.X && Min.Y <= other.Max.Y && other.Min.Y <= Max.Y;
    }
};

/// Finds which of a fixed list of boxes overlap another.
class BoxTree {
public:
    BoxTree() = default;
    explicit BoxTree(std::span<const Box> boxes);

    /// Calls `visit` with the index of each overlapping box, in an order that depends on the boxes alone.
    template <typename Visit>
    void ForEachOverlap(const Box& box, Visit&& visit) const
    {
        for (std::size_t i = 0; i < m_nodes.size();) {
            const Node& node = m_nodes[i];
            const bool overlaps = node.Bounds.Overlaps(box);
            if (overlaps && node.Item >= 0)
                visit(node.Item);
            i = overlaps ? i + 1 : node.End;
        }
    }

private:
    /// Nodes lie in depth-first order; `End` is the first one after the subtree. Only leaves have an item.
    struct Node {
        Box Bounds;
        int Item = -1;
        std::size_t End = 0;
    };

    void Build(std::span<const Box> boxes, std::span<int> items);

    std::vector<Node> m_nodes;
};

} // namespace ZEVO::Platform::Navigation
