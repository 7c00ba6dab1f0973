// Decides what a script error and a script's log line say, escaped, and when a deprecation is logged; see
// ScriptContext.h.
#include "Engine/Scripting/Runtime/ScriptContext.h"

#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"

#include <utility>

namespace ZEVO::Engine::Scripting {

namespace Log = Platform::Log;
using Platform::LogLevel;

// The threshold is the day 60 days before this context is built, kept as text. The year comes
// first and every part has a fixed width, so comparing two such texts as strings in
// `LogDeprecation` also orders them by time. It is not worked out again while the context lives.
ScriptContext::ScriptContext(const Platform::Clock& clock, bool countsLimits)
    : m_deprecationErrorThreshold(Platform::FormatUtcTime(clock.UtcNow() - std::chrono::days(60), "%Y-%m-%d")),
      m_countsLimits(countsLimits)
{}

void ScriptContext::ReportError(std::string_view message)
{
    // Throwing is tested before logging, so a level that asks for exceptions gets them even while
    // logging is off, and nothing is logged here as well.
    if (ThrowTriggerErrorAsException())
        throw std::runtime_error(std::string(message));
    if (ShouldOutputLog())
        Log::Error("{}\nEnable ThrowTriggerErrorAsException flag in play settings to see full stack trace.",
                   Platform::Escaped(message));
}

void ScriptContext::ReportRepeatedError(std::string_view kind, std::string_view message)
{
    // These cases leave the budget alone: an exception must be thrown every time, and errors that
    // logging would drop must not use up the reports of their kind.
    if (ThrowTriggerErrorAsException() || !ShouldOutputLog()) {
        ReportError(message);
        return;
    }
    auto budget = m_repeatedErrors.find(kind);
    // The map compares with `std::less<>`, so `find` takes the view as it is, and a string is made
    // only for the first error of a kind. Each kind has its own budget, so one that repeats in
    // every frame cannot silence another.
    if (budget == m_repeatedErrors.end()) {
        budget = m_repeatedErrors
                     .try_emplace(std::string(kind), RepeatedReports, LogLevel::Warning,
                                  fmt::format("The scripts gave more than {} {}; the others are not reported.",
                                              RepeatedReports, kind))
                     .first;
    }
    if (budget->second.Take())
        ReportError(message);
}

bool ScriptContext::ShouldOutputLog()
{
    if (OutputDebugLog())
        return true;
    // `std::exchange` gives the old flag, so only the first call that finds logging off gets past
    // this test. The warning goes straight to `Log::Warning`: through `LogWarning` it would meet
    // this same check and be dropped.
    if (!std::exchange(m_logSuppressMessageShowed, true))
        Log::Warning("Script logging is disabled because of release build configuration. Check Scenes/BuildInfo.");
    return false;
}

void ScriptContext::LogMessage(std::string_view message)
{
    // The check comes first, so that no line is formatted while logging is off.
    if (ShouldOutputLog())
        Log::Write(LogLevel::Info, LogLine(message));
}

void ScriptContext::LogWarning(std::string_view message)
{
    if (ShouldOutputLog())
        Log::Write(LogLevel::Warning, LogLine(message));
}

void ScriptContext::LogError(std::string_view message)
{
    if (ShouldOutputLog())
        Log::Write(LogLevel::Error, LogLine(message));
}

std::string ScriptContext::LogLine(std::string_view message) const
{
    // A script's text may not forge a line of the log, nor reach the terminal as a command.
    return fmt::format("[{}] Script: {}", ScaledGameTime().ToString("F4"), Platform::Escaped(message));
}

void ScriptContext::LogDeprecation(std::string_view name, std::string_view startTime, std::string_view message)
{
    // Scripts may name what they like, and call this in a loop: each name is kept and printed cut, and only so many.
    std::string shown = Log::Name(name);
    // The order matters: a name that was logged before returns without taking from the budget, so
    // a deprecated call in a loop costs one report in all. Once 100 names are logged, the 101st
    // fails at `Take` and is not kept.
    if (m_loggedDeprecationMethods.contains(shown) || !m_deprecations.Take())
        return;
    // A start exactly on the threshold day is still a warning; one day earlier gives an error.
    Log::Write(startTime < m_deprecationErrorThreshold ? LogLevel::Error : LogLevel::Warning,
               fmt::format("[DEPRECATED-{}] {} is deprecated. {}", Log::Name(startTime), shown, Log::Name(message)));
    // The name is moved only now, because the line above still prints it.
    m_loggedDeprecationMethods.emplace(std::move(shown));
}

namespace {

using Text = std::string_view;

void DeclareLogging(Api api)
{
    // The context comes first in each lambda and is not among the listed names, which cover only
    // what the script passes.
    api.Add("ReportError", [](ScriptContext& side, Text message) { side.ReportError(message); }, {"message"});
    api.Add("ShouldOutputLog", [](ScriptContext& side) { return side.ShouldOutputLog(); });
    api.Add("LogMessage", [](ScriptContext& side, Text message) { side.LogMessage(message); }, {"message"})
        .Editor("Log", "Print Log Message", "Log Message %1");
    api.Add("LogWarning", [](ScriptContext& side, Text message) { side.LogWarning(message); }, {"message"})
        .Editor("Log", "Print Warning Message", "Log Warning %1");
    api.Add("LogError", [](ScriptContext& side, Text message) { side.LogError(message); }, {"message"})
        .Editor("Log", "Print Error Message", "Log Error %1");
    api.Add("LogDeprecation",
            [](ScriptContext& side, Text name, Text since, Text message) { side.LogDeprecation(name, since, message); },
            {"name", "startTime", "message"});
}

/// Does nothing when it runs: the loader finds these calls in the script's text and keeps the assets that they name.
std::optional<Text> DeclareAsset(std::optional<Text> name)
{
    // The name is handed back so that a script can declare an asset in the place where it uses the
    // name; nil comes back as nil.
    return name;
}

} // namespace

void DeclareGeneralFunctions(Api api)
{
    // A replay may well run with other log settings than its game.
    DeclareLogging(api.Unrecorded());

    // This is added through `api` itself and not its unrecorded form, since the time is a result
    // that a script's course can depend on.
    api.Add("GetGameTime", [](ScriptContext& side) { return side.ScaledGameTime(); })
        .Editor("General", "Get Current Game Time", "Game Time");

    // Each row gives the script's function name, its editor name and its editor message. All rows
    // share `DeclareAsset`, as they differ only in these texts.
    constexpr const char* Declarations[][3] = {
        {"Texture", "Register Texture", "Register Texture %1"},
        {"Actor", "Register Actor", "Register Actor %1"},
        {"Unit", "Register Unit", "Register Unit %1"},
        {"Effect", "Register Effect", "Register Effect %1"},
        {"Behavior", "Register Behavior", "Register Behavior %1"},
        {"Sound", "Register Sound", "Register Sound %1"},
        {"Tag", "Register Tag", "Register Tag %1"},
        {"Upgrade", "Register Upgrade", "Register Upgrade %1"},
        {"Font", "Register Font", "Register Font %1"},
        {"Ability", "Register Ability", "Register Ability %1"},
        {"Weapon", "Register Weapon", "Register Weapon %1"},
    };
    for (const auto& [name, editorName, message] : Declarations)
        api.Add(name, DeclareAsset, {"name"}).Editor("General", editorName, message);
}

} // namespace ZEVO::Engine::Scripting
