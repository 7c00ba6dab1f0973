#pragma once

// Real time, from a clock that the program is given.

#include <chrono>
#include <string>

namespace ZEVO::Platform {

using UtcTime = std::chrono::system_clock::time_point;

/// The source of all real time. Code takes a clock instead of asking the system, so tests and headless runs steer it.
class Clock {
public:
    virtual ~Clock() = default;

    /// Since the clock was made; never runs backwards.
    virtual double Seconds() const = 0;
    virtual UtcTime UtcNow() const = 0;
};

class SystemClock final : public Clock {
public:
    double Seconds() const override;
    UtcTime UtcNow() const override { return std::chrono::system_clock::now(); }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

/// Stands still until it is advanced.
class ManualClock final : public Clock {
public:
    explicit ManualClock(UtcTime start = {}) : m_start(start) {}

    void Advance(double seconds) { m_seconds += seconds; }
    double Seconds() const override { return m_seconds; }
    UtcTime UtcNow() const override;

private:
    UtcTime m_start;
    double m_seconds = 0;
};

/// Formats with the conversions of `strftime`, such as "%Y%m%dT%H%M%S".
std::string FormatUtcTime(UtcTime time, const char* format);
std::string FormatLocalTime(UtcTime time, const char* format);

} // namespace ZEVO::Platform
