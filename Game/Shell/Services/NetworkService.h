#pragma once

// `NetworkService`, the kernel's network service, bound to the Lua code's network manager.

#include "Game/Online/NetworkManager.h"
#include "Game/Shell/Kernel/MonoSingleton.h"
#include "Platform/Lua/Value.h"

namespace ZEVO::Tolvane {

class LuaHost;

/// The kernel's network service: it carries the network manager, and binds it to the Lua game code's own network
/// manager, `NetworkManager:GetRawInstance()`, which is ticked about once a second and hears server notifications.
/// The binding is looked up once for each Lua VM, each part again only while it is missing.
class NetworkService final : public MonoSingleton<NetworkService>, NetworkScripts {
public:
    static constexpr std::string_view Name = "NetworkManager";

    void Initialize() override;
    NetworkManager& Manager() const { return *m_manager; }

protected:
    void OnCreate() override;

private:
    void Update() override;
    void OnReceiveNotification(Platform::ByteSpan package) override;
    /// False without the Lua host or the game code's manager.
    bool Bind();

    Platform::Handle<NetworkManager> m_manager;
    /// The host and VM that the values below belong to; a host that is gone took its VM with it.
    Platform::Handle<LuaHost> m_luaHost;
    const void* m_luaState = nullptr;
    Platform::Lua::Value m_networkManager;
    Platform::Lua::Value m_update;
    Platform::Lua::Value m_onReceiveNotification;
};

} // namespace ZEVO::Tolvane
