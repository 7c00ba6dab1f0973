// Writes and reads the text of a sign-in's tokens, named just so, and profile, whose names may come in any case;
// `IdentityManager::StoreTokens` (IdentityManager.cpp) keeps them.
#include "Game/Online/Auth/UserTokens.h"

#include <algorithm>
#include <cctype>

namespace ZEVO::Tolvane::Auth {
namespace {

using Platform::Json;

// Turns tokens and profiles into plain optional or empty texts and back: a token that is not there
// is written as null, and null is read back as none.
Json OrNull(const std::optional<std::string>& text)
{
    return text ? Json(*text) : Json();
}

// A value of another type counts as missing.
std::optional<std::string> TextAt(const Json& object, std::string_view key)
{
    const Json* const value = object.Find(key);
    return value && value->IsString() ? std::optional(value->AsString()) : std::nullopt;
}

// Taken as `unsigned char`, since `std::tolower` is undefined for negative values.
bool SameLetters(std::string_view a, std::string_view b)
{
    return std::ranges::equal(
        a, b, {}, [](unsigned char c) { return std::tolower(c); }, [](unsigned char c) { return std::tolower(c); });
}

std::string AnyCase(const Json& object, std::string_view key)
{
    // The first match that holds a string wins: {"SUB": 7, "sub": "a"} gives "a" for "sub".
    for (const Json::Member& member : object.Members()) {
        if (SameLetters(member.Key, key) && member.Value.IsString())
            return member.Value.AsString();
    }
    return {};
}

} // namespace

std::string UserTokens::Serialize(const UserTokens& tokens)
{
    return Json(Json::Object{{"access_token", OrNull(tokens.AccessToken)},
                             {"refresh_token", OrNull(tokens.RefreshToken)},
                             {"id_token", OrNull(tokens.IdToken)}})
        .Dump();
}

std::optional<UserTokens> UserTokens::Deserialize(std::string_view text)
{
    // Empty text means that nothing was kept, which is no error and is not parsed.
    if (text.empty())
        return std::nullopt;
    const Json record = Json::Parse(text);
    static_cast<void>(record.Members());
    // Filled by position, as the fields are declared. Any of them may be none, so a record that
    // was read need not hold a token.
    return UserTokens{TextAt(record, "access_token"), TextAt(record, "refresh_token"), TextAt(record, "id_token")};
}

UserInfo UserInfo::FromJson(const Json& profile)
{
    // A name that the profile lacks leaves its field empty rather than failing.
    return {AnyCase(profile, "sub"), AnyCase(profile, "name"), AnyCase(profile, "email"),
            AnyCase(profile, "social_account_id")};
}

} // namespace ZEVO::Tolvane::Auth
