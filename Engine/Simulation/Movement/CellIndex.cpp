// Finds boxes on the ground by the cells that they touch; see CellIndex.h.

#include "Engine/Simulation/Movement/CellIndex.h"

#include <tuple>

namespace ZEVO::Engine::Simulation {

// Stored boxes are in cell coordinates, so a new cell width is only valid once every box and link
// is gone. The head table keeps the size it has grown to.
void CellIndex::Reset(int cellExponent)
{
    m_cellExponent = cellExponent;
    m_boxes.clear();
    m_hugeBoxes.clear();
    m_links.clear();
    std::ranges::fill(m_heads, -1);
}

CellIndex::Cells CellIndex::CellsOf(FVector2 centre, FVector2 halfSize) const
{
    // Wide sums, so that a huge box does not wrap round; the limit keeps loops and `Size` from overflowing.
    const auto cell = [this](FP middle, FP half, int side) {
        constexpr __int128_t Limit = 1 << 30;
        const __int128_t edge = __int128_t{middle.RawValue()} + side * FMath::Max(half, 0).RawValue();
        // The shift rounds down, also below zero: with exponent 1, an edge at -0.5 falls in cell
        // -1 and one at 1.5 in cell 0.
        return static_cast<std::int32_t>(std::clamp(edge >> (FP::FractionalPlaces + m_cellExponent), -Limit, Limit));
    };
    return {cell(centre.x, halfSize.x, -1), cell(centre.x, halfSize.x, 1), cell(centre.y, halfSize.y, -1),
            cell(centre.y, halfSize.y, 1)};
}

void CellIndex::Add(FVector2 centre, FVector2 halfSize)
{
    const int box = Count();
    const Cells cells = m_boxes.emplace_back(CellsOf(centre, halfSize));
    if (cells.Size() > MaxCellsOfABox) {
        m_hugeBoxes.push_back(box);
        return;
    }
    for (std::int32_t x = cells.MinX; x <= cells.MaxX; ++x) {
        for (std::int32_t z = cells.MinZ; z <= cells.MaxZ; ++z) {
            // The two flags mark the box's lowest column and row, by which `ForEach` reports a box
            // of many cells just once.
            m_links.push_back({x, z, box, -1, x == cells.MinX, z == cells.MinZ});
            Chain(static_cast<int>(m_links.size()) - 1);
        }
    }
    // The size must stay a power of two, because `Slot` masks with it. The 513th link takes 512
    // heads to 2048, and chaining again in link order keeps the newest first.
    if (m_links.size() > m_heads.size()) {
        m_heads.assign(m_heads.size() * 4, -1);
        for (int link = 0; link < std::ssize(m_links); ++link)
            Chain(link);
    }
}

void CellIndex::Chain(int link)
{
    int& head = m_heads[Slot(m_links[link].X, m_links[link].Z)];
    m_links[link].Next = head;
    head = link;
}

const std::vector<int>& CellIndex::Scan(const Cells& area)
{
    m_scanned.clear();
    for (int box = 0; box < Count(); ++box) {
        if (m_boxes[box].Overlaps(area))
            m_scanned.push_back(box);
    }
    // The key is the first cell shared with the area, then the newest box.
    std::ranges::sort(m_scanned, {}, [&](int box) {
        return std::tuple(std::max(m_boxes[box].MinX, area.MinX), std::max(m_boxes[box].MinZ, area.MinZ), -box);
    });
    return m_scanned;
}

} // namespace ZEVO::Engine::Simulation
