// Decides which neighbours an agent considers: the nearest, found through a grid of cells rebuilt each step.

#include "Platform/Navigation/Avoidance/NeighbourGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <span>

namespace ZEVO::Platform::Navigation {
namespace {

constexpr float MinCellSize = 1.0f / 16;
constexpr float MaxCellSize = 1024;
/// Beyond any distance in the world.
constexpr float MaxRange = 1e12f;

/// Orders by distance, then by agent, in one comparison: the bits of floats that are not negative order as they do.
std::uint64_t Rank(float distanceSquared, std::uint32_t agent)
{
    return std::uint64_t{std::bit_cast<std::uint32_t>(distanceSquared)} << 32 | agent;
}

float DistanceOf(std::uint64_t rank)
{
    return std::sqrt(std::bit_cast<float>(static_cast<std::uint32_t>(rank >> 32)));
}

/// Sorts the lowest `count` to the front. Without branches: which candidates are nearer cannot be predicted, and this
/// is a crowd's hottest code.
void SortLowest(std::span<std::uint64_t> ranks, std::size_t count)
{
    for (std::size_t i = 1; i < ranks.size(); ++i) {
        std::uint64_t rank = ranks[i];
        for (std::uint64_t& best : ranks.first(std::min(i, count))) {
            const std::uint64_t lower = std::min(best, rank);
            rank ^= best ^ lower;
            best = lower;
        }
        ranks[i] = rank;
    }
}

} // namespace

std::int64_t NeighbourGrid::LineOf(double coordinate) const
{
    const double scaled = coordinate * m_cellsPerUnit;
    const auto whole = static_cast<std::int64_t>(scaled);
    return whole - (scaled < static_cast<double>(whole));
}

std::size_t NeighbourGrid::CellAt(std::int64_t column, std::int64_t row) const
{
    return static_cast<std::size_t>((row & (m_side - 1)) * m_side + (column & (m_side - 1)));
}

void NeighbourGrid::Build()
{
    // A cell is a little wider than the typical search needed. A float's bits serve as its logarithm.
    if (m_searchCount > 0)
        m_cellSize = 1.25f * std::bit_cast<float>(static_cast<std::uint32_t>(m_reachSum / m_searchCount));
    m_cellsPerUnit = 1.0 / m_cellSize;
    m_reachSum = m_searchCount = 0;
    m_side = std::int64_t{1} << (std::bit_width(m_added.size()) + 1) / 2;

    const auto cellOf = [&](const Entry& entry) { return CellAt(LineOf(entry.Position.X), LineOf(entry.Position.Y)); };
    m_starts.assign(static_cast<std::size_t>(m_side * m_side) + 1, 0);
    for (const Entry& entry : m_added)
        ++m_starts[cellOf(entry)];
    std::partial_sum(m_starts.begin(), m_starts.end(), m_starts.begin());
    m_entries.resize(m_added.size());
    for (const Entry& entry : m_added)
        m_entries[--m_starts[cellOf(entry)]] = entry;
    m_ranks.resize(m_entries.size() + 1);
}

void NeighbourGrid::FindNearest(const Query& query, std::vector<int>& agents)
{
    agents.clear();
    if (query.Layers == 0 || query.Count <= 0 || !(query.Range >= 0) || !IsInWorld(query.Position))
        return;

    // Once there are enough within some range, none beyond it matters.
    const auto wanted = static_cast<std::size_t>(query.Count);
    const float fullRange = std::min(query.Range, MaxRange);
    for (float range = m_cellSize;; range *= 1.5f) {
        Gather(query, std::min(range, fullRange));
        if (m_found >= wanted || range >= fullRange)
            break;
    }
    SortLowest(std::span(m_ranks).first(m_found), wanted);
    for (const std::uint64_t rank : std::span(m_ranks).first(std::min(m_found, wanted)))
        agents.push_back(static_cast<int>(rank));

    const float reach = m_found >= wanted ? DistanceOf(m_ranks[wanted - 1]) : fullRange;
    m_reachSum += std::bit_cast<std::uint32_t>(std::clamp(reach, MinCellSize, MaxCellSize));
    ++m_searchCount;
}

void NeighbourGrid::Gather(const Query& query, float range)
{
    const std::uint64_t edge = Rank(range * range, ~0u);
    const Query wanted = query;
    std::size_t found = 0;
    const auto scan = [&](std::size_t firstCell, std::int64_t cells) {
        const std::uint32_t end = m_starts[firstCell + static_cast<std::size_t>(cells)];
        for (std::uint32_t i = m_starts[firstCell]; i < end; ++i) {
            const Entry& entry = m_entries[i];
            const std::uint64_t rank = Rank(LengthSquared(entry.Position - wanted.Position), entry.Agent);
            m_ranks[found] = rank;
            found += (rank < edge) & ((entry.Layer & wanted.Layers) != 0) & (entry.Agent != wanted.Except);
        }
    };

    // The margin covers the rounding of distances.
    const double reach = range * 1.001;
    const std::int64_t left = LineOf(query.Position.X - reach);
    const std::int64_t bottom = LineOf(query.Position.Y - reach);
    const std::int64_t columns = std::min(LineOf(query.Position.X + reach) - left + 1, m_side);
    const std::int64_t rows = std::min(LineOf(query.Position.Y + reach) - bottom + 1, m_side);
    const std::int64_t beforeWrap = std::min(columns, m_side - (left & (m_side - 1)));
    for (std::int64_t row = bottom; row < bottom + rows; ++row) {
        scan(CellAt(left, row), beforeWrap);
        if (columns > beforeWrap)
            scan(CellAt(0, row), columns - beforeWrap);
    }
    m_found = found;
}

} // namespace ZEVO::Platform::Navigation
