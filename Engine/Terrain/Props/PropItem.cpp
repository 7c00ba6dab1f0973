// Where a prop stands, and its footprint: the outline of its mesh between two heights; see PropItem.h.

#include "Engine/Terrain/Props/PropItem.h"

#include "Engine/Terrain/Geometry/Vectors.h"
#include "Engine/Terrain/Scene/SceneMeshes.h"

namespace ZEVO::Engine::Terrain {

using namespace Platform;

// Splits matrices into poses and outlines meshes between two heights. The scale comes from column
// lengths and is never negative, so mirroring is not kept. MeshSectionContour wraps the points of
// each submesh's section in a convex hull, which drops hollows, and DrawContour shows such an
// outline as upright walls.
PropPose PropPose::From(const Mat4& matrix)
{
    const Vec3 right = matrix[0], up = matrix[1], forward = matrix[2];
    return {matrix[3], LookRotation(forward, up), {glm::length(right), glm::length(up), glm::length(forward)}};
}

std::vector<glm::vec2> SubMeshSectionPoints(const Mesh& mesh, int subMesh, float heightBottom, float heightTop,
                                            const Mat4& objectToWorld)
{
    std::vector<Vec3> vertices;
    // All vertices are transformed, since the submesh's indices refer to the whole list; the two
    // heights thus apply after objectToWorld.
    for (const Vec3 position : mesh.Positions)
        vertices.push_back(TransformPoint(objectToWorld, position));
    const IndexRange range = mesh.SubMesh(subMesh);
    return SectionPoints(vertices, std::span(mesh.Indices).subspan(range.First, range.Count), heightBottom, heightTop);
}

std::vector<Contour> MeshSectionContour(const Mesh& mesh, float heightBottom, float heightTop,
                                        const Mat4& objectToWorld)
{
    std::vector<Contour> contours;
    // A mesh without indices gives no contours at all.
    for (int i = 0; i < mesh.SubMeshCount() && !mesh.Indices.empty(); ++i)
        contours.push_back(ConvexHull(SubMeshSectionPoints(mesh, i, heightBottom, heightTop, objectToWorld)));
    return contours;
}

void DrawContour(Scene& scene, const Contour& contour, float baseHeight, float sectionHeight)
{
    const auto wall = std::make_shared<Mesh>();
    const Vec3 rise = Up * sectionHeight;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        // The modulo closes the outline: of four points, the last joins point 3 to point 0.
        const Vec3 from = FromGround(contour[i], baseHeight),
                   to = FromGround(contour[(i + 1) % contour.size()], baseHeight);
        wall->AddQuad(from, from + rise, to + rise, to);
    }
    DrawGizmo(scene, wall, {1, 0, 0, 0.5f});
}

} // namespace ZEVO::Engine::Terrain
