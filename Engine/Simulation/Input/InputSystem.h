#pragma once

#include "Engine/Common/Tracing.h"
#include "Engine/Simulation/Input/FrameClock.h"
#include "Engine/Simulation/Input/InputProxy.h"
#include "Engine/Simulation/Input/PlayerCommands.h"
#include "Engine/Simulation/Input/TimeScaleManager.h"
#include "Platform/Entities/System.h"

namespace ZEVO::Engine::Simulation {

class GameEndPort;
class InputActions;

/// The simulation's clock and its only door to the outside. On each tick it decides whether a frame begins, and if so
/// advances the clock and queues the frame's inputs. It must update before every deterministic system.
///
/// The host calls `SetHostFrame`, updates the simulation's group, and waits `FixedDeltaTime` for the next tick.
class InputSystem final : public Platform::System {
public:
    explicit InputSystem(World& world, const InputSystemSettings& settings = {});
    ~InputSystem() override;

    /// These come after construction, since they need the clock themselves. Without them, requests are dropped.
    void SetActions(InputActions* actions) { m_actions = actions; }
    void SetGameEnd(GameEndPort* gameEnd) { m_gameEnd = gameEnd; }

    /// Installs the source of frames, and with it the frame rate. Until then no frame is taken.
    void SetInputProxy(std::unique_ptr<InputProxy> proxy);
    /// For recording, logged values and the end of the game. Throws `std::logic_error` if there is no source.
    InputProxy& Proxy() const;
    /// Whether a source was installed: a level whose load failed before may have a world but was never played.
    bool HasProxy() const { return m_inputProxy != nullptr; }

    /// The number of the frame that the host is drawing, and its time in seconds. At most one simulation frame is
    /// taken for each number.
    void SetHostFrame(std::int64_t renderedFrame, float time);
    /// Host seconds until the next tick.
    float FixedDeltaTime() const { return m_fixedDeltaTime; }

    const FrameClock& Clock() const { return m_clock; }
    InputSystemSettings& Settings() { return m_settings; }
    const InputSystemSettings& Settings() const { return m_settings; }
    PlayerCommands& Commands() { return m_commands; }
    TimeScaleManager& Time() { return m_time; }
    const TimeScaleManager& Time() const { return m_time; }

    /// Doubles the pace, and tells the scripts.
    void SetFastForward(bool enable);

    /// Starts a check point of a few named values; add them, then call `Finish`.
    SnapshotCollector& CreateSnapshotCollector(std::string_view name) const;

private:
    /// How soon to ask again when the source has no frame.
    static constexpr float PollInterval = 0.01f;

    void OnUpdate() override;
    void AdvanceClock();
    void Apply(const FrameInput& frame);
    void CheckGlobalVariables() const;

    InputSystemSettings m_settings;
    FrameClock m_clock;
    TimeScaleManager m_time;
    PlayerCommands m_commands;
    Perfetto::NameId m_frameCounter;
    std::unique_ptr<InputProxy> m_inputProxy;
    InputActions* m_actions = nullptr;
    GameEndPort* m_gameEnd = nullptr;

    std::int64_t m_renderedFrame = 0;
    /// The rendered frame in which the last simulation frame was taken.
    std::optional<std::int64_t> m_realFrameCount;
    float m_hostTime = 0;
    float m_fixedDeltaTime = PollInterval;
};

} // namespace ZEVO::Engine::Simulation
