// Wraps a call in its envelope and hands it to the transport that the client was made with; see RpcClient.h.
#include "Game/Online/Rpc/RpcClient.h"

#include "Engine/Proto/Wire.h"
#include "Game/Online/NetworkManager.h"
#include "Game/Online/Rpc/RpcHttpClient.h"
#include "Game/Online/Rpc/RpcTcpClient.h"
#include "Game/Proto/rpc.pb.h"
#include "Platform/Net/Codecs.h"

#include <charconv>

namespace ZEVO::Tolvane {
namespace {

using namespace Platform;

// Wraps a named operation and its gzipped payload in an encoded RpcRequest and gives it to one
// transport, chosen for good in the constructor. CallBinary and CallBinaryWithPublicKey both go
// through Send and differ in whether the envelope carries the access token. The caller's callback
// travels on to the transport, which reports the result.
int PortOf(std::string_view server)
{
    const std::size_t colon = server.find(':');
    const std::string_view text = colon == std::string_view::npos ? "" : server.substr(colon + 1);
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The whole text after the colon must be a number: "host:80" gives 80, while "host", "host:"
    // and "host:80x" give the default port.
    return error == std::errc() && end == text.data() + text.size() ? port : RpcClient::DefaultTcpPort;
}

} // namespace

RpcClient::RpcClient(NetworkManager& network, ClientInfo info, std::string httpServer, std::string_view tcpServer,
                     bool useTcpServer, std::optional<Bytes> loginMsg)
    : m_network(network), m_info(std::move(info))
{
    // By now info has been moved from, so the HTTP client is given m_info.
    if (useTcpServer && !tcpServer.empty())
        m_client = std::make_unique<RpcTcpClient>(network, std::string(tcpServer.substr(0, tcpServer.find(':'))),
                                                  PortOf(tcpServer), std::move(loginMsg));
    else
        m_client = std::make_unique<RpcHttpClient>(network, m_info, std::move(httpServer));
}

void RpcClient::CallBinary(std::string_view key, ByteSpan data, RpcCallback callback, std::string_view cacheKey)
{
    // Send dereferences the token unasked for a session call, so this test must come first.
    if (!m_accessToken)
        return callback(RpcResult::Failure(ErrorCodeNoAccessToken, "No access token."));
    Send(key, data, cacheKey, true, std::move(callback));
}

void RpcClient::CallBinaryWithPublicKey(std::string_view key, ByteSpan data, RpcCallback callback,
                                        std::string_view cacheKey)
{
    Send(key, data, cacheKey, false, std::move(callback));
}

void RpcClient::Send(std::string_view key, ByteSpan data, std::string_view cacheKey, bool hasSession,
                     RpcCallback callback)
{
    zevo::server::proto::RpcRequest request;
    // Generic because the two kinds of request are different types that share these setters.
    const auto fill = [&](auto& call) {
        call.set_path(NormalizePath(key));
        call.set_payload(std::string(AsText(Gzip(data))));
    };
    if (hasSession) {
        fill(*request.mutable_access_token_request());
        request.mutable_access_token_request()->set_access_token(*m_accessToken);
    } else {
        fill(*request.mutable_plain_request());
    }
    request.set_version(m_info.Version);
    request.set_platform(m_info.Platform);
    request.set_res_version(m_info.ResVersion);
    request.set_cache_key(std::string(cacheKey));
    m_client->Send({std::string(key), Engine::Proto::Encode(request), hasSession}, std::move(callback));
}

void RpcClient::Ping(std::string url, std::function<void(int, int)> callback)
{
    // Goes over HTTP even when the calls use TCP, as it bypasses m_client.
    m_network.StartRoutine(RpcHttpClient::Ping(m_network.GetScene(), std::move(url), std::move(callback)));
}

std::string RpcClient::NormalizePath(std::string_view path)
{
    // "user/login" becomes "/user/login"; a path with a leading slash is kept.
    return (path.starts_with('/') ? "" : "/") + std::string(path);
}

} // namespace ZEVO::Tolvane
