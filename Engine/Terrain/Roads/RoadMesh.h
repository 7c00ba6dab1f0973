#pragma once

// A road's body and border strips from its contour, and their drop onto the ground.

#include "Engine/Terrain/Geometry/MeshData.h"

#include <span>

namespace ZEVO::Engine::Terrain {

class GroundSurface;
struct Node;

/// The strip from a contour's centre line out to the road's edge, on the right of the walking direction.
/// Texture v runs from 0 at the centre to 1 at the edge; the vertex colour's alpha is the nodes' `TexBlend`.
struct RoadBody {
    MeshData Mesh;
    std::vector<glm::vec3> BorderVerts;
    std::vector<glm::vec3> BorderNormals; ///< They point at the centre line.
};

RoadBody CollectBodyMeshData(std::span<const Node* const> contour);

/// A band along the road's edge.
struct BorderBand {
    float OuterWidth = 0;
    float InnerWidth = 0;
    float UvScale = 0; ///< One piece of the texture spans a little more than the reciprocal of this.
};

/// The texture holds three variants side by side, of which `randomSeed` picks one. Its v is 0 outside and 1 inside.
MeshData CollectBorderMeshData(const RoadBody& body, const BorderBand& band, int randomSeed);

/// Drops each vertex onto the ground, and gives it the ground's normal. One with no ground near it stays.
void ProjectMeshToTerrain(MeshData& mesh, const GroundSurface& ground);

} // namespace ZEVO::Engine::Terrain
