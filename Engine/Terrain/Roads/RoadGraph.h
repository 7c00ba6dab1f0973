#pragma once

#include "Engine/Terrain/File/TerrainFile.h"

#include <memory>
#include <span>

namespace ZEVO::Engine::Terrain {

/// A point on a road's centre line. Way-point paths share these, so that a route follows changes to its road.
struct Node {
    glm::vec3 PtPos{0};
    float Radius = 1;       ///< Half the road's width.
    float ArcRadius = 0.5f; ///< The length over which a corner is rounded.
    bool IsCurveCenter = false;
    float TexBlend = 0;
    std::vector<int> EList; ///< The half-edges that start here.

    /// Without the half-edges.
    static std::shared_ptr<Node> From(const File::NodeData& data, glm::vec3 position);
};

using NodeList = std::vector<std::shared_ptr<Node>>;

/// One direction of a road segment. Its next is the one that follows it around the road's outline.
using HalfEdge = File::EdgeData;

/// One closed outline of the network. A dead end occurs twice in a row.
struct RoadContour {
    std::vector<const Node*> Nodes;
    bool IsSuccess = true;
};

/// A planar network of roads as half-edges. Nodes and half-edges are named by their places in the lists, and deleting
/// one moves the last into its place. Operations on ids that do not exist do nothing unless they say otherwise.
class RoadGraph {
public:
    const NodeList& Nodes() const { return m_nodes; }
    const std::vector<HalfEdge>& Edges() const { return m_edges; }

    /// Joined to `prevId`, or to nothing when that is -1.
    void AddNode(int prevId, glm::vec2 point, float width);
    /// Throws `std::out_of_range` for an unknown id.
    void MoveNode(int id, glm::vec2 point);
    void ConnectNodes(int id1, int id2);
    void DisConnectNodes(int id1, int id2);
    /// Splits a segment in the middle.
    void InsertNode(int id1, int id2);
    /// Only a node with one or two neighbours, which are then joined.
    void RemoveNode(int id);

    // A radius stays above 0: a change that would end that is ignored.
    void ChangeNodeRadius(int id, float delta);
    void ChangeNodeArc(int id, float delta);
    void ChangeAllNodeRadius(float radius);
    void ChangeAllNodeArc(float arcRadius);
    void ChangeNodeCenterStatus(int id);
    /// Makes the saved positions those of the nodes; moving a node leaves its saved height alone.
    void ReSetPtList();

    /// Follows the next links from a half-edge, marking each in `walked`, which has one flag per half-edge. Fails at
    /// one that is already marked, and after 500 steps.
    RoadContour GenerateContour(int edgeStartId, std::vector<bool>& walked) const;

    /// Takes the file's half-edges as they are. False, with nothing done, when they are missing or point outside.
    bool TakeStoredGraph(const File::RoadDataContainer& data);
    /// Takes only the nodes from the file, and which of them are joined.
    void RebuildGraph(const File::RoadDataContainer& data);
    void StoreGraph(File::RoadDataContainer& data) const;

private:
    bool HasNode(int id) const { return id >= 0 && id < std::ssize(m_nodes); }
    std::optional<int> FindEdge(int from, int to) const;
    int AppendNode(std::shared_ptr<Node> node);
    void TakeNodes(const File::RoadDataContainer& data);
    void AppendSegment(int id1, int id2);
    void DeleteNode(int id);
    void DeleteEdges(std::initializer_list<int> slots);
    void FindNextEdge(HalfEdge& edge) const;
    void LinkAllEdges();

    NodeList m_nodes;
    std::vector<HalfEdge> m_edges;
    std::vector<glm::vec3> m_ptList;
};

} // namespace ZEVO::Engine::Terrain
