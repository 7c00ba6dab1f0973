// Decides which game states are booked, and that pauses do not count; see GameStateUserPropertyLog.h.
#include "Game/Shell/Analytics/GameStateUserPropertyLog.h"

#include "Game/Shell/Analytics/EventLogger.h"
#include "Platform/Core/Json.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/OrderedMap.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/Text.h"

#include <cmath>
#include <optional>

namespace ZEVO::Tolvane::GameStateUserPropertyLog {

using namespace Platform;

namespace {

// Keeps one record of the current state, the moment it began and the seconds paused since, and
// turns each change of state into whole seconds added to a total. SetUp has to supply the clock
// first, because SetGameState and SetPause book nothing without it. SetGameState reads the stored
// totals once, books the state that ends, starts the next one, then sends and stores every total.
// The launch, end and update calls all go through it.
struct StateLog {
    Preferences* Store = nullptr;
    std::function<double()> Now;
    std::optional<OrderedMap<std::string, std::int64_t>> Totals;
    std::optional<std::string> Current;
    double LogTime = 0;
    std::int64_t TotalPauseSeconds = 0;
    std::optional<double> PauseStart;
};

StateLog& Log()
{
    static StateLog log;
    return log;
}

std::int64_t WholeSeconds(double from, double to)
{
    return static_cast<std::int64_t>(std::trunc(to - from));
}

bool IsValidState(const std::string& state)
{
    if (state.empty())
        return false;
    // NextCodePoint moves the position past each character it reads, so the loop has no step of
    // its own. An underscore or malformed text makes the state invalid.
    for (std::size_t position = 0; position < state.size();) {
        const char32_t c = NextCodePoint(state, position);
        if (c != U' ' && !EventLogger::IsLetterOrDigit(c))
            return false;
    }
    return true;
}

} // namespace

void SetUp(Preferences* preferences, std::function<double()> secondsNow)
{
    StateLog& log = Log();
    log.Store = preferences;
    log.Now = std::move(secondsNow);
    // Dropped, so that the next SetGameState reads the totals from the store given here.
    log.Totals.reset();
}

void SetGameState(const std::string& state)
{
    StateLog& log = Log();
    if (!IsValidState(state)) {
        Platform::Log::Error("Invalid state {}, state can only contain letter, digit, and space", state);
        return;
    }
    if (!log.Now)
        return;
    if (!log.Totals) {
        log.Totals.emplace();
        const std::string stored = log.Store ? log.Store->GetString(StoredKey) : std::string();
        if (!stored.empty()) {
            // An exception stays in here: the call goes on, and the save at the end overwrites the
            // damaged text.
            try {
                const Json totals = Json::Parse(stored);
                for (const Json::Member& member : totals.Members())
                    log.Totals->Set(member.Key, member.Value.AsInt64());
            } catch (const std::exception& error) {
                Platform::Log::Error("The stored game state times are damaged, and start again: {}", error.what());
            }
        }
    }
    // Books the pause up to now and opens a new one, so that the next state starts still paused.
    // It has to come before the sum below: entered at 10.0, paused at 12.5 and left at 20.9, a
    // state gets 10 - 8 = 2 seconds.
    if (log.PauseStart)
        SetPause(true);
    const double now = log.Now();
    if (log.Current)
        (*log.Totals)[*log.Current] += WholeSeconds(log.LogTime, now) - log.TotalPauseSeconds;
    log.Current = state;
    log.LogTime = now;
    log.TotalPauseSeconds = 0;
    log.Totals->Add(state, 0);

    EventLogger::SetUserPropertyString("Current Game State", state);
    Json totals = Json::Object();
    for (const auto& [name, seconds] : *log.Totals) {
        totals[name] = seconds;
        EventLogger::SetUserPropertyLong("State " + name + " Time", seconds);
    }
    if (log.Store)
        log.Store->SetString(StoredKey, totals.Dump());
}

void SetPause(bool pause)
{
    StateLog& log = Log();
    if (!log.Now)
        return;
    const double now = log.Now();
    if (log.PauseStart)
        log.TotalPauseSeconds += WholeSeconds(*log.PauseStart, now);
    // A repeated pause starts again from now, so that the seconds just added are not counted
    // twice.
    log.PauseStart = pause ? std::optional(now) : std::nullopt;
}

void SetGameLaunchState()
{
    SetGameState("BUILTIN GAME LAUNCH");
}

void SetGameEndState()
{
    SetGameState("BUILTIN GAME END");
}

void UpdateGameState()
{
    // A copy, because SetGameState takes a reference and itself writes Current.
    if (const std::optional<std::string> current = Log().Current)
        SetGameState(*current);
}

} // namespace ZEVO::Tolvane::GameStateUserPropertyLog
