#pragma once

// The parts of a terrain that the navigation bake needs.

#include "Engine/Terrain/Geometry/GroundSurface.h"
#include "Engine/Terrain/Geometry/Hull.h"
#include "Engine/Terrain/Water/WaterMesh.h"

#include <string_view>

namespace ZEVO::Platform {
class AssetCatalogue;
}

namespace ZEVO::Tools {

/// What of a terrain decides where units can walk.
struct WalkableGround {
    Engine::Terrain::GroundSurface Surface;
    /// For each of the surface's triangles. Ramps can be walked however steep they are.
    std::vector<bool> IsGentle;
    std::vector<Engine::Terrain::FloodedArea> Waters;
    /// The outlines of the props that stand in the way. Those with a tag are left for scripts to cut out.
    std::vector<Engine::Terrain::Contour> Obstacles;
};

/// Builds a terrain file's geometry, without a scene. Throws when the file is broken or names an asset that is missing.
WalkableGround ReadWalkableGround(std::string_view terrainJson, Platform::AssetCatalogue& assets);

} // namespace ZEVO::Tools
