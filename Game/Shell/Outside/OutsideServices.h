#pragma once

#include "Platform/Core/Json.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZEVO::Tolvane {

/// The services of other companies that a phone build reaches through their kits: analytics, social sign-in, ads,
/// crash reports, attribution, notifications, telemetry and machine translation. None is part of this program. Each
/// is a port: the desktop forms below answer honestly that they are unavailable, and tests put recording forms in
/// their place.

/// The product-analytics service: events, typed user properties and revenue.
class ProductAnalytics {
public:
    virtual ~ProductAnalytics() = default;
    virtual void Start(const std::string& apiKey, bool verbose) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void LogEvent(const std::string& name, const Platform::Json& parameters) = 0;
    /// `properties` is an object.
    virtual void SetUserProperties(const Platform::Json& properties) = 0;
    virtual void LogRevenue(const std::string& product, int quantity, double price) = 0;
};

/// The app-analytics service: names of letters, digits and "_", typed parameters, text user properties, and its own
/// standard events.
class AppAnalytics {
public:
    virtual ~AppAnalytics() = default;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void LogEvent(const std::string& name, const Platform::Json& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

/// The social network's kit, for sign-in and app events.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsAvailable() const = 0;
    virtual bool IsInitialized() const = 0;
    /// Calls back once, whether or not it worked.
    virtual void Initialize(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    /// Nothing without a current token.
    virtual std::optional<std::string> UserId() const = 0;
    virtual std::optional<std::string> AccessToken() const = 0;
    virtual void Login(const std::vector<std::string>& permissions, std::function<void()> done) = 0;
    /// An app event with a value to sum.
    virtual void LogAppEvent(const std::string& name, double valueToSum, const Platform::Json& parameters) = 0;
};

/// The rewarded-video kit. Its listener hears the outcome of each call, on the main thread.
class AdsSdk {
public:
    struct Listener {
        std::function<void()> InitializationComplete;
        std::function<void(std::string error, std::string message)> InitializationFailed;
        std::function<void(std::string placement)> Loaded;
        std::function<void(std::string placement, std::string error, std::string message)> FailedToLoad;
        std::function<void(std::string placement)> ShowStart;
        std::function<void(std::string placement)> ShowClick;
        std::function<void(std::string placement, bool completed)> ShowComplete;
        std::function<void(std::string placement, std::string error, std::string message)> ShowFailure;
    };

    virtual ~AdsSdk() = default;
    virtual void Initialize(const std::string& gameId, bool testMode, Listener listener) = 0;
    virtual void Load(const std::string& placement) = 0;
    virtual void Show(const std::string& placement) = 0;
};

/// The crash reporter.
class CrashSdk {
public:
    virtual ~CrashSdk() = default;
    /// Calls back with "available" or the reason it is not.
    virtual void CheckDependencies(std::function<void(std::string status)> done) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void RecordException(const std::string& message) = 0;
    /// Hands the user id to the app's own native crash handler, where the platform has one.
    virtual void SaveUserIdForNativeReports(const std::string& id) = 0;
};

/// The phone maker's account sign-in, asking for neither name nor e-mail.
class AppleSignIn {
public:
    virtual ~AppleSignIn() = default;
    virtual bool IsSupported() const = 0;
    /// Delivers what has come back since; called once a frame.
    virtual void Update() = 0;
    /// Exactly one of the two is called, from `Update`.
    virtual void SignIn(std::function<void(const std::string& userId)> success,
                        std::function<void(const std::string& error)> failure) = 0;
};

/// The install-attribution kit. It calls `conversion` with the JSON text of the install's conversion data.
class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    virtual void Start(const std::string& devKey, const std::string& appId,
                       std::function<void(const std::string& conversionJson)> conversion) = 0;
    /// One of its standard events, with its standard parameters.
    virtual void LogEvent(const std::string& name, const Platform::Json& parameters) = 0;
};

/// The device's local notifications.
class NotificationCentre {
public:
    struct Notification {
        int Id = 0;
        std::string Title, Body, Group;
        /// Seconds since 1970, UTC.
        double DeliveryTime = 0;
        std::string SmallIcon, LargeIcon;
        /// Whether the service schedules it again after it clears its notifications.
        bool Reschedule = true;
    };

    /// A channel that notifications are sent on, with how they show.
    struct Channel {
        std::string Id, Name, Description;
        bool Sound = false;
        bool Badge = true;
        bool Lights = false;
        bool Vibrates = false;
        bool HighPriority = false;
        /// Shown on the lock screen.
        bool Public = true;
    };

    virtual ~NotificationCentre() = default;
    /// Sets up the channels; calls back with whether the device has the service.
    virtual void Initialize(const std::vector<Channel>& channels, std::function<void(bool available)> done) = 0;
    virtual void SetMode(int mode) = 0;
    virtual int Mode() const = 0;
    /// Gives the id, or nothing when it could not be made.
    virtual std::optional<int> Schedule(const Notification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual std::vector<Notification> Pending() const = 0;
    /// The notification that opened the app.
    virtual std::optional<int> LastNotificationId() const = 0;
};

/// The phone platform's games service, which knows the player by an account of its own.
class GamesService {
public:
    struct Account {
        std::string Id, Name;
    };

    virtual ~GamesService() = default;
    /// Starts the interactive sign-in. `done` hears, once and on the main thread, whether it worked and the name of
    /// the outcome, such as "Success" or "Canceled".
    virtual void Authenticate(std::function<void(bool success, std::string status)> done) = 0;
    /// Signs in without asking the player, from what the service remembers; `done` hears as for `Authenticate`.
    virtual void SignInSilently(std::function<void(bool success, std::string status)> done) = 0;
    /// Nothing while nobody is signed in.
    virtual std::optional<Account> SignedIn() const = 0;
};

/// The performance-telemetry kit of one phone platform.
class TelemetrySdk {
public:
    virtual ~TelemetrySdk() = default;
    virtual bool IsAvailable() const = 0;
    /// Gives the kit's result code; `uploaded` hears the name of each request that it uploads.
    virtual int Start(std::function<void(const std::string& requestName)> uploaded) = 0;
    /// Gives a result code, and the recording's handle through `handle`.
    virtual int StartRecordingLoadingTime(int state, int source, int scene, std::uint64_t& handle) = 0;
    virtual int StopRecordingLoadingTime(std::uint64_t handle) = 0;
};

/// Machine translation of the texts that players write to each other.
class MachineTranslation {
public:
    struct Request {
        std::string Text;
        /// Language codes such as "en"; "auto" has the service find the text's language.
        std::string From, To;
    };
    /// The translated text, or the service's error.
    struct Answer {
        std::string Text;
        std::optional<std::string> Error;
    };

    virtual ~MachineTranslation() = default;
    /// `done` hears at most once, on the main thread; it may come at once, much later, or never.
    virtual void Translate(const Request& request, std::function<void(Answer answer)> done) = 0;
};

/// What this program runs with. Every member is set; the default is the desktop's, where none of them exists.
struct OutsideServices {
    OutsideServices();

    std::shared_ptr<ProductAnalytics> Product;
    std::shared_ptr<AppAnalytics> AppEvents;
    std::shared_ptr<SocialSdk> Social;
    std::shared_ptr<AdsSdk> Ads;
    std::shared_ptr<CrashSdk> Crash;
    std::shared_ptr<AppleSignIn> Apple;
    std::shared_ptr<AttributionSdk> Attribution;
    std::shared_ptr<NotificationCentre> Notifications;
    std::shared_ptr<TelemetrySdk> Telemetry;
    std::shared_ptr<GamesService> Games;
    std::shared_ptr<MachineTranslation> Translation;

    /// The program's; tests replace it.
    static OutsideServices& Current();
};

} // namespace ZEVO::Tolvane
