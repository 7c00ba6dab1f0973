// A TCP connection, with TLS or without, driven by polling so that it never blocks.

#include "Platform/Net/TcpConnection.h"

// Asio 1.22 uses std::exchange without including it.
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ssl.hpp>
#include <asio/write.hpp>

#include <deque>
#include <optional>
#include <utility>

namespace ZEVO::Platform {

using Tcp = asio::ip::tcp;

// Carries one connection through a chain of Asio handlers: resolve, connect, a TLS handshake if
// wanted, then a read that renews itself. The handlers run only inside `Poll`, so the events reach
// the caller there and no lock is needed. `Phase` is what the steps share: once it is `Closed`,
// the connect, read and write handlers stop without a further event. Outgoing bytes wait in a
// queue of which one entry is written at a time.
class TcpConnection::Socket {
public:
    Socket(const std::string& host, int port, Events events, Security security, const std::string& caFile)
        : m_events(std::move(events))
    {
        // Must come before the resolving starts: a bad host name or CA file then throws out of the
        // constructor with no handler pending.
        if (security == Security::Tls)
            PrepareTls(host, caFile);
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
        // A size of 1 means the queue was empty and no write is under way. Of three quick sends
        // only the first calls `Write`; its handler goes on with the other two, so their bytes
        // cannot mix.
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
            // Small messages leave at once instead of being gathered. If the option cannot be set,
            // the connection goes on without it.
            m_socket.set_option(Tcp::no_delay(true), error);
            m_tls ? Authenticate() : Open();
        });
    }

    void PrepareTls(const std::string& host, const std::string& caFile)
    {
        asio::ssl::context settings(asio::ssl::context::tls_client);
        if (caFile.empty())
            settings.set_default_verify_paths();
        else
            settings.load_verify_file(caFile);
        settings.set_verify_mode(asio::ssl::verify_peer);
        // The stream only refers to `m_socket`, so closing that socket ends the TLS connection
        // too. The session keeps its own hold on the settings, which may go out of scope here.
        SSL* const session = m_tls.emplace(m_socket, settings).native_handle();
        // An address is checked against the certificate's addresses, and is never sent as a server name.
        std::error_code notAnAddress;
        asio::ip::make_address(host, notAnAddress);
        const bool named = notAnAddress
                               ? SSL_set1_host(session, host.c_str()) && SSL_set_tlsext_host_name(session, host.c_str())
                               : X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(session), host.c_str());
        // Without a name to check, a trusted certificate for some other host would pass, so the
        // attempt is refused.
        if (!named)
            throw std::runtime_error("Not a host name: " + host);
    }

    void Authenticate()
    {
        m_tls->async_handshake(asio::ssl::stream_base::client, [this](std::error_code error) {
            if (!error)
                return Open();
            // Closing first lets the event's handler see `Closed`. The verdict can still be read,
            // since the session lives in `m_tls`.
            Close();
            const long verdict = SSL_get_verify_result(m_tls->native_handle());
            m_events.OnHandshakeFailed(error.message(),
                                       verdict == X509_V_OK ? "" : X509_verify_cert_error_string(verdict));
        });
    }

    void Open()
    {
        // The phase is set before the event, or a `Send` from `OnConnected` would be dropped.
        // Reading has begun by then too, so a `Close` from the event cancels it.
        Phase = State::Connected;
        Read();
        m_events.OnConnected();
    }

    void Read()
    {
        const auto done = [this](std::error_code error, std::size_t size) {
            if (Failed(error))
                return;
            // The span points into `m_incoming`, which the next read overwrites. If the event
            // closes the connection, that read fails and `Failed` keeps it quiet.
            m_events.OnReceived({m_incoming.data(), size});
            Read();
        };
        const auto buffer = asio::buffer(m_incoming);
        m_tls ? m_tls->async_read_some(buffer, done) : m_socket.async_read_some(buffer, done);
    }

    void Write()
    {
        const auto done = [this](std::error_code error, std::size_t) {
            if (Failed(error))
                return;
            // The entry must stay until its write has ended, because the buffer points into it.
            // Adding to the back of a deque does not move the front.
            m_outgoing.pop_front();
            if (!m_outgoing.empty())
                Write();
        };
        const auto buffer = asio::buffer(m_outgoing.front());
        m_tls ? asio::async_write(*m_tls, buffer, done) : asio::async_write(m_socket, buffer, done);
    }

public:
    void Close()
    {
        Phase = State::Closed;
        std::error_code ignored;
        m_socket.close(ignored);
    }

private:
    /// The first failure closes the socket and is reported.
    bool Failed(std::error_code error)
    {
        // Closing makes the other pending operations fail as well; the phase keeps those from
        // being reported as second errors.
        if (error && Phase != State::Closed) {
            Close();
            // A peer that drops the connection without TLS's closing message counts as an ordinary
            // disconnect.
            if (error == asio::error::eof || error == asio::ssl::error::stream_truncated)
                m_events.OnDisconnected();
            else
                m_events.OnError(error.message());
        }
        return Phase == State::Closed;
    }

    Events m_events;
    std::array<std::uint8_t, 1 << 14> m_incoming;
    std::deque<Bytes> m_outgoing;
    // Declared before the resolver, socket and stream that use it, so it is destroyed after them,
    // and before the buffers above that pending operations point to.
    asio::io_context m_context;
    Tcp::resolver m_resolver{m_context};
    Tcp::socket m_socket{m_context};
    // Empty for plain TCP, which is how each step picks its path.
    std::optional<asio::ssl::stream<Tcp::socket&>> m_tls;
};

TcpConnection::TcpConnection(const std::string& host, int port, Events events, Security security,
                             const std::string& caFile)
    : m_socket(std::make_unique<Socket>(host, port, std::move(events), security, caFile))
{}

// Defined here because `std::unique_ptr` needs the whole of `Socket` to destroy it.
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

void TcpConnection::Close()
{
    m_socket->Close();
}

} // namespace ZEVO::Platform
