#pragma once

// The way-point paths drawn along the roads (`WayPoints`), sampled into a level's "Waypoints.json"; the game reads that
// file through Engine/Data/Routes/WaypointsData.h.

#include "Engine/Terrain/Roads/RoadGraph.h"

namespace ZEVO::Engine::Terrain {

/// A route as it is drawn: road nodes and free nodes in walking order.
struct RawPath {
    std::string Name = "newRoute";
    bool DisableRally = false;
    NodeList Nodes;
};

/// A sampled route. It starts one arc radius before its first node and ends at its last.
struct Path {
    std::string Name;
    bool DisableRally = false;
    // One entry per sample.
    std::vector<glm::vec3> Locations;
    std::vector<glm::vec3> Tangent;
    std::vector<float> Widths;
    // The lane's edges, without the pairs that barely move.
    std::vector<glm::vec3> LeftPts;
    std::vector<glm::vec3> RightPts;
};

/// Turns drawn paths into the routes of a level's "Waypoints.json". The game itself reads only that file.
class WayPoints {
public:
    std::vector<RawPath> RawPaths;
    NodeList AdditionalNodes;
    std::vector<Path> Paths;      ///< As of the last `SamplePaths`.
    float RoadResizeScale = 0.9f; ///< The lane's width over the nodes'.

    void Init();

    /// The reference lasts until the next path is added.
    RawPath& AddPath() { return RawPaths.emplace_back(); }
    void AddAdditionalNode(glm::vec2 position, float arcRadius);
    /// Paths that use the node keep it. An unknown id is ignored.
    void RemoveAdditionalNode(int id);
    /// Throws `std::out_of_range` for an unknown id.
    void MoveAdditionalNode(int id, glm::vec2 position);

    /// Bends get a sample about every `distance`; straight stretches get none.
    void SamplePaths(float distance);
    Path SamplePath(const NodeList& nodes, float distance) const;
    /// Throws `std::invalid_argument` when two paths share a name.
    File::WayPointsData ConvertToOutputData() const;

    File::WayPointDataContainer WrapData() const;
    /// A stored node with the position and radius of one of `roadNodes` becomes that node.
    void UnwrapAndApplyData(const std::optional<File::WayPointDataContainer>& data, const NodeList& roadNodes);

private:
    std::shared_ptr<Node> FindOrAddNode(const File::NodeData& data, glm::vec3 position, const NodeList& roadNodes);
};

} // namespace ZEVO::Engine::Terrain
