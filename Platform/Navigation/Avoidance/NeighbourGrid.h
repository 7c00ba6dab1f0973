#pragma once

// The grid of agents by cell.

#include "Platform/Navigation/Plane.h"

#include <cstdint>
#include <vector>

namespace ZEVO::Platform::Navigation {

/// Agents sorted into cells, anew for every step. The cells wrap round, so a stray far off costs nothing, and their
/// size follows the crowd's density. Results depend on neither: agents rank by distance, then by index.
class NeighbourGrid {
public:
    struct Entry {
        Point Position;
        std::uint32_t Layer = 0;
        int Agent = 0;
    };

    struct Query {
        Point Position;
        float Range = 0;
        std::uint32_t Layers = 0;
        int Count = 0;
        int Except = -1;
    };

    void Clear() { m_added.clear(); }
    /// The position must be in the world.
    void Add(const Entry& entry) { m_added.push_back(entry); }
    void Build();

    /// Replaces `agents` with at most `Count` agents of the layers within the range, nearest first.
    void FindNearest(const Query& query, std::vector<int>& agents);

private:
    std::int64_t LineOf(double coordinate) const;
    std::size_t CellAt(std::int64_t column, std::int64_t row) const;
    void Gather(const Query& query, float range);

    std::vector<Entry> m_added;
    /// Row by row. A cell's entries begin at its start, and end at the next cell's.
    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_starts;
    /// Cells to a side, a power of two.
    std::int64_t m_side = 1;
    float m_cellSize = 1;
    double m_cellsPerUnit = 1;

    /// How far the searches since the last build had to look, as a sum of logarithms.
    std::uint64_t m_reachSum = 0;
    std::uint64_t m_searchCount = 0;

    /// What the current search has found.
    std::vector<std::uint64_t> m_ranks;
    std::size_t m_found = 0;
};

} // namespace ZEVO::Platform::Navigation
