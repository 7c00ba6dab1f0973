#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace ZEVO::Engine::Terrain {

/// What the generators produce. Each list of vertex data is as long as `Positions`, or empty.
struct MeshData {
    std::vector<glm::vec3> Positions;
    std::vector<glm::vec3> Normals;
    std::vector<glm::vec2> Uvs;
    std::vector<glm::vec2> Uv2s;
    std::vector<glm::vec4> Colors;
    std::vector<std::uint32_t> Indices;
};

} // namespace ZEVO::Engine::Terrain
