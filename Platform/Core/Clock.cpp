// The system's clock, the clock that tests steer, and times as text.

#include "Platform/Core/Clock.h"

#include <ctime>

namespace ZEVO::Platform {
namespace {

// Reads real or steered time and turns times into text; the two public formatters differ only in
// whether `gmtime_r` or `localtime_r` splits the time.
std::string FormatTime(UtcTime time, const char* format, std::tm* (*split)(const std::time_t*, std::tm*))
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm fields{};
    split(&seconds, &fields);
    char text[256];
    // `strftime` gives 0 when the text and its terminator exceed 256 bytes, and the result is then
    // empty.
    return {text, std::strftime(text, sizeof text, format, &fields)};
}

} // namespace

double SystemClock::Seconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

UtcTime ManualClock::UtcNow() const
{
    // Rounds to the nearest tick, where a plain cast would cut the fraction off.
    return m_start + std::chrono::round<UtcTime::duration>(std::chrono::duration<double>(m_seconds));
}

std::string FormatUtcTime(UtcTime time, const char* format)
{
    return FormatTime(time, format, gmtime_r);
}

std::string FormatLocalTime(UtcTime time, const char* format)
{
    return FormatTime(time, format, localtime_r);
}

} // namespace ZEVO::Platform
