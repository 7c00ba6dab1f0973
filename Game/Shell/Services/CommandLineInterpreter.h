#pragma once

// The developer console's commands (`Run`, CommandLineInterpreter.cpp).

#include <string_view>

namespace ZEVO::Platform {
class Scene;
}

namespace ZEVO::Tolvane {

/// Runs the developer console's one-line commands, which switch logging, cheats, the low-memory mode and the limits of
/// asset uploads. Each switch is stored and survives restarts.
namespace CommandLineInterpreter {

/// True for a known command with acceptable arguments. A number that does not parse throws, and changes nothing.
bool Run(Platform::Scene& scene, std::string_view command);

} // namespace CommandLineInterpreter

} // namespace ZEVO::Tolvane
