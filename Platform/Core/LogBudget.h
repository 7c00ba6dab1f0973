#pragma once

// How often a message that a level may repeat reaches the log.

#include "Platform/Core/Log.h"

#include <string>

namespace ZEVO::Platform {

/// Lets the first `Limit` reports of one kind into the log and then says, once, that the others are not. A level can
/// repeat a bad call in every frame, and a message that each call gives would otherwise grow the log without end; the
/// first reports are the ones that tell what went wrong. Whoever reports keeps the budget for as long as its count
/// should last, mostly the level, so that a level started again is heard again. One owner's, not shared between
/// threads.
class LogBudget {
public:
    /// `closingLine` is written at `closingLevel`, whole, by the first report past `limit`; it is the site's own text.
    LogBudget(int limit, LogLevel closingLevel, std::string closingLine);

    /// Counts a report and says whether it may be logged: true for the first `Limit` of them. The next writes the
    /// closing line in its place, and those after it are silent.
    bool Take();

    int Limit() const { return m_limit; }
    /// Whether the closing line was written: the reports are no longer logged.
    bool Spent() const { return m_taken > m_limit; }

private:
    int m_limit;
    /// Stops one past the limit, so that it cannot overflow however long the level repeats.
    int m_taken = 0;
    LogLevel m_closingLevel;
    std::string m_closingLine;
};

} // namespace ZEVO::Platform
