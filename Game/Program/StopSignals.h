#pragma once

#include <optional>

namespace ZEVO::Tolvane {

/// SIGINT, SIGTERM and SIGHUP (the terminal closed, unless the hang-up is ignored from the start) end the game. The
/// first one asks the running game to stop after its frame, so that what it writes is written; a game that does not
/// come round to its next frame within `GraceSeconds` (a script or a load that never returns) is ended by the signal
/// where it stands, as is any game at the second signal; what was still being written then
/// (`Platform::UnfinishedFile`) is taken away, and what was written whole stays.
namespace StopSignals {

inline constexpr double GraceSeconds = 3;

/// Installs the handlers and the grace timer; call it once, first thing in `main`.
void Install();

/// The signal that asked the game to stop, if one did. The frame loops ask after every frame; asking counts as the
/// game coming round to it.
std::optional<int> Received();

/// Ends the program as the signal would have, once the game has stopped in order.
[[noreturn]] void EndBy(int signal);

} // namespace StopSignals

} // namespace ZEVO::Tolvane
