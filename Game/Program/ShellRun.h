#pragma once

#include "Game/Program/CommandLine.h"

namespace ZEVO::Tolvane {

/// Runs the game from its launch scene: the loading page, the kernel and its services, the Lua game code and what it
/// shows next. Ends when the game asks to quit, the window closes, or `--frames` simulation frames of levels have
/// been played. Throws with the reason when it fails.
ExitStatus RunShell(const CommandLine& line);

} // namespace ZEVO::Tolvane
