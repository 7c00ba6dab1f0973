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

} // namespace
} // namespace ZEVO::Platform
