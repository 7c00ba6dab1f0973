#pragma once

#include "Game/Program/CommandLine.h"

namespace ZEVO::Tolvane {

/// Plays one level or replay without the game around it, writes the files asked for, and prints how it ended. Throws
/// with the reason when it fails.
ExitStatus RunLevel(const CommandLine& line);

} // namespace ZEVO::Tolvane
