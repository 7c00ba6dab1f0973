#pragma once

#include "Tests/Servers/FramedTcpServer.h"
#include "Tests/Servers/HttpEndpoint.h"

#include <mutex>

namespace ZEVO::Testing {

/// The game's call server, over HTTP (or HTTPS) at "<Url>/rpc" and over framed TCP at "127.0.0.1:<TcpPort>". A call
/// is answered with "<token> <path> <payload> <version>" (no token without a session), except for these keys:
///
///   "missing"  HTTP status 404          "broken"  HTTP status 500
///   "garbled"  a reply that is no response, on both transports
///   "refused"  over TCP, an error package with the text "Refused."
///   "silent"   over TCP, no answer at all
class RpcStandIn {
public:
    /// Plain HTTP, or HTTPS with the authority's certificate.
    explicit RpcStandIn(const CertificateAuthority* authority = nullptr);

    std::string Url() const { return m_http.Url() + "/api"; }
    std::string TcpServer() const { return "127.0.0.1:" + std::to_string(m_tcp.Port()); }

    /// What came first on each TCP connection, in order.
    std::vector<std::string> Logins() const;
    void Notify(std::string_view text);
    /// Both transports stop answering and close their ports.
    void Vanish();

private:
    Platform::Bytes OnPackage(int connection, int index, Platform::Bytes body);

    mutable std::mutex m_mutex;
    std::vector<std::string> m_logins;
    // The servers come last, so that they stop, and their threads with them, before what those threads write to.
    HttpEndpoint m_http;
    FramedTcpServer m_tcp;
};

} // namespace ZEVO::Testing
