// Decides which reports of a kind are logged and when the closing line is; see LogBudget.h.

#include "Platform/Core/LogBudget.h"

#include <utility>

namespace ZEVO::Platform {

LogBudget::LogBudget(int limit, LogLevel closingLevel, std::string closingLine)
    : m_limit(limit), m_closingLevel(closingLevel), m_closingLine(std::move(closingLine))
{}

bool LogBudget::Take()
{
    if (Spent())
        return false;
    if (++m_taken <= m_limit)
        return true;
    Log::Write(m_closingLevel, m_closingLine);
    return false;
}

} // namespace ZEVO::Platform
