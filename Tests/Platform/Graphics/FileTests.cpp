/*
 * Feeds small files, good and broken, to the decoders of meshes, images, materials and other
 * assets. Good files are checked for what a conversion can lose or turn round: handedness,
 * channels, the order of rows. Broken ones are mostly cut short, overstate a count or declare a
 * false size, and have to be refused. The image decoder, called directly, throws a runtime_error,
 * while loading through the stage gives null and logs one error with the file's address.
 */
#include "Platform/Graphics/Components/Renderer.h"
#include "Platform/Graphics/Files/MeshFile.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Graphics/Support/TestStage.h"

#include <SDL_image.h>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using testing::ElementsAre, testing::HasSubstr;

/// The corners (0,0,0), (1,0,0) and (0,1,0): anticlockwise seen from +z, which is glTF's front.
std::string Triangle(int statedVertices)
{
    // The 36 bytes hold three corners of three 4-byte floats (5126 is glTF's float). Stating 4
    // corners asks for 48 bytes, which makes a bad file.
    return R"({"asset": {"version": "2.0"}, "meshes": [{"name": "sail", "primitives": [{"attributes": {"POSITION": 0}}]}],
        "buffers": [{"byteLength": 36, "uri":
            "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}],
        "bufferViews": [{"buffer": 0, "byteLength": 36}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": )" +
           std::to_string(statedVertices) + "}]}";
}

TEST(MeshFile, ConvertsHandednessAndKeepsTheFrontInFront)
{
    const auto mesh = DecodeGltf(AsBytes(Triangle(3)), "sail");
    EXPECT_EQ(mesh->Positions.at(1), Vec3(-1, 0, 0));
    // The file gives no normals, so they are worked out from the corners. Taking the winding
    // wrongly after x has changed its sign would point this one backward.
    EXPECT_EQ(mesh->Normals.at(0), Axis::Forward);
}

TEST(MeshFile, ARoundTripKeepsChannelsAndSubMeshes)
{
    Mesh mesh = *MakeCube();
    mesh.SubMeshes = {{0, 6}, {6, 30}};
    // 300 doesn't fit in a byte, 6 to 8 lie outside 0 to 1, and 0.1 has no exact form in eight
    // bits, so narrower storage would fail the exact comparisons below. Each channel needs a value
    // for each of the cube's 24 corners.
    mesh.BoneIndices.assign(24, {1, 2, 300, 4});
    mesh.Uv2.assign(24, {0.5f, 6, 7, 8});
    mesh.Colors[3] = {0.1f, 0.2f, 0.3f, 0.4f};
    const auto read = DecodeGltf(EncodeGlb(mesh));
    EXPECT_TRUE(read->Positions == mesh.Positions && read->Indices == mesh.Indices && read->Uv0 == mesh.Uv0);
    EXPECT_TRUE(read->BoneIndices == mesh.BoneIndices && read->Uv2 == mesh.Uv2 && read->Colors == mesh.Colors);
    EXPECT_EQ(read->SubMesh(1).First, 6u);
}

TEST(MeshFile, ReadsTheStandardBoneAttributesOfFilesFromElsewhere)
{
    // Three corners of four 16-bit joints (5123 is glTF's unsigned short) take 24 bytes, after the
    // 36 of the positions.
    const std::string gltf = R"({"asset": {"version": "2.0"}, "meshes": [{"primitives": [{"attributes":
        {"POSITION": 0, "JOINTS_0": 1}}]}], "buffers": [{"byteLength": 60, "uri":
        "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAgAAAAAAAAACAAAAAAAAAAUAAQAAAAAA"}],
        "bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 24}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 3},
                      {"bufferView": 1, "componentType": 5123, "type": "VEC4", "count": 3}]})";
    const auto mesh = DecodeGltf(AsBytes(gltf));
    EXPECT_THAT(mesh->BoneIndices, ElementsAre(Vec4(2, 0, 0, 0), Vec4(2, 0, 0, 0), Vec4(5, 1, 0, 0)));
}

// The surface borrows the image's pixels and the stream the file's bytes, so both are released
// before the function returns.
Bytes EncodeJpeg(Image image)
{
    constexpr int Quality = 95;
    // A memory stream can't grow, so room is made first. The extra 1024 bytes are for the headers,
    // which outweigh the 24 bytes of a 3 x 2 picture.
    Bytes file(image.Rgba.size() + 1024);
    SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormatFrom(image.Rgba.data(), image.Width, image.Height, 32,
                                                                    image.Width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* const stream = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
    // The 0 keeps the stream open, as its position then tells how many bytes were written.
    EXPECT_EQ(IMG_SaveJPG_RW(surface, stream, 0, Quality), 0) << SDL_GetError();
    file.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return file;
}

TEST(ImageFile, AJpegIsDecodedTheRightWayUpButNotWhenItsScanIsCut)
{
    constexpr Color Sky{0, 0, 1}, Ground{1, 0, 0};
    Image image(16, 32, Ground);
    // Fills rows 0 to 15, the upper half. The points read below lie far from the border, where
    // compression could mix the colours.
    for (int i = 0; i < 16 * 16; ++i)
        image.Set(i % 16, i / 16, Sky);
    const Bytes file = EncodeJpeg(image);

    const Image decoded = DecodeImage(file);
    EXPECT_THAT(decoded.At(8, 4), ColorNear(Sky));
    EXPECT_THAT(decoded.At(8, 28), ColorNear(Ground));
    // Takes off the 2 bytes of the end marker and 4 of the scan. JPEG decoders may fill in what is
    // lacking; here that has to be an error.
    EXPECT_THROW(DecodeImage(ByteSpan(file).first(file.size() - 6)), std::runtime_error);
}

TEST(ImageFile, APngIsDecodedOnlyWhenEveryChunkLiesInsideTheFile)
{
    using namespace std::literals;
    const Bytes png = EncodePng(Image(3, 2, Color{1, 0, 0}));
    Bytes longer = png;
    longer.insert(longer.end(), {'t', 'a', 'i', 'l'});
    EXPECT_EQ(DecodeImage(longer).Width, 3);

    // A palette image whose transparency chunk claims 13 MB: the decoder went on reading the end of its buffer for
    // ever.
    constexpr std::string_view Overlong =
        "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x06\x00\x00\x00\x04"
        "\x04\x03\x00\x00\x00\x5F\x2A\x53\x70\x00\x00\x00\x0C\x50\x4C\x54\x45\xFF\x00\x00\x00\xFF\x00\x00"
        "\x00\xFF\xFF\xFF\xFF\xFB\x00\x60\xF6\x00\xCA\x00\x03\x74\x52\x4E\x53\xFF\x80\x00\x7F\x6D\x68\x78"
        "\x00\x00\x00\x0E\x49\x44\x41\x54\x78\xDA\x63\x60\x54\x16\x62\x40\xC2\x00\x06\x8C\x00\xD9\x1D\x32"
        "\x55\xB3\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82"sv;
    // The second case lacks the 12-byte IEND chunk. The third ends 7 bytes into the chunk after
    // the header, as signature and header take 33.
    for (const std::string_view cut : {Overlong, AsText(png).substr(0, png.size() - 12), AsText(png).substr(0, 40)}) {
        try {
            DecodeImage(AsBytes(cut));
            ADD_FAILURE() << cut.size() << " bytes";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Bad image: the PNG file is cut short.") << cut.size() << " bytes";
        }
    }
}

/// The file with its header's width and height, as big-endian numbers of `digits` bytes at `at`, set to these.
Bytes WithDeclaredSize(Bytes file, std::size_t heightAt, std::size_t widthAt, std::size_t digits, std::uint32_t width,
                       std::uint32_t height)
{
    // Writes the highest byte first: in 4 bytes 30000 is 00 00 75 30, in 2 bytes 1025 is 04 01. A
    // PNG's header checksum stays as it was, so the size has to be judged before it.
    for (std::size_t i = 0; i < digits; ++i) {
        file[widthAt + i] = static_cast<std::uint8_t>(width >> 8 * (digits - 1 - i));
        file[heightAt + i] = static_cast<std::uint8_t>(height >> 8 * (digits - 1 - i));
    }
    return file;
}

TEST(ImageFile, AnImageTooLargeIsRefusedFromItsHeader)
{
    const Bytes png = EncodePng(Image(3, 2, Color{1, 0, 0}));
    const Bytes jpeg = EncodeJpeg(Image(3, 2, Color{1, 0, 0}));
    // FF C0 opens a baseline JPEG's frame header. After the marker come 2 bytes of length and 1 of
    // precision, so height is at +5 and width at +7.
    const std::size_t frame = AsText(jpeg).find("\xFF\xC0");
    ASSERT_NE(frame, std::string_view::npos);
    ASSERT_EQ(AsText(png).substr(12, 4), "IHDR");

    EXPECT_EQ(DecodeImage(png).Width, 3);
    EXPECT_EQ(DecodeImage(jpeg).Height, 2);
    struct Case {
        Bytes File;
        std::string_view Complaint;
    };
    // The limit is 8192 x 8192. 65535 x 1025 is 67173375, just above it, and 2147483648 x 2 would
    // wrap to 0 in 32 bits. The last PNG ends before its height.
    for (const Case& c : {
             Case{WithDeclaredSize(png, 20, 16, 4, 30000, 30000), "30000 x 30000 pixels is more than the 67108864"},
             Case{WithDeclaredSize(png, 20, 16, 4, 0x80000000, 2), "2147483648 x 2 pixels is more than"},
             Case{WithDeclaredSize(jpeg, frame + 5, frame + 7, 2, 65535, 1025), "65535 x 1025 pixels is more than"},
             Case{WithDeclaredSize(jpeg, frame + 5, frame + 7, 2, 5, 0), "5 x 0 pixels"},
             Case{Bytes(png.begin(), png.begin() + 20), "does not say how large"},
         }) {
        try {
            DecodeImage(c.File);
            ADD_FAILURE() << c.Complaint;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.Complaint));
        }
    }
}

TEST(GraphicsFiles, ABadFileGivesNothingAndAnErrorWithItsAddress)
{
    const Bytes glb = EncodeGlb(*MakeCube());
    const std::pair<std::string, std::string> files[] = {
        {"cut.glb", std::string(AsText(glb).substr(0, glb.size() - 40))},
        {"long.gltf", Triangle(4)},
        {"empty.png", ""},
        {"cut.jpg", "\xFF\xD8\xFF\xE0"},
        {"shaderless.mat", R"({"Shader": "Absent"})"},
        {"state.mat", R"({"Shader": "Lit", "Properties": {"_Cull": "Sideways"}})"},
        {"include.glsl", "#include \"Absent.glsl\""},
        {"cut.spriteatlas", R"({"Sprites": {)"}};
    TestStage stage(Backend::Null);
    for (const auto& [address, content] : files) {
        // A new capture for each file, so that no error carries over.
        LogCapture log;
        stage.WriteAsset(address, content);
        EXPECT_EQ(stage.Assets.Load<Asset>(address), nullptr) << address;
        EXPECT_THAT(log.Errors, ElementsAre(HasSubstr(address)));
    }
}

TEST(Material, StartsFromItsShaderAndIsCopiedOnlyOnceForOneRenderer)
{
    TestStage stage(Backend::Null);
    stage.WriteAsset("glow.mat", R"({"Shader": "Unlit/Additive", "Keywords": ["GLOW"],
        "Properties": {"_Cull": "Front", "_Size": 2, "_MainTex": "Builtin/Black"}})");
    const auto shared = stage.Assets.Require<Material>("glow.mat");
    EXPECT_EQ(shared->GetShader()->Name, "Unlit/Additive");
    // The file gives neither Queue nor _Dst, so they come from the shader. _Cull is written as a
    // name and kept as a number.
    EXPECT_EQ(shared->Queue, RenderQueue::Transparent);
    EXPECT_EQ(shared->GetFloat("_Dst"), static_cast<int>(BlendFactor::One));
    EXPECT_EQ(shared->GetFloat("_Cull"), 1);

    MeshRenderer& renderer = stage.Scene.Create("Glow").Add<MeshRenderer>();
    renderer.SetMaterial(shared);
    // The first call makes the renderer's copy and later ones return it; a new copy each time
    // would have _Size back at 2.
    renderer.OwnMaterial()->SetFloat("_Size", 3);
    EXPECT_EQ(renderer.OwnMaterial()->GetFloat("_Size"), 3);
    EXPECT_TRUE(renderer.OwnMaterial()->HasKeyword("GLOW") && renderer.OwnMaterial()->GetTexture("_MainTex"));
    EXPECT_EQ(shared->GetFloat("_Size"), 2);
}

} // namespace
} // namespace ZEVO::Testing
