#pragma once

// The HTTP transport of remote calls (`RpcHttpClient`): one POST a call.

#include "Game/Online/Rpc/BaseRpcClient.h"

namespace ZEVO::Platform {
class Scene;
}

namespace ZEVO::Tolvane {

class NetworkManager;

/// Carries each call as one POST. A call that is under way outlives the client.
class RpcHttpClient final : public BaseRpcClient {
public:
    static constexpr int TimeoutSeconds = 10;

    /// Posts with a content type, and words its failures differently.
    static inline bool UseEngineWebRequest = false;

    RpcHttpClient(NetworkManager& network, const ClientInfo& info, std::string server);

    void SetUuid(std::string_view) override {}
    void SetTimeout(int seconds) override { m_timeoutSeconds = seconds; }
    void SetServer(std::string server) override;
    bool IsConnected() const override { return true; }
    int GetPendingRequests() const override { return *m_pendingRequests; }
    Platform::Routine ConnectAsync() override { co_await Platform::NextFrame(); }
    void Send(Call call, RpcCallback callback) override;

    std::string GetRpcUrl(std::string_view key) const;

    static Platform::Routine Ping(Platform::Scene& scene, std::string url,
                                  std::function<void(int code, int milliseconds)> callback);

private:
    NetworkManager& m_network;
    std::string m_httpQueryString;
    std::string m_server;
    int m_timeoutSeconds = TimeoutSeconds;
    std::shared_ptr<int> m_pendingRequests = std::make_shared<int>();
};

} // namespace ZEVO::Tolvane
