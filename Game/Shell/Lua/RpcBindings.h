#pragma once

// The remote-call client in the shell's Lua (`MakeRpcClientClass`, RpcBindings.cpp).

#include "Game/Online/Rpc/BaseRpcClient.h"
#include "Platform/Lua/Value.h"

namespace ZEVO::Platform {
class Scene;
}

namespace ZEVO::Tolvane {

/// The remote-call client as the game's Lua code makes and uses it: `Host.RpcClient.New(httpServer, tcpServer,
/// useTcpServer, loginMsg)` gives a client over HTTP, or over TCP when `useTcpServer` is set and `tcpServer` is not
/// empty. Its callbacks get (code, payload, message), and those of the calls without session (code, payload, nil,
/// message), on the main thread. `Host.RpcClient` also holds the static helpers: `NormalizePath`, `Gzip`, `Gunzip`,
/// `AesEncrypt` and `AesDecrypt`. A client needs the scene's network manager, and says so when there is none; what it
/// tells the server about this build is read when it is made, the resource version included.
Platform::Lua::Value MakeRpcClientClass(Platform::Scene& scene);

/// What every call says about this build: its version, platform and resource version.
ClientInfo ThisBuildsClientInfo();

} // namespace ZEVO::Tolvane
