// Writes the sample art's texts, meshes, images and models under their addresses.

#include "Tools/SampleArt/ArtFolder.h"

#include "Platform/Core/Json.h"
#include "Platform/Graphics/Files/Image.h"
#include "Platform/Graphics/Files/MeshFile.h"

namespace ZEVO::Tools {

using namespace Platform;

void ArtFolder::WriteText(std::string_view address, std::string_view text) const
{
    WriteTextFile(m_root / address, text);
}

void ArtFolder::WriteMesh(std::string_view address, const Mesh& mesh) const
{
    WriteFile(m_root / address, EncodeGlb(mesh));
}

void ArtFolder::WriteImage(std::string_view address, int width, int height, const Painter& paint) const
{
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The samples lie at the quarter points of the pixel. In an image 4 wide, pixel 1 is
            // sampled at 1.25 / 4 = 0.3125 and 1.75 / 4 = 0.4375.
            Vec4 sum{};
            for (const Vec2 offset : {Vec2(0.25f, 0.25f), Vec2(0.75f, 0.25f), Vec2(0.25f, 0.75f), Vec2(0.75f, 0.75f)})
                sum += paint((Vec2(x, y) + offset) / Vec2(width, height)).ToVector();
            // The painter counts upwards from the bottom and the image downwards from the top, so
            // the rows are turned over: with a height of 4, y = 0 goes to row 3.
            image.Set(x, height - 1 - y, Color::FromVector(sum / 4.0f));
        }
    }
    WriteFile(m_root / address, EncodePng(image));
}

void ArtFolder::WriteModel(const std::string& address, const Mesh& mesh, std::string_view material,
                           std::string_view layer) const
{
    WriteMesh(address + ".glb", mesh);
    // The template names the mesh by its address and not by its path on disk, so it holds wherever
    // the folder is mounted.
    const Json renderer =
        Json::Object{{"type", "MeshRenderer"}, {"Mesh", address + ".glb"}, {"Materials", Json::Array{material}}};
    const Json object = Json::Object{{"layer", layer}, {"components", Json::Array{renderer}}};
    WriteText(address + ".prefab", object.Dump(1));
}

} // namespace ZEVO::Tools
