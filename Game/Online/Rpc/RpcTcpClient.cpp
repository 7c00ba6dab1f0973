// Connects, sends the login message on every connection, and sends each call's package; `NetworkManager::Deliver`
// (NetworkManager.cpp) matches the replies to their calls.
#include "Game/Online/Rpc/RpcTcpClient.h"

#include "Engine/Proto/Wire.h"
#include "Game/Online/NetworkManager.h"
#include "Game/Online/Rpc/PackagePacker.h"
#include "Game/Proto/rpc.pb.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Tolvane {
namespace {

using namespace Platform;

// Takes the place of the id that `RegisterTcpRpcCallback` gives a call; no callback is registered
// for a login package.
constexpr int LoginPackageId = -1;

/// The client may be gone before the wait is over.
Routine WaitForConnection(Scene& scene, std::weak_ptr<TcpConnection> connection)
{
    // The lock lasts only for the check, so waiting doesn't keep a dropped connection alive. One
    // that is gone counts as not connected.
    const auto connected = [&] {
        const std::shared_ptr<TcpConnection> live = connection.lock();
        return live && live->GetState() == TcpConnection::State::Connected;
    };
    // Checked before the first frame, so an open connection costs no wait. Whether it succeeded is
    // not reported; `IsConnected` tells.
    for (float remaining = 1; !connected() && remaining > 0; remaining -= scene.Time().Delta)
        co_await NextFrame();
}

} // namespace

RpcTcpClient::RpcTcpClient(NetworkManager& network, std::string host, int port, std::optional<Bytes> loginNotification)
    : m_network(network), m_host(std::move(host)), m_port(port), m_loginNotification(std::move(loginNotification))
{
    // Must come before the polling, which uses `m_connection` without a check.
    StartConnect();
    m_polling = m_network.StartRoutine(Poll());
}

void RpcTcpClient::StartConnect()
{
    // A connection still being made is left alone too, so repeated calls to `ConnectAsync` don't
    // interrupt it.
    if (m_connection && m_connection->GetState() != TcpConnection::State::Closed)
        return;

    // Half a package of an earlier connection does not survive it.
    m_network.ResetTcpStream();
    TcpConnection::Events events{
        .OnConnected =
            [this] {
                // Sent from the stored copy, which is kept because each new connection needs it
                // again.
                if (m_loginNotification)
                    m_connection->Send(PackagePacker::Pack(*m_loginNotification));
                Log::Info("TCP client connected");
            },
        .OnReceived = [this](ByteSpan bytes) { m_network.OnReceiveTcpMessage(bytes); },
        .OnUnknownHost = [this] { Log::Error("Can not connect to {}", m_host); },
        .OnDisconnected = [] { Log::Info("TCP client disconnected"); },
        .OnError = [](const std::string& reason) { Log::Error("TCP client caught an error with code {}", reason); },
    };
    m_connection = std::make_shared<TcpConnection>(m_host, m_port, std::move(events));
}

Routine RpcTcpClient::Poll()
{
    // Has no end of its own: the destructor stops it through `m_polling`. The member is read anew
    // each frame, so a replaced connection is picked up.
    for (;;) {
        co_await NextFrame();
        m_connection->Poll();
    }
}

Routine RpcTcpClient::ConnectAsync()
{
    StartConnect();
    // This is no coroutine itself, so connecting starts at the call, not at the routine's first
    // step. The routine gets the scene and a weak pointer but not the client, which may go first.
    return WaitForConnection(m_network.GetScene(), m_connection);
}

void RpcTcpClient::SetUuid(std::string_view uuid)
{
    SendPackage(LoginPackageId, "login", uuid);
}

void RpcTcpClient::SetTimeout(int seconds)
{
    m_network.TcpTimeoutInSeconds = seconds;
}

void RpcTcpClient::SetServer(std::string server)
{
    if (!server.empty())
        throw std::runtime_error("Tcp client not support SetServer");
}

int RpcTcpClient::GetPendingRequests() const
{
    return m_network.GetPendingRequests();
}

void RpcTcpClient::Send(Call call, RpcCallback callback)
{
    // The callback is registered first, as that yields the id which the package must carry.
    SendPackage(m_network.RegisterTcpRpcCallback(std::move(callback)), "rpc", AsText(call.Envelope));
}

void RpcTcpClient::SendPackage(int id, const char* type, std::string_view content)
{
    zevo::server::proto::RpcPackage package;
    package.set_id(id);
    package.set_type(type);
    package.set_content(std::string(content));
    m_connection->Send(PackagePacker::Pack(Engine::Proto::Encode(package)));
}

} // namespace ZEVO::Tolvane
