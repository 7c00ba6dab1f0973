#pragma once

#include "Game/Online/NetworkManager.h"
#include "Game/Shell/Kernel/MonoSingleton.h"

namespace ZEVO::Tolvane {

/// The kernel's network service: it carries the network manager, and binds it to the Lua game code's own network
/// manager, `NetworkManager:GetRawInstance()`, which is ticked about once a second and hears server notifications.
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

    Platform::Handle<NetworkManager> m_manager;
};

} // namespace ZEVO::Tolvane
