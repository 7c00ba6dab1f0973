// Decides how the player signs in, interactively or silently, and keeps the tokens of the last interactive sign-in,
// enciphered in the preferences (`IdentityManager::StoreTokens`); see IdentityManager.h.
#include "Game/Online/IdentityManager.h"

#include "Game/Online/OnlineTrust.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Scene/Host.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Tolvane {

using namespace Platform;

void IdentityManager::Configure(Auth::ClientSettings settings, Path keyFile, Auth::Client::Browser browser)
{
    if (!browser) {
        browser = [this](const std::string& url) {
            if (Host* const host = GetScene().FindService<Host>())
                host->OpenUrl(url);
            else
                Log::Error("There is no browser to sign in with.");
        };
    }
    m_authClient.emplace(std::move(settings), std::move(browser));
    m_keyStore.emplace(std::move(keyFile));
}

Auth::Client& IdentityManager::AuthClient()
{
    if (!m_authClient)
        throw std::logic_error("The identity service was not configured.");
    return *m_authClient;
}

void IdentityManager::Login(OnSuccess onLoginSuccess, OnFailure onLoginFailure)
{
    // The browser may have been closed, and nothing else would ever end the wait.
    if (const OnFailure abandoned = std::exchange(m_abandonedLogin, nullptr)) {
        StopRoutine(m_interactiveLogin);
        Log::Info("The sign-in that waited for the browser is given up for a new one.");
        abandoned();
    }
    m_interactiveLogin = StartRoutine(InteractiveLogin(std::move(onLoginSuccess), std::move(onLoginFailure)));
}

void IdentityManager::TryLoginWithoutUserPrompt(OnSuccess onLoginSuccess, OnFailure onLoginFailure)
{
    StartRoutine(SilentLogin(std::move(onLoginSuccess), std::move(onLoginFailure)));
}

bool IdentityManager::HasAccountServer()
{
    // The client ends the address in "/", so an address that was never set is that alone.
    if (AuthClient().Settings().AuthServerUri == "/") {
        Log::Error("No account server is set, so nobody can sign in.");
        return false;
    }
    AuthClient().SetCaFile(StoredCaFile(GetScene()));
    return AuthClient().IsServerTrusted();
}

Routine IdentityManager::InteractiveLogin(OnSuccess onLoginSuccess, OnFailure onLoginFailure)
{
    std::optional<std::string> code;
    std::optional<Auth::UserTokens> tokens;
    std::optional<Auth::UserInfo> info;
    // Without one the browser would be sent nowhere, and the sign-in would hold the redirect's port for good.
    if (!HasAccountServer())
        co_return onLoginFailure();
    m_abandonedLogin = onLoginFailure;
    try {
        co_await AuthClient().FetchAuthorizationCode(code);
    } catch (const std::exception& error) {
        m_abandonedLogin = nullptr;
        Log::Error("The sign-in could not wait for the browser: {}", error.what());
        co_return onLoginFailure();
    }
    m_abandonedLogin = nullptr;
    // A sign-in that was left, or a redirect without a code, has nothing to trade.
    if (!code)
        co_return onLoginFailure();
    co_await AuthClient().ExchangeCodeForTokens(*code, tokens);
    if (!tokens || !tokens->AccessToken)
        co_return onLoginFailure();
    co_await AuthClient().FetchUserInfo(*tokens->AccessToken, info);
    if (!info)
        co_return onLoginFailure();
    UserInfo = info;
    UserTokens = tokens;
    StoreTokens(*tokens);
    onLoginSuccess(*UserInfo);
}

Routine IdentityManager::SilentLogin(OnSuccess onLoginSuccess, OnFailure onLoginFailure)
{
    const std::optional<Auth::UserTokens> stored = StoredTokens();
    if (!stored || !stored->RefreshToken || !HasAccountServer())
        co_return onLoginFailure();
    std::optional<Auth::UserTokens> tokens;
    std::optional<Auth::UserInfo> info;
    co_await AuthClient().RefreshTokens(*stored->RefreshToken, tokens);
    if (!tokens || !tokens->AccessToken)
        co_return onLoginFailure();
    co_await AuthClient().FetchUserInfo(*tokens->AccessToken, info);
    if (!info)
        co_return onLoginFailure();
    // The stored record stays the one of the last interactive login.
    UserInfo = info;
    UserTokens = tokens;
    onLoginSuccess(*UserInfo);
}

std::optional<Auth::UserTokens> IdentityManager::StoredTokens() const
{
    const std::string record = GetScene().Service<Preferences>().GetString(TokensStorageKey);
    try {
        if (Auth::ProtectedKeyStore::IsProtected(record))
            return Auth::UserTokens::Deserialize(m_keyStore.value().Unprotect(record));
        // A record from before the tokens were enciphered is still taken, and from now on kept enciphered.
        std::optional<Auth::UserTokens> tokens = Auth::UserTokens::Deserialize(record);
        if (tokens)
            StoreTokens(*tokens);
        return tokens;
    } catch (const JsonError&) {
        // The reason quotes what was read, and so perhaps a token.
        Log::Error("The stored sign-in is not a token record.");
        return std::nullopt;
    } catch (const std::exception& error) {
        Log::Error("The stored sign-in could not be read: {}", error.what());
        return std::nullopt;
    }
}

void IdentityManager::StoreTokens(const Auth::UserTokens& tokens) const
{
    try {
        GetScene().Service<Preferences>().SetString(TokensStorageKey,
                                                    m_keyStore.value().Protect(Auth::UserTokens::Serialize(tokens)));
    } catch (const std::exception& error) {
        // The sign-in holds for this run; the next one has to sign in again.
        Log::Error("The sign-in could not be stored: {}", error.what());
    }
}

} // namespace ZEVO::Tolvane
