#pragma once

// A quad tree of boxes on the ground (`QuadTree`), for finding props.

#include <glm/vec2.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace ZEVO::Engine::Terrain {

/// A box on the ground: x is the world's x, y the world's z.
struct AABB {
    glm::vec2 LowerBound{0};
    glm::vec2 UpperBound{0};

    static AABB Around(glm::vec2 center, glm::vec2 halfSize) { return {center - halfSize, center + halfSize}; }

    glm::vec2 Center() const { return (LowerBound + UpperBound) * 0.5f; }
    glm::vec2 HalfDim() const { return (UpperBound - LowerBound) * 0.5f; }

    /// Counter-clockwise, starting with the one at high x and high z.
    std::array<AABB, 4> Quarters() const
    {
        const glm::vec2 c = Center();
        return {AABB{c, UpperBound}, AABB{{LowerBound.x, c.y}, {c.x, UpperBound.y}}, AABB{LowerBound, c},
                AABB{{c.x, LowerBound.y}, {UpperBound.x, c.y}}};
    }

    /// The edge belongs to the box.
    bool ContainsPoint(glm::vec2 point) const { return Around(Center(), HalfDim()).Contains({point, point}); }

    bool Contains(const AABB& other) const
    {
        return LowerBound.x <= other.LowerBound.x && LowerBound.y <= other.LowerBound.y &&
               other.UpperBound.x <= UpperBound.x && other.UpperBound.y <= UpperBound.y;
    }

    /// Boxes that only touch do not intersect.
    bool Intersects(const AABB& other) const
    {
        const glm::vec2 apart = Center() - other.Center();
        const glm::vec2 reach = HalfDim() + other.HalfDim();
        return std::abs(apart.x) < reach.x && std::abs(apart.y) < reach.y;
    }
};

/// An entry of a quad tree. After changing `Span`, call the tree's `Reconstruct`.
template <typename T>
struct Element {
    T Value;
    AABB Span;
};

/// Boxed entries, each held by the smallest node that contains it. A node is itself a tree.
/// Entries outside the root's span stay at the root, and are found only by searches that touch that span.
template <typename T>
class QuadTree {
public:
    using Entry = std::shared_ptr<Element<T>>;

    /// A leaf splits when it gets more than `maxBucket` entries, down to `maxDepth` levels below this node.
    QuadTree(AABB span, int maxBucket, int maxDepth) : m_span(span), m_maxBucket(maxBucket), m_maxDepth(maxDepth) {}

    bool IsPartitioned() const { return !m_subTrees.empty(); }
    /// The entries held at this very node.
    const std::vector<Entry>& Nodes() const { return m_nodes; }

    void AddNode(Entry entry)
    {
        if (QuadTree* child = Partition(entry->Span))
            return child->AddNode(std::move(entry));
        m_nodes.push_back(std::move(entry));
        if (!IsPartitioned() && std::ssize(m_nodes) > m_maxBucket && m_maxDepth >= 1)
            Split();
    }

    /// Nodes are never merged again.
    void RemoveNode(Entry entry)
    {
        if (std::erase(m_nodes, entry) == 0)
            for (QuadTree& child : m_subTrees)
                child.RemoveNode(entry);
    }

    bool CheckAABBIntersect(const AABB& box) const
    {
        return Find([&](const AABB& span) { return box.Intersects(span); }, [](const Entry&) { return true; }) !=
               nullptr;
    }

    /// The entries that intersect the box and have their centre in it.
    std::vector<Entry> GetAllAABBContainsNode(const AABB& box) const
    {
        std::vector<Entry> found;
        const auto collect = [&](const Entry& entry) {
            if (box.ContainsPoint(entry->Span.Center()))
                found.push_back(entry);
            return false;
        };
        Find([&](const AABB& span) { return box.Intersects(span); }, collect);
        return found;
    }

    Entry GetNodeContains(glm::vec2 point) const
    {
        return Find([&](const AABB& span) { return span.ContainsPoint(point); }, [](const Entry&) { return true; });
    }

    /// Appends every entry, a node's own before its children's.
    void GetAllNodesR(std::vector<Entry>& entries) const
    {
        entries.insert(entries.end(), m_nodes.begin(), m_nodes.end());
        for (const QuadTree& child : m_subTrees)
            child.GetAllNodesR(entries);
    }

    void Reconstruct()
    {
        std::vector<Entry> entries;
        GetAllNodesR(entries);
        Clear();
        for (Entry& entry : entries)
            AddNode(std::move(entry));
    }

    void Clear()
    {
        m_nodes.clear();
        m_subTrees.clear();
    }

private:
    /// The first child that contains the box.
    QuadTree* Partition(const AABB& box)
    {
        for (QuadTree& child : m_subTrees)
            if (child.m_span.Contains(box))
                return &child;
        return nullptr;
    }

    void Split()
    {
        for (const AABB& quarter : m_span.Quarters())
            m_subTrees.emplace_back(quarter, m_maxBucket, m_maxDepth - 1);
        for (Entry& entry : std::exchange(m_nodes, {}))
            AddNode(std::move(entry));
    }

    /// The first entry whose span passes `touches` and that `accept` takes; the last child is visited first.
    template <typename Touches, typename Accept>
    Entry Find(const Touches& touches, const Accept& accept) const
    {
        if (!touches(m_span))
            return nullptr;
        for (const Entry& entry : m_nodes)
            if (touches(entry->Span) && accept(entry))
                return entry;
        for (auto child = m_subTrees.rbegin(); child != m_subTrees.rend(); ++child)
            if (Entry entry = child->Find(touches, accept))
                return entry;
        return nullptr;
    }

    AABB m_span;
    int m_maxBucket;
    int m_maxDepth;
    std::vector<Entry> m_nodes;
    std::vector<QuadTree> m_subTrees;
};

} // namespace ZEVO::Engine::Terrain
