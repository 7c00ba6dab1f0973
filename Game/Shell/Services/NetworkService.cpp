#include "Game/Shell/Services/NetworkService.h"

#include "Game/Shell/Kernel/LuaHost.h"
#include "Platform/Lua/State.h"

namespace ZEVO::Tolvane {

using namespace Platform;

void NetworkService::OnCreate()
{
    MonoSingleton::OnCreate();
    m_manager = Object().Add<NetworkManager>();
}

void NetworkService::Initialize()
{
    m_manager->Initialize(*this);
}

namespace {

/// The Lua game code's network manager, asked for anew each time: a soft restart replaces the VM.
Lua::Value ScriptManager()
{
    LuaHost* host = LuaHost::Instance();
    if (!host)
        return {};
    return host->LuaEnv().Run("return NetworkManager:GetRawInstance()", "chunk");
}

} // namespace

void NetworkService::Update()
{
    if (const Lua::Value manager = ScriptManager(); !manager.IsNil())
        manager.Get("Update").Call({manager});
}

void NetworkService::OnReceiveNotification(ByteSpan package)
{
    if (const Lua::Value manager = ScriptManager(); !manager.IsNil())
        manager.Get("OnReceiveNotification").Call({manager, std::string(AsText(package))});
}

} // namespace ZEVO::Tolvane
