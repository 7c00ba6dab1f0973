#pragma once

#include <string>

namespace ZEVO::Engine::Native {
class NativeDataFile;
}

// Turning a level's definitions into Lua. Faults in the data are logged, and the rest is still compiled.
namespace ZEVO::Engine::Scripting {

inline constexpr const char* TriggersChunkName = "Triggers";
inline constexpr const char* UserDataChunkName = "UserData";

/// The chunk that declares the visual triggers' variables and functions, and registers the triggers. Throws only
/// where a call of one of the editor's own functions lacks an argument.
std::string GenerateLuaFromTrigger(const Native::NativeDataFile& data);

/// The chunk that builds the global table `customData`.
std::string GenerateUserDataScript(const Native::NativeDataFile& data);

} // namespace ZEVO::Engine::Scripting
