#include "Platform/Core/NumberFormat.h"
#include "Platform/Core/Text.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <cmath>

namespace ZEVO::Platform {
namespace {

TEST(Text, ConvertsBetweenEncodingsAndReplacesWhatIsMalformed)
{
    EXPECT_EQ(ToUtf16("aé中😀"), u"aé中😀");
    EXPECT_EQ(ToUtf8(u"aé中😀"), "aé中😀");
    EXPECT_EQ(ToUtf8(std::u16string{0xD83D, u'x'}), "\uFFFDx");
    EXPECT_TRUE(IsValidUtf8("\uFFFD"));
    for (const char* bad : {"\x80", "\xC0\xAF", "\xE4\xB8", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_FALSE(IsValidUtf8(bad));
        EXPECT_EQ(ToUtf32(bad).front(), ReplacementCharacter);
    }
}

TEST(Text, SplitsTrimsAndReplaces)
{
    EXPECT_THAT(Split(",a,,b", ','), testing::ElementsAre("", "a", "", "b"));
    EXPECT_EQ(Trim(" \t a b\r\n"), "a b");
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
}

TEST(Text, AnAddressForTheLogKeepsNoUserPasswordQueryOrFragment)
{
    struct Case {
        std::string_view Url, Logged;
    };
    for (const Case c : {Case{"https://example.org/a/b", "https://example.org/a/b"},
                         {"https://user:secret@example.org:8080/a?token=1#x", "https://example.org:8080/a"},
                         {"http://a@b@example.org/p@q", "http://example.org/p@q"},
                         {"https://example.org#secret", "https://example.org"},
                         {"mailto:someone@example.org", "mailto:someone@example.org"},
                         {"https://example.org/\n\x1B", "https://example.org/\\n\\x1B"}}) {
        EXPECT_EQ(AddressForTheLog(c.Url), c.Logged) << c.Url;
    }
}

TEST(Text, EscapesControlsAndWhatIsNotUtf8IntoOneLine)
{
    struct Case {
        std::string_view Text, Escaped;
    };
    using namespace std::string_view_literals;
    for (const Case c :
         {Case{"plain é ✓ 😀 \uFFFD \u00A0|\\x41", "plain é ✓ 😀 \uFFFD \u00A0|\\x41"},
          {"a\nerror: b\r\tc", "a\\nerror: b\\r\\tc"},
          {"\x1B[2J\x01\x7F"sv, "\\x1B[2J\\x01\\x7F"},
          {"\0"sv, "\\x00"},
          // Unicode's second set of controls, as characters and as the lone bytes of 8-bit terminals.
          {"\u0085\u009B31m", "\\u{85}\\u{9B}31m"},
          {"\x9B"
           "31m",
           "\\x9B31m"},
          // What a reader may take for a line break, and what makes the rest of a line read otherwise: every
          // directional control, the marks that only set a direction included; the punctuation beside them stays.
          {"a\u2028error: b\u2029c", "a\\u{2028}error: b\\u{2029}c"},
          {"\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069\u200E\u200F\u061C\u2027\u206A\u2030",
           "\\u{202A}\\u{202B}\\u{202C}\\u{202D}\\u{202E}\\u{2066}\\u{2067}\\u{2068}\\u{2069}\\u{200E}\\u{200F}"
           "\\u{061C}\u2027\\u{206A}\u2030"},
          // Every byte of a malformed sequence, and no more: what follows it is read again.
          {"\xC0\xAF", "\\xC0\\xAF"},
          {"\xE4\xB8"
           "a",
           "\\xE4\\xB8a"},
          {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
          {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
          {"\xFF\xC2", "\\xFF\\xC2"}}) {
        EXPECT_EQ(Escaped(c.Text), c.Escaped) << c.Escaped;
        EXPECT_TRUE(IsValidUtf8(Escaped(c.Text))) << c.Escaped;
    }
}

TEST(Text, EscapesEveryFormatCharacterAndNothingBesideThem)
{
    // Each range of Unicode's format characters by its ends, and the characters just outside it.
    struct Case {
        char32_t First, Last;
    };
    for (const Case c :
         {Case{0x00AD, 0x00AD}, {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
          {0x0890, 0x0891},     {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
          {0x2060, 0x2064},     {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
          {0x110CD, 0x110CD},   {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
          {0xE0020, 0xE007F}}) {
        for (const char32_t inside : {c.First, c.Last}) {
            const std::string text = ToUtf8(std::u32string(1, inside));
            const auto value = static_cast<std::uint32_t>(inside);
            EXPECT_EQ(Escaped(text),
                      fmt::format(fmt::runtime(value < 0x100 ? "\\u{{{:02X}}}" : "\\u{{{:04X}}}"), value));
        }
        for (const char32_t outside : {c.First - 1, c.Last + 1}) {
            if (outside == 0x2065 || outside == 0x2029)
                continue; // between two ranges, or a separator
            const std::string text = ToUtf8(std::u32string(1, outside));
            EXPECT_EQ(Escaped(text), text) << std::hex << static_cast<std::uint32_t>(outside);
        }
    }
}

TEST(Text, EscapedLinesKeepTheirBreaksAndTabsAndIndentEveryLaterLine)
{
    struct Case {
        std::string_view Lines, Escaped;
    };
    for (const Case c : {Case{"one", "one"},
                         {"a:\n\tb\n c\n", "a:\n\tb\n\t c\n\t"},
                         {"x\r\x1B]0;t\x07\u202E\u200B", "x\\r\\x1B]0;t\\x07\\u{202E}\\u{200B}"}}) {
        EXPECT_EQ(EscapedLines(c.Lines), c.Escaped) << c.Escaped;
    }
}

TEST(NumberFormat, FormatsDoubles)
{
    struct Case {
        double Value;
        const char *Format, *Text;
    };
    for (const Case c : {Case{0.1, "", "0.1"},
                         {100, "", "100"},
                         {0, "", "0"},
                         {1e15, "", "1E+15"},
                         {0.0001, "", "0.0001"},
                         {-1.5e-5, "", "-1.5E-05"},
                         {NAN, "F1", "NaN"},
                         {-INFINITY, "", "-Infinity"},
                         {2.5, "F0", "3"},
                         {0.25, "f1", "0.3"},
                         {9.96, "F1", "10.0"},
                         {-0.04, "F1", "0.0"},
                         {0.004, "F1", "0.0"},
                         {0.05, "F4", "0.0500"},
                         {-1234567.891, "N", "-1,234,567.89"},
                         {0.256, "P0", "26 %"},
                         {1234.5, "E2", "1.23E+003"},
                         {1234.5, "G3", "1.23E+03"},
                         {2, "0.##", "2"},
                         {0.126, "0.##", "0.13"},
                         {0.5, "#.0", ".5"},
                         {12.5, ".0", "12.5"},
                         {7, "000", "007"},
                         {1234567, "#,##0", "1,234,567"},
                         {15, "0'.#'", "15.#"},
                         {1500, "0,.0k", "1.5k"},
                         {0.125, "0.#%", "12.5%"},
                         {-3, "+0;(0);nil", "(3)"},
                         {-0.1, "+0;(0);nil", "nil"},
                         {1205, "00:00", "12:05"}}) {
        EXPECT_EQ(FormatNumber(c.Value, c.Format), c.Text) << c.Format;
    }
}

TEST(NumberFormat, FormatsFloatsAndIntegersByTheirOwnWidth)
{
    EXPECT_EQ(FormatNumber(0.1f), "0.1");
    EXPECT_EQ(FormatNumber(1e7f), "1E+07");
    EXPECT_EQ(FormatNumber(-7, "D3"), "-007");
    EXPECT_EQ(FormatNumber(0, "D"), "0");
    EXPECT_EQ(FormatNumber(10, "x2"), "0a");
    EXPECT_EQ(FormatNumber(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(FormatNumber(INT64_MIN, ""), "-9223372036854775808");
    EXPECT_THROW(FormatNumber(1.5, "X"), std::invalid_argument);
}

TEST(NumberFormat, ParsesOnlyWholeTexts)
{
    EXPECT_EQ(ParseInt32(" +12 "), 12);
    EXPECT_EQ(ParseDouble("-1.5e2"), -150);
    for (const char* bad : {"", "1x", "1.0", "+-1", "2147483648"})
        EXPECT_EQ(ParseInt32(bad), std::nullopt) << bad;
}

} // namespace
} // namespace ZEVO::Platform
