/*
 * Finds an agent's nearest neighbours by halving the crowd again and again at the median of its
 * wider axis. `Build` reorders the entries in place, and a search retraces the same halves from
 * their sizes alone, so it must run after the last `Add` and before any search. A search enters
 * the nearer half first and skips the other if nothing there can beat its worst find. The finds
 * are kept in a member, so one tree serves one search at a time.
 */
#include "Platform/Navigation/Avoidance/NeighbourTree.h"

#include <algorithm>
#include <bit>

namespace ZEVO::Platform::Navigation {
namespace {

constexpr std::size_t LeafSize = 24;

/// Orders by distance, then by agent, in one comparison: the bits of floats that are not negative order as they do.
std::uint64_t Rank(float distanceSquared, std::uint32_t agent)
{
    return std::uint64_t{std::bit_cast<std::uint32_t>(distanceSquared)} << 32 | agent;
}

} // namespace

struct NeighbourTree::Search {
    Query Wanted;
    /// Ascending. Places not yet taken hold the rank of the range's edge.
    std::span<std::uint64_t> Best;

    // Without branches: which candidates are nearer cannot be predicted, and this is a crowd's hottest code.
    void Offer(std::uint64_t rank)
    {
        // Whatever is displaced moves on to the next place, and the last falls out: offering 5 to
        // {3, 7} leaves {3, 5}.
        for (std::uint64_t& best : Best) {
            const std::uint64_t lower = std::min(best, rank);
            rank ^= best ^ lower;
            best = lower;
        }
    }
};

void NeighbourTree::Build()
{
    // Enough for the highest node that splits; leaves store nothing. 100 entries give 10 places,
    // and the last to split is node 7, with 25 entries.
    m_splits.resize(2 * (m_entries.size() / LeafSize + 1));
    Build(1, m_entries);
}

void NeighbourTree::Build(std::size_t node, std::span<Entry> entries)
{
    if (entries.size() <= LeafSize)
        return;
    Point low = entries[0].Position;
    Point high = low;
    for (const Entry& entry : entries) {
        low = {std::min(low.X, entry.Position.X), std::min(low.Y, entry.Position.Y)};
        high = {std::max(high.X, entry.Position.X), std::max(high.Y, entry.Position.Y)};
    }
    const bool alongX = high.X - low.X >= high.Y - low.Y;
    const auto key = [alongX](const Entry& entry) { return alongX ? entry.Position.X : entry.Position.Y; };
    const std::size_t half = entries.size() / 2;
    // Entries level with the median may end up in either half.
    std::ranges::nth_element(entries, entries.begin() + static_cast<std::ptrdiff_t>(half), {}, key);
    m_splits[node] = {key(entries[half]), alongX};
    Build(2 * node, entries.first(half));
    Build(2 * node + 1, entries.subspan(half));
}

void NeighbourTree::FindNearest(const Query& query, std::vector<int>& agents)
{
    agents.clear();
    if (query.Layers == 0 || query.Count <= 0)
        return;
    // The highest agent number lets an agent exactly at the range still rank below the edge.
    const std::uint64_t edge = Rank(query.Range * query.Range, ~0u);
    m_ranks.assign(query.Count, edge);
    Search search{query, m_ranks};
    Visit(1, m_entries, search);
    for (const std::uint64_t rank : m_ranks) {
        if (rank != edge)
            agents.push_back(static_cast<int>(rank));
    }
}

void NeighbourTree::Visit(std::size_t node, std::span<const Entry> entries, Search& search) const
{
    const Query wanted = search.Wanted;
    if (entries.size() <= LeafSize) {
        const std::uint64_t worst = search.Best.back();
        std::uint64_t candidates[LeafSize];
        std::size_t count = 0;
        for (const Entry& entry : entries) {
            const std::uint64_t rank = Rank(LengthSquared(entry.Position - wanted.Position), entry.Agent);
            // Written in any case, but kept only if the count moves on; otherwise the next
            // candidate overwrites it.
            candidates[count] = rank;
            count += (rank < worst) & ((entry.Layer & wanted.Layers) != 0) & (entry.Agent != wanted.Except);
        }
        for (const std::uint64_t rank : std::span(candidates, count))
            search.Offer(rank);
        return;
    }
    const Split split = m_splits[node];
    const float beyond = (split.AlongX ? wanted.Position.X : wanted.Position.Y) - split.At;
    const std::span<const Entry> halves[] = {entries.first(entries.size() / 2), entries.subspan(entries.size() / 2)};
    const std::size_t near = beyond >= 0;
    Visit(2 * node + near, halves[near], search);
    // The far half is no nearer than the dividing line. Agent 0 and `<=` let ties through: with
    // agent 5 worst at a squared distance of 9, agent 2 at 9 must still be found.
    if (Rank(beyond * beyond, 0) <= search.Best.back())
        Visit(2 * node + 1 - near, halves[1 - near], search);
}

} // namespace ZEVO::Platform::Navigation
