#pragma once

// The TCP transport of remote calls (`RpcTcpClient`). It only connects and sends: `NetworkManager::Deliver`
// (Game/Online/NetworkManager.cpp) matches a reply to its call.

#include "Game/Online/Rpc/BaseRpcClient.h"
#include "Platform/Net/TcpConnection.h"

namespace ZEVO::Tolvane {

class NetworkManager;

/// Carries calls over one connection, as `RpcPackage`s. A connection that drops stays down until `ConnectAsync`; what
/// is sent meanwhile is lost, and its call times out.
class RpcTcpClient final : public BaseRpcClient {
public:
    RpcTcpClient(NetworkManager& network, std::string host, int port, std::optional<Platform::Bytes> loginNotification);
    ~RpcTcpClient() override { Platform::RoutineSet::Stop(m_polling); }

    /// Tells the server at once, and so must be repeated after a reconnection.
    void SetUuid(std::string_view uuid) override;
    void SetTimeout(int seconds) override;
    /// Throws for any but the empty text.
    void SetServer(std::string server) override;
    bool IsConnected() const override { return m_connection->GetState() == Platform::TcpConnection::State::Connected; }
    int GetPendingRequests() const override;
    /// Waits a second at most.
    Platform::Routine ConnectAsync() override;
    void Send(Call call, RpcCallback callback) override;

private:
    void StartConnect();
    Platform::Routine Poll();
    void SendPackage(int id, const char* type, std::string_view content);

    NetworkManager& m_network;
    std::string m_host;
    int m_port;
    std::optional<Platform::Bytes> m_loginNotification;
    std::shared_ptr<Platform::TcpConnection> m_connection;
    Platform::RoutineSet::Ticket m_polling;
};

} // namespace ZEVO::Tolvane
