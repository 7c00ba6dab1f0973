#pragma once

#include "Game/Shell/Kernel/MonoSingleton.h"

#include <functional>
#include <optional>

namespace ZEVO::Tolvane {

/// Starts the phone platform's performance telemetry where there is one.
class PerformanceTelemetryManager final : public MonoSingleton<PerformanceTelemetryManager> {
public:
    static constexpr std::string_view Name = "PerformanceTelemetryManager";
    void Initialize() override;
};

/// Signs in with the social network.
class SocialLoginManager final : public MonoSingleton<SocialLoginManager> {
public:
    static constexpr std::string_view Name = "SocialLoginManager";
    void Initialize() override {}

    bool IsLoggedIn() const;
    std::optional<std::string> SocialUserId() const;
    std::optional<std::string> SocialAccessToken() const;
    /// Calls back once the kit has answered, whatever the outcome; callers read `IsLoggedIn` then.
    void Login(std::vector<std::string> permissions, std::function<void()> callback);

protected:
    void OnFocusChanged(bool hasFocus) override;
};

/// Signs in with the phone maker's account; there is none on this platform.
class AppleManager final : public MonoSingleton<AppleManager> {
public:
    static constexpr std::string_view Name = "AppleManager";
    void Initialize() override {}
    /// Whether the sign-in client supports this platform: it does not.
    static bool IsSupported() { return false; }
};

/// The SMS service. Sending does nothing: no message leaves, and the callback is neither called nor kept.
class SMSManager final : public MonoSingleton<SMSManager> {
public:
    static constexpr std::string_view Name = "SMSManager";
    void Initialize() override {}

    void SendSMSTo(const std::string& to, std::function<void(bool)> callback);
    /// Calls a stored callback with whether `result` is not 0, then forgets it.
    void OnSendSMSResult(int result);

private:
    std::function<void(bool)> m_curCallBack;
};

} // namespace ZEVO::Tolvane
