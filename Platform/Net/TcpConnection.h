#pragma once

// A TCP connection that never blocks.

#include "Platform/Core/Bytes.h"

#include <functional>
#include <memory>
#include <string>

namespace ZEVO::Platform {

/// One attempt to connect to a host's first IPv4 address, and the connection if it succeeds. It never blocks, and gets
/// on only while it is polled. To connect again, make another.
class TcpConnection {
public:
    enum class State { Connecting, Connected, Closed };

    /// With `Tls` the host must show a certificate for its name or address, trusted as an HTTPS one must be: by the
    /// system, or by the authorities of the connection's CA file.
    enum class Security { None, Tls };

    /// All are called from `Poll`, and must not destroy the connection. One of the last four ends it.
    struct Events {
        std::function<void()> OnConnected;
        std::function<void(ByteSpan)> OnReceived;
        std::function<void()> OnUnknownHost;
        std::function<void()> OnDisconnected;
        std::function<void(const std::string& reason)> OnError;
        /// Needed only with TLS. `certificateError` is empty if the certificate was not at fault.
        std::function<void(const std::string& reason, const std::string& certificateError)> OnHandshakeFailed;
    };

    /// A `caFile`, a PEM file of certificates, takes the place of the system's authorities.
    TcpConnection(const std::string& host, int port, Events events, Security security = Security::None,
                  const std::string& caFile = {});
    ~TcpConnection();

    void Poll();
    State GetState() const;
    /// Does nothing unless it is connected.
    void Send(Bytes bytes);
    /// Ends it without an event; it may be called from one.
    void Close();

private:
    class Socket;

    std::unique_ptr<Socket> m_socket;
};

} // namespace ZEVO::Platform
