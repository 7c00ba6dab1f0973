#pragma once

#include "Tests/Servers/HttpEndpoint.h"

#include <mutex>

namespace ZEVO::Testing {

/// The account server, over HTTPS: "auth" sends the browser back to the redirect address with a code and the state
/// it was given, "token" trades a code or a refresh token for fresh tokens when the client's secret is right, and
/// "me" gives the profile of a valid access token. Each token that it hands out is new.
class AccountStandIn {
public:
    static constexpr std::string_view Secret = "stand-in-client-secret!";

    explicit AccountStandIn(const CertificateAuthority& authority);

    /// Ends in a slash.
    std::string Url() const { return m_https.Url() + "/"; }

    /// Every token it has handed out, to look for in logs and stored files.
    std::vector<std::string> Tokens() const;
    int TokenRequests() const;

    /// A browser that follows the consent page's address and its redirect, on a thread of its own.
    std::function<void(const std::string&)> Browser();

private:
    std::string NewToken(std::string_view kind);

    const CertificateAuthority& m_authority;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_codes, m_accessTokens, m_refreshTokens, m_all;
    int m_tokenRequests = 0;
    // The server stops, and its threads with it, before what its handlers write to; the browsers end before it.
    HttpEndpoint m_https;
    std::vector<std::jthread> m_browsers;
};

} // namespace ZEVO::Testing
