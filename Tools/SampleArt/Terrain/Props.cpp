// Builds the sample terrain's props and writes their models (`WriteProps`). A tile is one unit wide, and a soldier
// about as tall.

#include "Engine/Terrain/TerrainAssets.h"
#include "Engine/Terrain/Water/WaterMesh.h"
#include "Tools/SampleArt/ArtFolder.h"
#include "Tools/SampleArt/MeshBuilder.h"
#include "Tools/SampleArt/Palette.h"
#include "Tools/SampleArt/Terrain/TerrainArt.h"

namespace ZEVO::Tools {
namespace {

using namespace Palette;

// Apart from OpenSea, a prop is a function that adds coloured shapes to the MeshBuilder it is
// handed; the table in WriteProps pairs these functions with names, runs them and writes the
// results. At sets the placement for the shapes that follow and holds until the next At, so the
// order of calls matters. Placements count from the prop's own origin, with y up and the ground at
// 0. OpenSea makes its mesh directly and gets the water material.
void PineTree(MeshBuilder& m)
{
    m.Cone(0.11f, 0.08f, 0.5f, WoodDark, 5);
    // The tiers start at 0.35, 0.8 and 1.25 and are 0.75 tall, so each overlaps the one below by
    // 0.3 and hides its flat top. The last closes to a point at 2.0.
    for (const float tier : {0.0f, 1.0f, 2.0f})
        m.At({0, 0.35f + 0.45f * tier, 0}, {0, 25 * tier, 0})
            .Cone(0.62f - 0.14f * tier, tier < 2 ? 0.14f : 0, 0.75f, Shade(Pine, 1 + 0.1f * tier), 7);
}

void LeafyTree(MeshBuilder& m, Color leaves)
{
    m.Cone(0.14f, 0.08f, 0.9f, WoodDark, 5);
    m.At({0, 1.25f, 0}).Blob({0.66f, 0.58f, 0.66f}, leaves);
    m.At({0.42f, 0.92f, -0.2f}).Blob(Vec3(0.38f), Shade(leaves, 1.08f));
    m.At({-0.38f, 0.95f, 0.22f}).Blob(Vec3(0.36f), Shade(leaves, 0.93f));
}

void Bush(MeshBuilder& m)
{
    m.At({0, 0.15f, 0}).Blob({0.34f, 0.3f, 0.34f}, Leaf).At({0.3f, 0.1f, 0.1f}).Blob(Vec3(0.22f), LeafLight);
}

void Rock(MeshBuilder& m)
{
    m.At({0, 0.12f, 0}, {8, 0, 10}).Blob({0.42f, 0.36f, 0.34f}, Stone, 0.2f);
    m.At({0.42f, 0.03f, -0.18f}).Blob({0.2f, 0.17f, 0.2f}, Shade(Stone, 0.9f), 0.2f);
}

/// Low enough to be walked over.
void Tuft(MeshBuilder& m)
{
    // Leaning by 32 degrees, a blade 0.22 long rises only about 0.19.
    for (const float turn : {0.0f, 100.0f, 170.0f, 260.0f})
        m.At({}, {32, turn, 0}).Cone(0.045f, 0, 0.22f, Shade(GrassDeep, 1.05f), 3);
}

void Reeds(MeshBuilder& m)
{
    for (int i = 0; i < 6; ++i) {
        const Vec3 root{m.Random.Between(-0.22f, 0.22f), -0.1f, m.Random.Between(-0.22f, 0.22f)};
        const float height = m.Random.Between(0.55f, 0.85f);
        // Steps of 60 degrees send the six stalks' leans round the full circle.
        m.At(root, {m.Random.Between(0, 12), 60.0f * static_cast<float>(i), 0}).Cone(0.03f, 0.012f, height, Leaf, 3);
        // The head has no At of its own: it uses the stalk's placement, so it leans along and ends
        // level with the stalk's tip.
        m.Lathe({{0.035f, height - 0.16f}, {0.035f, height}}, WoodDark, 4);
    }
}

void LilyPads(MeshBuilder& m)
{
    m.Cone(0.22f, 0.22f, 0.02f, Leaf, 7).At({0.05f, 0.02f, 0}).Cone(0.03f, 0.08f, 0.07f, Pink, 5);
    m.At({0.36f, 0, 0.2f}).Cone(0.14f, 0.14f, 0.02f, LeafLight, 7);
}

/// Runs four units along x, with its deck just above the ground.
void Pier(MeshBuilder& m)
{
    // Thirteen planks, centred from 0.15 to 3.75; at 0.27 wide and 0.3 apart they leave gaps of
    // 0.03.
    for (float x = 0.15f; x < 4; x += 0.3f)
        m.At({x, 0.02f, m.Random.Between(-0.03f, 0.03f)})
            .Box({0.27f, 0.06f, 1.5f}, Shade(Wood, m.Random.Between(0.9f, 1.08f)));
    // The posts start at -1.2, below the water, and end at 0.35, which is 0.27 above the deck's
    // top.
    for (const float x : {1.3f, 2.6f, 3.9f})
        for (const float z : {-0.78f, 0.78f})
            m.At({x, -1.2f, z}).Cone(0.09f, 0.08f, 1.55f, WoodDark);
}

void Cargo(MeshBuilder& m)
{
    m.Box(Vec3(0.46f), Wood).At({0.04f, 0.46f, 0}, {0, 25, 0}).Box(Vec3(0.32f), Shade(Wood, 1.1f));
    m.At({0.55f, 0, -0.1f}).Lathe({{0.16f, 0}, {0.21f, 0.24f}, {0.16f, 0.48f}}, WoodDark, 8);
}

void Lighthouse(MeshBuilder& m)
{
    m.Cone(0.85f, 0.78f, 0.3f, StoneDark, 8);
    for (int band = 0; band < 4; ++band) {
        // A band's top radius is the next one's bottom radius, so the tower tapers without steps:
        // 0.66 to 0.6, then 0.6 to 0.54, down to 0.42.
        const float step = static_cast<float>(band), radius = 0.66f - 0.06f * step;
        m.At({0, 0.3f + 0.62f * step, 0}).Cone(radius, radius - 0.06f, 0.62f, band % 2 == 0 ? White : Red, 8);
    }
    // Four bands of 0.62 on the 0.3 base end at 2.78. The parts above stack the same way, so a
    // change in one height moves every part over it.
    m.At({0, 2.78f, 0}).Cone(0.5f, 0.62f, 0.14f, StoneDark, 8);
    m.At({0, 2.92f, 0}).Cone(0.3f, 0.3f, 0.42f, Gold, 8);
    m.At({0, 3.34f, 0}).Cone(0.5f, 0, 0.48f, Red, 8);
    m.At({0, 0.3f, -0.56f}).Box({0.28f, 0.46f, 0.12f}, WoodDark);
}

/// Its door faces -z.
void Cottage(MeshBuilder& m)
{
    m.Box({1.5f, 0.8f, 1.1f}, White);
    const Vec3 ridge{0.88f, 0.62f, 0}, eaves{0.88f, 0, 0.72f}, mirror{-1, 1, 1};
    // Half the roof and one gable are built, then repeated after half a turn. Turning keeps the
    // order of the corners as seen from outside, which mirroring would reverse.
    for (const float turn : {0.0f, 180.0f}) {
        m.At({0, 0.76f, 0}, {0, turn, 0}).Polygon(std::array{eaves, ridge, ridge * mirror, eaves * mirror}, Red);
        // Still in the roof's placement. The gable's tip, at 0.6, stays just under the ridge at
        // 0.62.
        m.Polygon(std::array{Vec3(0.75f, 0, -0.6f), Vec3(0.75f, 0.6f, 0), Vec3(0.75f, 0, 0.6f)}, White);
    }
    m.At({0.4f, 0.9f, 0.2f}).Box({0.2f, 0.65f, 0.2f}, StoneDark);
    m.At({-0.3f, 0, -0.55f}).Box({0.3f, 0.52f, 0.05f}, WoodDark);
    m.At({0.35f, 0.3f, -0.55f}).Box({0.28f, 0.24f, 0.05f}, Blue);
}

/// A ruined arch, to be walked through along x.
void Gate(MeshBuilder& m)
{
    for (const float z : {-1.45f, 1.45f}) {
        m.At({0, 0, z}).Box({0.8f, 0.3f, 0.8f}, StoneDark);
        // Blocks 0.55 tall, set 0.55 apart, end at 1.95, where the lintel lies.
        for (const float y : {0.3f, 0.85f, 1.4f})
            m.At({0, y, z}, {0, m.Random.Between(-9, 9), 0})
                .Box({0.58f, 0.55f, 0.58f}, Shade(StoneDark, m.Random.Between(1, 1.2f)));
    }
    m.At({0, 1.95f, 0}).Box({0.7f, 0.36f, 3.7f}, StoneDark);
    m.At({0, 2.31f, 0}).Lathe({{0.05f, 0}, {0.26f, 0.3f}, {0, 0.85f}}, Violet, 5);
}

/// A square of deep water, one unit wide, that carries the sea on from the map's edge to the horizon.
Platform::Mesh OpenSea()
{
    Platform::Mesh mesh;
    mesh.AddQuad({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0},
                 Color::FromVector(Engine::Terrain::CalculateColor(-1.65f)));
    mesh.RecalculateNormals();
    return mesh;
}

} // namespace

void WriteProps(const ArtFolder& folder)
{
    // The table holds plain function pointers, so the lambdas that choose a leaf colour must not
    // capture anything.
    const std::pair<std::string_view, void (*)(MeshBuilder&)> props[] = {
        {"Pine", PineTree},
        {"Oak", [](MeshBuilder& m) { LeafyTree(m, Leaf); }},
        {"Maple", [](MeshBuilder& m) { LeafyTree(m, LeafAutumn); }},
        {"Bush", Bush},
        {"Rock", Rock},
        {"Tuft", Tuft},
        {"Reeds", Reeds},
        {"LilyPads", LilyPads},
        {"Pier", Pier},
        {"Cargo", Cargo},
        {"Lighthouse", Lighthouse},
        {"Cottage", Cottage},
        {"Gate", Gate},
    };
    for (const auto& [name, build] : props) {
        // A new builder for each prop keeps the last one's shapes and placement out of this model.
        MeshBuilder builder;
        build(builder);
        folder.WriteModel(PropAddress(name), builder.Result(), "Assets/Bundles/Terrain/Materials/props.mat", "props");
    }
    folder.WriteModel(PropAddress("OpenSea"), OpenSea(), Engine::Terrain::TerrainAssets::WaterMaterial, "Water");
}

} // namespace ZEVO::Tools
