#pragma once

// A level or a replay played without the shell (`RunLevel`), and the result as the program prints it.

#include "Game/Program/CommandLine.h"
#include "Platform/Core/Files.h"

#include <string_view>

namespace ZEVO::Engine::Simulation {
struct SimContext;
}

namespace ZEVO::Tolvane {

/// How the game went for the local player, as the program prints it: "victory", "defeat", or "none" while it goes on.
std::string_view ResultOf(const Engine::Simulation::SimContext& sim);

/// Where `--hashes FILE` writes its lines while the game goes on; renamed to FILE once the run is over. A device or a
/// pipe named FILE, or that a link named FILE leads to, is written into as the game goes instead.
Platform::Path PartialHashesFile(const Platform::Path& hashes);

/// Plays one level or replay without the game around it, writes the files asked for, and prints how it ended. Throws
/// with the reason when it fails.
ExitStatus RunLevel(const CommandLine& line);

} // namespace ZEVO::Tolvane
