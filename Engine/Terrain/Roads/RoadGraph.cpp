// Decides how a road graph's nodes and half-edges are linked, edited and walked into contours; see RoadGraph.h. A
// stored graph with a stray index is refused by `TakeStoredGraph`, and `RoadNetwork::UnwrapAndApplyData` then rebuilds
// it.

#include "Engine/Terrain/Roads/RoadGraph.h"

#include "Engine/Terrain/Roads/RoadUtil.h"
#include "Platform/Core/Log.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace ZEVO::Engine::Terrain {

// Keeps a road network as half-edges: a segment is two entries of `m_edges`, one for each
// direction, which name each other as twins, and a node's `EList` holds the slots of those that
// leave it. Edits change nodes and slots first and then call `LinkAllEdges`, which derives the
// `NextEdgeIndex` that `GenerateContour` follows. `m_ptList` runs parallel to `m_nodes`. Removals
// fill gaps with the last entries, so an index held from before may then name another node or
// edge. Loading either adopts the stored links or rebuilds them from pairs of nodes.
std::shared_ptr<Node> Node::From(const File::NodeData& data, glm::vec3 position)
{
    return std::make_shared<Node>(Node{position, data.Radius, data.ArcRadius, data.IsCurveCenter, data.TexBlend});
}

std::optional<int> RoadGraph::FindEdge(int from, int to) const
{
    // `to` needs no check, since an unknown id matches no edge.
    if (HasNode(from) && from != to)
        for (const int slot : m_nodes[from]->EList)
            if (m_edges[slot].EndNodeIndex == to)
                return slot;
    return std::nullopt;
}

int RoadGraph::AppendNode(std::shared_ptr<Node> node)
{
    m_ptList.push_back(node->PtPos);
    m_nodes.push_back(std::move(node));
    return static_cast<int>(m_nodes.size()) - 1;
}

void RoadGraph::AppendSegment(int id1, int id2)
{
    // Both halves are appended in a row, so their slots are known beforehand: with 6 edges present
    // they become 6 and 7, each the other's twin. Both ids must be valid, and the caller has to
    // link afterwards.
    const int slot = static_cast<int>(m_edges.size());
    m_edges.push_back({.StartNodeIndex = id1, .EndNodeIndex = id2, .TwinEdgeIndex = slot + 1});
    m_edges.push_back({.StartNodeIndex = id2, .EndNodeIndex = id1, .TwinEdgeIndex = slot});
    m_nodes[id1]->EList.push_back(slot);
    m_nodes[id2]->EList.push_back(slot + 1);
}

void RoadGraph::FindNextEdge(HalfEdge& edge) const
{
    const auto direction = [&](const HalfEdge& e) {
        return m_nodes[e.EndNodeIndex]->PtPos - m_nodes[e.StartNodeIndex]->PtPos;
    };
    // Angles are measured from the way back along the edge, and the smallest one gives the next
    // edge. At a dead end the twin is the only candidate, so the walk turns round there.
    const auto turn = [&](int slot) { return RoadUtil::CalcEdgeAngle(-direction(edge), direction(m_edges[slot])); };
    if (const std::vector<int>& candidates = m_nodes[edge.EndNodeIndex]->EList; !candidates.empty())
        edge.NextEdgeIndex = std::ranges::min(candidates, {}, turn);
}

void RoadGraph::LinkAllEdges()
{
    // All edges are linked again, because a change at one node can alter the choice for each edge
    // that ends there.
    for (HalfEdge& edge : m_edges)
        FindNextEdge(edge);
}

void RoadGraph::AddNode(int prevId, glm::vec2 point, float width)
{
    if (prevId != -1 && !HasNode(prevId))
        return;
    // With a `prevId` of -1, `ConnectNodes` does nothing and the new node stands alone.
    ConnectNodes(prevId, AppendNode(std::make_shared<Node>(Node{FromGround(point), width})));
}

void RoadGraph::MoveNode(int id, glm::vec2 point)
{
    m_nodes.at(id)->PtPos = FromGround(point);
    // The listed point keeps its height, while the node's own position is made anew from the
    // ground point alone.
    m_ptList[id] = FromGround(point, m_ptList[id].y);
    LinkAllEdges();
}

void RoadGraph::ConnectNodes(int id1, int id2)
{
    // Refusing a second segment between the same nodes lets `FindEdge` name one slot for each
    // direction.
    if (!HasNode(id1) || !HasNode(id2) || id1 == id2 || FindEdge(id1, id2))
        return;
    AppendSegment(id1, id2);
    LinkAllEdges();
}

void RoadGraph::DisConnectNodes(int id1, int id2)
{
    if (const std::optional<int> slot = FindEdge(id1, id2)) {
        DeleteEdges({*slot, m_edges[*slot].TwinEdgeIndex});
        LinkAllEdges();
    }
}

void RoadGraph::InsertNode(int id1, int id2)
{
    const std::optional<int> there = FindEdge(id1, id2);
    if (!there)
        return;
    // These references survive `AppendNode`, because the list holds pointers and growing it does
    // not move the nodes.
    const Node &first = *m_nodes[id1], &second = *m_nodes[id2];
    const int middle = AppendNode(std::make_shared<Node>(Node{.PtPos = (first.PtPos + second.PtPos) / 2.0f,
                                                              .Radius = (first.Radius + second.Radius) / 2,
                                                              .TexBlend = (first.TexBlend + second.TexBlend) / 2}));
    // Each old half-edge keeps its slot and start but now ends in the middle, so the outer nodes'
    // lists stay right. If A to B is slot 0 and B to A slot 1, with no others, slot 0 becomes A to
    // middle with twin 2, and slot 1 becomes B to middle with twin 3.
    for (const int slot : {*there, m_edges[*there].TwinEdgeIndex}) {
        const int twin = static_cast<int>(m_edges.size());
        m_edges[slot].EndNodeIndex = middle;
        m_edges[slot].TwinEdgeIndex = twin;
        m_edges.push_back(
            {.StartNodeIndex = middle, .EndNodeIndex = m_edges[slot].StartNodeIndex, .TwinEdgeIndex = slot});
        m_nodes[middle]->EList.push_back(twin);
    }
    LinkAllEdges();
}

void RoadGraph::RemoveNode(int id)
{
    // A node with more than two segments is kept, as there is no single way to join its
    // neighbours.
    if (!HasNode(id) || m_nodes[id]->EList.empty() || m_nodes[id]->EList.size() > 2)
        return;
    const int out1 = m_nodes[id]->EList.front(), in1 = m_edges[out1].TwinEdgeIndex;
    const int out2 = m_nodes[id]->EList.back(), in2 = m_edges[out2].TwinEdgeIndex;
    const int neighbour1 = m_edges[out1].EndNodeIndex, neighbour2 = m_edges[out2].EndNodeIndex;

    // With one segment, front and back are the same slot, and only that segment goes.
    if (out1 == out2) {
        DeleteEdges({out1, in1});
    } else if (neighbour1 == neighbour2 || FindEdge(neighbour1, neighbour2)) {
        // Joining the neighbours would give a segment from a node to itself or a second one
        // between the same two nodes, so both segments go.
        DeleteEdges({out1, in1, out2, in2});
    } else {
        // The second segment is stretched to reach the first neighbour.
        m_edges[out2].StartNodeIndex = m_edges[in2].EndNodeIndex = neighbour1;
        // `out2` now leaves the first neighbour and takes the place of `in1` in its list. This
        // must precede `DeleteEdges`, which may renumber `out2` and looks for it in the list of
        // its new start node.
        std::ranges::replace(m_nodes[neighbour1]->EList, in1, out2);
        DeleteEdges({out1, in1});
    }
    // The edges go first, because `DeleteNode` gives `id` to another node and an edge still naming
    // it would end up there.
    DeleteNode(id);
    LinkAllEdges();
}

void RoadGraph::DeleteNode(int id)
{
    const int last = static_cast<int>(m_nodes.size()) - 1;
    // The last node takes over the free index: of 5 nodes, deleting 1 turns node 4 into node 1,
    // and the loop below renames the edge ends to match. Deleting the last one moves nothing.
    m_nodes[id] = m_nodes[last];
    m_ptList[id] = m_ptList[last];
    m_nodes.pop_back();
    m_ptList.pop_back();
    for (HalfEdge& edge : m_edges)
        for (int* end : {&edge.StartNodeIndex, &edge.EndNodeIndex})
            if (*end == last)
                *end = id;
}

// `slots` must be distinct and hold both twins of each segment. `NextEdgeIndex` still holds old
// slot numbers afterwards, so callers have to link again.
void RoadGraph::DeleteEdges(std::initializer_list<int> slots)
{
    // Done before anything moves, while the slot numbers still mean the edges to be deleted.
    for (const int slot : slots)
        std::erase(m_nodes[m_edges[slot].StartNodeIndex]->EList, slot);

    const int kept = static_cast<int>(m_edges.size() - slots.size());
    int tail = static_cast<int>(m_edges.size());
    for (const int vacated : slots) {
        // Slots past the new end are simply cut off by the resize. Deleting 1 and 5 of 6 edges
        // keeps 4: the search skips 5, which goes as well, and moves 4 into slot 1.
        if (vacated >= kept)
            continue;
        do
            --tail;
        while (std::ranges::count(slots, tail) > 0);
        const HalfEdge& moved = m_edges[vacated] = m_edges[tail];
        // If the twin was moved earlier in this loop, the moved edge already names its new slot,
        // so the pair stays linked.
        m_edges[moved.TwinEdgeIndex].TwinEdgeIndex = vacated;
        std::ranges::replace(m_nodes[moved.StartNodeIndex]->EList, tail, vacated);
    }
    m_edges.resize(kept);
}

void RoadGraph::ChangeNodeRadius(int id, float delta)
{
    // A change that would bring the radius to zero or below is ignored, not clamped: 2 with a
    // delta of -2 stays 2.
    if (HasNode(id) && m_nodes[id]->Radius + delta > 0)
        m_nodes[id]->Radius += delta;
}

void RoadGraph::ChangeNodeArc(int id, float delta)
{
    if (HasNode(id) && m_nodes[id]->ArcRadius + delta > 0)
        m_nodes[id]->ArcRadius += delta;
}

void RoadGraph::ChangeAllNodeRadius(float radius)
{
    // A radius of zero or less leaves the nodes as they are.
    for (const auto& node : m_nodes)
        node->Radius = radius > 0 ? radius : node->Radius;
}

void RoadGraph::ChangeAllNodeArc(float arcRadius)
{
    for (const auto& node : m_nodes)
        node->ArcRadius = arcRadius > 0 ? arcRadius : node->ArcRadius;
}

void RoadGraph::ChangeNodeCenterStatus(int id)
{
    if (HasNode(id))
        m_nodes[id]->IsCurveCenter = !m_nodes[id]->IsCurveCenter;
}

void RoadGraph::ReSetPtList()
{
    std::ranges::transform(m_nodes, m_ptList.begin(), &Node::PtPos);
}

RoadContour RoadGraph::GenerateContour(int edgeStartId, std::vector<bool>& walked) const
{
    constexpr int MaxSteps = 500;
    RoadContour contour;
    if (m_nodes.size() < 2)
        return contour;

    for (int slot = edgeStartId, steps = 0;; ++steps) {
        const HalfEdge& edge = m_edges.at(slot);
        // The first step is exempt, so a start edge that is already marked does not end the walk
        // at once. Later a marked edge or the step limit ends it, and only a return to the start
        // counts as success.
        if (steps > 0 && (walked[slot] || steps > MaxSteps)) {
            contour.IsSuccess = slot == edgeStartId;
            return contour;
        }
        walked.at(slot) = true;
        // At a dead end the node is entered twice. A lone segment from A to B, walked from A,
        // gives B, B, A, A.
        contour.Nodes.insert(contour.Nodes.end(), edge.NextEdgeIndex == edge.TwinEdgeIndex ? 2 : 1,
                             m_nodes[edge.EndNodeIndex].get());
        slot = edge.NextEdgeIndex;
        if (slot >= std::ssize(m_edges)) {
            Platform::Log::Error("Reference to non-existing edge");
            return contour;
        }
    }
}

void RoadGraph::TakeNodes(const File::RoadDataContainer& data)
{
    // Checked before the graph is emptied, so a refused file leaves it as it was. Surplus points
    // are ignored.
    if (data.PtList.size() < data.NodesData.size())
        throw std::out_of_range("The road's PtList is shorter than its NodesData.");
    *this = {};
    for (std::size_t i = 0; i < data.NodesData.size(); ++i)
        AppendNode(Node::From(data.NodesData[i], data.PtList[i].ToVector3()));
}

bool RoadGraph::TakeStoredGraph(const File::RoadDataContainer& data)
{
    if (!data.EdgesData)
        return false;
    const auto isEdge = [&](int slot) { return slot >= 0 && slot < std::ssize(*data.EdgesData); };
    const auto isNode = [&](int id) { return id >= 0 && id < std::ssize(data.NodesData); };
    // All edges are checked before `TakeNodes` runs, so a false result leaves the graph untouched.
    for (const HalfEdge& edge : *data.EdgesData)
        if (!isEdge(edge.NextEdgeIndex) || !isEdge(edge.TwinEdgeIndex) || !isNode(edge.StartNodeIndex) ||
            !isNode(edge.EndNodeIndex))
            return false;

    TakeNodes(data);
    m_edges = *data.EdgesData;
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        m_nodes[i]->EList = data.NodesData[i].EIndexList.value_or(std::vector<int>());
        // A stray slot in a node's list is dropped here and does not refuse the graph, unlike a
        // stray index in an edge.
        std::erase_if(m_nodes[i]->EList, std::not_fn(isEdge));
    }
    return true;
}

// Uses only the node pairs of the stored edges. `ConnectNodes` makes both directions at once, so
// it ignores the opposite half when that comes up, as it does pairs with an unknown node.
void RoadGraph::RebuildGraph(const File::RoadDataContainer& data)
{
    TakeNodes(data);
    if (data.EdgesData)
        for (const HalfEdge& edge : *data.EdgesData)
            ConnectNodes(edge.StartNodeIndex, edge.EndNodeIndex);
}

// Appends to the lists of `data`, so they must be empty on entry for the edges' node indices to
// fit.
void RoadGraph::StoreGraph(File::RoadDataContainer& data) const
{
    data.EdgesData = m_edges;
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const Node& node = *m_nodes[i];
        data.NodesData.push_back({node.Radius, node.ArcRadius, node.IsCurveCenter, node.EList, node.TexBlend});
        // Taken from the point list, whose heights can differ from those of the nodes after
        // `MoveNode`.
        data.PtList.push_back(File::FVector3::From(m_ptList[i]));
    }
}

} // namespace ZEVO::Engine::Terrain
