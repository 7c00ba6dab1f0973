/*
 * Decodes each ".glb" file found in the content directory and fails on data the format rules out.
 * Colours are checked on the decoded mesh, while bone attributes are checked in the file's own
 * JSON, where nodes still show whether they have a skin.
 */
#include "Platform/Core/Directories.h"
#include "Platform/Core/Json.h"
#include "Platform/Graphics/Files/MeshFile.h"

#include <gmock/gmock.h>

#include <cstring>

namespace ZEVO::Tools {
namespace {

using namespace Platform;

/// The JSON chunk of a ".glb" file, which follows its 12-byte header and the chunk's own 8.
Json JsonChunk(ByteSpan file)
{
    std::uint32_t length = 0;
    // The chunk's length is the first 4 of its 8 bytes; its type takes the other 4, so the text
    // starts at 12 + 8 = 20.
    std::memcpy(&length, file.data() + 12, sizeof length);
    return Json::Parse(AsText(file).substr(20, length));
}

bool IsBoneAttribute(std::string_view name)
{
    return name.starts_with("JOINTS_") || name.starts_with("WEIGHTS_");
}

TEST(SampleModels, HoldOnlyWhatTheFormatAllows)
{
    int models = 0, boned = 0;
    for (const Path& path : ListFiles(ContentDirectory(), true)) {
        if (path.extension() != ".glb")
            continue;
        ++models;
        const Bytes file = ReadFile(path);
        const std::shared_ptr<Mesh> mesh = DecodeGltf(file);
        for (const Color& color : mesh->Colors) {
            // A NaN fails both comparisons, so it is caught too.
            for (const float value : {color.R, color.G, color.B, color.A})
                ASSERT_TRUE(value >= 0 && value <= 1) << path.string() << " has a colour of " << value;
        }
        boned += !mesh->BoneIndices.empty();

        const Json gltf = JsonChunk(file);
        for (const Json& node : gltf.At("nodes").Items()) {
            const Json* meshIndex = node.Find("mesh");
            // Bone attributes belong with a skin, so only nodes that draw a mesh without one are
            // checked.
            if (!meshIndex || node.Find("skin"))
                continue;
            for (const Json& primitive : gltf.At("meshes").At(meshIndex->AsInt64()).At("primitives").Items()) {
                for (const Json::Member& attribute : primitive.At("attributes").Members())
                    EXPECT_FALSE(IsBoneAttribute(attribute.Key)) << path.string() << ": " << attribute.Key;
            }
        }
    }
    // Without these lower bounds the test would pass when no model is found.
    EXPECT_GE(models, 20);
    EXPECT_GE(boned, 10) << "the figures keep their bones";
}

} // namespace
} // namespace ZEVO::Tools
