#pragma once

// A UDP socket with one peer.

#include "Platform/Core/Bytes.h"

#include <memory>
#include <optional>
#include <string>

namespace ZEVO::Platform {

/// Exchanges datagrams with one peer, and never blocks. Failures throw `std::runtime_error`.
class UdpSocket {
public:
    /// `address` is a numeric one.
    UdpSocket(const std::string& address, int port);
    ~UdpSocket();

    void Send(ByteSpan datagram);
    /// Nothing if none waits.
    std::optional<Bytes> Receive();

private:
    struct Socket;

    std::unique_ptr<Socket> m_socket;
};

} // namespace ZEVO::Platform
