// Decides each host's stored key, the patch cache's key and which addresses are trusted for code (`IsTrustedForCode`);
// which server address is used is `GameKernel::GetServerAddress` (GameKernel.cpp). See ShellSettings.h.
#include "Game/Shell/Kernel/ShellSettings.h"

#include "Game/Proto/configuration.pb.h"
#include "Game/Shell/Kernel/App.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/Text.h"
#include "Platform/Net/Http.h"

namespace ZEVO::Tolvane::ShellSettings {

using namespace Platform;

namespace {

// The build's own patch-cache key. It only keeps casual readers out of the cache: anyone with the program has it.
constexpr std::string_view BuiltInKey = "5a45564f2d70617463682d63616368652d6b65792d6f662d7468652d67616d65";
constexpr std::string_view BuiltInIv = "7a65766f2d70617463682d6976212121";

// Turns exactly `size` bytes' worth of hexadecimal digits into bytes, and gives nothing for a
// wrong length or any other character. Capital and small letters both count.
std::optional<Bytes> FromHex(std::string_view text, std::size_t size)
{
    if (text.size() != size * 2)
        return std::nullopt;
    Bytes bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        for (const char c : text.substr(i, 2)) {
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return std::nullopt;
            // The first digit of a pair is the high one: "2D" gives 2, then 2 * 16 + 13 = 45.
            value = value * 16 + static_cast<unsigned>(digit);
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

} // namespace

std::string SupportServer(const Preferences& preferences)
{
    return preferences.GetString(SupportServerKey);
}

std::string CaFile(const Preferences& preferences)
{
    return preferences.GetString(CaFileKey);
}

std::string ProductAnalyticsKey(const Preferences& preferences)
{
    return preferences.GetString(ProductAnalyticsKeyKey);
}

std::string AdsGameId(const Preferences& preferences)
{
    return preferences.GetString(AdsGameIdKey);
}

AesKey PatchCacheKey(const Preferences& preferences)
{
    // Each half falls back by itself when nothing is stored for it, so a stored key can be joined
    // with the built-in vector.
    std::optional<Bytes> key = FromHex(preferences.GetString(PatchCacheKeyKey, BuiltInKey), 32);
    std::optional<Bytes> iv = FromHex(preferences.GetString(PatchCacheIvKey, BuiltInIv), 16);
    // One malformed half discards both: a good stored key is not used beside a broken stored
    // vector.
    if (!key || !iv) {
        key = FromHex(BuiltInKey, 32);
        iv = FromHex(BuiltInIv, 16);
    }
    // Both are taken without another check, which relies on the built-in texts being 64 and 32
    // valid digits. Keep that so when changing them.
    return {std::move(*key), std::move(*iv)};
}

bool IsTrustedForCode(std::string_view url)
{
    return IsHttpsOrLoopback(url);
}

std::optional<std::string> GameServer(const Preferences& preferences)
{
    const App* app = App::Instance();
    // The configuration exists only once `App::LoadInstance` has run, which the launch does as it
    // wakes. Before that the answer is none.
    if (!app || !app->Configuration() || !app->Configuration()->has_multiplayer())
        return std::nullopt;
    const auto& multiplayer = app->Configuration()->multiplayer();
    // The production server decides whether there is multiplayer at all: when it is empty the
    // answer is none, even if a development server is named.
    if (multiplayer.game_server().empty())
        return std::nullopt;
    // The comparison is exact, so "production" in small letters selects the development server.
    // With no name stored, production is used.
    const bool production = preferences.GetString(ServerNameKey, "Production") == "Production";
    return production ? multiplayer.game_server() : multiplayer.dev_game_server();
}

} // namespace ZEVO::Tolvane::ShellSettings
