// Decides when a frame begins and what its step is (`AdvanceClock`), from the pace that TimeScaleManager.cpp works out,
// and whether a frame's inputs apply (`Apply`); the order in which they apply is ProcessInputs.cpp's.

#include "Engine/Simulation/Input/InputSystem.h"

#include "Engine/Simulation/Input/FrameInput.h"
#include "Engine/Simulation/Input/ProcessInputs.h"

#include <stdexcept>

namespace ZEVO::Engine::Simulation {

// Turns host ticks into simulation frames. A tick must find a new rendered frame, no pause and a
// frame from the source before it moves the clock and passes the inputs on. A tick that stops
// early leaves the game time as it was. Once a frame has been taken, the host has to set a new
// frame number before the next update, or that update does nothing.
InputSystem::InputSystem(World& world, const InputSystemSettings& settings)
    : System(world, "InputSystem"), m_settings(settings), m_commands(*this, world),
      m_frameCounter(Perfetto::RegisterName("SimulationFrame"))
{}

InputSystem::~InputSystem() = default;

void InputSystem::SetInputProxy(std::unique_ptr<InputProxy> proxy)
{
    m_inputProxy = std::move(proxy);
    // A rate of 16 gives a step of 0.0625 s. Installing a null source throws here, through
    // `Proxy`.
    m_clock.TargetFrameTimeFloat = 1 / static_cast<float>(Proxy().GetTargetFrameRate(m_settings));
    m_clock.TargetFrameTime = FP::FromFloat(m_clock.TargetFrameTimeFloat);
}

InputProxy& InputSystem::Proxy() const
{
    if (!m_inputProxy)
        throw std::logic_error("The input system has no input source.");
    return *m_inputProxy;
}

void InputSystem::SetHostFrame(std::int64_t renderedFrame, float time)
{
    m_renderedFrame = renderedFrame;
    m_hostTime = time;
}

void InputSystem::SetFastForward(bool enable)
{
    m_time.SetFastForward(enable);
    if (m_actions)
        m_actions->EnqueueSetFastForwardEvent(enable);
}

SnapshotCollector& InputSystem::CreateSnapshotCollector(std::string_view name) const
{
    return Proxy().CreateSnapshotCollector(name, m_settings);
}

void InputSystem::OnUpdate()
{
    m_clock.NewFrame = false;
    // Empty until the first frame is taken, so even rendered frame 0 passes.
    if (m_realFrameCount == m_renderedFrame)
        return;
    // `AdvanceClock` is not reached during a pause, so requests about the pace have to be taken up
    // here.
    if (m_time.IsPaused())
        return m_time.Update();

    const FrameInput* frame = m_inputProxy ? m_inputProxy->NextFrame() : nullptr;
    // The rendered frame is not marked as used, so the next poll may still take a frame in it.
    if (!frame) {
        m_fixedDeltaTime = PollInterval;
        return;
    }
    m_realFrameCount = m_renderedFrame;
    AdvanceClock();
    Apply(*frame);
    if (m_clock.FrameCount == 1)
        CheckGlobalVariables();
    Perfetto::SimulationCounter(m_frameCounter, m_clock.FrameCount);
}

void InputSystem::AdvanceClock()
{
    m_clock.NewFrame = true;
    ++m_clock.FrameCount;
    // At 16 frames per second and a speed factor of 2, `GameTime` grows by 0.0625 and
    // `ScaledGameTime` by 0.125.
    m_clock.ScaledDeltaTime = m_clock.TargetFrameTime * FP::FromFloat(m_time.GetSpeedFactor());
    m_clock.GameTime += m_clock.TargetFrameTime;
    m_clock.ScaledGameTime += m_clock.ScaledDeltaTime;
    m_clock.HostTime = m_hostTime;

    // This frame still plays at the old pace; requests made since the last one set the wait for the next.
    m_clock.AnimationTimeScale = m_time.TimeScale() * m_time.GetSpeedFactor();
    m_time.Update();
    // The update above may just have begun a pause; the wait then uses a scale of 1.
    const float timeScale = m_time.IsPaused() ? 1 : m_time.TimeScale();
    m_clock.RealDeltaTime = FP::FromFloat(m_clock.TargetFrameTimeFloat / timeScale);
    // With a step of 0.0625, a time scale of 2 and a multiplier of 1.25, the wait is 0.025 s,
    // while `RealDeltaTime` stays 0.03125.
    m_clock.NextDeltaTime = m_clock.TargetFrameTimeFloat / timeScale / m_inputProxy->FrameRateMultiplier();
    m_fixedDeltaTime = m_clock.NextDeltaTime;
}

void InputSystem::Apply(const FrameInput& frame)
{
    // The inputs are dropped even if no `m_gameEnd` is set.
    if (!frame.FinishedPlayers.empty()) {
        if (m_gameEnd)
            m_gameEnd->EnqueueDefeat();
    } else if (m_actions) {
        ProcessInputs(frame, m_world, *m_actions);
    }
}

void InputSystem::CheckGlobalVariables() const
{
    // The collector lasts only until the next one is created, so it is filled and finished in one
    // go.
    SnapshotCollector& collector = CreateSnapshotCollector("GlobalVariables");
    collector.Add("NoTolvane", m_settings.NoTolvane);
    collector.Add("DisableNavmeshObstaclesInRvo", m_settings.DisableNavmeshObstaclesInRvo);
    collector.Add("OverrideUpdateFrequency", m_settings.OverrideUpdateFrequency);
    collector.Finish();
}

} // namespace ZEVO::Engine::Simulation
