#pragma once

#include <functional>
#include <string>
#include <utility>

namespace ZEVO::Tolvane {

/// Passes on the first of every `throttle` messages, for reports that would otherwise come every frame: with 1000,
/// the 1st, the 1001st and so on; with 1, all of them.
class ThrottledLogger {
public:
    ThrottledLogger(std::function<void(const std::string&)> log, int throttle)
        : m_log(std::move(log)), m_throttle(throttle < 1 ? 1 : throttle)
    {}

    void LogMessage(const std::string& message)
    {
        if (m_counter == 0 && m_log)
            m_log(message);
        if (++m_counter == m_throttle)
            m_counter = 0;
    }

private:
    std::function<void(const std::string&)> m_log;
    int m_throttle;
    int m_counter = 0;
};

} // namespace ZEVO::Tolvane
