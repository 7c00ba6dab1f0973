#pragma once

// The process's log.

#include "Platform/Core/Text.h"

#include <fmt/core.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace ZEVO::Platform {

enum class LogLevel { Info, Warning, Error };

/// The process's log. Lines go to standard error unless a `LogRedirect` is alive. Any thread may write.
namespace Log {

/// Whether lines reach standard error, as they do at first. Redirects hear them either way.
void SetOutputEnabled(bool enabled);
/// Whether info lines and warnings reach standard error, as they do at first. Errors do whatever this says, so that a
/// user who has not asked for the log still learns what went wrong.
void SetDetailsEnabled(bool enabled);

void Write(LogLevel level, std::string_view text);
void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args arguments);

/// A message composed of lines, passed whole as an argument: it keeps its line breaks. Whoever composes it escapes
/// the names it quotes (`Escaped`).
struct Lines {
    std::string_view Text;
};

/// What a message makes of an argument. Every argument that holds text, a name that a level chose or a server's words,
/// is escaped (`Escaped`), so that its line breaks and tabs cannot start a line of the log: strings, views of them,
/// C strings, single characters and paths alike; only `Lines` keep theirs. Other values pass as they are.
template <typename T>
decltype(auto) Quoted(const T& argument)
{
    if constexpr (std::is_same_v<T, Lines>)
        return argument.Text;
    else if constexpr (std::is_same_v<T, char>)
        return Escaped(std::string_view(&argument, 1));
    else if constexpr (std::is_same_v<T, fmt::string_view>)
        return Escaped(std::string_view(argument.data(), argument.size()));
    else if constexpr (std::is_same_v<T, std::filesystem::path>)
        return Escaped(argument.string());
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return Escaped(argument);
    else
        return (argument);
}

/// How many bytes of a name `Name` keeps.
constexpr std::size_t NameBound = 200;

/// A name or key that a script or a file gave, as an error or a warning quotes it: escaped as every argument is and,
/// past `NameBound` bytes, cut at the last character that fits and followed by its whole length, `hhhh… (100000
/// bytes)`. A person recognises a name by its start, and a script that repeats a call with a huge name would otherwise
/// fill the log. The result passes through a message unchanged, so it also serves the text of an exception. Not for
/// what a script prints on purpose.
std::string Name(std::string_view text);

/// The type that a message formats in place of an argument of type `T`, so that its format is checked against it.
template <typename T>
using QuotedType = std::remove_cvref_t<decltype(Quoted(std::declval<const std::remove_cvref_t<T>&>()))>;

template <typename... Args>
void Info(fmt::format_string<QuotedType<Args>...> format, Args&&... arguments)
{
    WriteFormatted(LogLevel::Info, format, fmt::make_format_args(Quoted(arguments)...));
}

template <typename... Args>
void Warning(fmt::format_string<QuotedType<Args>...> format, Args&&... arguments)
{
    WriteFormatted(LogLevel::Warning, format, fmt::make_format_args(Quoted(arguments)...));
}

template <typename... Args>
void Error(fmt::format_string<QuotedType<Args>...> format, Args&&... arguments)
{
    WriteFormatted(LogLevel::Error, format, fmt::make_format_args(Quoted(arguments)...));
}

} // namespace Log

/// Receives every line while it lives. The sink is called under the log's lock, one line at a time.
class LogRedirect {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// `Copy` also passes each line on to older redirects and, in the end, to standard error.
    enum class Mode { Swallow, Copy };

    explicit LogRedirect(Sink sink, Mode mode = Mode::Swallow);
    ~LogRedirect();
    LogRedirect(const LogRedirect&) = delete;
    LogRedirect& operator=(const LogRedirect&) = delete;

private:
    friend void Log::Write(LogLevel level, std::string_view text);

    Sink m_sink;
    Mode m_mode;
    bool m_busy = false;
};

} // namespace ZEVO::Platform
