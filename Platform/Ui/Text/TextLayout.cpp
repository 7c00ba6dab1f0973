// Decides where lines break, Thai's included (`MayBreakBetween`), the size at which text fits (`ChooseFontSize`), and
// where the glyphs and caret go.

#include "Platform/Ui/Text/TextLayout.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace ZEVO::Platform {
namespace {

// Breaks shaped text into lines, picks its font size, and places its glyphs and caret in a box.
// `ChooseFontSize` tries sizes by running `BreakLines`, which cuts each paragraph with
// `FindLineEnd` and stacks the lines from y = 0. The `TextLayout` constructor then drops lines
// that do not fit if overflow is off, aligns the rest, and places the glyphs sorted by
// `GlyphsByLine`. `MeasureText` shares the first steps, so it agrees with a layout given the same
// room. The caret methods read the finished lines and need the same text again.
constexpr float AscentInEms = 0.98f;

/// A text laid out in the size it measured must not wrap differently because of rounding.
constexpr float Tolerance = 0.01f;

bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\u200B' || c == U'\u3000';
}

bool IsIdeographic(char32_t c)
{
    // Kana and fullwidth forms are covered too. Hangul syllables, from U+AC00, lie outside, so
    // Korean breaks at its spaces.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

/// Thai puts no spaces between words. Without a dictionary, the vowels that begin or end a syllable are the best hint.
bool IsThaiSyllableBoundary(char32_t before, char32_t after)
{
    const auto isLeadingVowel = [](char32_t c) { return c >= U'\u0E40' && c <= U'\u0E44'; };
    const bool endsSyllable = before == U'\u0E30' || before == U'\u0E33' || before == U'\u0E46' || before == U'\u0E4C';
    return isLeadingVowel(after) || (endsSyllable && after >= U'\u0E01' && after <= U'\u0E2E');
}

bool MayBreakBetween(char32_t before, char32_t after)
{
    constexpr std::u32string_view NeverStart =
        U"!),.:;?]}%、。〉》」』】〕々ーぁぃぅぇぉっゃゅょァィゥェォッャュョ・！），．：；？］｝…’”";
    constexpr std::u32string_view NeverEnd = U"([{〈《「『【〔（［｛‘“";
    // Comes first, so that a space allows a break even before a character of `NeverStart`.
    if (IsSpace(before))
        return true;
    if (NeverStart.find(after) != NeverStart.npos || NeverEnd.find(before) != NeverEnd.npos)
        return false;
    // "well-known" may break after its hyphen, while "-5" and "10-20" stay whole.
    const bool hyphenated = before == U'-' && !(after >= U'0' && after <= U'9');
    return hyphenated || IsIdeographic(before) || IsIdeographic(after) || IsThaiSyllableBoundary(before, after);
}

struct BrokenText {
    std::vector<TextLine> Lines;
    glm::vec2 Size{0};
    bool SplitsWords = false;
};

float Width(const ShapedText& text, std::size_t character, float fontSize)
{
    return text.Advances[character] * text.Styles[character].SizeAt(fontSize);
}

/// Where the line that starts at `begin` ends. Spaces may hang over the edge; a line holds at least one cluster.
std::size_t FindLineEnd(const ShapedText& text, std::size_t begin, std::size_t end, float fontSize, float room,
                        bool& splitsWords)
{
    std::size_t lastBreak = begin;
    float width = 0;
    for (std::size_t i = begin; i < end; ++i) {
        width += Width(text, i, fontSize);
        // The width is already added, so spaces count for what follows them but cannot overflow
        // the line themselves. Skipping the first character and those inside a cluster keeps
        // `BreakLines` moving forward and keeps marks with their letter.
        if (i == begin || !text.StartsCluster[i] || IsSpace(text.Characters[i]))
            continue;
        if (MayBreakBetween(text.Characters[i - 1], text.Characters[i]))
            lastBreak = i;
        // With room for 10 and characters 3 wide, "ab cd" reaches 12 at "c". The last break is
        // just before it, so the line is "ab ".
        if (width > room + Tolerance) {
            splitsWords |= lastBreak == begin;
            return lastBreak == begin ? i : lastBreak;
        }
    }
    return end;
}

/// The end of the line without the spaces at which it broke.
std::size_t VisibleEnd(const ShapedText& text, const TextLine& line)
{
    std::size_t end = line.End;
    // Spaces that end a paragraph caused no break, so they stay and count towards the width.
    while (line.End < text.Paragraphs[line.Paragraph].End && end > line.Begin && IsSpace(text.Characters[end - 1]))
        --end;
    return end;
}

BrokenText BreakLines(const ShapedText& text, float fontSize, bool wrapping, float width)
{
    const float room = wrapping ? width : std::numeric_limits<float>::infinity();
    BrokenText result;
    for (std::size_t p = 0; p < text.Paragraphs.size(); ++p) {
        const ShapedParagraph& paragraph = text.Paragraphs[p];
        std::size_t begin = paragraph.Begin;
        // Runs at least once, so that an empty paragraph still gets a line.
        do {
            TextLine line{begin, FindLineEnd(text, begin, paragraph.End, fontSize, room, result.SplitsWords), p};
            line.Corner.y = result.Size.y;
            line.Size.y = line.End == begin ? LineHeightInEms * fontSize : 0;
            for (std::size_t i = begin, visibleEnd = VisibleEnd(text, line); i < line.End; ++i) {
                line.Size.x += i < visibleEnd ? Width(text, i, fontSize) : 0;
                // The tallest character sets the height, hanging spaces included.
                line.Size.y = std::max(line.Size.y, LineHeightInEms * text.Styles[i].SizeAt(fontSize));
            }
            result.Size = {std::max(result.Size.x, line.Size.x), result.Size.y + line.Size.y};
            result.Lines.push_back(line);
            begin = line.End;
        } while (begin < paragraph.End);
    }
    return result;
}

float ChooseFontSize(const ShapedText& text, const TextSettings& settings, glm::vec2 box)
{
    if (!settings.AutoSize)
        return settings.FontSize;
    const auto fits = [&](float size) {
        // A size that splits a word is refused even if the lines would fit the box.
        const BrokenText broken = BreakLines(text, size, settings.Wrapping, box.x);
        return !broken.SplitsWords && broken.Size.x <= box.x + Tolerance && broken.Size.y <= box.y + Tolerance;
    };
    float large = settings.FontSizeMax, small = std::min(settings.FontSizeMin, large);
    if (small == large || fits(large))
        return large;
    // Ten halvings narrow a range of 12 to 72 to less than 0.06. `small` ends as the largest size
    // found to fit, or as the minimum, untested, when none did.
    for (int step = 0; step < 10; ++step) {
        const float middle = (small + large) / 2;
        (fits(middle) ? small : large) = middle;
    }
    return small;
}

/// The glyphs of each line, in the order that they have in its paragraph. A line is one stretch of its paragraph's
/// characters, so one pass over each paragraph's glyphs sorts them: a long paragraph of many lines costs no more.
std::vector<std::vector<const ShapedGlyph*>> GlyphsByLine(const ShapedText& text, const std::vector<TextLine>& lines)
{
    std::vector<std::vector<const ShapedGlyph*>> byLine(lines.size());
    std::vector<std::size_t> visibleEnds;
    for (const TextLine& line : lines)
        visibleEnds.push_back(text.Paragraphs.empty() ? line.Begin : VisibleEnd(text, line));
    for (auto first = lines.begin(); first != lines.end() && !text.Paragraphs.empty();) {
        const auto last =
            std::find_if(first, lines.end(), [&](const TextLine& line) { return line.Paragraph != first->Paragraph; });
        for (const ShapedGlyph& glyph : text.Paragraphs[first->Paragraph].Glyphs) {
            const auto after =
                std::upper_bound(first, last, glyph.Character,
                                 [](std::size_t character, const TextLine& line) { return character < line.Begin; });
            if (after == first)
                continue;
            const auto line = static_cast<std::size_t>(std::prev(after) - lines.begin());
            // Leaves out the spaces at which a line broke, which in right-to-left text would come
            // first and push the rest aside. It also leaves out glyphs of lines that the
            // constructor dropped, which would otherwise land on the last line kept.
            if (glyph.Character < visibleEnds[line])
                byLine[line].push_back(&glyph);
        }
        first = last;
    }
    return byLine;
}

} // namespace

glm::vec2 MeasureText(const ShapedText& text, const TextSettings& settings, glm::vec2 room)
{
    return BreakLines(text, ChooseFontSize(text, settings, room), settings.Wrapping, room.x).Size;
}

TextLayout::TextLayout(const ShapedText& text, const TextSettings& settings, glm::vec2 box)
    : FontSize(ChooseFontSize(text, settings, box))
{
    Lines = BreakLines(text, FontSize, settings.Wrapping, box.x).Lines;
    const auto bottom = [](const TextLine& line) { return line.Corner.y + line.Size.y; };
    // The first line stays even when it is too tall.
    while (!settings.Overflow && Lines.size() > 1 && bottom(Lines.back()) > box.y + Tolerance)
        Lines.pop_back();
    // Empty text still gets a line, which gives the caret its place and height.
    if (Lines.empty())
        Lines.push_back({.Size = {0, LineHeightInEms * FontSize}});

    const int alignment = static_cast<int>(settings.Alignment);
    // Relies on the order of `TextAlignment`, three to a row: `Right` is 5, so (2, 1) / 2 gives
    // (1, 0.5).
    const glm::vec2 anchor = glm::vec2(alignment % 3, alignment / 3) / 2.0f;
    const float height = bottom(Lines.back());
    // Any stretch of a paragraph keeps the order that its glyphs have in the whole.
    const std::vector<std::vector<const ShapedGlyph*>> glyphsByLine = GlyphsByLine(text, Lines);
    std::size_t count = 0;
    for (const std::vector<const ShapedGlyph*>& line : glyphsByLine)
        count += line.size();
    Glyphs.reserve(count);
    for (std::size_t l = 0; l < Lines.size(); ++l) {
        TextLine& line = Lines[l];
        line.Corner += anchor * (box - glm::vec2(line.Size.x, height));
        if (text.Paragraphs.empty())
            break;
        // A line that is cut keeps its beginning.
        if (!settings.Overflow && line.Size.x > box.x)
            line.Corner.x = text.RightToLeft ? box.x - line.Size.x : 0;

        // At size 24 the line is 30 high and its baseline lies 23.52 below its top.
        glm::vec2 pen = line.Corner + glm::vec2(0, line.Size.y * AscentInEms / LineHeightInEms);
        for (const ShapedGlyph* placed : glyphsByLine[l]) {
            const ShapedGlyph& glyph = *placed;
            const float size = text.Styles[glyph.Character].SizeAt(FontSize);
            const float next = pen.x + glyph.Advance * size;
            if (settings.Overflow || (pen.x >= -Tolerance && next <= box.x + Tolerance))
                Glyphs.push_back({&glyph, pen, size});
            // The pen also passes glyphs that were left out, so that later ones keep their places.
            pen.x = next;
        }
    }
}

glm::vec2 TextLayout::CaretPosition(const ShapedText& text, std::size_t character) const
{
    // Searching backwards puts a place where a line wrapped at the start of the next line. The
    // first line is the fallback, so `Lines` must not be empty.
    const TextLine& line = *std::find_if(Lines.rbegin(), Lines.rend() - 1,
                                         [&](const TextLine& candidate) { return candidate.Begin <= character; });
    float before = 0;
    for (std::size_t i = line.Begin; i < std::min(character, line.End); ++i)
        before += Width(text, i, FontSize);
    return line.Corner + glm::vec2(text.RightToLeft ? line.Size.x - before : before, 0);
}

std::size_t TextLayout::CaretAt(const ShapedText& text, glm::vec2 point) const
{
    const TextLine& line = *std::find_if(Lines.begin(), Lines.end() - 1, [&](const TextLine& candidate) {
        return point.y < candidate.Corner.y + candidate.Size.y;
    });
    float remaining = text.RightToLeft ? line.Corner.x + line.Size.x - point.x : point.x - line.Corner.x;
    for (std::size_t i = line.Begin; i < line.End; ++i) {
        // Past the middle of a character the caret goes after it: with widths of 10, a point 14 in
        // leaves 4 at the second character, less than 5, which gives 1. Testing only cluster
        // starts keeps the caret from landing between a letter and its mark.
        if (text.StartsCluster[i] && remaining < Width(text, i, FontSize) / 2)
            return i;
        remaining -= Width(text, i, FontSize);
    }
    // Beyond the text, the caret stays before the spaces at which the line broke, since
    // `CaretPosition` would show `line.End` on the next line.
    return text.Paragraphs.empty() ? 0 : VisibleEnd(text, line);
}

} // namespace ZEVO::Platform
