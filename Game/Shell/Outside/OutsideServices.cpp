// The desktop forms of the outside services, each saying once that it is unavailable; see OutsideServices.h.
#include "Game/Shell/Outside/OutsideServices.h"

#include "Platform/Core/Log.h"

#include <utility>

namespace ZEVO::Tolvane {

using namespace Platform;

namespace {

// The desktop has none of these services. Each says so once, and answers as a service that is not there.

void SayUnavailable(bool& said, std::string_view what)
{
    // The exchange reads the old flag and sets it in one step: the first call finds false and
    // logs, and later calls find true and stay silent. The flag belongs to the calling object, so
    // a second instance of the same service logs once more.
    if (!std::exchange(said, true))
        Log::Info("{} is unavailable on this platform.", what);
}

// Only `Start` says that the service is missing. The other calls drop their data silently, so
// callers can log events without first asking which platform they run on.
class NoProductAnalytics final : public ProductAnalytics {
public:
    void Start(const std::string&, bool) override { SayUnavailable(m_said, "Product analytics"); }
    void SetUserId(const std::string&) override {}
    void LogEvent(const std::string&, const Json&) override {}
    void SetUserProperties(const Json&) override {}
    void LogRevenue(const std::string&, int, double) override {}

private:
    bool m_said = false;
};

class NoAppAnalytics final : public AppAnalytics {
public:
    void SetUserId(const std::string&) override {}
    void LogEvent(const std::string&, const Json&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
};

class NoSocialSdk final : public SocialSdk {
public:
    bool IsAvailable() const override { return false; }
    bool IsInitialized() const override { return false; }
    // `done` runs on each call, before `Initialize` returns, while the log line appears only on
    // the first. A caller that waits for `done` therefore goes on here too, and has to ask
    // `IsInitialized` for the outcome.
    void Initialize(std::function<void()> done) override
    {
        SayUnavailable(m_said, "The social network's kit");
        if (done)
            done();
    }
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return false; }
    std::optional<std::string> UserId() const override { return std::nullopt; }
    std::optional<std::string> AccessToken() const override { return std::nullopt; }
    // `done` carries no result. It runs before `Login` returns, and the caller learns that the
    // sign-in gave nothing from `IsLoggedIn` or from an empty `AccessToken`.
    void Login(const std::vector<std::string>&, std::function<void()> done) override
    {
        if (done)
            done();
    }
    void LogAppEvent(const std::string&, double, const Json&) override {}

private:
    bool m_said = false;
};

class NoAdsSdk final : public AdsSdk {
public:
    /// Never initialised, so no ad is ever ready and every show answers false.
    void Initialize(const std::string&, bool, Listener) override
    {
        Log::Info("Rewarded ads are unavailable on this platform.");
    }
    void Load(const std::string&) override {}
    void Show(const std::string&) override {}
};

class NoCrashSdk final : public CrashSdk {
public:
    // The status is any text other than "available", which is how the interface marks a missing
    // reporter. `done` is called without a test for empty, so it must hold a function; an empty
    // `std::function` would throw.
    void CheckDependencies(std::function<void(std::string)> done) override { done("unavailable"); }
    void SetUserId(const std::string&) override {}
    void SetCustomKey(const std::string&, const std::string&) override {}
    void RecordException(const std::string&) override {}
    void SaveUserIdForNativeReports(const std::string&) override {}
};

class NoAppleSignIn final : public AppleSignIn {
public:
    bool IsSupported() const override { return false; }
    void Update() override {}
    void SignIn(std::function<void(const std::string&)>, std::function<void(const std::string&)> failure) override
    {
        failure("unavailable on this platform");
    }
};

class NoAttributionSdk final : public AttributionSdk {
public:
    // The conversion callback is dropped uncalled, so code that hangs on conversion data does not
    // run with this form.
    void Start(const std::string&, const std::string&, std::function<void(const std::string&)>) override
    {
        Log::Info("Install attribution is unavailable on this platform.");
    }
    void LogEvent(const std::string&, const Json&) override {}
};

// The mode is the one thing remembered: `Mode` gives back what `SetMode` last stored, or 0 before
// that. Nothing is scheduled, so `Pending` is empty and there is no id to cancel.
class NoNotificationCentre final : public NotificationCentre {
public:
    void Initialize(const std::vector<Channel>&, std::function<void(bool)> done) override { done(false); }
    void SetMode(int mode) override { m_mode = mode; }
    int Mode() const override { return m_mode; }
    std::optional<int> Schedule(const Notification&) override { return std::nullopt; }
    void Cancel(int) override {}
    std::vector<Notification> Pending() const override { return {}; }
    std::optional<int> LastNotificationId() const override { return std::nullopt; }

private:
    int m_mode = 0;
};

class NoTelemetrySdk final : public TelemetrySdk {
public:
    // The code that a kit gives when it cannot run here.
    static constexpr int Unavailable = -1;

    bool IsAvailable() const override { return false; }
    int Start(std::function<void(const std::string&)>) override { return Unavailable; }
    int StartRecordingLoadingTime(int, int, int, std::uint64_t& handle) override
    {
        // Written even though the call fails, so that the caller's variable holds a defined value
        // whatever it does with the result code.
        handle = 0;
        return Unavailable;
    }
    int StopRecordingLoadingTime(std::uint64_t) override { return Unavailable; }
};

class NoGamesService final : public GamesService {
public:
    void Authenticate(std::function<void(bool, std::string)> done) override
    {
        SayUnavailable(m_said, "The games service");
        if (done)
            done(false, "Unavailable");
    }
    // Goes through `Authenticate`, so both ways of signing in share `m_said` and the same answer:
    // false with "Unavailable", given before the call returns. Whichever comes first writes the
    // log line.
    void SignInSilently(std::function<void(bool, std::string)> done) override { Authenticate(std::move(done)); }
    std::optional<Account> SignedIn() const override { return std::nullopt; }

private:
    bool m_said = false;
};

class NoMachineTranslation final : public MachineTranslation {
public:
    void Translate(const Request&, std::function<void(Answer)> done) override
    {
        // `Text` stays empty and `Error` is set, so a caller must look at `Error` before it uses
        // the text. The answer comes inside the call: whatever `done` reads has to be ready before
        // `Translate` is called.
        done({.Error = "unavailable on this platform"});
    }
};

} // namespace

// Gives each member an object, so users can call through the pointers without a null test. Members
// are initialised in the order the header declares them, whatever the order here; keep the two
// lists alike when adding a service.
OutsideServices::OutsideServices()
    : Product(std::make_shared<NoProductAnalytics>()), AppEvents(std::make_shared<NoAppAnalytics>()),
      Social(std::make_shared<NoSocialSdk>()), Ads(std::make_shared<NoAdsSdk>()), Crash(std::make_shared<NoCrashSdk>()),
      Apple(std::make_shared<NoAppleSignIn>()), Attribution(std::make_shared<NoAttributionSdk>()),
      Notifications(std::make_shared<NoNotificationCentre>()), Telemetry(std::make_shared<NoTelemetrySdk>()),
      Games(std::make_shared<NoGamesService>()), Translation(std::make_shared<NoMachineTranslation>())
{}

OutsideServices& OutsideServices::Current()
{
    // Built on the first call and shared from then on. The reference is mutable, so assigning to a
    // member swaps that service for later readers. Code that has copied a pointer keeps the old
    // service, as `AdvertisementManager::Initialize` does with `Ads`.
    static OutsideServices services;
    return services;
}

} // namespace ZEVO::Tolvane
