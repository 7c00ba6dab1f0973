#pragma once

// The records of a sign-in (`UserTokens`, `UserInfo`) and their text. `IdentityManager`
// (Game/Online/IdentityManager.cpp) keeps and stores the tokens.

#include "Platform/Core/Json.h"

#include <optional>
#include <string>

// The records of a sign-in to the account server.
namespace ZEVO::Tolvane::Auth {

/// What the token endpoint gives. Any of them may be missing.
struct UserTokens {
    std::optional<std::string> AccessToken, RefreshToken, IdToken;

    bool operator==(const UserTokens&) const = default;

    /// One JSON object with "access_token", "refresh_token" and "id_token"; the stored form too.
    static std::string Serialize(const UserTokens& tokens);
    /// None for the empty text. Throws `Platform::JsonError` for text that is no JSON object.
    static std::optional<UserTokens> Deserialize(std::string_view text);
};

/// The signed-in player, from the account server's profile endpoint.
struct UserInfo {
    std::string Id, Name, Email;
    /// The player's account on a social network, when the server knows one.
    std::string SocialAccountId;

    /// "sub", "name", "email" and "social_account_id", whatever their case. Throws for anything but an object.
    static UserInfo FromJson(const Platform::Json& profile);
};

} // namespace ZEVO::Tolvane::Auth
