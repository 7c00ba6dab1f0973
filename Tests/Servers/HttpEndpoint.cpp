/*
 * Runs an httplib server on a thread of its own, with `Start` and `Stop` as the bounds of that
 * thread's life.
 */
#include "Tests/Servers/HttpEndpoint.h"

#include <stdexcept>

namespace ZEVO::Testing {

HttpEndpoint::HttpEndpoint() : m_server(std::make_unique<httplib::Server>())
{
    // Requests to loopback must not go through a proxy that the environment names.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
}

HttpEndpoint::HttpEndpoint(const CertificateAuthority& authority)
    : m_server(std::make_unique<httplib::SSLServer>(authority.CertificateFile().c_str(), authority.KeyFile().c_str())),
      m_secure(true)
{
    if (!m_server->is_valid())
        throw std::runtime_error("The HTTPS stand-in could not load its certificate.");
    setenv("no_proxy", "127.0.0.1,localhost", 1);
}

void HttpEndpoint::Start()
{
    // Binding is separate from listening, so the port is known before the thread starts.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("The HTTP stand-in found no port.");
    m_thread = std::jthread([this] { m_server->listen_after_bind(); });
    // httplib's `stop` acts only on a running server, so `Start` waits until a later `Stop` is
    // sure to work.
    while (!m_server->is_running())
        std::this_thread::yield();
}

void HttpEndpoint::Stop()
{
    // Makes a repeated call, or one without a `Start`, do nothing.
    if (m_thread.joinable()) {
        m_server->stop();
        m_thread.join();
    }
}

std::string HttpEndpoint::Url() const
{
    return (m_secure ? "https://localhost:" : "http://127.0.0.1:") + std::to_string(m_port);
}

} // namespace ZEVO::Testing
