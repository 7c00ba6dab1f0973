#include "Platform/Core/LogBudget.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

#include <vector>

namespace ZEVO::Platform {
namespace {

using testing::ElementsAre;

TEST(LogBudget, LetsTheFirstReportsThroughAndClosesOnceAtItsLevel)
{
    struct Case {
        int Limit;
        LogLevel Level;
        int Reports;
        int Allowed;
        bool Closed;
    };
    for (const Case& test : {
             Case{10, LogLevel::Warning, 0, 0, false},
             Case{10, LogLevel::Warning, 10, 10, false},
             Case{10, LogLevel::Warning, 11, 10, true},
             Case{10, LogLevel::Error, 100000, 10, true},
             Case{1, LogLevel::Info, 3, 1, true},
             Case{0, LogLevel::Error, 2, 0, true},
         }) {
        SCOPED_TRACE(testing::Message() << test.Limit << " " << test.Reports);
        Testing::LogCapture log;
        LogBudget budget(test.Limit, test.Level, "The others are not reported.");
        std::vector<int> allowedAt;
        for (int report = 0; report < test.Reports; ++report) {
            if (budget.Take())
                allowedAt.push_back(report);
            // The closing line takes the place of the first report past the limit, not of a later one.
            EXPECT_EQ(log.Contains("The others are not reported."), report >= test.Limit);
        }
        const int allowed = static_cast<int>(allowedAt.size());
        EXPECT_EQ(allowed, test.Allowed);
        if (allowed > 0) {
            EXPECT_EQ(allowedAt.back(), allowed - 1) << "the first reports are the ones let through";
        }
        EXPECT_EQ(budget.Spent(), test.Closed);
        const std::vector<std::string> closing =
            test.Closed ? std::vector<std::string>{"The others are not reported."} : std::vector<std::string>{};
        EXPECT_EQ(test.Level == LogLevel::Error     ? log.Errors
                  : test.Level == LogLevel::Warning ? log.Warnings
                                                    : log.Infos,
                  closing);
        EXPECT_EQ(log.Errors.size() + log.Warnings.size() + log.Infos.size(), closing.size())
            << "the budget logs nothing else";
    }
}

TEST(LogBudget, EachBudgetCountsItsOwnReports)
{
    Testing::LogCapture log;
    LogBudget first(2, LogLevel::Warning, "first closed");
    LogBudget second(2, LogLevel::Warning, "second closed");
    for (int report = 0; report < 5; ++report)
        first.Take();
    EXPECT_TRUE(second.Take()) << "another kind is still heard";
    EXPECT_THAT(log.Warnings, ElementsAre("first closed"));
}

} // namespace
} // namespace ZEVO::Platform
