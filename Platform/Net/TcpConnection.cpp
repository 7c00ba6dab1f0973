#include "Platform/Net/TcpConnection.h"

// Asio 1.22 uses std::exchange without including it.
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include <deque>
#include <utility>

namespace ZEVO::Platform {

using Tcp = asio::ip::tcp;

class TcpConnection::Socket {
public:
    Socket(const std::string& host, int port, Events events) : m_events(std::move(events))
    {
        m_resolver.async_resolve(Tcp::v4(), host, std::to_string(port),
                                 [this](std::error_code error, const Tcp::resolver::results_type& found) {
                                     if (!error && !found.empty())
                                         return Connect(*found.begin());
                                     Phase = State::Closed;
                                     m_events.OnUnknownHost();
                                 });
    }

    void Poll() { m_context.poll(); }

    void Send(Bytes bytes)
    {
        m_outgoing.push_back(std::move(bytes));
        if (m_outgoing.size() == 1)
            Write();
    }

    State Phase = State::Connecting;

private:
    void Connect(const Tcp::endpoint& endpoint)
    {
        m_socket.async_connect(endpoint, [this](std::error_code error) {
            if (Failed(error))
                return;
            Phase = State::Connected;
            m_socket.set_option(Tcp::no_delay(true), error);
            Read();
            m_events.OnConnected();
        });
    }

    void Read()
    {
        m_socket.async_read_some(asio::buffer(m_incoming), [this](std::error_code error, std::size_t size) {
            if (Failed(error))
                return;
            m_events.OnReceived({m_incoming.data(), size});
            Read();
        });
    }

    void Write()
    {
        asio::async_write(m_socket, asio::buffer(m_outgoing.front()), [this](std::error_code error, std::size_t) {
            if (Failed(error))
                return;
            m_outgoing.pop_front();
            if (!m_outgoing.empty())
                Write();
        });
    }

    /// The first failure closes the socket and is reported.
    bool Failed(std::error_code error)
    {
        if (error && std::exchange(Phase, State::Closed) != State::Closed) {
            std::error_code ignored;
            m_socket.close(ignored);
            if (error == asio::error::eof)
                m_events.OnDisconnected();
            else
                m_events.OnError(error.message());
        }
        return Phase == State::Closed;
    }

    Events m_events;
    std::array<std::uint8_t, 1 << 14> m_incoming;
    std::deque<Bytes> m_outgoing;
    asio::io_context m_context;
    Tcp::resolver m_resolver{m_context};
    Tcp::socket m_socket{m_context};
};

TcpConnection::TcpConnection(const std::string& host, int port, Events events)
    : m_socket(std::make_unique<Socket>(host, port, std::move(events)))
{}

TcpConnection::~TcpConnection() = default;

void TcpConnection::Poll()
{
    m_socket->Poll();
}

TcpConnection::State TcpConnection::GetState() const
{
    return m_socket->Phase;
}

void TcpConnection::Send(Bytes bytes)
{
    if (GetState() == State::Connected)
        m_socket->Send(std::move(bytes));
}

} // namespace ZEVO::Platform
