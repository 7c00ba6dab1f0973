// Decides the one escaping rule of everything printed (`Escaped`, `EscapedLines`), and the text functions that ignore
// the locale.

#include "Platform/Core/Text.h"

#include <algorithm>
#include <iterator>

namespace ZEVO::Platform {
namespace {

// Surrogates, 0xD800 to 0xDFFF, are halves of UTF-16 pairs and stand for no character, so they are
// refused along with everything above 0x10FFFF. Decoder and encoder share this test and therefore
// agree on what a character is.
bool IsScalarValue(char32_t c)
{
    return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF);
}

// Both ends belong to the range; a single character has `First` equal to `Last`.
struct CodePointRange {
    char32_t First, Last;
};

/// Unicode's format characters (general category Cf, as of Unicode 15): marks without a glyph of their own, the
/// bidirectional ones among them (the left-to-right, right-to-left and Arabic letter marks, the embeddings, overrides
/// and isolates), the zero-width spaces and joiners, the byte order mark, the interlinear annotations and the tags.
constexpr CodePointRange FormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

/// The line and paragraph separators, which some readers of a log take for line breaks, and the format characters,
/// which are invisible or make the rest of a line read as another text.
bool IsLayoutControl(char32_t c)
{
    if (c == 0x2028 || c == 0x2029)
        return true;
    // The table must stay sorted and free of overlaps for this search. It finds the first range
    // that ends at or after `c`, which holds `c` only if it also begins early enough: 0x200E lands
    // in 0x200B to 0x200F and counts, while 0x2030 lands on 0x2060 to 0x2064 and does not.
    const auto range = std::ranges::lower_bound(FormatCharacters, c, {}, &CodePointRange::Last);
    return range != std::end(FormatCharacters) && range->First <= c;
}

// The bytes of multi-byte characters lie outside 'A' to 'Z' whether `char` is signed or not, so
// UTF-8 passes through intact.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& position)
{
    // The step past the first byte comes before any check. Every malformed case below returns with
    // just this step taken, so a caller's loop makes progress and tries again at the next byte.
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80)
        return lead;
    const std::size_t trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Refuses a continuation byte in the lead's place, leads beyond the four-byte form, and a
    // sequence that the end of the text cuts off.
    if (lead < 0xC0 || lead >= 0xF8 || trailing > text.size() - position)
        return ReplacementCharacter;

    // Keeps the lead's payload bits: five with one trailing byte, four with two, three with three.
    char32_t codePoint = lead & (0x3F >> trailing);
    for (const char byte : text.substr(position, trailing)) {
        if ((byte & 0xC0) != 0x80)
            return ReplacementCharacter;
        // Each trailing byte adds six bits. E2 82 AC grows from 0x2 through 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // The smallest value that needs each length. Without it a character would have several
    // spellings: C0 80 would read as 0.
    constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    if (codePoint < Smallest[trailing] || !IsScalarValue(codePoint))
        return ReplacementCharacter;
    position += trailing;
    return codePoint;
}

void AppendUtf8(std::string& text, char32_t codePoint)
{
    if (!IsScalarValue(codePoint))
        codePoint = ReplacementCharacter;
    // Each comparison that holds adds one trailing byte. 0x20AC passes two, so it takes the lead
    // 0xE0 | 0x2 and then 82 and AC.
    const int trailing = (codePoint >= 0x80) + (codePoint >= 0x800) + (codePoint >= 0x10000);
    constexpr char32_t Leads[] = {0, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(Leads[trailing] | (codePoint >> (6 * trailing)));
    for (int i = trailing - 1; i >= 0; --i)
        text += static_cast<char>(0x80 | ((codePoint >> (6 * i)) & 0x3F));
}

void AppendEscaped(std::string& line, std::string_view text)
{
    constexpr std::string_view Digits = "0123456789ABCDEF";
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        // The distance from `start` to `position` tells a genuine replacement character, which is
        // three bytes long, from a malformed byte, which takes one. The former is copied below,
        // the latter escaped.
        const char32_t c = NextCodePoint(text, position);
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else if (c < 0x20 || c == 0x7F || (c == ReplacementCharacter && position == start + 1)) {
            // A control character of ASCII, or a byte that no UTF-8 character begins with or holds where it stands.
            const auto byte = static_cast<unsigned char>(text[start]);
            line += "\\x";
            line += Digits[byte >> 4];
            line += Digits[byte & 0xF];
        } else if ((c >= 0x80 && c < 0xA0) || IsLayoutControl(c)) {
            line += "\\u{";
            // Picks two, four, five or six digits, so small values are padded: 0x9B prints as 9B,
            // 0x600 as 0600 and 0xE0041 as E0041.
            for (int shift = c >= 0x100000 ? 20 : c >= 0x10000 ? 16 : c >= 0x100 ? 12 : 4; shift >= 0; shift -= 4)
                line += Digits[(c >> shift) & 0xF];
            line += '}';
        } else {
            line.append(text.substr(start, position - start));
        }
    }
}

std::string Escaped(std::string_view text)
{
    std::string line;
    // Every escape is longer than what it replaces, so the result has at least this size.
    line.reserve(text.size());
    AppendEscaped(line, text);
    return line;
}

void AppendEscapedLines(std::string& text, std::string_view lines)
{
    for (std::size_t start = 0;;) {
        // With no break or tab left, `npos` becomes the end of the text, and the piece up to there
        // is the last one. Other control characters, carriage returns included, stay inside the
        // pieces and get escaped.
        const std::size_t end = std::min(lines.find_first_of("\n\t", start), lines.size());
        AppendEscaped(text, lines.substr(start, end - start));
        if (end == lines.size())
            return;
        text += lines[end];
        start = end + 1;
        // Adds the tab only where the next line lacks one, so "a\nb\n\tc" gains a single tab,
        // before the b. The end is tested first, as a final line break has no character after it
        // to look at.
        if (lines[end] == '\n' && (start == lines.size() || lines[start] != '\t'))
            text += '\t';
    }
}

std::string EscapedLines(std::string_view lines)
{
    std::string text;
    text.reserve(lines.size());
    AppendEscapedLines(text, lines);
    return text;
}

std::string AddressForTheLog(std::string_view url)
{
    url = url.substr(0, url.find_first_of("?#"));
    if (const std::size_t slashes = url.find("//"); slashes != std::string_view::npos) {
        const std::size_t start = slashes + 2;
        // Without a slash after the host, the oversized length is clipped to the rest of the
        // address.
        const std::string_view authority = url.substr(start, url.find('/', start) - start);
        // Searching from the back drops a password whole even when it contains an at sign itself.
        if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
            return Escaped(std::string(url.substr(0, start)) + std::string(url.substr(start + at + 1)));
    }
    return Escaped(url);
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        // A replacement character that the text really contains moves `position` by three and is
        // valid.
        if (NextCodePoint(text, position) == ReplacementCharacter && position == start + 1)
            return false;
    }
    return true;
}

std::u32string ToUtf32(std::string_view text)
{
    std::u32string result;
    for (std::size_t position = 0; position < text.size();)
        result += NextCodePoint(text, position);
    return result;
}

std::u16string ToUtf16(std::string_view text)
{
    std::u16string result;
    for (std::size_t position = 0; position < text.size();) {
        const char32_t c = NextCodePoint(text, position);
        if (c < 0x10000) {
            result += static_cast<char16_t>(c);
        } else {
            // 0x1F600 gives 0xD83D and 0xDE00. The low half needs no subtraction, as the lowest
            // ten bits of 0x10000 are zero.
            result += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            result += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return result;
}

std::string ToUtf8(std::u16string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Only a high surrogate directly followed by a low one is joined, and the low one is then
        // skipped. A lone half goes on to `AppendUtf8`, which replaces it.
        if ((c & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00)
            c = 0x10000 + ((c & 0x3FF) << 10) + (text[++i] & 0x3FF);
        AppendUtf8(result, c);
    }
    return result;
}

std::string ToUtf8(std::u32string_view text)
{
    std::string result;
    for (const char32_t c : text)
        AppendUtf8(result, c);
    return result;
}

std::string_view WithoutByteOrderMark(std::string_view text)
{
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view Space = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(Space);
    // For a text that is empty or all white space; `substr` would throw at `npos`.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Space) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    // "a,,b" gives "a", "" and "b". What remains after the last separator, perhaps nothing, is the
    // final piece.
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1))
        pieces.push_back(text.substr(0, end));
    pieces.push_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator)
{
    std::string result;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        result.append(i == 0 ? "" : separator).append(pieces[i]);
    return result;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    // An empty `from` would be found at the front forever, so it leaves the text unchanged.
    // Inserted text is not searched again: replacing "aa" by "b" in "aaa" gives "ba".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string ToLower(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    // Compares through the projections without making copies. Letters outside ASCII must match
    // byte for byte.
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

} // namespace ZEVO::Platform
