#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

namespace ZEVO::Platform {
namespace {

using testing::ElementsAre;

TEST(Log, ACopyingSinkPassesLinesOnAndDoesNotHearItself)
{
    Testing::LogCapture log;
    {
        const LogRedirect echo([](LogLevel, std::string_view text) { Log::Warning("heard {}", text); },
                               LogRedirect::Mode::Copy);
        Log::Error("code {}", 7);
    }
    Log::Error("later");
    EXPECT_THAT(log.Errors, ElementsAre("code 7", "later"));
    EXPECT_THAT(log.Warnings, ElementsAre("heard code 7"));
}

TEST(Log, TheTerminalGetsLineBreaksAndTabsButNoOtherControls)
{
    using namespace std::string_literals;
    testing::internal::CaptureStderr();
    Log::Write(LogLevel::Error, "a\n\tb\r\x1B[2J\x9B\u2028\0z"s);
    Log::Write(LogLevel::Info, "\xC2\x9B"
                               "31m\t");
    // A line break that a quoted name brings cannot start a message of its own.
    Log::Write(LogLevel::Info, "Cannot find sound x\nerror: injected\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: a\n\tb\\r\\x1B[2J\\x9B\\u{2028}\\x00z\n\\u{9B}31m\t\n"
                                                      "Cannot find sound x\n\terror: injected\n\t\n");
}

TEST(Log, EveryTextThatAMessageQuotesIsEscapedAndOnlyLinesKeepTheirBreaks)
{
    const std::string name = "A\nerror: injected";
    const std::string_view view = "tab\there";
    const char* const pointer = "cr\r";
    const std::string escaped = Escaped(name);
    struct Case {
        std::function<void()> Write;
        std::string_view Line;
    };
    for (const Case& c : {
             Case{[&] { Log::Error("Custom data {}.{} holds no object", name, "b"); },
                  "Custom data A\\nerror: injected.b holds no object"},
             Case{[&] { Log::Error("{} {} {}", view, pointer, "\u2028"); }, "tab\\there cr\\r \\u{2028}"},
             Case{[&] { Log::Error("{}", escaped); }, "A\\nerror: injected"},
             Case{[&] { Log::Error("x{}y{}", '\n', '\x1B'); }, "x\\ny\\x1B"},
             Case{[&] { Log::Error("{}", fmt::string_view("a\nerror: b\u200F")); }, "a\\nerror: b\\u{200F}"},
             Case{[&] { Log::Error("in {}", std::filesystem::path("Levels/A\rB")); }, "in Levels/A\\rB"},
             Case{[&] { Log::Error("{} of {}", 3, 4.5); }, "3 of 4.5"},
             Case{[&] { Log::Error("Chain:\n{}", Log::Lines{"a\nb\n"}); }, "Chain:\na\nb\n"},
         }) {
        Testing::LogCapture log;
        c.Write();
        EXPECT_THAT(log.Errors, ElementsAre(c.Line));
    }
}

TEST(Log, ANameIsCutPastItsBoundAtACharacterAndShowsItsLength)
{
    const std::string a199(199, 'a');
    struct Case {
        std::string Text;
        std::string Shown;
    };
    for (const Case& c : {
             Case{"Road", "Road"},
             Case{"", ""},
             Case{std::string(200, 'h'), std::string(200, 'h')},
             Case{std::string(201, 'h'), std::string(200, 'h') + "\u2026 (201 bytes)"},
             Case{std::string(100000, 'h'), std::string(200, 'h') + "\u2026 (100000 bytes)"},
             // A two-byte character across the bound goes whole; one that ends on it stays.
             Case{a199 + "\u00E9" + "tail", a199 + "\u2026 (205 bytes)"},
             Case{a199 + "a\u00E9", a199 + "a\u2026 (202 bytes)"},
             Case{std::string(198, 'a') + "\u00E9" + "tail", std::string(198, 'a') + "\u00E9\u2026 (204 bytes)"},
             Case{a199 + "\U0001F600", a199 + "\u2026 (203 bytes)"},
             // A malformed byte is one of its own, kept and escaped.
             Case{a199 + "\xFF\xE2\x80", a199 + "\\xFF\u2026 (202 bytes)"},
             // What the kept part holds is escaped as ever, and escaping may lengthen it.
             Case{"A\nerror: injected\t", "A\\nerror: injected\\t"},
             Case{std::string(300, '\x1B'),
                  [] {
                      std::string shown;
                      for (int i = 0; i < 200; ++i)
                          shown += "\\x1B";
                      return shown + "\u2026 (300 bytes)";
                  }()},
             Case{"\u202E" + std::string(300, 'x'), "\\u{202E}" + std::string(197, 'x') + "\u2026 (303 bytes)"},
         }) {
        const std::string shown = Log::Name(c.Text);
        EXPECT_EQ(shown, c.Shown) << c.Text.size();
        EXPECT_TRUE(IsValidUtf8(shown));
        // A message that quotes it shows it as it is, so an exception's text may carry it too.
        Testing::LogCapture log;
        Log::Warning("Invalid way point name: {}", shown);
        EXPECT_THAT(log.Warnings, ElementsAre("Invalid way point name: " + c.Shown));
    }
}

} // namespace
} // namespace ZEVO::Platform
