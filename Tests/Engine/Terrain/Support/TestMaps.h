#pragma once

#include "Engine/Terrain/Tiles/TileMap.h"

namespace ZEVO::Testing {

/// An editable map of level ground inside a border ring, with five S-shaped profiles and no tile set.
Engine::Terrain::TileMap SplineMap(int width, int height);

/// Sets the height of every point of a rectangle, both corners included.
void SetHeights(Engine::Terrain::TileMap& map, glm::ivec2 low, glm::ivec2 high, float height, int tileSetId = -1);

/// The edges that only one triangle has, such as those along a crack, as their midpoints.
std::vector<glm::vec3> OpenEdges(const std::vector<Engine::Terrain::Triangle>& triangles);

} // namespace ZEVO::Testing
