#pragma once

// The account server's client (`Client`): the consent page, the code exchanged for tokens, their refresh and the
// profile.

#include "Game/Online/Auth/UserTokens.h"
#include "Platform/Core/Routine.h"

#include <functional>
#include <memory>
#include <optional>

namespace ZEVO::Tolvane::Auth {

class RedirectListener;

/// Where the account server is and who this program is to it. The server's address and the secret come from the
/// build's configuration; nothing is built in.
struct ClientSettings {
    /// An HTTPS base address; a "/" is added when it lacks one.
    std::string AuthServerUri;
    /// Where the browser is sent back to. Its port is the one that the program listens on, on the loopback address.
    std::string RedirectUri = "http://localhost:8866/";
    std::string ClientId = "quenmoor-client-id";
    std::string ClientSecret;
    std::string Scope = "openid profile email permissions offline_access";
    /// A PEM file of the authorities that the account server's certificate must lead to, in place of the system's.
    std::string CaFile;
};

/// Signs the player in with the authorization-code flow for native apps: the consent page opens in the browser, which
/// comes back to a listener on the loopback address, and the code is traded for tokens. It keeps nothing and retries
/// nothing. Its routines end in a value or in none, and never throw, but for a listener that cannot start. Nothing
/// secret is logged: no code, token, secret or request body. An account server that is neither HTTPS nor on this
/// machine is told nothing: its routines end in none at once.
class Client {
public:
    using Browser = std::function<void(const std::string& url)>;

    Client(ClientSettings settings, Browser openBrowser);

    /// The consent page's address, with a fresh state that the redirect must repeat.
    std::string GetAuthUrl();
    /// Listens for the browser's return on the redirect's port, for the request that repeats the state of the latest
    /// consent address. Throws `std::system_error` when the port is taken.
    std::unique_ptr<RedirectListener> StartListener();

    /// Throws `std::system_error` when the redirect's port is taken. Waits as long as the player takes, for the request
    /// that repeats the state of the address that it opened; none when that one holds no code. A routine that is
    /// destroyed abandons the sign-in and frees the port.
    Platform::Routine FetchAuthorizationCode(std::optional<std::string>& code);
    Platform::Routine ExchangeCodeForTokens(std::string code, std::optional<UserTokens>& tokens);
    Platform::Routine RefreshTokens(std::string refreshToken, std::optional<UserTokens>& tokens);
    Platform::Routine FetchUserInfo(std::string accessToken, std::optional<Auth::UserInfo>& info);

    /// The whole sign-in, which fills the three fields below when it succeeds.
    Platform::Routine Login();
    std::optional<Auth::UserInfo> UserInfo;
    std::optional<std::string> AccessToken, IdToken;

    const ClientSettings& Settings() const { return m_settings; }
    void SetCaFile(std::string file) { m_settings.CaFile = std::move(file); }
    /// HTTPS, or this machine: where the client secret may go. Logs when it is not.
    bool IsServerTrusted() const;

private:
    Platform::Routine RequestTokens(std::string body, std::optional<UserTokens>& tokens);

    ClientSettings m_settings;
    Browser m_openBrowser;
    std::optional<std::string> m_state;
};

/// The parameters in this order, each escaped, joined by "&".
std::string FormEncode(std::initializer_list<std::pair<std::string_view, std::string_view>> parameters);

} // namespace ZEVO::Tolvane::Auth
