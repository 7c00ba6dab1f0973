#pragma once

// Developer's switches that work in a shipped build; DebugFlag.cpp decides their state.

#include "Platform/Core/Log.h"

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace ZEVO::Platform {
class Preferences;
}

namespace ZEVO::Engine::Common::EngineUtil {

/// A developer's switch that works in a shipped build. It is on if the data folder holds "enable_<name>.txt", else as
/// it was last set, else at its default. Reading one costs no more than a bool. For the main thread.
class DebugFlag {
public:
    /// `onValueChange` hears the value when it is loaded and whenever it is set.
    explicit DebugFlag(std::string name, bool defaultValue = false, std::function<void(bool)> onValueChange = {});
    ~DebugFlag();
    DebugFlag(const DebugFlag&) = delete;
    DebugFlag& operator=(const DebugFlag&) = delete;

    const std::string& Name() const { return m_name; }
    bool Value() const { return m_value; }
    explicit operator bool() const { return m_value; }

    /// Also stores the value for later runs.
    void SetValue(bool value);
    /// For this run only, as a command-line switch does.
    void Override(bool value);

private:
    friend class DebugFlagStore;

    std::string Key() const { return "EngineUtil.DebugFlag." + m_name; }
    void Load();

    std::string m_name;
    std::function<void(bool)> m_onValueChange;
    bool m_defaultValue;
    bool m_value;
};

/// Tells the flags where the user's data is. Most flags are statics, made before that is known: they hold their
/// defaults, and call and store nothing by themselves, until the program makes its one store, which loads them all.
class DebugFlagStore {
public:
    DebugFlagStore(Platform::Preferences& preferences, std::string dataFolder);
    /// Puts every flag back to its default, and lets the log speak again.
    ~DebugFlagStore();
    DebugFlagStore(const DebugFlagStore&) = delete;
    DebugFlagStore& operator=(const DebugFlagStore&) = delete;

private:
    friend class DebugFlag;

    Platform::Preferences& m_preferences;
    std::string m_dataFolder;
};

/// These hide pieces of a level's presentation.
namespace DebugToggles {
extern DebugFlag DisableTerrain, DisableRoad, DisableProp, DisableUI;
}

/// On by default in a debug build only. `EnableDebugLog` switches the log's lines other than errors, which are written
/// always.
namespace Logging {
extern DebugFlag EnableDebugLog, EnableLuaLog, EnableLuaStackTrace, EnableTimingLog;
}

struct HostTime {
    std::int32_t FrameCount = 0;
    float SecondsSinceStart = 0;
    float LastFrameSeconds = 0;
};

/// Where timing lines get their times; all zero without one. Whoever runs the frame loop sets it, and clears it.
void SetTimingSource(std::function<HostTime()> source);

/// Makes now the moment that timing lines count from.
void ResetTiming();

/// Logs a milestone of loading, if both the log and its timing lines are on. `text` keeps its line breaks: the caller
/// escapes the names that it quotes, as the formatting form does.
void LogTiming(std::string_view text);

template <typename First, typename... Rest>
void LogTiming(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest)
{
    if (Logging::EnableDebugLog && Logging::EnableTimingLog)
        LogTiming(
            fmt::vformat(format, fmt::make_format_args(Platform::Log::Quoted(first), Platform::Log::Quoted(rest)...)));
}

} // namespace ZEVO::Engine::Common::EngineUtil
