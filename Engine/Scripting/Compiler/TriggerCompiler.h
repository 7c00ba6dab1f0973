#pragma once

// Turning a level's visual triggers into Lua (`GenerateLuaFromTrigger`). Faults in the data are logged, and the rest is
// still compiled.

#include <string>

namespace ZEVO::Engine::Native {
class NativeDataFile;
}

// Turning a level's visual triggers into Lua. Faults in the data are logged, and the rest is still compiled.
namespace ZEVO::Engine::Scripting {

inline constexpr const char* TriggersChunkName = "Triggers";

/// The chunk that declares the visual triggers' variables and functions, and registers the triggers. Throws only
/// where a call of one of the editor's own functions lacks an argument.
std::string GenerateLuaFromTrigger(const Native::NativeDataFile& data);

} // namespace ZEVO::Engine::Scripting
