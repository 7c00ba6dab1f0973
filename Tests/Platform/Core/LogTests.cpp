#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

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

} // namespace
} // namespace ZEVO::Platform
