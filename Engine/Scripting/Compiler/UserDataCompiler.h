#pragma once

// Turning a level's custom data into Lua (`GenerateUserDataScript`). Faults in the data are logged, and the rest is
// still compiled.

#include <string>

namespace ZEVO::Engine::Native {
class NativeDataFile;
}

// Turning a level's user data into Lua. Faults in the data are logged, and the rest is still compiled.
namespace ZEVO::Engine::Scripting {

inline constexpr const char* UserDataChunkName = "UserData";

/// The chunk that builds the global table `customData`.
std::string GenerateUserDataScript(const Native::NativeDataFile& data);

} // namespace ZEVO::Engine::Scripting
