// Sends and receives datagrams with one peer, taking a refused echo for a peer not yet there.

#include "Platform/Net/UdpSocket.h"

#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>

namespace ZEVO::Platform {

struct UdpSocket::Socket {
    asio::io_context Context;
    asio::ip::udp::socket Udp{Context};
    std::array<std::uint8_t, 1 << 16> Buffer;
};

UdpSocket::UdpSocket(const std::string& address, int port) : m_socket(std::make_unique<Socket>())
{
    if (port < 1 || port > 65535)
        throw std::runtime_error(std::to_string(port) + " is not a port.");
    m_socket->Udp.connect({asio::ip::make_address(address), static_cast<std::uint16_t>(port)});
    m_socket->Udp.non_blocking(true);
}

UdpSocket::~UdpSocket() = default;

void UdpSocket::Send(ByteSpan datagram)
{
    m_socket->Udp.send(asio::buffer(datagram.data(), datagram.size()));
}

std::optional<Bytes> UdpSocket::Receive()
{
    // An error here is the echo of a datagram that found no peer. The peer may yet come.
    std::error_code error;
    const std::size_t size = m_socket->Udp.receive(asio::buffer(m_socket->Buffer), 0, error);
    return error ? std::nullopt : std::optional(Bytes(m_socket->Buffer.data(), m_socket->Buffer.data() + size));
}

} // namespace ZEVO::Platform
