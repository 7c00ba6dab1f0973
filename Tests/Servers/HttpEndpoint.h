#pragma once

#include "Tests/Servers/CertificateAuthority.h"

#include <httplib.h>

#include <thread>

namespace ZEVO::Testing {

/// An HTTP or HTTPS server on a free port of the loopback address. Add the handlers before `Start`; they run on the
/// server's threads.
class HttpEndpoint {
public:
    /// Plain HTTP.
    HttpEndpoint();
    /// HTTPS, with the authority's certificate.
    explicit HttpEndpoint(const CertificateAuthority& authority);
    ~HttpEndpoint() { Stop(); }

    httplib::Server& Server() { return *m_server; }
    void Start();
    /// It stops answering, and its port is closed.
    void Stop();

    int Port() const { return m_port; }
    /// "http://127.0.0.1:<port>", or "https://localhost:<port>", without a slash at the end.
    std::string Url() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    bool m_secure = false;
    int m_port = 0;
    std::jthread m_thread;
};

} // namespace ZEVO::Testing
