// The bodies of the small device services: `PerformanceTelemetryManager`, `SocialLoginManager`, `AppleManager` and
// `SMSManager`; see SimpleServices.h.
#include "Game/Shell/Services/SimpleServices.h"

#include "Game/Shell/Outside/OutsideServices.h"

#include <cctype>

namespace ZEVO::Tolvane {

using namespace Platform;

void PerformanceTelemetryManager::Initialize()
{
    TelemetrySdk& telemetry = *OutsideServices::Current().Telemetry;
    // Where the kit is unavailable, `IsInitialized` stays false and `Start` is never reached.
    if (!telemetry.IsAvailable()) {
        Log::Info("Performance telemetry is unavailable on this platform.");
        return;
    }
    const int result = telemetry.Start(
        [](const std::string& request) { Log::Info("Telemetry uploaded with request name: {}", request); });
    Log::Info("Telemetry started: {}", result);
    IsInitialized = true;
}

int PerformanceTelemetryManager::LoadingState(std::string_view name)
{
    std::string upper(name);
    // Upper-casing the copy lets the table hold one spelling of each name: "coldStart" becomes
    // "COLDSTART", found at index 1, which gives 2. The cast to unsigned char is needed because
    // `std::toupper` is undefined for negative values, which a plain char may hold.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The order is the numbering: an entry's index plus one is its state. The loop's bound must
    // follow the table's length.
    constexpr std::string_view States[] = {"FIRSTRUN", "COLDSTART", "WARMSTART", "HOTSTART", "INTERLEVEL"};
    for (int i = 0; i < 5; ++i) {
        if (upper == States[i])
            return i + 1;
    }
    return 0;
}

std::uint64_t PerformanceTelemetryManager::StartRecordingLoadingTime(std::string_view loadingStateName)
{
    // An unknown name is not refused: it starts a recording with state 0.
    return StartRecordingLoadingTime(LoadingState(loadingStateName), 0);
}

std::uint64_t PerformanceTelemetryManager::StartRecordingLoadingTime(int state, int source)
{
    std::uint64_t handle = 0;
    // Scenes have no build index here; the first is 1, as the kit counts them.
    const int result = OutsideServices::Current().Telemetry->StartRecordingLoadingTime(state, source, 1, handle);
    Log::Info("Loading time recording started: {}, handle {}", result, handle);
    return handle;
}

void PerformanceTelemetryManager::StopRecordingLoadingTime(std::uint64_t handle)
{
    Log::Info("Loading time recording stopped: {}",
              OutsideServices::Current().Telemetry->StopRecordingLoadingTime(handle));
}

bool AppleManager::IsSupported()
{
    return OutsideServices::Current().Apple->IsSupported();
}

void AppleManager::Initialize()
{
    // The client stays null where sign-in is unsupported, and that null is what `OnUpdate` and
    // `Login` test. A `Login` made before this call therefore ends at once as well.
    if (IsSupported())
        m_signInClient = OutsideServices::Current().Apple;
}

void AppleManager::OnUpdate()
{
    if (m_signInClient)
        m_signInClient->Update();
}

void AppleManager::Login(std::function<void()> callback)
{
    // The earlier sign-in is forgotten first, so a failed attempt leaves the manager signed out
    // with an empty id.
    UserId.clear();
    IsLoggedIn = false;
    // Without a sign-in client there is nothing to wait for.
    if (!m_signInClient) {
        // Here the callback runs before `Login` returns, so a caller must have its own state ready
        // beforehand.
        if (callback)
            callback();
        return;
    }
    Handle<AppleManager> self(this);
    // Either of the two handlers may end the sign-in, so they share one callback. The pointer is
    // never null, but the function in it may be empty, hence the test of `*done`.
    auto done = std::make_shared<std::function<void()>>(std::move(callback));
    m_signInClient->SignIn(
        [self, done](const std::string& userId) {
            // The manager may be gone when the answer comes; the callback is still called then.
            // The fields are set before it, since it reads them.
            if (self) {
                self->IsLoggedIn = true;
                self->UserId = userId;
            }
            if (*done)
                (*done)();
        },
        [done](const std::string& error) {
            Log::Error("Apple login has failed: {}", error);
            if (*done)
                (*done)();
        });
}

bool SocialLoginManager::IsLoggedIn() const
{
    return OutsideServices::Current().Social->IsLoggedIn();
}

std::optional<std::string> SocialLoginManager::SocialUserId() const
{
    return OutsideServices::Current().Social->UserId();
}

std::optional<std::string> SocialLoginManager::SocialAccessToken() const
{
    return OutsideServices::Current().Social->AccessToken();
}

void SocialLoginManager::Login(std::vector<std::string> permissions, std::function<void()> callback)
{
    const std::shared_ptr<SocialSdk> social = OutsideServices::Current().Social;
    // The closure holds the kit and the request itself and does not use the manager, so it can run
    // after `Login` has returned.
    auto loginAfterInit = [social, permissions = std::move(permissions), callback = std::move(callback)] {
        social->Login(permissions, [social, callback] {
            Log::Info("Social sign-in ended; signed in: {}", social->IsLoggedIn());
            if (callback)
                callback();
        });
    };
    // The kit must be initialized before it can sign in, so otherwise the sign-in is handed to
    // `Initialize` as its continuation.
    if (social->IsInitialized())
        loginAfterInit();
    else
        social->Initialize(std::move(loginAfterInit));
}

void SocialLoginManager::OnFocusChanged(bool hasFocus)
{
    SocialSdk& social = *OutsideServices::Current().Social;
    if (hasFocus && social.IsInitialized())
        social.ActivateApp();
}

void SMSManager::SendSMSTo(const std::string& /*to*/, std::function<void(bool)> /*callback*/)
{
    // There is no sending: nothing leaves the device, and no answer will come.
}

void SMSManager::OnSendSMSResult(int result)
{
    // The member is emptied before the call, so a callback that stores a new one does not have it
    // wiped afterwards.
    if (const std::function<void(bool)> callback = std::exchange(m_curCallBack, nullptr))
        callback(result != 0);
}

} // namespace ZEVO::Tolvane
