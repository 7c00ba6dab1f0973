/*
 * Checks the way from marked-up text to placed glyphs: RichText strips the tags into a style per
 * character, ShapedText picks fonts and glyphs, and TextLayout breaks lines and places them in a
 * box. Expected sizes are mostly measured with the same code, so few checks depend on the metrics
 * of a font. The font tests register names in the one shared FontLibrary, so what they register
 * must be taken out again.
 */
#include "Platform/Core/Text.h"
#include "Platform/Ui/Text/FontAsset.h"
#include "Platform/Ui/Text/FontLibrary.h"
#include "Platform/Ui/Text/TextLayout.h"

#include <gtest/gtest.h>

#include <set>

namespace ZEVO::Platform {
namespace {

ShapedText Shape(std::string_view text, bool rightToLeft = false)
{
    return ShapedText(RichText::Parse(text), rightToLeft);
}

// The room is far wider than any text here, so nothing wraps and the result is the text's natural
// size at the default settings.
glm::vec2 SizeOf(std::string_view text)
{
    return MeasureText(Shape(text), {}, glm::vec2(1e6f));
}

TEST(RichText, TagsNestAndStrangersStay)
{
    // The bold ends inside the still open colours, so tags need not close in the order they
    // opened. The first closing colour tag ends the blue and brings back the half-transparent red
    // for "d".
    const RichText text =
        RichText::Parse("a<b><color=#FF000080>b<color=\"blue\">c</b></color><size=50%>d</color> 1<2<x>");
    ASSERT_EQ(ToUtf8(text.Characters), "abcd 1<2<x>");
    EXPECT_FALSE(text.Styles[0].Color);
    EXPECT_TRUE(text.Styles[2].Bold && !text.Styles[3].Bold);
    EXPECT_EQ(text.Styles[2].Color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(text.Styles[3].Color, glm::vec4(1, 0, 0, 128 / 255.0f));
    // The size is relative: 50% of a base size of 30.
    EXPECT_EQ(text.Styles[3].SizeAt(30), 15);
    // A tag whose value cannot be read stays in the text as plain characters.
    EXPECT_EQ(ToUtf8(RichText::Parse("<color=#12><size=nan><size=>").Characters), "<color=#12><size=nan><size=>");
}

TEST(Text, EveryScriptFindsAFontAndArabicLettersJoin)
{
    const ShapedText text = Shape("A汉한กبЖ");
    std::set<const Font*> fonts;
    for (const ShapedGlyph& glyph : text.Paragraphs.at(0).Glyphs) {
        EXPECT_NE(glyph.Index, 0u) << glyph.Character;
        fonts.insert(glyph.Face);
    }
    // Six characters share four faces, so a face serves more than one script.
    EXPECT_EQ(fonts.size(), 4u);
    // Joined forms are narrower than the isolated letter, so three joined take less room than two
    // apart.
    EXPECT_LT(SizeOf("ببب").x, 2 * SizeOf("ب").x);
    EXPECT_NEAR(SizeOf("汉字").x, 48, 0.1);
}

TEST(GameFonts, ANamedFontDrawsWhatItHasAndTheSystemTheRest)
{
    FontLibrary& fonts = FontLibrary::Shared();
    // Shaped before the name stands for a font, so that what was shaped then cannot stand in for what comes after.
    const ShapedText unnamed(RichText::Parse("A汉"), false, "", "Family");
    EXPECT_EQ(unnamed.Paragraphs.at(0).Glyphs.at(0).Face, &fonts.Find(U'A', false, ""));
    FontAsset byFamily, byFile;
    byFamily.Family = "DejaVu Serif";
    byFile.File = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    fonts.Register("Family", byFamily);
    fonts.Register("File", byFile);
    const Font& serif = fonts.Find(U'A', false, "", "Family");
    EXPECT_EQ(&serif, &fonts.Find(U'A', false, "", "File")) << "the family's regular face is that file";
    EXPECT_NE(&serif, &fonts.Find(U'A', false, ""));
    EXPECT_NE(&fonts.Find(U'A', true, "", "Family"), &serif) << "the family's bold face";
    EXPECT_EQ(&fonts.Find(U'A', true, "", "File"), &serif) << "a file draws bold as well";

    const ShapedText text(RichText::Parse("A汉"), false, "", "Family");
    EXPECT_EQ(text.Paragraphs.at(0).Glyphs.at(0).Face, &serif);
    EXPECT_EQ(text.Paragraphs.at(0).Glyphs.at(1).Face, &fonts.Find(U'汉', false, "")) << "the serif has no Chinese";

    // The library outlives this test, so the names must go. The same text is then shaped once
    // more, to show that a result from the time of the registration is not used again.
    fonts.Unregister("Family");
    fonts.Unregister("File");
    EXPECT_EQ(&fonts.Find(U'A', false, "", "Family"), &fonts.Find(U'A', false, ""));
    const ShapedText again(RichText::Parse("A汉"), false, "", "Family");
    EXPECT_EQ(again.Paragraphs.at(0).Glyphs.at(0).Face, &fonts.Find(U'A', false, ""));
}

TEST(Text, AParagraphShapedBeforeKeepsItsOwnPlaceAndStyle)
{
    const ShapedText text = Shape("ab\nab\n<b>ab</b>");
    ASSERT_EQ(text.Paragraphs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::vector<ShapedGlyph>& glyphs = text.Paragraphs[i].Glyphs;
        ASSERT_EQ(glyphs.size(), 2u);
        // Characters count across the whole text without its tags: two letters and a line break
        // make three per paragraph, so the paragraphs start at 0, 3 and 6.
        EXPECT_EQ(glyphs[0].Character, 3 * i);
        EXPECT_EQ(glyphs[1].Character, 3 * i + 1);
    }
    EXPECT_EQ(text.Paragraphs[1].Glyphs[0].Face, text.Paragraphs[0].Glyphs[0].Face);
    EXPECT_NE(text.Paragraphs[2].Glyphs[0].Face, text.Paragraphs[0].Glyphs[0].Face) << "bold";
}

TEST(GameFonts, AFontThatCannotBeOpenedIsRefusedWithTheReason)
{
    struct Case {
        const char *Family, *File, *Error;
    };
    for (const Case c : {Case{"No Such Family 4711", "", "The font family \"No Such Family 4711\" is not installed."},
                         {"", "/nowhere/font.ttf", "The font file /nowhere/font.ttf cannot be opened."},
                         {"", "", "The font \"Test\" names neither a family nor a file."}}) {
        FontAsset font;
        font.Family = c.Family;
        font.File = c.File;
        try {
            FontLibrary::Shared().Register("Test", font);
            ADD_FAILURE() << c.Error;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.Error);
        }
        // A refused font must leave nothing behind under its name.
        EXPECT_FALSE(FontLibrary::Shared().IsRegistered("Test"));
    }
}

// The room is the measured size of another text, so each case says what would just fit. Trailing
// spaces may hang over the edge, a word with no break is cut between letters, and a hyphen stays
// on the upper line. In the Chinese case three characters fit, but the full stop may not begin a
// line, so the character before it moves down as well. Thai has no spaces and breaks between
// words.
TEST(Text, LinesBreakWhereTheScriptAllows)
{
    struct Case {
        const char *Text, *Room, *Expected;
    };
    for (const Case c : {Case{"one two  three", "one two", "one two  |three|"},
                         {"one\n\ntwo\n", "one two", "one||two||"},
                         {"mmmmm", "mm", "mm|mm|m|"},
                         {"well-known", "well-know", "well-|known|"},
                         {"你好吗。再见", "你好吗", "你好|吗。再|见|"},
                         {"ฉันไปเรียน", "ฉันไปเรี", "ฉันไป|เรียน|"}}) {
        const ShapedText text = Shape(c.Text);
        std::string lines;
        // Begin and End leave out the line break itself, so an empty line adds only the bar.
        for (const TextLine& line : TextLayout(text, {}, SizeOf(c.Room)).Lines)
            lines += ToUtf8(text.Characters.substr(line.Begin, line.End - line.Begin)) + "|";
        EXPECT_EQ(lines, c.Expected);
    }
}

TEST(Text, RightToLeftWrapsInReadingOrderAndKeepsNumbersForwards)
{
    const ShapedText text = Shape("אב 12 גד", true);
    std::string order;
    for (const PlacedGlyph& placed : TextLayout(text, {}, SizeOf("אב 12 ")).Glyphs)
        order += std::to_string(placed.Glyph->Character);
    // Glyphs come from left to right as seen. The first line reads 3, 4 for the number, then the
    // space 2 and the letters 1 and 0. The space 5, where the line breaks, gets no glyph, and the
    // second line is 7, 6.
    EXPECT_EQ(order, "3421076");
}

/// A script may set a text of a whole book, which wraps into thousands of lines of one paragraph.
TEST(Text, EachLineOfALongParagraphPlacesItsOwnGlyphsInOrder)
{
    std::string book;
    for (int word = 0; word < 20000; ++word)
        book += "word ";
    const ShapedText text = Shape(book);
    const TextLayout layout(text, {}, SizeOf("word word word"));
    // Three words fit on a line, so 20,000 words fill 6,666 lines and leave two words for one
    // more.
    ASSERT_EQ(layout.Lines.size(), 6667u);
    // Every letter, and every space but the 6,666 at which a line breaks.
    ASSERT_EQ(layout.Glyphs.size(), book.size() - 6666);
    std::size_t line = 0;
    for (std::size_t i = 0; i < layout.Glyphs.size(); ++i) {
        const std::size_t character = layout.Glyphs[i].Glyph->Character;
        ASSERT_TRUE(i == 0 || character > layout.Glyphs[i - 1].Glyph->Character) << i;
        // Characters only grow from glyph to glyph, so the line index never has to go back and the
        // whole check is one pass.
        while (character >= layout.Lines[line].End)
            ++line;
        ASSERT_GE(character, layout.Lines[line].Begin) << i;
        ASSERT_GT(layout.Glyphs[i].Position.y, layout.Lines[line].Corner.y) << i;
        ASSERT_LT(layout.Glyphs[i].Position.y, layout.Lines[line].Corner.y + layout.Lines[line].Size.y) << i;
    }
}

TEST(Text, FitsItsBoxByShrinkingOrCutting)
{
    const ShapedText text = Shape("shrink");
    const TextSettings automatic{.AutoSize = true, .FontSizeMin = 8, .FontSizeMax = 40};
    EXPECT_EQ(TextLayout(text, automatic, {500, 500}).FontSize, 40);
    // The default size is 24, so half the natural width leaves room for 12.
    EXPECT_NEAR(TextLayout(text, automatic, {SizeOf("shrink").x / 2, 500}).FontSize, 12, 0.1);
    // The size stops at the minimum even if the text still does not fit.
    EXPECT_EQ(TextLayout(text, automatic, {1, 1}).FontSize, 8);

    // A line is 30 high at the default size: two need 60 and fit into 65, while a third would need
    // 90.
    EXPECT_EQ(TextLayout(Shape("a\nb\nc"), {.Overflow = false}, {100, 65}).Glyphs.size(), 2u);
    EXPECT_EQ(TextLayout(text, {.Wrapping = false, .Overflow = false}, SizeOf("shr.")).Glyphs.size(), 3u);
}

TEST(Text, AlignsAndFindsCarets)
{
    const ShapedText text = Shape("ab\ncd");
    const TextLayout layout(text, {.Alignment = TextAlignment::BottomRight}, {200, 100});
    EXPECT_NEAR(layout.CaretPosition(text, 5).x, 200, 1e-3);
    // The last line stands on the bottom edge, so it begins 30 above it, at 100 - 30.
    EXPECT_EQ(layout.CaretPosition(text, 5).y, 70);
    // Six caret places belong to five characters, the line break among them. A point slightly off
    // a caret must still find that caret, also at the end of one line and the start of the next.
    for (std::size_t caret = 0; caret <= 5; ++caret)
        EXPECT_EQ(layout.CaretAt(text, layout.CaretPosition(text, caret) + 1.0f), caret);
    EXPECT_EQ(TextLayout(Shape(""), {}, {10, 10}).CaretAt(Shape(""), {5, 5}), 0u);
}

} // namespace
} // namespace ZEVO::Platform
