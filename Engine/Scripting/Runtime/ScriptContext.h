#pragma once

// The channels of errors and logging of one side, and the general functions (logging, asset declarations) that need no
// world.

#include "Engine/Common/FP.h"
#include "Engine/Scripting/Runtime/Api.h"
#include "Platform/Core/LogBudget.h"

#include <map>
#include <set>

namespace ZEVO::Platform {
class Clock;
}

namespace ZEVO::Engine::Scripting {

/// What the script functions of one side of a level work on, as far as that needs no world: the channels for errors
/// and logging. The class that scripts really get derives from this.
class ScriptContext {
public:
    /// The clock is read once, for the age of deprecations. A context without `countsLimits` holds nothing for its
    /// scripts but what they pass, and its script functions skip `RequireWithinLimits`.
    explicit ScriptContext(const Platform::Clock& clock, bool countsLimits = true);
    virtual ~ScriptContext() = default;

    /// For misuse after which a function can go on with its zero value. Throws if the level asks for that.
    void ReportError(std::string_view message);
    /// How many errors of each kind `ReportRepeatedError` logs.
    static constexpr int RepeatedReports = 10;
    /// As `ReportError`, for misuse that a script may repeat in every frame: it throws as often, but logs only the
    /// first `RepeatedReports` errors of the kind, and then, once, that the others are not. `kind` names them in the
    /// plural, "calls of joysticks that are missing", and is the code's own text, so that the kinds are few.
    void ReportRepeatedError(std::string_view kind, std::string_view message);

    /// While logging is off, the first call warns of that.
    bool ShouldOutputLog();
    void LogMessage(std::string_view message);
    void LogWarning(std::string_view message);
    void LogError(std::string_view message);

    /// The names that `LogDeprecation` logs, at most; it logs no more after them, which it says once.
    static constexpr std::size_t MaxLoggedDeprecations = 100;

    /// Once for each name, whether or not logging is on: a warning for 60 days from `startTime`, and then an error.
    /// The texts are quoted as `Log::Name` cuts them, and a name is known by what is quoted.
    void LogDeprecation(std::string_view name, std::string_view startTime, std::string_view message);

    virtual FP ScaledGameTime() const = 0;
    virtual bool OutputDebugLog() const = 0;
    virtual bool ThrowTriggerErrorAsException() const = 0;

    /// Hears each recorded call once it has returned. `text` is its result and then its arguments, joined by commas.
    /// What this throws becomes a script error, which the script may catch: a replay must also remember the failure.
    virtual void RecordOrCheckTriggerFunctionCall(std::string_view name, std::string_view text) = 0;

    /// Runs after each call of a script function, if the context `CountsLimits`. Throws `Simulation::LevelLimitError`
    /// if what the engine holds for the scripts went past one of the counted limits of Engine/Simulation/LevelLimits.h,
    /// which ends the script's call. It runs after every call, so it must stay cheap.
    virtual void RequireWithinLimits() const = 0;
    bool CountsLimits() const { return m_countsLimits; }

private:
    std::string LogLine(std::string_view message) const;

    std::string m_deprecationErrorThreshold;
    std::set<std::string, std::less<>> m_loggedDeprecationMethods;
    /// Counts the names that are logged; those past it are not kept either.
    Platform::LogBudget m_deprecations{
        static_cast<int>(MaxLoggedDeprecations), Platform::LogLevel::Warning,
        fmt::format("More than {} deprecated names were reported; the others are not logged.", MaxLoggedDeprecations)};
    /// By the kind of `ReportRepeatedError`, for as long as the side lives.
    std::map<std::string, Platform::LogBudget, std::less<>> m_repeatedErrors;
    bool m_logSuppressMessageShowed = false;
    bool m_countsLimits;
};

/// The functions above, the game time and the declarations of assets.
void DeclareGeneralFunctions(Api api);

} // namespace ZEVO::Engine::Scripting

/// To scripts an `FP` is a float: a number is narrowed to 32 bits before it is converted.
template <>
struct ZEVO::Platform::Lua::Converter<ZEVO::Engine::FP> : Converter<float> {
    static Engine::FP Read(Stack stack, int index)
    {
        return Engine::FP::FromFloat(Converter<float>::Read(stack, index));
    }
    static void Push(Stack stack, Engine::FP value) { stack.PushNumber(value.AsFloat()); }
};
