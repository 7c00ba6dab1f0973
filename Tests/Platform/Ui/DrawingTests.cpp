/*
 * Builds canvases from JSON or in code, renders them on a test stage and judges the result by the
 * colours of chosen pixels, by counts of coloured pixels or by the draw commands issued. Helpers
 * write the JSON for a placed box and read a pixel in the same centred, y-up coordinates, so
 * layout and expectation can be compared directly. The tests that look at pixels use the GL
 * backend, while the memory test uses the null one and watches the commands instead. Some of them
 * also save their pictures under a name.
 */
#include "Platform/Graphics/Components/Renderer.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Ui/Drawing/UiPainter.h"
#include "Platform/Ui/Skeleton/SkeletonGraphic.h"
#include "Platform/Ui/Text/FontLibrary.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Tests/Platform/Ui/Support/UiStage.h"

#include <fmt/core.h>

namespace ZEVO::Platform {
namespace {

using Testing::Backend;
using Testing::ColorNear;
using Testing::UiStage;

constexpr Color Red{1, 0, 0}, Green{0, 1, 0};

/// An object whose centre lies that far from its parent's.
std::string Box(Vec2 centre, Vec2 size, std::string_view components, std::string_view children = {})
{
    // Doubled braces are literal ones to fmt. A comma follows the RectTransform, so the caller
    // passes at least one more component, while the children may be left out.
    return fmt::format(
        R"({{"position": [{}, {}, 0], "components": [{{"type": "RectTransform", "SizeDelta": [{}, {}]}}, {}],
                            "children": [{}]}})",
        centre.x, centre.y, size.x, size.y, components, children);
}

/// The colour at a point that counts from the centre of the picture, y upwards.
Color At(const Image& picture, int x, int y)
{
    // Picture rows run from the top down, so y is flipped: in a picture 240 high, y = 60 reads row
    // 59.
    return picture.At(picture.Width / 2 + x, picture.Height / 2 - 1 - y);
}

TEST(UiDrawing, Images)
{
    UiStage stage(Backend::Gl, 600, 240);
    const auto image = [](std::string_view settings) { return fmt::format(R"({{"type": "Image", {}}})", settings); };
    stage.BuildCanvas(
        Box({-200, 60}, {180, 100}, image(R"("Sprite": "Builtin/UiButton", "Type": "Sliced", "Tint": "#ff0000")")) +
        "," +
        Box({0, 60}, {180, 100},
            image(R"("Sprite": "Builtin/UiCircle", "Type": "Tiled", "PixelsPerUnitMultiplier": 4)")) +
        "," +
        Box({200, 60}, {100, 100},
            image(R"("Type": "Filled", "Fill": "Radial", "FillOrigin": 2, "FillAmount": 0.625)")) +
        "," +
        Box({-200, -60}, {100, 100},
            image(R"("Sprite": "Builtin/UiCircle", "Type": "Filled", "Fill": "Vertical", "FillAmount": 0.3)")) +
        "," + Box({0, -60}, {100, 100}, image(R"("Tint": "#00ff00", "GrayScale": true)")) + "," +
        Box({200, -60}, {100, 100}, image(R"("Tint": "#00ff00")") + R"(, {"type": "CanvasGroup", "Alpha": 0.5})"));
    stage.RunFrames();
    const Image picture = stage.SavePicture("ui-images");

    // This point lies 12 pixels in from the left and top edges of a 180 by 100 box, and the next
    // one a single pixel in, where the rounded corner leaves the background. A corner stretched
    // with the box would not fit both.
    EXPECT_THAT(At(picture, -200 - 78, 60 + 38), ColorNear(Red)) << "a sliced corner keeps its size";
    EXPECT_THAT(At(picture, -200 - 89, 60 + 49), ColorNear(Color::Black));
    // The offsets count from the box's lower left corner at (-90, 10). Tiles come out 32 wide, so
    // 48 is the middle of the second tile and 64 is where four round tiles meet and leave a gap.
    EXPECT_THAT(At(picture, -90 + 48, 10 + 48), ColorNear(Color::White)) << "the centre of a tile";
    EXPECT_THAT(At(picture, -90 + 64, 10 + 64), ColorNear(Color::Black));
    // The sweep starts at the top and runs clockwise through 0.625 * 360 = 225 degrees. The point
    // (-10, -30) from the centre lies at about 198 degrees, and (-30, -10) at about 252.
    EXPECT_THAT(At(picture, 200 - 10, 60 - 30), ColorNear(Color::White)) << "just within the sweep";
    EXPECT_THAT(At(picture, 200 - 30, 60 - 10), ColorNear(Color::Black));
    // A fill of 0.3 covers the lowest 30 of 100 pixels, from 50 to 20 below the centre, so 25
    // below is inside and 15 below is outside.
    EXPECT_THAT(At(picture, -200, -60 - 25), ColorNear(Color::White));
    EXPECT_THAT(At(picture, -200, -60 - 15), ColorNear(Color::Black));
    // Grey takes its brightness from the tint, and pure green weighs 0.587.
    EXPECT_THAT(At(picture, 0, -60), ColorNear({0.587f, 0.587f, 0.587f}));
    // Half of the green is blended over the black background.
    EXPECT_THAT(At(picture, 200, -60), ColorNear({0, 0.5f, 0}));
}

TEST(UiDrawing, MasksNestAndHolesEndWithThem)
{
    UiStage stage(Backend::Gl, 400, 200);
    const std::string circle = R"({"type": "Image", "Sprite": "Builtin/UiCircle"})";
    const std::string red = Box({}, {300, 300}, R"({"type": "Image", "Tint": "#ff0000"})");
    const std::string green = Box({}, {300, 20}, R"({"type": "Image", "Tint": "#00ff00"})");
    const std::string hole = Box({}, {60, 60}, circle + R"(, {"type": "ReverseMask"})");
    // The left group is a hidden circle of radius 80. Its first child cuts a hole of radius 30 out
    // of the siblings that follow, and its last child nests a second mask, 120 wide, around the
    // green bar.
    stage.BuildCanvas(Box({-100, 0}, {160, 160}, circle + R"(, {"type": "Mask", "ShowGraphic": false})",
                          hole + "," + red + "," + Box({}, {120, 300}, R"({"type": "Mask"})", green)) +
                      "," + Box({-100, 0}, {10, 10}, R"({"type": "Image"})") + "," +
                      Box({100, 0}, {160, 160}, R"({"type": "Mask"})",
                          Box({}, {60, 60}, R"({"type": "ReverseMask", "OnlyForChildren": true})", red) + "," + green));
    stage.RunFrames();
    const Image picture = stage.SavePicture("ui-masks");

    struct Case {
        int X, Y;
        Color Expected;
    };
    // On the left, x offsets from the group's centre tell the layers apart: -70 is beyond the
    // inner mask and red, -45 is within it and green, -20 is in the hole. The corner at (-70, 70)
    // is 99 from the centre and outside the circle, while the same corner on the right lies within
    // the rectangle.
    for (const Case c : {Case{-170, 70, Color::Black},
                         {-170, 0, Red},
                         {-145, 0, Green},
                         {-120, 0, Color::Black},
                         {-100, 0, Color::White},
                         {170, 70, Red},
                         {100, 20, Color::Black},
                         {100, 0, Green},
                         {190, 0, Color::Black}})
        EXPECT_THAT(At(picture, c.X, c.Y), ColorNear(c.Expected)) << c.X << ", " << c.Y;
}

TEST(UiDrawing, TextInManyScriptsSharesOneDrawWithImages)
{
    UiStage stage(Backend::Gl, 800, 480);
    const char* const labels[] = {
        R"("Text": "Plain, <b>bold</b>, <i>italic</i>, <color=yellow>yellow</color> and <size=150%>large</size> text")",
        R"("Text": "Outlined with a shadow", "Bold": true, "FontSize": 40, "Outline": {"Enabled": true}, "Shadow": {"Enabled": true})",
        R"("Text": "Small: the quick brown fox jumps over the lazy dog, 0123456789", "FontSize": 13, "Outline": {"Enabled": true})",
        R"("Text": "守护你的飞船，击退敌人。 こんにちは 안녕하세요 Привет")",
        R"("Text": "مرحبا بالعالم، لديك 250 قطعة <color=yellow>ذهبية</color>", "RightToLeft": true, "Alignment": "Right")",
        R"("Text": "สวัสดีครับ ยินดีต้อนรับสู่เกมนี้", "Alignment": "Center")"};
    std::string rows;
    for (int row = 0; row < 6; ++row) {
        rows += (row ? "," : "") +
                Box({0, 200 - 80 * row}, {780, 70},
                    R"({"type": "Image", "Sprite": "Builtin/UiPanel", "Type": "Sliced", "Tint": "#4070a0"})",
                    Box({}, {740, 56}, fmt::format(R"({{"type": "Label", {}}})", labels[row])));
    }
    stage.BuildCanvas(rows);
    stage.RunFrames();
    const Image picture = stage.SavePicture("ui-text");

    // One draw command for six panels and all their labels means that text and images share a mesh
    // and material.
    EXPECT_EQ(stage.Drawn.size(), 1u);
    for (int row = 0; row < 6; ++row) {
        int ink = 0;
        // The panel's red is 0x40, about 0.25, so just light text such as white or yellow passes
        // 0.6.
        for (int i = 0; i < 800 * 80; ++i)
            ink += picture.At(i % 800, 80 * row + i / 800).R > 0.6f;
        // The lower bound catches a row with missing letters, and the upper one, an eighth of the
        // row's 64,000 pixels, catches solid blocks.
        EXPECT_THAT(ink, testing::AllOf(testing::Gt(200), testing::Lt(8000))) << "row " << row;
    }
}

TEST(UiDrawing, TheDefaultFontTermChoosesTheMaterialOfText)
{
    UiStage stage(Backend::Gl, 400, 100);
    FontAsset serif;
    serif.Family = "DejaVu Serif";
    // The library is shared beyond this test, so the font is unregistered at the end.
    FontLibrary::Shared().Register("Drawn", serif);
    auto outlined = std::make_shared<FontMaterial>();
    outlined->Name = "Drawn Outline";
    outlined->Font = "Drawn";
    outlined->Outline = TextOutline{.Enabled = true, .Outside = true, .Tint = {1, 0, 0, 1}, .Width = 0.6f};
    auto english = std::make_shared<Language>();
    english->Name = "English";
    // The lookup goes in steps: the term's text names a material, the source's assets hold that
    // material, and the material names the registered font.
    english->Terms.Texts.Set(std::string(Label::DefaultFontTerm), outlined->Name);
    LanguageSource& source = stage.Scene.Create("Languages").Add<LanguageSource>();
    source.Languages = {english};
    source.Assets = {outlined};
    Localization& localization = stage.Scene.Service<Localization>();
    localization.UpdateSources(stage.Scene);

    stage.BuildCanvas(
        Box({}, {380, 80}, R"({"type": "Label", "Text": "Outlined", "FontSize": 40, "Tint": "#ffffff"})"));
    const auto redInk = [&stage](std::string_view picture) {
        const Image image = stage.SavePicture(picture);
        int red = 0;
        for (int i = 0; i < image.Width * image.Height; ++i) {
            const Color pixel = image.At(i % image.Width, i / image.Width);
            // White letters have as much green as red, so the limit on green leaves just the red
            // outline to be counted.
            red += pixel.R > 0.6f && pixel.G < 0.3f;
        }
        return red;
    };
    stage.RunFrames();
    EXPECT_EQ(stage.Scene.FindFirst<Label>()->FontInUse(), "Drawn");
    EXPECT_GT(redInk("ui-font-material"), 200) << "the material's outline";

    english->Terms.Texts.Set(std::string(Label::DefaultFontTerm), "");
    // The term was changed inside a language that the source already holds, so the sources are
    // gathered again for the label to notice.
    localization.UpdateSources(stage.Scene);
    stage.RunFrames();
    EXPECT_EQ(stage.Scene.FindFirst<Label>()->FontInUse(), "") << "the languages changed, so the label looks again";
    EXPECT_EQ(redInk("ui-font-plain"), 0);
    FontLibrary::Shared().Unregister("Drawn");
}

/// What the channels and indices of a mesh hold, counted from their capacities.
std::size_t HeldBytes(const Mesh& mesh)
{
    // Capacity counts, because a vector that was cleared still holds its memory. The element
    // inside sizeof is not evaluated, so an empty channel is fine.
    const auto held = [](const auto& channel) { return channel.capacity() * sizeof(channel[0]); };
    return held(mesh.Positions) + held(mesh.Colors) + held(mesh.Uv0) + held(mesh.Uv1) + held(mesh.Indices);
}

/// Overlapping text of twenty outlined and shadowed labels in a mask, some 53,000 quads on screen, is all drawn, while
/// the canvas holds a piece of it at a time: at most two pieces' worth, 7.6 MB, where the whole took 15.7 MB and grew
/// with the text.
TEST(UiDrawing, MuchTextIsDrawnWhileTheCanvasHoldsAPieceOfIt)
{
    UiStage stage(Backend::Null, 400, 300);
    std::string words;
    // The loop ends at 220 words of five characters, which leaves 880 visible letters once the
    // spaces are taken out.
    while (words.size() < 1100)
        words += "word ";
    std::string labels;
    for (int i = 0; i < 20; ++i)
        labels += (i ? "," : "") +
                  Box({0, static_cast<float>(i)}, {380, 280},
                      fmt::format(R"({{"type": "Label", "Text": "{}", "FontSize": 10, "Outline": {{"Enabled": true}},
                                      "Shadow": {{"Enabled": true}}}})",
                                  words));
    // Within a mask, whose shape the mesh keeps until it ends.
    stage.BuildCanvas(Box({}, {400, 300}, R"({"type": "Image"}, {"type": "Mask", "ShowGraphic": false})", labels));

    std::size_t quads = 0, held = 0;
    stage.Graphics.DrawObserver = [&](const DrawCommand& command) {
        // A quad is two triangles, so six indices.
        quads += command.Call.Range->Count / 6;
        held = std::max(held, HeldBytes(*command.Call.Mesh));
    };
    stage.Scene.RunFrame([&stage] { stage.Graphics.RenderFrame(stage.Scene); });
    // The observer refers to this test's locals, so it is removed before they go.
    stage.Graphics.DrawObserver = nullptr;

    // Each quad has four vertices, each with a position, a colour and two sets of texture
    // coordinates, and six indices of four bytes.
    constexpr std::size_t BytesPerQuad = 4 * (sizeof(Vec3) + sizeof(Color) + sizeof(Vec2) + sizeof(Vec4)) + 6 * 4;
    // The three layers are the letters, their outline and their shadow. Counting 19 of the 20
    // labels leaves room for some letters that are not drawn.
    EXPECT_GT(quads, 3 * 880 * 19) << "each layer of each label's 880 letters";
    EXPECT_LE(held, 2 * UiPainter::MaxQuads * BytesPerQuad);
}

/// Paints translucent quads that overlap in order, in and out of a mask and a hole, either drawn in pieces as the mesh
/// fills or all at the end.
class OverlappingQuads : public Overlay {
public:
    // The test flips this between frames to draw the same quads both ways.
    bool DrawsInPieces = true;

    void DrawOverlay(Graphics& graphics) override
    {
        UiPainter painter;
        // Given the graphics, the painter can draw whenever its mesh is full; given null, it has
        // to keep everything until Draw.
        painter.Begin(GetScene().Screen().Size(), DrawsInPieces ? &graphics : nullptr);
        const auto paint = [&painter](int from, int to) {
            for (int i = from; i < to; ++i) {
                // The steps scatter the quads, and the remainders keep each 20 by 20 quad inside
                // the 200 by 100 screen.
                const auto x = static_cast<float>(i * 7 % 180), y = static_cast<float>(i * 13 % 80);
                // At an opacity of 0.3 the colours mix differently in a different order, so a
                // piece drawn out of turn would change the picture.
                painter.Fill({x, y, 20, 20}, Color(i % 3 == 0, i % 3 == 1, i % 3 == 2, 0.3f));
            }
        };
        // Pieces end within the mask, and within the hole that it holds.
        const int count = 4 * static_cast<int>(UiPainter::MaxQuads);
        paint(0, 20'000);
        painter.PushMask([&painter] { painter.Fill({50, 20, 100, 50}, Color::White); }, {50, 20, 100, 50});
        paint(20'000, 40'000);
        painter.PushHole([&painter] { painter.Fill({90, 30, 20, 20}, Color::White); });
        paint(40'000, 60'000);
        // Going back to depth 0 ends the hole and the mask together, so the last quads are uncut.
        // The count must exceed 60,000 for there to be such quads.
        painter.PopCuts(0);
        paint(60'000, count);
        painter.Draw(graphics);
    }
};

TEST(UiDrawing, AMeshDrawnInPiecesShowsWhatItShowsDrawnWhole)
{
    UiStage stage(Backend::Gl, 200, 100);
    OverlappingQuads& quads = stage.Scene.Create("Quads").Add<OverlappingQuads>();
    stage.RunFrames();
    const std::size_t pieces = stage.Drawn.size();
    const Image inPieces = stage.Graphics.ReadPixels();
    quads.DrawsInPieces = false;
    stage.RunFrames();
    const std::size_t whole = stage.Drawn.size();
    const Image drawnWhole = stage.Graphics.ReadPixels();

    EXPECT_GT(pieces, whole);
    ASSERT_EQ(inPieces.Rgba.size(), drawnWhole.Rgba.size());
    // The comparison is exact, byte for byte, since the same quads blended in the same order leave
    // no room for rounding differences.
    EXPECT_TRUE(inPieces.Rgba == drawnWhole.Rgba);
    // Two pictures that were both black would also match, so this checks a point inside the mask
    // and left of the hole.
    EXPECT_THAT(drawnWhole.At(80, 60), testing::Not(ColorNear(Color::Black))) << "the mask shows what lies in it";
}

TEST(UiDrawing, SkeletonSlotsBlend)
{
    UiStage stage(Backend::Gl, 200, 100);
    Image sheet(40, 80, Red);
    // The upper 40 rows of the sheet stay red and the lower 40 turn green, matching the two
    // regions in the atlas text below.
    for (int i = 0; i < 40 * 40; ++i)
        sheet.Set(i % 40, 40 + i / 40, Green);
    SkeletonGraphic& graphic = stage.BuildCanvas("").CreateChild("Figure").Add<SkeletonGraphic>();
    graphic.Load(std::make_shared<SkeletonAsset>("figure", R"({
      "bones": [{"name": "body"}, {"name": "arm"}],
      "slots": [{"name": "body", "bone": "body", "attachments": [{"region": "red"}]},
                {"name": "glow", "bone": "arm", "blend": "additive", "attachments": [{"region": "green"}]}],
      "animations": {"slide": [{"target": "arm", "property": "translate", "keys": [{"value": [0, 0]}, {"time": 1, "value": [80, 0]}]}]}})",
                                                 "red 0 0 40 40\ngreen 0 40 40 40", std::make_shared<Texture>(sheet)));
    graphic.Player().Play("slide", false);
    // A quarter of the one-second slide moves the arm by 20 of its 80 pixels.
    stage.RunFrames(1, 0.25);
    const Image picture = stage.SavePicture("ui-skeleton");
    EXPECT_THAT(At(picture, -10, 0), ColorNear(Red));
    // Red covers x from -20 to 20 and the moved green from 0 to 40. Where they overlap, additive
    // blending sums them to yellow, while normal blending would leave green.
    EXPECT_THAT(At(picture, 10, 0), ColorNear({1, 1, 0}));
    EXPECT_THAT(At(picture, 30, 0), ColorNear(Green));
}

} // namespace
} // namespace ZEVO::Platform
