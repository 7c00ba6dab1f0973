// Binds the network manager to each Lua VM, ticks it and passes on notifications; see NetworkService.h.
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

bool NetworkService::Bind()
{
    LuaHost* host = LuaHost::Instance();
    if (!host)
        return false;
    const Lua::State& lua = host->LuaEnv();
    if (m_luaHost.Get() != host || m_luaState != &lua) {
        // A new VM: nothing of the old one may be used.
        m_luaHost = Handle<LuaHost>(host);
        m_luaState = &lua;
        m_networkManager = m_update = m_onReceiveNotification = Lua::Value();
    }
    if (m_networkManager.IsNil())
        m_networkManager = lua.Run("return NetworkManager:GetRawInstance()", "chunk");
    if (m_networkManager.IsNil())
        return false;
    if (m_update.IsNil())
        m_update = m_networkManager.Get("Update");
    if (m_onReceiveNotification.IsNil())
        m_onReceiveNotification = m_networkManager.Get("OnReceiveNotification");
    return true;
}

void NetworkService::Update()
{
    if (Bind())
        m_update.Call({m_networkManager});
}

void NetworkService::OnReceiveNotification(ByteSpan package)
{
    if (Bind())
        m_onReceiveNotification.Call({m_networkManager, std::string(AsText(package))});
}

} // namespace ZEVO::Tolvane
