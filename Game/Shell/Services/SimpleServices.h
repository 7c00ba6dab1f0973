#pragma once

// The small device services of the kernel: `PerformanceTelemetryManager`, `SocialLoginManager`, `AppleManager` and
// `SMSManager`, defined in SimpleServices.cpp.

#include "Game/Shell/Kernel/MonoSingleton.h"
#include "Game/Shell/Outside/OutsideServices.h"

#include <functional>
#include <optional>

namespace ZEVO::Tolvane {

/// Starts the phone platform's performance telemetry where there is one, and records loading times with it.
class PerformanceTelemetryManager final : public MonoSingleton<PerformanceTelemetryManager> {
public:
    static constexpr std::string_view Name = "PerformanceTelemetryManager";
    void Initialize() override;

    bool IsInitialized = false;

    /// "FIRSTRUN" 1, "COLDSTART" 2, "WARMSTART" 3, "HOTSTART" 4, "INTERLEVEL" 5, in any case; else 0, unknown.
    static int LoadingState(std::string_view name);
    /// Gives the recording's handle.
    std::uint64_t StartRecordingLoadingTime(std::string_view loadingStateName);
    std::uint64_t StartRecordingLoadingTime(int state, int source);
    void StopRecordingLoadingTime(std::uint64_t handle);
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

/// Signs in with the phone maker's account, where the platform has a sign-in client; elsewhere a sign-in ends at once.
class AppleManager final : public MonoSingleton<AppleManager> {
public:
    static constexpr std::string_view Name = "AppleManager";
    /// Takes the platform's sign-in client when it supports this platform.
    void Initialize() override;
    /// Whether the sign-in client supports this platform.
    static bool IsSupported();

    bool IsLoggedIn = false;
    std::string UserId;
    /// Calls back once the sign-in has ended, whatever the outcome; callers read `IsLoggedIn` then.
    void Login(std::function<void()> callback);

protected:
    void OnUpdate() override;

private:
    std::shared_ptr<AppleSignIn> m_signInClient;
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
