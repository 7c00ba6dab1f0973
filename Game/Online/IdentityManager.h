#pragma once

#include "Game/Online/Auth/AuthClient.h"
#include "Game/Online/Auth/ProtectedKeyStore.h"
#include "Platform/Scene/Component.h"

namespace ZEVO::Tolvane {

/// Keeps the player's sign-in to the account server: interactively in the browser, or silently from the tokens that
/// the last interactive sign-in stored. Those are kept in the scene's `Preferences`, enciphered by a key store. The
/// callbacks run on the main thread, exactly one of the two for each login.
class IdentityManager final : public Platform::Component {
public:
    static constexpr std::string_view TokensStorageKey = "UserIdentityTokens";

    using OnSuccess = std::function<void(const Auth::UserInfo&)>;
    using OnFailure = std::function<void()>;

    /// Before any login. The browser is the scene's host unless one is given.
    void Configure(Auth::ClientSettings settings, Platform::Path keyFile, Auth::Client::Browser browser = {});

    /// A sign-in that still waits for the browser is given up first, with its failure, so that its port is free.
    void Login(OnSuccess onLoginSuccess, OnFailure onLoginFailure);
    void TryLoginWithoutUserPrompt(OnSuccess onLoginSuccess, OnFailure onLoginFailure);

    bool IsUserLoggedIn() const { return UserInfo.has_value(); }
    /// Both are set by a login that succeeds, and kept by one that fails.
    std::optional<Auth::UserTokens> UserTokens;
    std::optional<Auth::UserInfo> UserInfo;

private:
    Platform::Routine InteractiveLogin(OnSuccess onLoginSuccess, OnFailure onLoginFailure);
    Platform::Routine SilentLogin(OnSuccess onLoginSuccess, OnFailure onLoginFailure);
    /// None when there is no record, or it cannot be read.
    std::optional<Auth::UserTokens> StoredTokens() const;
    void StoreTokens(const Auth::UserTokens& tokens) const;
    Auth::Client& AuthClient();
    /// Logs when there is none.
    bool HasAccountServer();

    std::optional<Auth::Client> m_authClient;
    /// The sign-in that waits for the browser, and what it calls when it is given up.
    Platform::RoutineSet::Ticket m_interactiveLogin;
    OnFailure m_abandonedLogin;
    std::optional<Auth::ProtectedKeyStore> m_keyStore;
};

} // namespace ZEVO::Tolvane
