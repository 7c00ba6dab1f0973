#pragma once

// HTTP requests and transfers that run in the background and are polled.

#include "Platform/Core/Bytes.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace ZEVO::Platform {

struct FormPart {
    std::string Name;
    std::string Content;
    /// Makes it a file.
    std::string FileName;
};

struct HttpRequest {
    /// Only "http" and "https", whose certificate must be trusted: by the system, or by the authorities in the file
    /// that the environment's SSL_CERT_FILE names.
    std::string Url;
    /// Makes it a POST.
    std::optional<Bytes> Body;
    /// None is sent if this is empty.
    std::string ContentType;
    /// In place of a body, posts a multipart form.
    std::vector<FormPart> Form;
    /// Further lines such as "Accept: text/html", sent as they stand and never logged.
    std::vector<std::string> Headers;
    /// Certificates that a server's must lead to, in place of the system's and of SSL_CERT_FILE; a PEM file.
    std::string CaFile;
    /// How long reaching the server may take.
    std::chrono::seconds ConnectTimeout{15};
    /// How long the server may send nothing before the transfer is given up, so a silent one cannot hold it forever.
    std::chrono::seconds StallTimeout{30};
    /// How long the whole transfer may take; zero sets no limit, for downloads of any size.
    std::chrono::seconds TotalTimeout{0};
};

/// One request under way. It never blocks, and gets on only while it is polled; destroying it cancels it.
class HttpTransfer {
public:
    explicit HttpTransfer(HttpRequest request);
    ~HttpTransfer();

    /// True once it has ended, well or badly.
    bool Poll();

    /// 0 until the reply's headers have come.
    int Status() const;
    /// What went wrong on the network; empty for a reply of any status.
    const std::string& Error() const { return m_error; }
    const Bytes& Reply() const { return m_reply; }
    /// Where the reply came from, after any redirects; the request's own address until it is known.
    std::string FinalUrl() const;

private:
    struct Handles;

    HttpRequest m_request;
    Bytes m_reply;
    std::string m_error;
    bool m_done = false;
    std::unique_ptr<Handles> m_handles;
};

/// "localhost", "[::1]" or a whole IPv4 address of 127.0.0.0/8: names that never leave this machine.
bool IsLoopbackHost(std::string_view host);
/// Whether the address is HTTPS, or plain HTTP to this machine: what may carry code and secrets, since nobody between
/// can read or change it.
bool IsHttpsOrLoopback(std::string_view url);

/// Percent-encodes all but the unreserved characters.
std::string EscapeUriData(std::string_view text);

} // namespace ZEVO::Platform
