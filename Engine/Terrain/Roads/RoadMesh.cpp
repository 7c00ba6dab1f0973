// Decides a road's body and border strips from its contour, how each bend is rounded, and how the strips are dropped
// onto the ground. A segment is sampled evenly at a step of at most 0.5 (its length over the ceiling of length / 0.5);
// a corner's part shorter than 0.5 gets three samples, one of fewer than 3 half-units its step divided by the ceiling
// of 3 over that count. A strip's point drops onto the highest ground from 10 above it to 10 below, taking that
// ground's normal; over no ground within that reach it stays, its normal straight up.

#include "Engine/Terrain/Roads/RoadMesh.h"

#include "Engine/Terrain/Geometry/GroundSurface.h"
#include "Engine/Terrain/Geometry/Noise.h"
#include "Engine/Terrain/Roads/RoadGraph.h"
#include "Engine/Terrain/Roads/RoadUtil.h"

namespace ZEVO::Engine::Terrain {
namespace {

using namespace RoadUtil;

constexpr float DeltaLength = 0.5f;
constexpr float MinCornerSamples = 3;

/// A contour point with the curves that round it, on the centre line and on the road's edge.
struct Corner {
    const Node* Source;
    QuadCurve Centre;
    QuadCurve Edge;
};

struct Sample {
    glm::vec3 Centre, Edge, Normal;
    float U, Blend;
};

std::vector<Corner> OffsetContour(std::span<const Node* const> contour)
{
    std::vector<Corner> corners;
    const std::size_t count = contour.size();
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 point = contour[i]->PtPos;
        const glm::vec3 in = Normalized(point - contour[(i + count - 1) % count]->PtPos);
        const glm::vec3 out = Normalized(contour[(i + 1) % count]->PtPos - point);
        const glm::vec3 edge = point + CalcNormal(in, out) * (contour[i]->Radius / HalfAngleSin(-in, out));
        corners.push_back({contour[i], {.Control = point}, {.Control = edge}});
    }
    return corners;
}

/// Finds where one corner's curves end and the next one's begin.
void GetCurveCtrlPts(Corner& from, Corner& to)
{
    const glm::vec3 start = from.Centre.Control, end = to.Centre.Control;
    const glm::vec3 edgeStart = from.Edge.Control, edgeEnd = to.Edge.Control;
    const glm::vec3 direction = Normalized(end - start), edgeDirection = Normalized(edgeEnd - edgeStart);

    // A rounding that would end beside no part of the segment ends level with the node instead.
    const auto limit = [&](const Corner& corner, glm::vec3 inward, glm::vec3& centre, glm::vec3& edge) {
        const glm::vec3 origin = corner.Edge.Control;
        edge = origin + inward * corner.Source->ArcRadius;
        const std::optional<glm::vec3> foot = ProjectPointOnLineSegment(start, end, edge);
        centre = foot.value_or(corner.Centre.Control);
        if (!foot)
            edge = LineLineIntersection(centre, glm::cross(direction, Up), origin, edgeDirection).value_or(origin);
        if (!foot && glm::dot(inward, edge - origin) <= 0)
            edge = origin;
    };
    limit(from, edgeDirection, from.Centre.End, from.Edge.End);
    limit(to, -edgeDirection, to.Centre.Start, to.Edge.Start);

    const bool isDeadEnd = direction == glm::vec3(0);
    if (isDeadEnd || glm::dot(edgeDirection, to.Edge.Start - from.Edge.End) < 0) {
        const glm::vec3 middle = Lerp(edgeStart, edgeEnd, 0.5f);
        from.Edge.End = to.Edge.Start = middle;
        from.Centre.End = to.Centre.Start =
            ProjectPointOnLineSegment(start, end, middle).value_or(Lerp(start, end, 0.5f));
    }
}

/// How half a corner is sampled: closely enough to look round, in step with the straight part where it can be.
struct CornerStep {
    float Length, Step;

    CornerStep(float length, float straightStep) : Length(length), Step(straightStep)
    {
        const float samples = std::floor(length / DeltaLength);
        if (samples == 0) {
            Length = 1;
            Step = 1 / MinCornerSamples;
        } else if (samples < MinCornerSamples) {
            Step /= std::ceil(MinCornerSamples / samples);
        }
    }
};

/// Samples the second half of one corner, the straight part, and the first half of the next corner.
void GenerateSegmentData(const Corner& from, const Corner& to, std::vector<Sample>& samples)
{
    const glm::vec3 start = from.Centre.Control, end = to.Centre.Control;
    const glm::vec3 direction = Normalized(end - start);
    const float length = glm::distance(start, end);
    CheckSampleCount(length, DeltaLength);
    if (direction == glm::vec3(0))
        return;

    // Both sides of a road count u from the same end, and fit a whole number of repeats.
    const glm::vec3 origin = direction.x > 0 || (direction.x == 0 && direction.z > 0) ? end : start;
    const auto emit = [&](glm::vec3 centre, glm::vec3 reference, glm::vec3 edge, glm::vec3 tangent) {
        samples.push_back({centre, edge, Normalized(glm::cross(tangent, Up)),
                           std::floor(length) / length * glm::distance(reference, origin),
                           Lerp(from.Source->TexBlend, to.Source->TexBlend, glm::distance(reference, start) / length)});
    };
    const auto emitCorner = [&](const Corner& corner, float t, glm::vec3 reference) {
        const glm::vec3 centre = corner.Source->IsCurveCenter ? corner.Centre.QuadSpline(t) : reference;
        emit(centre, reference, corner.Edge.QuadSpline(t), corner.Edge.QuadTangent(t));
    };

    const float step = length / std::ceil(length / DeltaLength);
    const float leadIn = glm::distance(start, from.Centre.End);
    const CornerStep first(leadIn, step);
    for (float along = 0; along < first.Length; along += first.Step)
        emitCorner(from, along / first.Length * 0.5f + 0.5f, Lerp(start, from.Centre.End, along / first.Length));

    const float straight = glm::distance(from.Centre.End, to.Centre.Start);
    for (float along = 0; along < length && straight > 0; along += step) {
        if (const float t = (along - leadIn) / straight; t >= 0 && t < 1) {
            const glm::vec3 centre = Lerp(from.Centre.End, to.Centre.Start, t);
            emit(centre, centre, Lerp(from.Edge.End, to.Edge.Start, t),
                 Normalized(to.Edge.Control - from.Edge.Control));
        }
    }

    const CornerStep last(glm::distance(to.Centre.Start, end), step);
    for (float along = 0; along < length; along += last.Step)
        if (const float t = (along - (length - last.Length)) / last.Length; t >= 0 && t <= 1)
            emitCorner(to, t * 0.5f, Lerp(to.Centre.Start, end, t));
    emitCorner(to, 0.5f, end);
}

} // namespace

RoadBody CollectBodyMeshData(std::span<const Node* const> contour)
{
    std::vector<Corner> corners = OffsetContour(contour);
    for (std::size_t i = 0; i < corners.size(); ++i)
        GetCurveCtrlPts(corners[i], corners[(i + 1) % corners.size()]);
    std::vector<Sample> samples;
    for (std::size_t i = 0; i < corners.size(); ++i)
        GenerateSegmentData(corners[i], corners[(i + 1) % corners.size()], samples);

    RoadBody body;
    MeshData& mesh = body.Mesh;
    for (const bool onEdge : {false, true}) {
        for (const Sample& sample : samples) {
            mesh.Positions.push_back(onEdge ? sample.Edge : sample.Centre);
            mesh.Uvs.emplace_back(sample.U, onEdge ? 1 : 0);
            mesh.Colors.emplace_back(0, 0, 0, sample.Blend);
        }
    }
    mesh.Normals.assign(mesh.Positions.size(), Up);

    const auto count = static_cast<std::uint32_t>(samples.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t next = (i + 1) % count;
        mesh.Indices.insert(mesh.Indices.end(), {i, count + next, count + i, i, next, count + next});
        body.BorderVerts.push_back(samples[i].Edge);
        body.BorderNormals.push_back(samples[i].Normal);
    }
    return body;
}

MeshData CollectBorderMeshData(const RoadBody& body, const BorderBand& band, int randomSeed)
{
    struct Entry {
        std::size_t Vertex;
        float U;
    };
    const float variantStart = static_cast<float>(RandomSequence(randomSeed).Below(3)) / 3;
    const std::vector<glm::vec3>& vertices = body.BorderVerts;
    std::vector<Entry> entries;
    std::size_t pieceStart = 0;
    float length = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        length += i >= 2 ? glm::distance(vertices[i - 1], vertices[i]) : 0;
        entries.push_back({i, length});
        const bool isLast = i + 1 == vertices.size();
        if (!isLast && !(length > 1 / band.UvScale))
            continue;

        // A piece of no length would divide 0 by 0.
        const float repeats = length > 0 ? std::ceil(length * band.UvScale) : 0;
        for (; pieceStart < entries.size(); ++pieceStart)
            entries[pieceStart].U =
                length > 0 ? entries[pieceStart].U * repeats / length / 3 + variantStart : variantStart;
        length = 0;
        if (!isLast)
            entries.push_back({i, 0});
    }

    MeshData mesh;
    for (const bool inner : {false, true}) {
        for (const auto [vertex, u] : entries) {
            mesh.Positions.push_back(vertices[vertex] +
                                     body.BorderNormals[vertex] * (inner ? band.InnerWidth : -band.OuterWidth));
            mesh.Uvs.emplace_back(u, inner ? 1 : 0);
        }
    }
    const auto count = static_cast<std::uint32_t>(entries.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t next = (i + 1) % count;
        mesh.Indices.insert(mesh.Indices.end(), {i, count + i, count + next, i, count + next, next});
    }
    return mesh;
}

void ProjectMeshToTerrain(MeshData& mesh, const GroundSurface& ground)
{
    constexpr float Reach = 10;
    mesh.Normals.clear();
    for (glm::vec3& position : mesh.Positions) {
        const GroundHit hit = ground.CastDown(position + Up * Reach, 2 * Reach).value_or(GroundHit{position, Up});
        position = hit.Point;
        mesh.Normals.push_back(hit.Normal);
    }
}

} // namespace ZEVO::Engine::Terrain
