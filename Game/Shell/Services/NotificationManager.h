#pragma once

#include "Game/Shell/Kernel/MonoSingleton.h"
#include "Game/Shell/Outside/OutsideServices.h"

namespace ZEVO::Tolvane {

/// Schedules, cancels and lists the device's local notifications for the Lua game code, and tells it of focus
/// changes. Where the device has no notification service every operation is a no-op.
class NotificationManager final : public MonoSingleton<NotificationManager> {
public:
    static constexpr std::string_view Name = "NotificationManager";
    static constexpr std::string_view ChannelId = "default_notifications";
    static constexpr std::string_view ChannelName = "Default Notifications";
    static constexpr std::string_view ChannelDescription = "Default Notifications";
    static constexpr std::string_view DefaultSmallIcon = "icon_small";
    static constexpr std::string_view DefaultLargeIcon = "icon_large";

    void Initialize() override {}

    std::optional<int> SendNotification(const std::string& title, const std::string& body, double timeInSeconds);
    std::optional<int> SendNotificationWithoutTitle(const std::string& body, double timeInSeconds);
    void CancelNotification(std::optional<int> id);
    /// By its name, such as "QueueAndClear"; an unknown name sets "NoQueue".
    void SetMode(const std::string& mode);
    /// Empty when the service is unavailable.
    std::string GetCurrentMode() const;
    std::string GetPendingNotificationStatusString() const;
    /// The notification that opened the app; asked of the service even where it cannot schedule.
    std::optional<int> GetLastNotificationId() const;
    void RegisterFocusChangeCallback(std::function<void(bool)> callback)
    {
        m_focusChangedCallback = std::move(callback);
    }
    void DeregisterFocusChangeCallback() { m_focusChangedCallback = nullptr; }

    /// Seconds since 1970, UTC, and the offset of the local clock; replaced by tests.
    std::function<double()> Now;

protected:
    void OnCreate() override;
    void OnFocusChanged(bool hasFocus) override;

private:
    /// The service: `m_manager` while it is available, `m_centre` always.
    std::shared_ptr<NotificationCentre> m_manager;
    std::shared_ptr<NotificationCentre> m_centre;
    std::function<void(bool)> m_focusChangedCallback;
};

} // namespace ZEVO::Tolvane
