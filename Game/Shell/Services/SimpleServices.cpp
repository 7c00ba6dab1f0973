#include "Game/Shell/Services/SimpleServices.h"

#include "Game/Shell/Outside/OutsideServices.h"

namespace ZEVO::Tolvane {

using namespace Platform;

void PerformanceTelemetryManager::Initialize()
{
    TelemetrySdk& telemetry = *OutsideServices::Current().Telemetry;
    if (telemetry.IsAvailable())
        telemetry.Start();
    else
        Log::Info("Performance telemetry is unavailable on this platform.");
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
    auto loginAfterInit = [social, permissions = std::move(permissions), callback = std::move(callback)] {
        social->Login(permissions, [social, callback] {
            Log::Info("Social sign-in ended; signed in: {}", social->IsLoggedIn());
            if (callback)
                callback();
        });
    };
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
    if (const std::function<void(bool)> callback = std::exchange(m_curCallBack, nullptr))
        callback(result != 0);
}

} // namespace ZEVO::Tolvane
