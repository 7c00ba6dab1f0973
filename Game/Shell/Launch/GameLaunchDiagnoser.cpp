// Decides what the launch diagnostics send, when they try again and when they give up; see GameLaunchDiagnoser.h.
#include "Game/Shell/Launch/GameLaunchDiagnoser.h"

#include "Engine/Assets/DeviceProfile.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Kernel/ShellSettings.h"
#include "Platform/Core/Json.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Net/Http.h"
#include "Platform/Scene/Scene.h"

#include <chrono>
#include <ctime>
#include <random>

namespace ZEVO::Tolvane {

using namespace Platform;

namespace {

// Joins 32 random hex digits in groups of 8, 4, 4, 4 and 12 with hyphens, 36 characters in all.
// Each digit is drawn freely, so the text has the shape of a GUID but marks no GUID version.
std::string NewGuid()
{
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string text;
    for (const int group : {8, 4, 4, 4, 12}) {
        if (!text.empty())
            text += '-';
        for (int i = 0; i < group; ++i)
            text += "0123456789abcdef"[digit(device)];
    }
    return text;
}

} // namespace

std::string UniversalSortableUtcNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // Fills the local utc, where gmtime would return a buffer shared by the whole process.
    gmtime_r(&now, &utc);
    // The format yields 20 characters and a terminator, so 32 is enough.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%SZ", &utc);
    return text;
}

GameLaunchDiagnoser& GameLaunchDiagnoser::GetOrCreate(Scene& scene)
{
    if (GameLaunchDiagnoser* found = Get(scene))
        return *found;
    SceneObject& object = scene.Create("GameLaunchDiagnoser");
    // The launch moves through several scenes, and Run must keep reporting through those changes.
    object.KeepAcrossScenes();
    return object.Add<GameLaunchDiagnoser>();
}

GameLaunchDiagnoser* GameLaunchDiagnoser::Get(Scene& scene)
{
    return scene.FindFirst<GameLaunchDiagnoser>(Search::All);
}

void GameLaunchDiagnoser::OnCreate()
{
    m_key = NewGuid();
    // Send has to be settled before the SetProperty and UpdateState calls below, because both drop
    // their events while it is empty. One that is already set is kept.
    if (!Send) {
        const Preferences& preferences = GetScene().Service<Preferences>();
        const std::string server = ShellSettings::SupportServer(preferences);
        if (server.empty()) {
            Log::Info("No support server is set, so launches are not reported.");
        } else {
            Send = [this, endpoint = GameKernel::CombineUrl(server, Path)](std::string payload, bool& accepted) {
                return SendEvent(endpoint, std::move(payload), accepted);
            };
        }
    }
    const App* app = App::Instance();
    const Engine::Assets::DeviceInfo& device = Engine::Assets::DeviceProfile::Of(GetScene()).Device();
    SetProperty("identifier", app && app->Package() ? *app->Package() : std::string("zevo"));
    SetProperty("platform", BuildInfo::Platform());
    SetProperty("version", ApplicationVersion());
    SetProperty("deviceName", device.DeviceName);
    SetProperty("operatingSystem", device.OperatingSystem);
    // Queued behind the five properties and before Run starts, so the first payload is a batch
    // with at least these six events.
    UpdateState("Awake");
    if (Send)
        StartRoutine(Run());
}

void GameLaunchDiagnoser::UpdateState(const std::string& state)
{
    // Keeps "Finish" the last state in the queue, whatever is reported later.
    if (m_finish)
        return;
    m_lastState = state;
    if (Send)
        m_queue.push_back(StateEvent(state));
}

void GameLaunchDiagnoser::SetProperty(const std::string& key, const std::string& value)
{
    if (!m_finish && Send)
        m_queue.push_back(PropertyEvent(key, value));
}

void GameLaunchDiagnoser::Finish()
{
    // The flag must be set after this call: UpdateState ignores everything once it is set, and
    // "Finish" would never be queued. Run still sends what is queued before it ends.
    UpdateState("Finish");
    m_finish = true;
}

std::string GameLaunchDiagnoser::StateEvent(const std::string& state) const
{
    // An object outside a scene has no scene clock, so its events carry 0 seconds.
    const double seconds = Object().IsInScene() ? GetScene().Time().Now : 0;
    return Json(Json::Object{{"key", m_key},
                             {"time", UniversalSortableUtcNow()},
                             {"type", "event"},
                             {"event", Json(Json::Object{{"time", seconds}, {"state", state}})}})
        .Dump();
}

std::string GameLaunchDiagnoser::PropertyEvent(const std::string& key, const std::string& value) const
{
    return Json(Json::Object{{"key", m_key},
                             {"time", UniversalSortableUtcNow()},
                             {"type", "property"},
                             {"property", Json(Json::Object{{"key", key}, {"value", value}})}})
        .Dump();
}

std::string GameLaunchDiagnoser::Batch(const std::deque<std::string>& events)
{
    // The events are already dumped to text, so the array holds JSON strings, not nested objects,
    // and a reader has to parse each element again.
    Json::Array batch(events.begin(), events.end());
    return Json(Json::Object{{"type", "batch"}, {"batch", Json(std::move(batch))}}).Dump();
}

// Sends one payload at a time and holds it until it is accepted, while newer events gather in the
// queue. A new payload is chosen in this order: queued events, the end of the routine, the
// timeout, the heartbeat.
Routine GameLaunchDiagnoser::Run()
{
    Scene& scene = GetScene();
    const double start = scene.Time().Now;
    std::optional<std::string> payload;
    float delay = StartDelay;
    for (;;) {
        if (!payload) {
            if (!m_queue.empty()) {
                payload = m_queue.size() == 1 ? m_queue.front() : Batch(m_queue);
                m_queue.clear();
            } else if (m_finish) {
                // Reached only with an empty queue and no payload still held, so "Finish" has been
                // accepted by then.
                co_return;
            } else if (scene.Time().Now - start > GiveUpSeconds) {
                // Made directly, since UpdateState would only queue it. With the flag set, the
                // routine ends once this payload is accepted.
                payload = StateEvent("Timeout");
                m_finish = true;
            } else {
                payload = StateEvent(m_lastState);
            }
        }
        // While offline nothing is sent and the delay stays as it is; the same payload waits for
        // the next turn.
        if (IsInternetReachable()) {
            bool accepted = false;
            // Send writes through a reference, which stays valid because accepted lives in this
            // suspended routine's frame.
            co_await Send(*payload, accepted);
            if (accepted) {
                payload.reset();
                delay = StartDelay;
            } else {
                // Repeated failures wait 10, 20, 40 and then 60 s each time; one success returns
                // to 5 s.
                delay = std::min(delay * 2, MaxDelay);
            }
        }
        co_await scene.WaitSeconds(delay);
    }
}

// The texts are taken by value so that the routine owns them across its waits. Only accepted
// refers to the caller's frame.
Routine GameLaunchDiagnoser::SendEvent(std::string endpoint, std::string payload, bool& accepted)
{
    HttpTransfer transfer({.Url = std::move(endpoint),
                           .Body = Bytes(payload.begin(), payload.end()),
                           .ContentType = "application/json",
                           .CaFile = ShellSettings::CaFile(GetScene().Service<Preferences>()),
                           .TotalTimeout = std::chrono::seconds(60)});
    while (!transfer.Poll())
        co_await NextFrame();
    // A status from 1 to 399 counts, so a 302 is accepted, while a 404 or a 500 makes Run send the
    // payload again.
    accepted = transfer.Error().empty() && transfer.Status() > 0 && transfer.Status() < 400;
}

} // namespace ZEVO::Tolvane
