#pragma once

// The geometry port: terrain heights and the shapes of props, as the simulation asks for them.

#include <optional>
#include <string_view>
#include <vector>

namespace ZEVO::Engine::Simulation {

/// A placed prop, seen from above.
struct PropShape {
    struct Point {
        float x = 0;
        float z = 0;
    };

    Point Position;
    /// The vertices of its mesh relative to `Position`, turned and scaled as the prop is.
    std::vector<Point> Vertices;
};

/// The level's terrain, as far as it decides the game: its answers must be the same on every machine. This base is a
/// level without terrain.
class LevelGeometry {
public:
    virtual ~LevelGeometry() = default;

    virtual float TerrainHeight(float /*x*/, float /*z*/) const { return 0; }
    virtual std::optional<PropShape> FindProp(std::string_view /*tag*/) const { return std::nullopt; }
    virtual void SetPropVisibility(std::string_view /*tag*/, bool /*visible*/) {}
};

} // namespace ZEVO::Engine::Simulation
