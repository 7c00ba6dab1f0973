#pragma once

// The online services in the shell's Lua (`ExposeOnlineServices`, OnlineBindings.cpp).

#include "Platform/Lua/Value.h"

#include <functional>
#include <string>

namespace ZEVO::Platform {
class Scene;
namespace Lua {
class State;
}
} // namespace ZEVO::Platform

namespace ZEVO::Tolvane {

/// Puts the online services where the game's Lua code reaches them, as `Host.MultiplayerManagerX`,
/// `Host.IdentityManager`, `Host.PlatformManager` and `Host.RpcClient` (see RpcBindings.h). Each object looks for its
/// component in the scene at every call, so that one made later, or made again, is the one reached; a call while there
/// is none is a Lua error. Events and results come back to Lua on the main thread; a Lua callback that fails is logged
/// and not called again for that event. No token reaches Lua.
void ExposeOnlineServices(Platform::Scene& scene, const Platform::Lua::State& state,
                          const std::function<void(std::string name, Platform::Lua::Value object)>& expose);

} // namespace ZEVO::Tolvane
