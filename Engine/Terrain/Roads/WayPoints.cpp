// Decides how the way-point paths are sampled into the routes of `Waypoints.json`, which
// Engine/Data/Routes/WaypointsData.cpp reads.

#include "Engine/Terrain/Roads/WayPoints.h"

#include "Engine/Terrain/File/ParallelList.h"
#include "Engine/Terrain/Roads/RoadUtil.h"

#include <algorithm>

namespace ZEVO::Engine::Terrain {
namespace {

using namespace RoadUtil;

// Turns each drawn path into a lane with a left and a right edge, and stores or restores the
// drawing itself. `SamplePaths` rebuilds `Paths` by running `SamplePath` on each raw path: control
// points are laid out, bends are sampled from them, and edges are offset from the samples and
// thinned. `ConvertToOutputData` exports the edges of that last sampling, so edits show up in it
// only after another `SamplePaths`. `WrapData` and `UnwrapAndApplyData` carry the raw paths and
// free nodes instead. Paths and `AdditionalNodes` share nodes by pointer, so moving a node changes
// the paths that use it.
struct CtrlPt {
    glm::vec3 Position;
    float Width;
    float Weight = 1;
};

/// Adds the end of one node's bend, the straight stretch, and the start of the next node's bend.
void GetControlPts(const Node& start, const Node& end, glm::vec3 before, glm::vec3 after, std::vector<CtrlPt>& points)
{
    const float length = glm::distance(start.PtPos, end.PtPos);
    const glm::vec3 direction = Normalized(end.PtPos - start.PtPos), onward = Normalized(after - end.PtPos);
    // A bend starts early enough for the lane's inner edge to get round it.
    const float leave =
        std::max(start.ArcRadius, start.Radius * HalfAngleCot(Normalized(before - start.PtPos), direction));
    const float arrive = std::max(end.ArcRadius, end.Radius * HalfAngleCot(-direction, onward));
    // Called only when `leave + arrive < length`, so with radii of zero or more the division never
    // meets a zero length.
    const auto at = [&](float distance) {
        return CtrlPt{start.PtPos + direction * distance, Lerp(start.Radius, end.Radius, distance / length)};
    };

    // With length 10, `leave` 2 and `arrive` 3, the points lie at 2, 4.5 and 7, the middle one
    // being the control point of the straight piece. Bends without room for a straight piece meet
    // at the midpoint instead. Either branch adds an odd number of points and the node below makes
    // it even, which keeps piece ends at even indices and control points at odd ones.
    if (leave + arrive < length)
        points.insert(points.end(), {at(leave), at((leave + length - arrive) / 2), at(length - arrive)});
    else
        points.push_back({(start.PtPos + end.PtPos) / 2.0f, (start.Radius + end.Radius) / 2});
    points.push_back({end.PtPos, end.Radius, HalfAngleCos(-direction, onward)});
}

/// Ends of curve pieces alternate with their control points; every node is a control point.
std::vector<CtrlPt> PrepareCtrlPts(const NodeList& nodes, glm::vec3 firstDirection, glm::vec3 lastDirection)
{
    const Node &first = *nodes.front(), &last = *nodes.back();
    // The outermost nodes have no neighbour on one side, so `before` and `after` take that place.
    // They lie on the line of the first and last stretch, which gives those nodes no bend.
    const glm::vec3 before = first.PtPos - firstDirection * first.ArcRadius;
    const glm::vec3 after = last.PtPos + lastDirection * last.ArcRadius;
    std::vector<CtrlPt> points{{before, first.Radius}, {first.PtPos, first.Radius}};
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i)
        GetControlPts(*nodes[i], *nodes[i + 1], i == 0 ? before : nodes[i - 1]->PtPos,
                      i + 2 == nodes.size() ? after : nodes[i + 2]->PtPos, points);
    return points;
}

void AddSample(Path& path, glm::vec3 location, glm::vec3 tangent, float width)
{
    path.Locations.push_back(location);
    path.Tangent.push_back(tangent);
    path.Widths.push_back(width);
}

void GetSegmentPts(const CtrlPt& start, const CtrlPt& control, const CtrlPt& end, float step, Path& path)
{
    const QuadCurve curve{start.Position, control.Position, end.Position};
    // A straight piece adds nothing: the bends on either side supply the samples at its ends.
    if (NearlyEqual(Normalized(curve.Control - curve.Start), Normalized(curve.End - curve.Control)))
        return;
    const float chord = glm::distance(curve.Start, curve.End);
    CheckSampleCount(chord, step);
    const float count = std::ceil(chord / step);
    // A chord of 5 with a step of 2 gives a count of 3, so t runs over 0, 1/3, 2/3 and 1. The
    // sample at t = 0 is left out when the previous one is nearer than a step, as it is where two
    // bends meet.
    for (float i = glm::distance(path.Locations.back(), curve.Start) >= step ? 0 : 1; i <= count; ++i) {
        const float t = i / std::max(count, 1.0f);
        const glm::vec3 tangent = curve.QuadTangentWithWeights(t, control.Weight);
        // A bend so slight that its weight is 0 has no tangent at its ends.
        AddSample(path, curve.QuadSpline(t, control.Weight),
                  tangent == glm::vec3(0) ? Normalized(curve.End - curve.Start) : tangent,
                  Lerp(start.Width, end.Width, t));
    }
}

/// Inside a tight turn, edge points that would fold back collapse onto the one before.
void MergeInvalidPts(const std::vector<glm::vec3>& centre, std::vector<glm::vec3>& edge)
{
    // Points are overwritten, not erased, so both lists stay aligned by index. Going forward lets
    // a whole run of folding points collapse onto the first of them. An edge of two points is left
    // alone.
    for (std::size_t i = 1; i < edge.size() && edge.size() >= 3; ++i)
        if (LineSegmentsIntersection(centre[i - 1], edge[i - 1], centre[i], edge[i]))
            edge[i] = edge[i - 1];
}

// Compacts both edges in place, keeping a pair when either side has moved far enough from the last
// pair kept. Measuring from that pair, not from the previous one, lets many tiny moves add up
// until one counts. The lists must have equal lengths and hold at least one pair.
void MergeClosePts(std::vector<glm::vec3>& left, std::vector<glm::vec3>& right, float squaredDistance)
{
    std::size_t kept = 0;
    const auto moved = [&](const std::vector<glm::vec3>& side, std::size_t i) {
        return glm::dot(side[i] - side[kept], side[i] - side[kept]) > squaredDistance;
    };
    for (std::size_t i = 1; i < left.size(); ++i) {
        if (moved(left, i) || moved(right, i)) {
            left[++kept] = left[i];
            right[kept] = right[i];
        }
    }
    left.resize(kept + 1);
    right.resize(kept + 1);
}

File::FVector3 Rounded(glm::vec3 point)
{
    return {RoundToHundredths(point.x), RoundToHundredths(point.y), RoundToHundredths(point.z)};
}

// Appends to two parallel lists, so entry i of `positions` belongs to entry i of `data`;
// `UnwrapAndApplyData` pairs them again by index.
void StoreNodes(const NodeList& nodes, std::vector<File::NodeData>& data, std::vector<File::FVector3>& positions)
{
    for (const auto& node : nodes) {
        data.push_back({node->Radius, node->ArcRadius, node->IsCurveCenter});
        positions.push_back(File::FVector3::From(node->PtPos));
    }
}

} // namespace

// Leaves `RoadResizeScale` as it is.
void WayPoints::Init()
{
    RawPaths.clear();
    AdditionalNodes.clear();
    Paths.clear();
}

void WayPoints::AddAdditionalNode(glm::vec2 position, float arcRadius)
{
    AdditionalNodes.push_back(std::make_shared<Node>(Node{.PtPos = FromGround(position), .ArcRadius = arcRadius}));
}

void WayPoints::RemoveAdditionalNode(int id)
{
    // Ids are indices, so the nodes after the erased one each move down by one.
    if (id >= 0 && id < std::ssize(AdditionalNodes))
        AdditionalNodes.erase(AdditionalNodes.begin() + id);
}

void WayPoints::MoveAdditionalNode(int id, glm::vec2 position)
{
    AdditionalNodes.at(id)->PtPos = FromGround(position);
}

void WayPoints::SamplePaths(float distance)
{
    Paths.clear();
    for (const RawPath& raw : RawPaths) {
        Path& path = Paths.emplace_back(SamplePath(raw.Nodes, distance));
        path.Name = raw.Name;
        path.DisableRally = raw.DisableRally;
    }
}

Path WayPoints::SamplePath(const NodeList& nodes, float distance) const
{
    Path path;
    // A path with fewer than two nodes has no direction. It comes back empty, yet `SamplePaths`
    // still gives it an entry in `Paths`.
    if (nodes.size() < 2)
        return path;
    const glm::vec3 firstDirection = Normalized(nodes[1]->PtPos - nodes[0]->PtPos);
    const glm::vec3 lastDirection = Normalized(nodes.back()->PtPos - nodes[nodes.size() - 2]->PtPos);
    const std::vector<CtrlPt> points = PrepareCtrlPts(nodes, firstDirection, lastDirection);

    // The pieces through the first and the last node are straight, whatever rounding makes of them.
    AddSample(path, points.front().Position, firstDirection, points.front().Width);
    // Begins at index 2 and stops before the last node, so the pieces through the outermost nodes
    // are left to the two `AddSample` calls. Two nodes 10 apart with arc radii of 2 and no wider
    // bends give six points; the one piece visited is straight, and the path has just two samples.
    for (std::size_t i = 2; i + 2 < points.size(); i += 2)
        GetSegmentPts(points[i], points[i + 1], points[i + 2], distance, path);
    AddSample(path, points.back().Position, lastDirection, points.back().Width);

    for (std::size_t i = 0; i < path.Locations.size(); ++i) {
        // The width counts from the centre line to one edge: a width of 2 at a scale of 0.9 puts
        // the edges 1.8 to either side, 3.6 apart.
        const glm::vec3 side = Normalized(glm::cross(Up, path.Tangent[i])) * path.Widths[i] * RoadResizeScale;
        path.LeftPts.push_back(path.Locations[i] - side);
        path.RightPts.push_back(path.Locations[i] + side);
    }
    // Folded points must collapse first, while the edges still match `Locations` by index.
    // `MergeClosePts` then drops pairs, after which the edges can be shorter than `Locations`. Its
    // limit is squared, so 0.001 means a move of about 0.03.
    MergeInvalidPts(path.Locations, path.LeftPts);
    MergeInvalidPts(path.Locations, path.RightPts);
    MergeClosePts(path.LeftPts, path.RightPts, 0.001f);
    return path;
}

File::WayPointsData WayPoints::ConvertToOutputData() const
{
    File::WayPointsData data;
    for (const Path& path : Paths) {
        // The count includes the path itself, so 1 means that the name is unique.
        if (std::ranges::count(Paths, path.Name, &Path::Name) > 1)
            throw std::invalid_argument(fmt::format("Two paths are named \"{}\".", path.Name));
        File::Route route{.DisableRally = path.DisableRally};
        for (std::size_t i = 0; i < path.LeftPts.size(); ++i)
            route.PointPairs.push_back({Rounded(path.LeftPts[i]), Rounded(path.RightPts[i])});
        data.RoutesData.emplace_back(path.Name, std::move(route));
    }
    return data;
}

File::WayPointDataContainer WayPoints::WrapData() const
{
    File::WayPointDataContainer data;
    for (const RawPath& path : RawPaths) {
        data.PathNameData.push_back(path.Name);
        data.DisableRallyStatus.push_back(path.DisableRally);
        StoreNodes(path.Nodes, data.RawPathesData.emplace_back().Values, data.RawPathesLocData.emplace_back().Values);
    }
    StoreNodes(AdditionalNodes, data.AdditionalNodesData, data.AdditionalNodesLocData);
    return data;
}

void WayPoints::UnwrapAndApplyData(const std::optional<File::WayPointDataContainer>& data, const NodeList& roadNodes)
{
    using File::EntryOf;
    // Runs before the check, so absent data leaves everything empty rather than keeping the old
    // paths.
    Init();
    if (!data)
        return;
    for (std::size_t i = 0; i < data->AdditionalNodesData.size(); ++i)
        AdditionalNodes.push_back(
            Node::From(data->AdditionalNodesData[i],
                       EntryOf(data->AdditionalNodesLocData, i, "AdditionalNodesLocData").ToVector3()));

    // Free nodes are restored before the paths, so that `FindOrAddNode` can find them and the
    // paths share them again.
    for (std::size_t p = 0; p < data->RawPathesData.size(); ++p) {
        RawPath path{EntryOf(data->PathNameData, p, "PathNameData"),
                     !data->DisableRallyStatus.empty() && EntryOf(data->DisableRallyStatus, p, "DisableRallyStatus")};
        const std::vector<File::NodeData>& nodes = data->RawPathesData[p].Values;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // Looked up inside the loop, so a path without nodes needs no entry in
            // `RawPathesLocData`.
            const auto& positions = EntryOf(data->RawPathesLocData, p, "RawPathesLocData").Values;
            path.Nodes.push_back(
                FindOrAddNode(nodes[i], EntryOf(positions, i, "RawPathesLocData").ToVector3(), roadNodes));
        }
        RawPaths.push_back(std::move(path));
    }
}

std::shared_ptr<Node> WayPoints::FindOrAddNode(const File::NodeData& data, glm::vec3 position,
                                               const NodeList& roadNodes)
{
    // Road nodes are searched first and win over free ones. The arc radius and curve flag are not
    // compared, so a match keeps its own. `std::as_const` gives both list entries the same pointer
    // type.
    for (const NodeList* nodes : {&roadNodes, &std::as_const(AdditionalNodes)})
        for (const auto& node : *nodes)
            if (NearlyEqual(node->PtPos, position) && node->Radius == data.Radius)
                return node;
    // The new node joins `AdditionalNodes`, so a later path with the same position and radius
    // shares it.
    return AdditionalNodes.emplace_back(Node::From(data, position));
}

} // namespace ZEVO::Engine::Terrain
