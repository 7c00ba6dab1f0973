#pragma once

// The solids that sample models are built of.

#include "Engine/Terrain/Geometry/Noise.h"
#include "Platform/Graphics/Resources/Mesh.h"

#include <span>

namespace ZEVO::Tools {

using Platform::Color;
using Platform::Vec2;
using Platform::Vec3;

/// Builds a flat-shaded, vertex-coloured mesh from simple solids. The same calls always give the same mesh.
///
///     MeshBuilder tree;
///     tree.Cone(0.1f, 0.08f, 0.5f, Palette::WoodDark).At({0, 0.9f, 0}).Blob(Vec3(0.5f), Palette::Leaf);
class MeshBuilder {
public:
    explicit MeshBuilder(int seed = 0) : Random(seed) {}

    /// Places the solids that follow; `turn` holds Euler angles.
    MeshBuilder& At(Vec3 position, Vec3 turn = {}, Vec3 scale = Vec3(1));

    /// Corners run clockwise as seen from the front.
    MeshBuilder& Polygon(std::span<const Vec3> corners, Color color);
    /// Stands on the origin.
    MeshBuilder& Box(Vec3 size, Color color);
    /// Turns a profile of (radius, height) points, bottom first, about the y axis, and closes both ends.
    MeshBuilder& Lathe(std::initializer_list<Vec2> profile, Color color, int sides = 6);
    /// Stands on the origin. Equal radii make a prism.
    MeshBuilder& Cone(float bottomRadius, float topRadius, float height, Color color, int sides = 6);
    /// A lumpy ball about the origin; `roughness` is the share of its radius by which corners stray.
    MeshBuilder& Blob(Vec3 radii, Color color, float roughness = 0.12f);

    const Platform::Mesh& Result() const { return m_mesh; }

    Engine::Terrain::RandomSequence Random;
    /// How much the brightness of faces varies, which keeps large ones from looking like plastic.
    float Mottle = 0.035f;

private:
    void Bands(const std::vector<std::vector<Vec3>>& rings, Color color, bool triangulate);

    Platform::Mat4 m_placement = Platform::IdentityMatrix;
    Platform::Mesh m_mesh;
};

} // namespace ZEVO::Tools
