#pragma once

// The client of remote calls (`RpcClient`), over HTTP (RpcHttpClient.cpp) or TCP (RpcTcpClient.cpp); a TCP reply finds
// its call in `NetworkManager::Deliver` (Game/Online/NetworkManager.cpp). The gzip and AES of its payloads and of the
// Lua code's `Host.RpcClient` helpers are decided in Platform/Net/Codecs.cpp (`Gzip`, `Gunzip`, `AesEncrypt`).

#include "Game/Online/Rpc/BaseRpcClient.h"

namespace ZEVO::Tolvane {

class NetworkManager;

/// Calls operations of the game's server by name, over HTTP or over one TCP connection. A call ends in one callback,
/// and is never repeated. The network manager must outlive the client's use.
class RpcClient {
public:
    static constexpr int DefaultTcpPort = 37017;

    /// A `tcpServer`, "host" or "host:port", is used if it is not empty and `useTcpServer` is set. It connects at once,
    /// and is sent `loginMsg` on every connection.
    RpcClient(NetworkManager& network, ClientInfo info, std::string httpServer, std::string_view tcpServer,
              bool useTcpServer, std::optional<Platform::Bytes> loginMsg);

    BaseRpcClient& Transport() { return *m_client; }

    void SetAccessToken(Platform::ByteSpan token) { m_accessToken = Platform::AsText(token); }

    /// A call of the session. Without an access token it fails before it returns. The cache key is the server's affair.
    void CallBinary(std::string_view key, Platform::ByteSpan data, RpcCallback callback,
                    std::string_view cacheKey = {});
    /// A call that needs no session.
    void CallBinaryWithPublicKey(std::string_view key, Platform::ByteSpan data, RpcCallback callback,
                                 std::string_view cacheKey = {});

    /// Times a GET.
    void Ping(std::string url, std::function<void(int code, int milliseconds)> callback);

    static std::string NormalizePath(std::string_view path);

private:
    void Send(std::string_view key, Platform::ByteSpan data, std::string_view cacheKey, bool hasSession,
              RpcCallback callback);

    NetworkManager& m_network;
    ClientInfo m_info;
    std::optional<std::string> m_accessToken;
    std::unique_ptr<BaseRpcClient> m_client;
};

} // namespace ZEVO::Tolvane
