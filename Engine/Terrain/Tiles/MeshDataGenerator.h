#pragma once

// Patches cut, clamped and mirrored to fit a tile's corners, and the heights along a profile.

#include "Engine/Terrain/Tiles/MeshPatch.h"

namespace ZEVO::Engine::Terrain {

class ProfileSpline;

namespace MeshDataGenerator {

/// The point at `t` of a span along x or z whose height follows the profile, which always runs from the low end to the
/// high one (the other way with `reverse`), so that neighbouring tiles agree on it.
Vertex GetVertexFromSpline(const Vertex& start, const Vertex& end, float t, const ProfileSpline& spline, float tileSize,
                           bool reverse);

TileInfo MirrorPatchInfo(const TileInfo& source);
/// The mirror image along x.
MeshPatch MirrorMeshPatch(const MeshPatch& source);

/// Flattens everything more than one unit above the tile's base.
MeshPatch ClampMesh(const MeshPatch& source);

/// Keeps what lies above `height` and hangs its mirror image, stretched by `bottomScale`, below it.
MeshPatch ReflectMeshAtHight(const MeshPatch& source, float height, float bottomScale);

} // namespace MeshDataGenerator
} // namespace ZEVO::Engine::Terrain
