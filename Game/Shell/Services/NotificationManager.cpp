// Schedules, cancels and lists local notifications where the device has them; see NotificationManager.h.
#include "Game/Shell/Services/NotificationManager.h"

#include "Platform/Scene/Localization.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace ZEVO::Tolvane {

using namespace Platform;

namespace {

// One row pairs a mode's name with its number, and the table is searched by either one.
struct Mode {
    std::string_view Name;
    int Value;
};

// The combined modes are sums of the single ones: 3 is 1 + 2 and 7 is 1 + 2 + 4. Names and numbers
// must both stay unique, or GetCurrentMode could return another name than SetMode was given.
constexpr Mode Modes[] = {{"NoQueue", 0},
                          {"Queue", 1},
                          {"ClearOnForegrounding", 2},
                          {"RescheduleAfterClearing", 4},
                          {"QueueAndClear", 3},
                          {"QueueClearAndReschedule", 7}};

double UnixSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string LocalTimeText(double unixSeconds)
{
    // Rounded down to the whole second, so 10.9 is shown as second 10.
    const std::time_t time = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return text;
}

} // namespace

void NotificationManager::OnCreate()
{
    MonoSingleton::OnCreate();
    // A clock that was set before creation is kept; the system clock only fills the gap.
    if (!Now)
        Now = UnixSeconds;
    // Both pointers start on the same service. m_manager doubles as the availability flag that the
    // other methods test, while m_centre stays set.
    m_centre = m_manager = OutsideServices::Current().Notifications;
    // 3 is "QueueAndClear" in the table above.
    m_manager->SetMode(3);
    const NotificationCentre::Channel channel{.Id = std::string(ChannelId),
                                              .Name = std::string(ChannelName),
                                              .Description = std::string(ChannelDescription),
                                              .Sound = false,
                                              .Badge = true,
                                              .Lights = false,
                                              .Vibrates = false,
                                              .HighPriority = false,
                                              .Public = true};
    // The callback may run after this object is gone. A handle can be tested for that, where a
    // captured this would dangle.
    Handle<NotificationManager> self(this);
    m_manager->Initialize({channel}, [self](bool available) {
        // Focus changes come from the scene, so only availability is left to decide.
        if (self && !available)
            self->m_manager.reset();
    });
}

void NotificationManager::OnFocusChanged(bool hasFocus)
{
    if (m_manager && m_focusChangedCallback)
        m_focusChangedCallback(hasFocus);
}

std::optional<int> NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                                         double timeInSeconds)
{
    // An empty result means that nothing was scheduled; CancelNotification accepts it and does
    // nothing.
    if (!m_manager)
        return std::nullopt;
    NotificationCentre::Notification notification;
    notification.Title = title;
    notification.Body = body;
    notification.Group = ChannelId;
    // The delay becomes an absolute time: with Now() at 1000 and a delay of 60, delivery is at
    // 1060.
    notification.DeliveryTime = Now() + timeInSeconds;
    notification.SmallIcon = DefaultSmallIcon;
    notification.LargeIcon = DefaultLargeIcon;
    // The game schedules its own again; the service must not repeat this one after clearing.
    notification.Reschedule = false;
    return m_manager->Schedule(notification);
}

std::optional<int> NotificationManager::SendNotificationWithoutTitle(const std::string& body, double timeInSeconds)
{
    const auto* localization = GetScene().FindService<Localization>();
    const std::optional<std::string> title =
        localization ? localization->Translate("ui/notification/title") : std::nullopt;
    // Without a localization service or a translation of the key, the notification goes out with
    // an empty title.
    return SendNotification(title.value_or(""), body, timeInSeconds);
}

void NotificationManager::CancelNotification(std::optional<int> id)
{
    if (m_manager && id)
        m_manager->Cancel(*id);
}

void NotificationManager::SetMode(const std::string& mode)
{
    if (!m_manager)
        return;
    const auto* found = std::ranges::find(Modes, std::string_view(mode), &Mode::Name);
    m_manager->SetMode(found == std::end(Modes) ? 0 : found->Value);
}

std::string NotificationManager::GetCurrentMode() const
{
    if (!m_manager)
        return {};
    const int mode = m_manager->Mode();
    // A number that is not in the table, such as 5, gives an empty string, the same answer as an
    // unavailable service.
    const auto* found = std::ranges::find(Modes, mode, &Mode::Value);
    return found == std::end(Modes) ? std::string() : std::string(found->Name);
}

std::string NotificationManager::GetPendingNotificationStatusString() const
{
    if (!m_manager)
        return {};
    std::vector<NotificationCentre::Notification> pending = m_manager->Pending();
    // Soonest first; the stable sort leaves notifications with equal times in the order the
    // service listed them.
    std::ranges::stable_sort(pending, {}, &NotificationCentre::Notification::DeliveryTime);
    // Read once, so that all the remaining times in the list count from the same moment.
    const double now = Now();
    std::string text;
    for (const NotificationCentre::Notification& notification : pending) {
        text += fmt::format("ID: <color=#2C87C9>{}</color> is scheduled at <color=#2C87C9>{}</color>.", notification.Id,
                            LocalTimeText(notification.DeliveryTime));
        // Rounded to the nearest second, so 59.6 shows as 60; a delivery time already past shows
        // as a negative number.
        text += fmt::format(" Remaining Seconds: <color=#2C87C9>{}</color>\n",
                            static_cast<long long>(std::nearbyint(notification.DeliveryTime - now)));
        text += "        Content: <color=#D69D85>" + notification.Body + "</color>\n";
    }
    // An empty list gets this text, while an unavailable service gives an empty string above, so a
    // caller can tell the two apart.
    return text.empty() ? "No Pending Notifications" : text;
}

std::optional<int> NotificationManager::GetLastNotificationId() const
{
    // The notification that opened the app is known even where the service cannot schedule.
    return m_centre ? m_centre->LastNotificationId() : std::nullopt;
}

} // namespace ZEVO::Tolvane
