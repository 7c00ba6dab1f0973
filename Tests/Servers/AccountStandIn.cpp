/*
 * Plays an OAuth sign-in service over HTTPS, together with the browser of a user who consents at
 * once. The authorization page redirects back with a new code, the token endpoint exchanges a code
 * or a refresh token for new tokens, and the profile is given only for an access token issued
 * here. Handlers and tests share the token lists and the request counter, which are guarded by one
 * mutex.
 */
#include "Tests/Servers/AccountStandIn.h"

#include "Platform/Core/Json.h"

#include <algorithm>

namespace ZEVO::Testing {
namespace {

// The caller must hold the mutex, since NewToken adds to these lists.
bool Holds(const std::vector<std::string>& list, const std::string& value)
{
    return std::ranges::find(list, value) != list.end();
}

} // namespace

AccountStandIn::AccountStandIn(const CertificateAuthority& authority) : m_authority(authority), m_https(authority)
{
    m_https.Server().Get("/auth", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string redirect = request.get_param_value("redirect_uri");
        response.set_redirect(redirect + "?code=" + NewToken("code") + "&state=" + request.get_param_value("state"));
    });
    m_https.Server().Post("/token", [this](const httplib::Request& request, httplib::Response& response) {
        bool known = false;
        {
            const std::scoped_lock lock(m_mutex);
            ++m_tokenRequests;
            known = request.get_param_value("grant_type") == "authorization_code"
                        ? Holds(m_codes, request.get_param_value("code"))
                        : Holds(m_refreshTokens, request.get_param_value("refresh_token"));
        }
        if (request.get_param_value("client_secret") != Secret || !known) {
            response.status = 400;
            return;
        }
        const Platform::Json tokens = Platform::Json::Object{
            {"access_token", NewToken("access")}, {"refresh_token", NewToken("refresh")}, {"id_token", NewToken("id")}};
        response.set_content(tokens.Dump(), "application/json");
    });
    m_https.Server().Get("/me", [this](const httplib::Request& request, httplib::Response& response) {
        const std::scoped_lock lock(m_mutex);
        const std::string header = request.get_header_value("Authorization");
        if (!header.starts_with("Bearer ") || !Holds(m_accessTokens, header.substr(7))) {
            response.status = 401;
            return;
        }
        response.set_content(R"({"sub": "7", "Name": "Ada", "EMAIL": "ada@example.org"})", "application/json");
    });
    // Started last, so that no request arrives before its handler is in place.
    m_https.Start();
}

std::string AccountStandIn::NewToken(std::string_view kind)
{
    const std::scoped_lock lock(m_mutex);
    // The number counts tokens of every kind, so no two are equal: after "code-0" the first
    // exchange gives access 1, refresh 2 and id 3.
    std::string token = std::string(kind) + "-" + std::to_string(m_all.size()) + "-Qx7";
    m_all.push_back(token);
    if (kind == "code")
        m_codes.push_back(token);
    else if (kind == "access")
        m_accessTokens.push_back(token);
    else if (kind == "refresh")
        m_refreshTokens.push_back(token);
    return token;
}

std::vector<std::string> AccountStandIn::Tokens() const
{
    const std::scoped_lock lock(m_mutex);
    return m_all;
}

int AccountStandIn::TokenRequests() const
{
    const std::scoped_lock lock(m_mutex);
    return m_tokenRequests;
}

std::function<void(const std::string&)> AccountStandIn::Browser()
{
    return [this](const std::string& url) {
        // The visit gets its own copy of the URL, as it may outlast the caller's string.
        m_browsers.emplace_back([this, url] {
            // The search starts behind the double slash of the scheme, so the slash it finds
            // begins the path.
            const std::size_t path = url.find('/', url.find("//") + 2);
            httplib::Client server(url.substr(0, path));
            server.set_ca_cert_path(m_authority.AuthorityFile().c_str());
            const httplib::Result consent = server.Get(url.substr(path).c_str());
            if (!consent || !consent->has_header("Location"))
                return;
            // httplib does not follow redirects unless told to, so the address can be read here
            // and visited with a client for its own host.
            const std::string back = consent->get_header_value("Location");
            const std::size_t backPath = back.find('/', back.find("//") + 2);
            httplib::Client(back.substr(0, backPath)).Get(back.substr(backPath).c_str());
        });
    };
}

} // namespace ZEVO::Testing
