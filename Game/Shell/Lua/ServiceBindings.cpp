// Puts the kernel's device services in `Host`, each found at every call; see ServiceBindings.h.
#include "Game/Shell/Lua/ServiceBindings.h"

#include "Game/Shell/Home/UiSound.h"
#include "Game/Shell/Lua/LuaCallBack.h"
#include "Game/Shell/Lua/LuaMembers.h"
#include "Game/Shell/Services/CrashReportingManager.h"
#include "Game/Shell/Services/NotificationManager.h"
#include "Game/Shell/Services/SimpleServices.h"

#include <fmt/core.h>

namespace ZEVO::Tolvane {
namespace {

template <typename Service>
Service& Require()
{
    if (Service* service = Service::Instance())
        return *service;
    throw Lua::Error(fmt::format("The game has no {}.", Service::Name));
}

/// A notification id, or nil where none was made.
Lua::Value IdOrNil(const std::optional<int>& value)
{
    return value ? Lua::Value(*value) : Lua::Value();
}

/// One service's members under its own name.
class ServiceObject : public Lua::Object {
public:
    explicit ServiceObject(std::string name) : m_name(std::move(name)), m_members(*this) {}

    std::string TypeName() const override { return m_name; }
    Lua::Value Get(const Lua::Value& key) override { return m_members.Get(key); }

    LuaMembers& Members() { return m_members; }

private:
    std::string m_name;
    LuaMembers m_members;
};

template <typename Service>
std::shared_ptr<ServiceObject> Make()
{
    return std::make_shared<ServiceObject>(std::string(Service::Name));
}

std::shared_ptr<ServiceObject> Notifications()
{
    auto object = Make<NotificationManager>();
    LuaMembers& members = object->Members();
    members.Method("SendNotification", [](std::string title, std::string body, double timeInSeconds) {
        return IdOrNil(Require<NotificationManager>().SendNotification(title, body, timeInSeconds));
    });
    members.Method("SendNotificationWithoutTitle", [](std::string body, double timeInSeconds) {
        return IdOrNil(Require<NotificationManager>().SendNotificationWithoutTitle(body, timeInSeconds));
    });
    members.Method("CancelNotification",
                   [](std::optional<int> id) { Require<NotificationManager>().CancelNotification(id); });
    members.Method("SetMode", [](std::string mode) { Require<NotificationManager>().SetMode(mode); });
    members.Method("GetCurrentMode", [] { return Require<NotificationManager>().GetCurrentMode(); });
    members.Method("GetPendingNotificationStatusString",
                   [] { return Require<NotificationManager>().GetPendingNotificationStatusString(); });
    members.Method("GetLastNotificationId",
                   [] { return IdOrNil(Require<NotificationManager>().GetLastNotificationId()); });
    members.Method("RegisterFocusChangeCallback", [](Lua::Value callback) {
        Require<NotificationManager>().RegisterFocusChangeCallback(
            [callback](bool hasFocus) { CallBack("focus change", callback, hasFocus); });
    });
    members.Method("DeregisterFocusChangeCallback",
                   [] { Require<NotificationManager>().DeregisterFocusChangeCallback(); });
    return object;
}

std::shared_ptr<ServiceObject> SocialLogin()
{
    auto object = Make<SocialLoginManager>();
    object->Members().Method("IsLoggedIn", [] { return Require<SocialLoginManager>().IsLoggedIn(); });
    object->Members().Method("Login", [](std::vector<std::string> permissions, Lua::Value callback) {
        Require<SocialLoginManager>().Login(std::move(permissions), [callback] { CallBack("sign-in", callback); });
    });
    return object;
}

std::shared_ptr<ServiceObject> AppleLogin()
{
    auto object = Make<AppleManager>();
    object->Members().Method("IsSupported", [] { return AppleManager::IsSupported(); });
    object->Members().Field("IsLoggedIn", [] { return Lua::Value(Require<AppleManager>().IsLoggedIn); });
    object->Members().Method("Login", [](Lua::Value callback) {
        Require<AppleManager>().Login([callback] { CallBack("sign-in", callback); });
    });
    return object;
}

std::shared_ptr<ServiceObject> Telemetry()
{
    auto object = Make<PerformanceTelemetryManager>();
    LuaMembers& members = object->Members();
    // A handle is a number to Lua; it is the kit's own, and never near the top of the range.
    members.Method("StartRecordingLoadingTime", [](Lua::Value state, std::optional<int> source) {
        PerformanceTelemetryManager& telemetry = Require<PerformanceTelemetryManager>();
        const std::uint64_t handle =
            state.IsString()
                ? telemetry.StartRecordingLoadingTime(state.AsString())
                : telemetry.StartRecordingLoadingTime(static_cast<int>(state.AsInteger()), source.value_or(0));
        return static_cast<std::int64_t>(handle);
    });
    members.Method("StopRecordingLoadingTime", [](std::int64_t handle) {
        Require<PerformanceTelemetryManager>().StopRecordingLoadingTime(static_cast<std::uint64_t>(handle));
    });
    return object;
}

} // namespace

void ExposeKernelServices(const std::function<void(std::string, Lua::Value)>& expose)
{
    expose("NotificationManager", Lua::Value(Notifications()));

    auto sms = Make<SMSManager>();
    sms->Members().Method("SendSMSTo", [](std::string to, Lua::Value callback) {
        Require<SMSManager>().SendSMSTo(to, [callback](bool sent) { CallBack("SMS", callback, sent); });
    });
    expose("SMSManager", Lua::Value(sms));

    expose("SocialLoginManager", Lua::Value(SocialLogin()));
    expose("AppleManager", Lua::Value(AppleLogin()));
    expose("PerformanceTelemetryManager", Lua::Value(Telemetry()));

    auto crashes = Make<CrashReportingManager>();
    crashes->Members().Method("SetUserId", [](std::string id) { Require<CrashReportingManager>().SetUserId(id); });
    expose("CrashReportingManager", Lua::Value(crashes));

    auto sounds = Make<UISoundManager>();
    sounds->Members().Method("LoadSound", [](std::string path) { Require<UISoundManager>().LoadSound(path); });
    sounds->Members().Method("PlaySound", [](std::string path) { Require<UISoundManager>().PlaySound(path); });
    expose("UISoundManager", Lua::Value(sounds));

    auto npcs = Make<NPCManager>();
    npcs->Members().Method("PlayAnimation",
                           [](int npcId, std::string clip) { Require<NPCManager>().PlayAnimation(npcId, clip); });
    expose("NPCManager", Lua::Value(npcs));
}

} // namespace ZEVO::Tolvane
