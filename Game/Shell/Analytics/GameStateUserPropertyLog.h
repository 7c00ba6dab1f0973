#pragma once

// The seconds that the player spends in each state of the game, booked as user properties "State <name> Time".

#include <functional>
#include <string>

namespace ZEVO::Platform {
class Preferences;
}

namespace ZEVO::Tolvane {

/// Books the seconds that the player spends in each named state of the game, across sessions, as user properties
/// "State <name> Time". Pauses do not count. Main thread only.
namespace GameStateUserPropertyLog {

inline constexpr std::string_view StoredKey = "game_states";

/// Where the totals are kept and the clock that counts them: set by the launcher before the first state.
void SetUp(Platform::Preferences* preferences, std::function<double()> secondsNow);

/// Letters, digits and spaces only; anything else is logged as an error and changes nothing.
void SetGameState(const std::string& state);
void SetPause(bool pause);
void SetGameLaunchState();
void SetGameEndState();
/// Books the time so far of the current state.
void UpdateGameState();

} // namespace GameStateUserPropertyLog

} // namespace ZEVO::Tolvane
