#pragma once

#include "Platform/Scene/Component.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace ZEVO::Tolvane {

/// Tells the support server how far each launch got: states and properties become small JSON events, queued and
/// posted with growing waits after failures, and the last state is repeated as a heartbeat. It gives up 300 s after
/// it started unless finished before. Without a support server it records no events and sends nothing.
class GameLaunchDiagnoser final : public Platform::Component {
public:
    static constexpr std::string_view Path = "/api/events";
    static constexpr float StartDelay = 5;
    static constexpr float MaxDelay = 60;
    static constexpr double GiveUpSeconds = 300;

    /// Finds the one in the scene, or makes it on a persistent object of its own.
    static GameLaunchDiagnoser& GetOrCreate(Platform::Scene& scene);
    static GameLaunchDiagnoser* Get(Platform::Scene& scene);

    void UpdateState(const std::string& state);
    void SetProperty(const std::string& key, const std::string& value);
    /// Records "Finish" and takes nothing more.
    void Finish();

    const std::string& Key() const { return m_key; }
    bool IsFinished() const { return m_finish; }
    const std::deque<std::string>& Queue() const { return m_queue; }

    /// Sends one payload and calls back with whether it was accepted. Set when the diagnoser is made: to an HTTP post
    /// when a support server is set, else left empty, and then nothing is queued or sent. Tests set it before.
    std::function<Platform::Routine(std::string payload, bool& accepted)> Send;
    /// Whether the device can reach the internet.
    std::function<bool()> IsInternetReachable = [] { return true; };

    /// The texts of the events, for a UTC time in its sortable form and seconds since the start.
    std::string StateEvent(const std::string& state) const;
    std::string PropertyEvent(const std::string& key, const std::string& value) const;
    static std::string Batch(const std::deque<std::string>& events);

protected:
    void OnCreate() override;

private:
    Platform::Routine Run();
    Platform::Routine SendEvent(std::string endpoint, std::string payload, bool& accepted);

    std::string m_key;
    std::deque<std::string> m_queue;
    bool m_finish = false;
    std::string m_lastState;
};

/// "2023-05-04 17:03:09Z": the current UTC time in the universal sortable form of the launch events.
std::string UniversalSortableUtcNow();

} // namespace ZEVO::Tolvane
