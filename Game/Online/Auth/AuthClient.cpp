// Decides the requests of a sign-in and which account servers are told anything (`Client::IsServerTrusted`: HTTPS, or
// this machine); see AuthClient.h.
#include "Game/Online/Auth/AuthClient.h"

#include "Game/Online/Auth/RedirectListener.h"
#include "Platform/Core/Log.h"
#include "Platform/Net/Http.h"

#include <charconv>
#include <random>

namespace ZEVO::Tolvane::Auth {
namespace {

using namespace Platform;

// Runs the authorization-code sign-in as routines that wait frame by frame. A consent address with
// a fresh state goes to the browser, the listener hands back the code, the code is traded for
// tokens, and the access token fetches the profile. Each routine reports through an optional that
// its caller passes by reference and must keep alive; a step that fails leaves it unset, and the
// next step tests for that. The consent address and the listener's filter share `m_state`, so no
// request is accepted before `GetAuthUrl` has run.
constexpr const char* Accept = "Accept: Accept=text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
constexpr const char* FormType = "application/x-www-form-urlencoded";

/// The port of "http://host:port/...", or 80.
int PortOf(std::string_view uri)
{
    const std::size_t hostStart = uri.find("//");
    std::string_view rest = uri.substr(hostStart == uri.npos ? 0 : hostStart + 2);
    rest = rest.substr(0, rest.find('/'));
    const std::size_t colon = rest.rfind(':');
    int port = 80;
    if (colon != rest.npos)
        std::from_chars(rest.data() + colon + 1, rest.data() + rest.size(), port);
    return port;
}

/// The body of a reply with a status of 2xx; none, logged, for anything else.
Routine Fetch(HttpRequest request, std::optional<std::string>& body)
{
    HttpTransfer transfer(std::move(request));
    while (!transfer.Poll())
        co_await NextFrame();
    // A 2xx reply with nothing in it still sets `body`, to an empty string, so callers can tell it
    // from a request that failed.
    if (!transfer.Error().empty())
        Log::Error("The account server could not be reached: {}", transfer.Error());
    else if (transfer.Status() < 200 || transfer.Status() > 299)
        Log::Error("The account server answered with status {}", transfer.Status());
    else
        body = std::string(AsText(transfer.Reply()));
}

std::uint32_t FreshState()
{
    // Made once, at the first call. The distribution's default range is that of the type, 0 to
    // 4294967295.
    static std::random_device source;
    return std::uniform_int_distribution<std::uint32_t>()(source);
}

/// The host of "scheme://host:port/...".
std::string_view HostOf(std::string_view uri)
{
    const std::size_t hostStart = uri.find("//");
    std::string_view rest = uri.substr(hostStart == uri.npos ? 0 : hostStart + 2);
    rest = rest.substr(0, rest.find('/'));
    // An IPv6 host has colons of its own, so only one right behind its bracket starts the port:
    // "[::1]:8866" gives "[::1]", brackets kept, and "localhost:8866" gives "localhost".
    const std::size_t colon = rest.starts_with('[') ? rest.find("]:") : rest.rfind(':');
    return colon == rest.npos ? rest : rest.substr(0, rest.starts_with('[') ? colon + 1 : colon);
}

} // namespace

std::string FormEncode(std::initializer_list<std::pair<std::string_view, std::string_view>> parameters)
{
    std::string text;
    // The text is empty only before the first pair, so "&" goes between pairs and never in front:
    // {a, 1} and {b, 2} give "a=1&b=2".
    for (const auto& [key, value] : parameters)
        text += (text.empty() ? "" : "&") + EscapeUriData(key) + "=" + EscapeUriData(value);
    return text;
}

Client::Client(ClientSettings settings, Browser openBrowser)
    : m_settings(std::move(settings)), m_openBrowser(std::move(openBrowser))
{
    // The requests append "auth?", "token" and "me" straight to this address, so it must end in a
    // slash.
    if (!m_settings.AuthServerUri.ends_with('/'))
        m_settings.AuthServerUri += '/';
}

std::string Client::GetAuthUrl()
{
    // Each call replaces the state, so a redirect from an earlier address no longer matches.
    m_state = std::to_string(FreshState());
    return m_settings.AuthServerUri + "auth?" +
           FormEncode({{"response_type", "code"},
                       {"redirect_uri", m_settings.RedirectUri},
                       {"client_id", m_settings.ClientId},
                       {"scope", m_settings.Scope},
                       {"prompt", "consent"},
                       {"state", *m_state}});
}

bool Client::IsServerTrusted() const
{
    if (IsHttpsOrLoopback(m_settings.AuthServerUri))
        return true;
    Log::Error("The account server {} is reached only over HTTPS or on this machine, so it is told nothing.",
               m_settings.AuthServerUri);
    return false;
}

std::unique_ptr<RedirectListener> Client::StartListener()
{
    // A request that does not repeat the state of this address was not sent by it, and is ignored. Nor does one without
    // a code end the wait: it has nothing to sign in with, and the state alone, which the consent address carries in
    // the open, must not be enough to give up the player's sign-in.
    auto listener = std::make_unique<RedirectListener>(
        PortOf(m_settings.RedirectUri), HostOf(m_settings.RedirectUri) == "localhost",
        [this](const RedirectListener::Query& query) {
            // Reads `m_state` when a request comes, not when the listener is made, so an address
            // drawn up afterwards counts. An unset state equals no text. The filter holds `this`:
            // the client must outlive the listener and stay where it is.
            const auto state = query.find("state");
            const auto code = query.find("code");
            return state != query.end() && state->second == m_state && code != query.end() && !code->second.empty();
        });
    Log::Info("Waiting for the browser at {}", m_settings.RedirectUri);
    return listener;
}

Routine Client::FetchAuthorizationCode(std::optional<std::string>& code)
{
    if (!IsServerTrusted())
        co_return;
    // Listens before the browser opens, so that even an immediate return finds the port open. The
    // listener belongs to this routine and goes with it.
    const std::unique_ptr<RedirectListener> listener = StartListener();
    m_openBrowser(GetAuthUrl());
    std::optional<RedirectListener::Query> query;
    while (!(query = listener->Poll()))
        co_await NextFrame();
    if (const auto found = query->find("code"); found != query->end() && !found->second.empty())
        code = found->second;
    // A state serves one sign-in; with it gone, a repeated redirect matches nothing.
    m_state.reset();
}

Routine Client::ExchangeCodeForTokens(std::string code, std::optional<UserTokens>& tokens)
{
    // The redirect address must be the same one that the consent address named, or the server
    // refuses the code.
    std::string body = FormEncode({{"code", code},
                                   {"redirect_uri", m_settings.RedirectUri},
                                   {"client_id", m_settings.ClientId},
                                   {"client_secret", m_settings.ClientSecret},
                                   {"scope", m_settings.Scope},
                                   {"grant_type", "authorization_code"}});
    co_await RequestTokens(std::move(body), tokens);
}

Routine Client::RefreshTokens(std::string refreshToken, std::optional<UserTokens>& tokens)
{
    // Needs no browser and no state: the refresh token stands in for the code, and the reply is
    // read the same way.
    std::string body = FormEncode({{"redirect_uri", m_settings.RedirectUri},
                                   {"client_id", m_settings.ClientId},
                                   {"client_secret", m_settings.ClientSecret},
                                   {"grant_type", "refresh_token"},
                                   {"refresh_token", refreshToken},
                                   {"scope", m_settings.Scope}});
    co_await RequestTokens(std::move(body), tokens);
}

Routine Client::RequestTokens(std::string body, std::optional<UserTokens>& tokens)
{
    // The body holds the client secret.
    if (!IsServerTrusted())
        co_return;
    std::optional<std::string> reply;
    HttpRequest request{.Url = m_settings.AuthServerUri + "token",
                        .Body = ToBytes(body),
                        .ContentType = FormType,
                        .CaFile = m_settings.CaFile};
    request.Headers.emplace_back(Accept);
    co_await Fetch(std::move(request), reply);
    // An unset reply has been logged by `Fetch` already; an empty one came with a good status and
    // is reported here.
    if (reply && reply->empty()) {
        Log::Error("response stream is null");
        co_return;
    }
    // When reading throws, the assignment does not happen and `tokens` keeps what it held.
    try {
        if (reply)
            tokens = UserTokens::Deserialize(*reply);
    } catch (const std::exception&) {
        // The reason could quote the reply, and so a token.
        Log::Error("The account server's tokens could not be read.");
    }
}

Routine Client::FetchUserInfo(std::string accessToken, std::optional<Auth::UserInfo>& info)
{
    if (!IsServerTrusted())
        co_return;
    std::optional<std::string> reply;
    HttpRequest request{.Url = m_settings.AuthServerUri + "me", .CaFile = m_settings.CaFile};
    request.Headers = {"Authorization: Bearer " + accessToken, std::string("Content-Type: ") + FormType, Accept};
    co_await Fetch(std::move(request), reply);
    try {
        if (reply)
            info = Auth::UserInfo::FromJson(Json::Parse(*reply));
    } catch (const std::exception& error) {
        Log::Error("The account server's profile could not be read: {}", error.what());
    }
}

Routine Client::Login()
{
    std::optional<std::string> code;
    co_await FetchAuthorizationCode(code);
    std::optional<UserTokens> tokens;
    // Without a code there is nothing to trade, and the server is not asked.
    if (code)
        co_await ExchangeCodeForTokens(*code, tokens);
    // Every earlier failure ends up here: an untrusted server, a failed request or an unreadable
    // reply. The three fields are left as they were.
    if (!tokens) {
        Log::Error("failed fetching tokens");
        co_return;
    }
    AccessToken = tokens->AccessToken;
    IdToken = tokens->IdToken;
    std::optional<Auth::UserInfo> info;
    co_await FetchUserInfo(AccessToken.value_or(""), info);
    // Assigned even when the profile could not be had: the new tokens stay, and the profile of an
    // earlier sign-in is not left beside them.
    UserInfo = info;
}

} // namespace ZEVO::Tolvane::Auth
