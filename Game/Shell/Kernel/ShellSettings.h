#pragma once

// Where the shell reaches the world outside, from the stored preferences: the hosts, the certificates and the patch
// cache's key.

#include "Game/Online/OnlineTrust.h"
#include "Platform/Net/Codecs.h"

#include <optional>
#include <string>

namespace ZEVO::Platform {
class Preferences;
}

namespace ZEVO::Tolvane {

/// Where the game shell reaches the world outside, read from the stored preferences on every use. Every host is empty
/// unless the player or the app configuration sets one; without hosts the game plays offline and sends nothing.
namespace ShellSettings {

/// The game's own server, for patches and the game's calls. The stored text wins over the app configuration's.
inline constexpr std::string_view ServerAddressKey = "NetworkManager.ServerAddress";
/// The server that hears how launches go; its events go to "/api/events" under it.
inline constexpr std::string_view SupportServerKey = "Shell.SupportServer";
/// A PEM file of the certificates that servers' must lead to, in place of the system's. The online clients read it too.
inline constexpr std::string_view CaFileKey = Tolvane::CaFileKey;
/// The product-analytics service's key; none unless one is stored.
inline constexpr std::string_view ProductAnalyticsKeyKey = "Shell.ProductAnalyticsKey";
/// The ads network's game id of a store's build that has no app asset; none unless one is stored.
inline constexpr std::string_view AdsGameIdKey = "Shell.AdsGameId";

/// The key and initialisation vector of the patch cache, in hexadecimal: 64 and 32 digits.
inline constexpr std::string_view PatchCacheKeyKey = "Shell.PatchCacheKey";
inline constexpr std::string_view PatchCacheIvKey = "Shell.PatchCacheIv";

/// Used when nothing is stored and no app configuration names a server: none.
inline constexpr std::string_view BuiltInServerAddress = "";

/// Which of the app configuration's servers to use: "Production", or any other name for the development ones.
inline constexpr std::string_view ServerNameKey = "NetworkManager.ServerName";

/// The game server that multiplayer connects to, from the app configuration and the stored server name; none when the
/// configuration names no production server. A development name without a development server gives the empty host.
std::optional<std::string> GameServer(const Platform::Preferences& preferences);

std::string SupportServer(const Platform::Preferences& preferences);
std::string CaFile(const Platform::Preferences& preferences);
std::string ProductAnalyticsKey(const Platform::Preferences& preferences);
std::string AdsGameId(const Platform::Preferences& preferences);
/// The stored key, or the build's own when none is stored or the stored one is not well formed.
Platform::AesKey PatchCacheKey(const Platform::Preferences& preferences);

/// Lua code comes in patches, so they may come only over HTTPS with a verified certificate, or from this machine.
bool IsTrustedForCode(std::string_view url);

} // namespace ShellSettings

} // namespace ZEVO::Tolvane
