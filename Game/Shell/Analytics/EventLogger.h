#pragma once

// The one door to analytics: each event and user property fans out to the product-analytics, app-analytics, social and
// attribution services (EventLogger.cpp).

#include "Platform/Core/Json.h"
#include "Platform/Core/Routine.h"

#include <string>
#include <vector>

namespace ZEVO::Platform {
class Preferences;
class Scene;
} // namespace ZEVO::Platform

namespace ZEVO::Tolvane {

/// The one door to analytics. Each call fans out to the product-analytics and app-analytics services, the social
/// network's app events while its kit is initialised, and the attribution service for the standard events. Parameters
/// are a JSON object, in the order given. Main thread only.
namespace EventLogger {

/// Other code sends its developer events only while this is on.
inline bool LogDevEvents = false;
/// Set by the Lua host just before a soft restart.
inline bool IsRestart = false;

inline constexpr std::string_view GameTimeKey = "GameTime";
inline constexpr std::string_view PlayerFirstOpenUtcTimeKey = "PlayerFirstOpenUtcTime";

/// Starts the services, records the device as user properties and logs "App Launch". Again after a soft restart.
void Init(Platform::Scene& scene);
void SetUserId(const std::string& id);
/// "True", "False", or "Error" when the check itself failed.
std::string IsRunningOnBluestacks();

void SetUserPropertyString(const std::string& name, const std::string& value);
void SetUserProperty(const std::string& name, double value);
void SetUserPropertyBoolean(const std::string& name, bool value);
void SetUserPropertyLong(const std::string& name, std::int64_t value);
/// Throws before anything is sent when the text is not a 64-bit integer.
void SetUserPropertyLongFromString(const std::string& name, const std::string& value);
void SetUserPropertyList(const std::string& name, const std::vector<std::string>& value);
void SetUserProperties(const Platform::Json& properties);

void LogEvent(const std::string& name, const Platform::Json& parameters);
/// Empty text logs no parameters; any other must be a JSON object, or the call throws.
void LogEvent(const std::string& name, std::string_view json);

void LogRevenue(const std::string& item, double price);
void LogView(const std::string& name, const std::string& contentId);
void LogRating(const std::string& name, double value);
void LogLevelComplete(const std::string& name);
void LogAchievement(const std::string& name);
void LogAddToCart(const std::string& name);
void LogAddToWishList(const std::string& name);
void LogCheckoutStart(const std::string& name);
void LogRegistrationComplete(const std::string& name);
void LogSearch(const std::string& name);
void LogTutorialComplete(const std::string& name);

/// Counts play time during the player's first day, into the preferences and user properties.
Platform::Routine LogGameTime(Platform::Scene& scene);

/// A letter or digit of any script. Malformed text, read as the replacement character, is neither.
bool IsLetterOrDigit(char32_t c);
/// Keeps letters, digits and "_", and at most 40 of them.
std::string NormalizeName(std::string_view name);
/// The parameters that the app-analytics service takes: numbers and texts under normalised names, at most 25.
Platform::Json AppAnalyticsParameters(const Platform::Json& parameters);

} // namespace EventLogger

} // namespace ZEVO::Tolvane
