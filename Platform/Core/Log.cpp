// Decides where log lines go and how a quoted name is cut (`Log::Write`, `Log::Name`); the escaping is `Escaped` in
// Text.cpp.

#include "Platform/Core/Log.h"

#include "Platform/Core/Text.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace ZEVO::Platform {
namespace {

struct LogState {
    std::recursive_mutex Mutex;
    std::vector<LogRedirect*> Redirects;
    bool OutputEnabled = true;
    bool DetailsEnabled = true;
};

LogState& State()
{
    // Never destroyed, so that destructors of other statics can still log.
    static auto* const state = new LogState;
    return *state;
}

std::string_view Prefix(LogLevel level)
{
    return level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
}

} // namespace

void Log::SetOutputEnabled(bool enabled)
{
    const std::lock_guard lock(State().Mutex);
    State().OutputEnabled = enabled;
}

void Log::SetDetailsEnabled(bool enabled)
{
    const std::lock_guard lock(State().Mutex);
    State().DetailsEnabled = enabled;
}

void Log::Write(LogLevel level, std::string_view text)
{
    const std::lock_guard lock(State().Mutex);
    const std::vector<LogRedirect*> redirects = State().Redirects;
    for (auto it = redirects.rbegin(); it != redirects.rend(); ++it) {
        LogRedirect& redirect = **it;
        // A sink that logs must not hear itself.
        if (redirect.m_busy)
            continue;
        struct BusyScope {
            bool& Busy;
            ~BusyScope() { Busy = false; }
        } const scope{redirect.m_busy = true};
        redirect.m_sink(level, text);
        if (redirect.m_mode == LogRedirect::Mode::Swallow)
            return;
    }
    if (!State().OutputEnabled || (level != LogLevel::Error && !State().DetailsEnabled))
        return;
    // Whatever a message quotes, a name from a level or a server's words, reaches the terminal as text and not as a
    // command: its line breaks and tabs stay, every other control character becomes an escape. Each line after a
    // message's first starts with a tab, as a traceback's do, so that no quoted text can pass for a message of its own.
    std::string line(Prefix(level));
    AppendEscapedLines(line, text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string Log::Name(std::string_view text)
{
    if (text.size() <= NameBound)
        return Escaped(text);
    // Code points up to the bound; a malformed byte counts as one, so a cut never splits a sequence.
    std::size_t kept = 0;
    for (std::size_t position = 0; position < text.size();) {
        NextCodePoint(text, position);
        if (position > NameBound)
            break;
        kept = position;
    }
    std::string name = Escaped(text.substr(0, kept));
    name += fmt::format("\u2026 ({} bytes)", text.size());
    return name;
}

void Log::WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args arguments)
{
    Write(level, fmt::vformat(format, arguments));
}

LogRedirect::LogRedirect(Sink sink, Mode mode) : m_sink(std::move(sink)), m_mode(mode)
{
    const std::lock_guard lock(State().Mutex);
    State().Redirects.push_back(this);
}

LogRedirect::~LogRedirect()
{
    const std::lock_guard lock(State().Mutex);
    std::erase(State().Redirects, this);
}

} // namespace ZEVO::Platform
