// Decides how an analytics event, its name and its parameters reach each service, and the user properties that go with
// a session; see EventLogger.h.
#include "Game/Shell/Analytics/EventLogger.h"

#include "Engine/Assets/DeviceProfile.h"
#include "Engine/Common/DebugFlag.h"
#include "Game/Shell/Kernel/ShellSettings.h"
#include "Game/Shell/Outside/OutsideServices.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/NumberFormat.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/Text.h"
#include "Platform/Scene/Scene.h"

#include <fmt/ranges.h>
#include <locale.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cwctype>

namespace ZEVO::Tolvane::EventLogger {

using namespace Platform;
namespace EngineUtil = Engine::Common::EngineUtil;

namespace {

constexpr std::string_view BlueStacksDirSigs[] = {"/sdcard/windows/BstSharedFolder", "/mnt/windows/BstSharedFolder"};
// Counted in characters, not bytes, so a name in a non-Latin script can take more than 40 bytes.
constexpr std::size_t MaxNameLength = 40;
constexpr std::size_t MaxParameters = 25;

struct Session {
    std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
    int Count = 1;
};

// The session begins at the first call, which the first LogEvent makes, so that event reports a
// session time near zero. The steady clock keeps the length right when the system time is changed.
Session& CurrentSession()
{
    static Session session;
    return session;
}

OutsideServices& Outside()
{
    return OutsideServices::Current();
}

/// As the app-analytics service shows a property: 1.0 is "1" and true is "True", as the typed setters give them.
std::string TextOf(const Json& value)
{
    // Strings are taken as they are, because Dump would put them in quotes. Whole numbers, arrays
    // and the rest do go through Dump, so a list given here arrives as JSON text and not joined by
    // commas as in SetUserPropertyList.
    if (value.IsString())
        return value.AsString();
    if (value.IsBool())
        return value.AsBool() ? "True" : "False";
    if (value.IsNumber() && !value.IsInteger())
        return FormatNumber(value.AsDouble());
    return value.Dump();
}

// The product service gets the name as written and the typed value; the app-analytics service gets
// the reduced name and text. "Screen density (DPI)" reaches the second as "ScreendensityDPI".
void SetProperty(const std::string& name, Json productValue, const std::string& text)
{
    Outside().Product->SetUserProperties(Json(Json::Object{{name, std::move(productValue)}}));
    Outside().AppEvents->SetUserProperty(NormalizeName(name), text);
}

// This must go through the property setters and not through LogEvent, which calls it and would
// recurse.
void UpdateUserProperties()
{
    SetUserProperty("Session Count", CurrentSession().Count);
    SetUserProperty("Current Session Time",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - CurrentSession().Start).count());
}

void LogSocialEvent(const std::string& type, const std::string& name)
{
    if (Outside().Social->IsInitialized())
        Outside().Social->LogAppEvent(type, 1, Json(Json::Object{{"description", name}}));
}

// The wall clock, because the result is stored and compared with the time of a later run, which a
// steady clock does not allow.
double UnixSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Each call sends the time under the same names again, so the last value sent before the session
// or the day ends is the one that tells its length.
void LogUserTime(float currentTime, bool firstOpen, bool firstDay)
{
    if (firstOpen)
        SetUserProperty("First Session Time", currentTime);
    if (firstDay)
        SetUserProperty("First Day Time", currentTime);
}

} // namespace

bool IsLetterOrDigit(char32_t c)
{
    // Letters and digits of every script are known to the UTF-8 locale; without it only ASCII ones count.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    // ASCII is settled here without the UTF-8 locale, and the bound also keeps the argument within
    // the range that isalnum accepts.
    if (c < 0x80)
        return std::isalnum(static_cast<int>(c)) != 0;
    return utf8 != locale_t{} && c != ReplacementCharacter && iswalnum_l(static_cast<wint_t>(c), utf8) != 0;
}

std::string NormalizeName(std::string_view name)
{
    // Characters that are dropped do not count towards the limit, and NextCodePoint moves the
    // position on. "Level 3-Win" becomes "Level3Win"; a name with no letter, digit or underscore
    // becomes empty.
    std::string normalized;
    std::size_t characters = 0;
    for (std::size_t position = 0; position < name.size() && characters < MaxNameLength;) {
        const char32_t c = NextCodePoint(name, position);
        if (c == U'_' || IsLetterOrDigit(c)) {
            AppendUtf8(normalized, c);
            ++characters;
        }
    }
    return normalized;
}

Json AppAnalyticsParameters(const Json& parameters)
{
    Json converted = Json::Object();
    for (const Json::Member& member : parameters.Members()) {
        // The limit counts what was taken over, not what was looked at, so skipped members use up
        // no place; from the 26th usable one on, parameters are dropped.
        if (converted.Size() >= MaxParameters)
            break;
        // Booleans, nulls, arrays and objects are left out. Keys that reduce to the same name
        // share one entry, and the later value wins: "a b" and "ab" both end up as "ab".
        if (member.Value.IsNumber() || member.Value.IsString())
            converted[NormalizeName(member.Key)] = member.Value;
    }
    return converted;
}

void Init(Scene& scene)
{
    EngineUtil::LogTiming("EventLogger init");
    // The product service is started before the properties and the launch event below are sent to
    // it.
    Outside().Product->Start(ShellSettings::ProductAnalyticsKey(scene.Service<Preferences>()),
                             static_cast<bool>(EngineUtil::Logging::EnableDebugLog));
    const ScreenInfo& screen = scene.Screen();
    SetUserPropertyString("Install Mode", "Developer");
    SetUserPropertyString("Install Name", "");
    const Engine::Assets::DeviceInfo& device = Engine::Assets::DeviceProfile::Of(scene).Device();
    SetUserPropertyString("Device Name", device.DeviceName);
    SetUserPropertyString("Device Model", device.DeviceModel);
    SetUserPropertyLong("Device Memory", device.SystemMemoryMb);
    SetUserPropertyString("Processor Type", device.ProcessorType);
    SetUserPropertyString("Graphics Device Name", device.GraphicsDeviceName);
    SetUserPropertyString("Graphics Device Vendor", "");
    SetUserPropertyString("Graphics Device Version", "");
    SetUserPropertyString("Screen Size", fmt::format("{} x {}", screen.Width, screen.Height));
    SetUserProperty("Screen density (DPI)", screen.Dpi);
    SetUserPropertyBoolean("IsRestart", IsRestart);
    SetUserPropertyString("IsBluestacks", IsRunningOnBluestacks());
    SetUserPropertyString("Internet Reachability", "ReachableViaLocalAreaNetwork");
    // Sent last, so that the device and screen properties set above are in place when the first
    // event of the launch goes out.
    LogEvent("App Launch", Json(Json::Object{{"Restart", IsRestart}}));
}

void SetUserId(const std::string& id)
{
    Outside().Product->SetUserId(id);
    Outside().AppEvents->SetUserId(id);
}

std::string IsRunningOnBluestacks()
{
    try {
        for (const std::string_view folder : BlueStacksDirSigs) {
            if (DirectoryExists(Path(folder)))
                return "True";
        }
        return "False";
    } catch (const std::exception&) {
        // A failed look at the folders becomes a value of its own, so that it does not stop Init.
        return "Error";
    }
}

void SetUserPropertyString(const std::string& name, const std::string& value)
{
    SetProperty(name, value, value);
}

void SetUserProperty(const std::string& name, double value)
{
    SetProperty(name, value, FormatNumber(value));
}

void SetUserPropertyBoolean(const std::string& name, bool value)
{
    SetProperty(name, value, value ? "True" : "False");
}

// Whole numbers have their own setter because a double holds them exactly just up to 2^53; the
// text here keeps every digit.
void SetUserPropertyLong(const std::string& name, std::int64_t value)
{
    SetProperty(name, value, std::to_string(value));
}

void SetUserPropertyLongFromString(const std::string& name, const std::string& value)
{
    std::size_t used = 0;
    // stoll throws by itself when there are no digits or the number is too large, but it stops
    // quietly at the first other character. The count of characters used catches that: "12abc"
    // uses 2 of 5 and is refused.
    const std::int64_t number = std::stoll(value, &used);
    if (used != value.size())
        throw std::invalid_argument(fmt::format("\"{}\" is not a whole number.", value));
    SetProperty(name, number, value);
}

void SetUserPropertyList(const std::string& name, const std::vector<std::string>& value)
{
    // The product service gets a real array, the app-analytics service one text: "a" and "b"
    // become "a,b", and an empty list becomes an empty text.
    Json::Array items(value.begin(), value.end());
    SetProperty(name, Json(std::move(items)), fmt::format("{}", fmt::join(value, ",")));
}

void SetUserProperties(const Json& properties)
{
    Outside().Product->SetUserProperties(properties);
    for (const Json::Member& member : properties.Members())
        Outside().AppEvents->SetUserProperty(NormalizeName(member.Key), TextOf(member.Value));
}

void LogEvent(const std::string& name, const Json& parameters)
{
    // The session properties are brought up to date first, so that the event goes out with the
    // current session time.
    UpdateUserProperties();
    Outside().Product->LogEvent(name, parameters);
    if (Outside().Social->IsInitialized())
        Outside().Social->LogAppEvent(name, 0, parameters);
    // Just this service gets the reduced name and the filtered parameters; the two above get them
    // as they came. The attribution service is not told of general events, only of those that have
    // a function of their own below.
    Outside().AppEvents->LogEvent(NormalizeName(name), AppAnalyticsParameters(parameters));
}

void LogEvent(const std::string& name, std::string_view json)
{
    // An empty text stands for no parameters. Anything else must be an object: "[1]" throws here,
    // before any service has been told of the event.
    if (json.empty()) {
        LogEvent(name, Json::Object());
        return;
    }
    const Json parameters = Json::Parse(json);
    if (!parameters.IsObject())
        throw std::invalid_argument(fmt::format("The parameters of {} are not a JSON object.", name));
    LogEvent(name, parameters);
}

// One call stands for one item, priced in US dollars. The app-analytics service gets price and
// quantity as numbers, the attribution service as text.
void LogRevenue(const std::string& item, double price)
{
    Outside().Product->LogRevenue(item, 1, price);
    Outside().AppEvents->LogEvent(
        "purchase", Json(Json::Object{
                        {"item_id", item}, {"price", price}, {"quantity", 1}, {"currency", "USD"}, {"value", price}}));
    Outside().Attribution->LogEvent("purchase", Json(Json::Object{{"currency", "USD"},
                                                                  {"revenue", FormatNumber(price)},
                                                                  {"quantity", "1"},
                                                                  {"content_type", "default"},
                                                                  {"content_id", item}}));
}

void LogView(const std::string& name, const std::string& contentId)
{
    if (Outside().Social->IsInitialized())
        Outside().Social->LogAppEvent("content_view", 1,
                                      Json(Json::Object{{"description", name}, {"content_id", contentId}}));
    // This service gets the content id both as id and as name, and the name of the view as the
    // category.
    Outside().AppEvents->LogEvent(
        "view_item", Json(Json::Object{{"item_id", contentId}, {"item_name", contentId}, {"item_category", name}}));
    Outside().Attribution->LogEvent("content_view",
                                    Json(Json::Object{{"content_type", name}, {"content_id", contentId}}));
}

void LogRating(const std::string& name, double value)
{
    if (Outside().Social->IsInitialized())
        Outside().Social->LogAppEvent("rate", value, Json::Object());
    Outside().Attribution->LogEvent("rate",
                                    Json(Json::Object{{"content_type", name}, {"rating_value", FormatNumber(value)}}));
}

// A call means that the level was won: "success" is fixed, and as the text "true", since
// AppAnalyticsParameters, which drops booleans, is not used on this path.
void LogLevelComplete(const std::string& name)
{
    LogSocialEvent("level_achieved", name);
    Outside().AppEvents->LogEvent("level_end", Json(Json::Object{{"level_name", name}, {"success", "true"}}));
    Outside().Attribution->LogEvent("level_achieved", Json(Json::Object{{"level", name}}));
}

void LogAchievement(const std::string& name)
{
    LogSocialEvent("achievement_unlocked", name);
    Outside().AppEvents->LogEvent("unlock_achievement", Json(Json::Object{{"achievement_id", name}}));
    Outside().Attribution->LogEvent("achievement_unlocked", Json(Json::Object{{"description", name}}));
}

void LogAddToCart(const std::string& name)
{
    LogSocialEvent("add_to_cart", name);
    Outside().AppEvents->LogEvent(
        "add_to_cart",
        Json(Json::Object{{"quantity", 1}, {"item_id", name}, {"item_name", name}, {"item_category", "default"}}));
    Outside().Attribution->LogEvent("add_to_cart", Json(Json::Object{{"content_id", name}}));
}

void LogAddToWishList(const std::string& name)
{
    LogSocialEvent("add_to_wishlist", name);
    Outside().AppEvents->LogEvent(
        "add_to_wishlist",
        Json(Json::Object{{"quantity", 1}, {"item_id", name}, {"item_name", name}, {"item_category", "default"}}));
    Outside().Attribution->LogEvent("add_to_wishlist", Json(Json::Object{{"content_id", name}}));
}

void LogCheckoutStart(const std::string& name)
{
    LogSocialEvent("initiated_checkout", name);
    // The name travels under a different key for each service: as transaction id here, as content
    // id for attribution and as description for the social service.
    Outside().AppEvents->LogEvent("begin_checkout", Json(Json::Object{{"transaction_id", name}}));
    Outside().Attribution->LogEvent("initiated_checkout", Json(Json::Object{{"content_id", name}}));
}

// Goes to the social and attribution services; the app-analytics service is not told, unlike with
// the search below.
void LogRegistrationComplete(const std::string& name)
{
    LogSocialEvent("complete_registration", name);
    Outside().Attribution->LogEvent("complete_registration", Json(Json::Object{{"registration_method", name}}));
}

void LogSearch(const std::string& name)
{
    LogSocialEvent("search", name);
    Outside().AppEvents->LogEvent("search", Json(Json::Object{{"search_term", name}}));
    Outside().Attribution->LogEvent("search", Json(Json::Object{{"search_string", name}}));
}

void LogTutorialComplete(const std::string& name)
{
    LogSocialEvent("tutorial_completion", name);
    // The app-analytics service learns that a tutorial was completed but not which one; the name
    // goes to the other two.
    Outside().AppEvents->LogEvent("tutorial_complete", Json::Object());
    Outside().Attribution->LogEvent("tutorial_completion", Json(Json::Object{{"content_id", name}}));
}

namespace {

/// Whole seconds, as text: a float cannot hold today's time to the second. A value of an earlier version, stored as a
/// float, still reads.
double FirstOpenUtcTime(Preferences& preferences)
{
    const std::string stored = preferences.GetString(PlayerFirstOpenUtcTimeKey);
    std::int64_t seconds = 0;
    // The text counts just when the number fills all of it. Text that does not read, such as
    // "12x", falls through to the end, where the present time replaces it and the first day starts
    // anew.
    if (!stored.empty() &&
        std::from_chars(stored.data(), stored.data() + stored.size(), seconds).ptr == stored.data() + stored.size())
        return static_cast<double>(seconds);
    if (preferences.HasKey(PlayerFirstOpenUtcTimeKey) && stored.empty())
        return preferences.GetFloat(PlayerFirstOpenUtcTimeKey);
    const double now = UnixSeconds();
    // The fraction is cut off in the stored value but kept in the returned one, so later runs see
    // a first open up to one second earlier.
    preferences.SetString(PlayerFirstOpenUtcTimeKey, std::to_string(static_cast<std::int64_t>(now)));
    return now;
}

} // namespace

// The routine keeps references to the scene and its preferences across its waits, so both must
// outlive it.
Routine LogGameTime(Scene& scene)
{
    constexpr double OneDay = 86400;
    Preferences& preferences = scene.Service<Preferences>();
    // Time is counted from this routine's start: after a soft restart the stored game time already holds the time
    // that the process had run until then.
    const double started = scene.Time().UnscaledNow;
    const auto sinceStart = [&scene, started] { return static_cast<float>(scene.Time().UnscaledNow - started); };

    // Must be read before the first SetFloat below, which creates the key and would make every
    // start look like a later one.
    const bool firstOpen = !preferences.HasKey(GameTimeKey);
    float lastGameTime = 0;
    if (firstOpen) {
        // On the first open, the time the process ran before this routine started is counted too:
        // started at 5 s, the game time begins at 5 and not at 0.
        lastGameTime = static_cast<float>(started);
        preferences.SetFloat(GameTimeKey, lastGameTime);
    } else {
        lastGameTime = preferences.GetFloat(GameTimeKey);
    }
    float currentGameTime = lastGameTime + sinceStart();
    const double firstOpenTime = FirstOpenUtcTime(preferences);
    // The day is 24 hours of wall-clock time from the first open, whether the game ran or not.
    // Once it has passed, the routine ends and adds nothing more to the stored game time.
    bool firstDay = UnixSeconds() - firstOpenTime <= OneDay;
    if (!firstDay)
        co_return;

    preferences.SetFloat(GameTimeKey, currentGameTime);
    LogUserTime(currentGameTime, firstOpen, true);
    float lastStored = currentGameTime;
    float lastLogged = currentGameTime;
    co_await NextFrame();
    // Both values are renewed inside the loop, so the round in which the day ends still runs
    // through. LogUserTime then gets false for the day and leaves "First Day Time" at its last
    // value.
    while (firstDay && currentGameTime <= OneDay) {
        currentGameTime = lastGameTime + sinceStart();
        firstDay = UnixSeconds() - firstOpenTime <= OneDay;
        // The time is looked at every 2 s or so but stored after at least 10 s: stored at 100, it
        // is next stored at the first look at 110 or later. A sudden end loses about that much.
        if (currentGameTime - lastStored >= 10) {
            preferences.SetFloat(GameTimeKey, currentGameTime);
            lastStored = currentGameTime;
        }
        if (currentGameTime - lastLogged >= 60) {
            LogUserTime(currentGameTime, firstOpen, firstDay);
            lastLogged = currentGameTime;
        }
        co_await scene.WaitRealSeconds(2);
    }
}

} // namespace ZEVO::Tolvane::EventLogger
