#pragma once

#include "Engine/Common/FVector.h"

#include <algorithm>
#include <vector>

namespace ZEVO::Engine::Simulation {

/// Finds boxes on the ground plane by the square cells that they touch. It has no bounds, and neither a huge box nor
/// a huge search takes longer than a look at every box.
class CellIndex {
public:
    /// Forgets all boxes. Cells are now 2 to the power `cellExponent` wide.
    void Reset(int cellExponent);

    /// Boxes are numbered from 0 in the order in which they are added.
    void Add(FVector2 centre, FVector2 halfSize);
    int Count() const { return static_cast<int>(m_boxes.size()); }

    /// Calls `visit` once with the number of each box that shares a cell with the given one: by the first shared
    /// cell, x before z, and within a cell newest first. `visit` must not use this index.
    template <typename Visit>
    void ForEach(FVector2 centre, FVector2 halfSize, Visit&& visit)
    {
        const Cells area = CellsOf(centre, halfSize);
        if (area.Size() > std::max<std::int64_t>(MaxCellsOfABox, Count())) {
            for (const int box : Scan(area))
                visit(box);
            return;
        }
        for (std::int32_t x = area.MinX; x <= area.MaxX; ++x) {
            for (std::int32_t z = area.MinZ; z <= area.MaxZ; ++z) {
                for (int next = m_heads[Slot(x, z)]; next >= 0; next = m_links[next].Next) {
                    const Link& link = m_links[next];
                    if (link.X == x && link.Z == z && (link.FirstInX || x == area.MinX) &&
                        (link.FirstInZ || z == area.MinZ))
                        visit(link.Box);
                }
            }
        }
        for (const int box : m_hugeBoxes) {
            if (m_boxes[box].Overlaps(area))
                visit(box);
        }
    }

private:
    /// A larger box is kept beside the cells, and comes last in every search.
    static constexpr std::int64_t MaxCellsOfABox = 1024;

    /// Both ends are included.
    struct Cells {
        std::int32_t MinX, MaxX, MinZ, MaxZ;

        std::int64_t Size() const { return (std::int64_t{MaxX} - MinX + 1) * (std::int64_t{MaxZ} - MinZ + 1); }

        bool Overlaps(const Cells& other) const
        {
            return MinX <= other.MaxX && other.MinX <= MaxX && MinZ <= other.MaxZ && other.MinZ <= MaxZ;
        }
    };

    /// One box in one cell, chained to the others of the same slot.
    struct Link {
        std::int32_t X, Z;
        int Box, Next;
        bool FirstInX, FirstInZ;
    };

    Cells CellsOf(FVector2 centre, FVector2 halfSize) const;
    const std::vector<int>& Scan(const Cells& area);
    void Chain(int link);

    /// Neighbours in z lie side by side, which is the order of a search.
    std::size_t Slot(std::int32_t x, std::int32_t z) const
    {
        const std::uint32_t row = static_cast<std::uint32_t>(x) * 0x9E3779B1u >> 8;
        return (row + static_cast<std::uint32_t>(z)) & (m_heads.size() - 1);
    }

    int m_cellExponent = 0;
    std::vector<Cells> m_boxes;
    std::vector<int> m_hugeBoxes;
    std::vector<Link> m_links;
    std::vector<int> m_heads = std::vector<int>(512, -1);
    std::vector<int> m_scanned;
};

} // namespace ZEVO::Engine::Simulation
