#pragma once

#include "Platform/Navigation/Plane.h"

#include <cstdint>
#include <span>

namespace ZEVO::Platform::Navigation {

/// A k-d tree over agents, rebuilt for every step. Results do not depend on its shape: agents rank by distance, then
/// by index.
class NeighbourTree {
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

    void Clear() { m_entries.clear(); }
    void Add(const Entry& entry) { m_entries.push_back(entry); }
    void Build();

    /// Replaces `agents` with at most `Count` agents of the layers within the range, nearest first.
    void FindNearest(const Query& query, std::vector<int>& agents);

private:
    struct Search;

    /// Node n has the children 2n and 2n + 1, which hold the two halves of its entries.
    struct Split {
        float At = 0;
        bool AlongX = true;
    };

    void Build(std::size_t node, std::span<Entry> entries);
    void Visit(std::size_t node, std::span<const Entry> entries, Search& search) const;

    std::vector<Entry> m_entries;
    std::vector<Split> m_splits;
    std::vector<std::uint64_t> m_ranks;
};

} // namespace ZEVO::Platform::Navigation
