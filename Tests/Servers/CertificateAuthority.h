#pragma once

#include "Platform/Core/Files.h"

#include <memory>

namespace ZEVO::Testing {

/// A certificate authority made for one test, and a certificate that it gave to "localhost" and 127.0.0.1. Its files
/// live in `folder`, which must exist for as long as the authority is used.
class CertificateAuthority {
public:
    explicit CertificateAuthority(const Platform::Path& folder, std::string_view name = "Stand-in authority");

    /// What a client must trust to accept the servers.
    const Platform::Path& AuthorityFile() const { return m_authority; }
    const Platform::Path& CertificateFile() const { return m_certificate; }
    const Platform::Path& KeyFile() const { return m_key; }

    /// Makes every client of this process trust this authority, and no other, while it lives.
    class Trust {
    public:
        explicit Trust(const CertificateAuthority& authority);
        ~Trust();
        Trust(const Trust&) = delete;
        Trust& operator=(const Trust&) = delete;

    private:
        std::optional<std::string> m_previous;
    };

private:
    Platform::Path m_authority, m_certificate, m_key;
};

} // namespace ZEVO::Testing
