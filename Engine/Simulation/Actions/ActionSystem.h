#pragma once

#include "Engine/Common/ObjectTracker.h"
#include "Engine/Components/Action.h"
#include "Engine/Simulation/SimSystem.h"
#include "Platform/Core/LogBudget.h"

namespace ZEVO::Engine::Simulation {

class PlayerInputActions;

/// The queue through which most changes of a game pass. Once a frame it runs every action in order, those that are
/// queued meanwhile too, and then the scripts' update.
class ActionSystem final : public SimSystem {
public:
    /// A drain is cut off when it reaches both this and ten times the longest drain so far.
    static constexpr int ActionLimitPerFrame = 1000;
    /// Drains cut off that are reported; those after are cut off all the same.
    static constexpr int ReportedCuts = 10;

    explicit ActionSystem(SimContext& sim);
    ~ActionSystem() override;

    /// Connects the scripts, and queues their start. With two nulls it only disconnects them.
    void SetScriptingSystem(IScriptingSystem* simulation, IScriptingSystem* presentation);

    void EnqueueAction(const Action& action);
    /// Runs the action at once, even in the middle of another. Throws for a type without a handler.
    void ExecuteAction(const Action& action);

    /// The actions that wait, oldest first.
    std::span<const Action> Pending() const { return std::span(m_actions).subspan(m_next); }

    bool DisableActionLimitPerFrame = false;

private:
    void OnDeterministicUpdate() override;
    /// False if the drain was cut off.
    bool Drain();
    void Clear();
    void FinishFrame();

    std::vector<Action> m_actions;
    std::size_t m_next = 0;
    std::int64_t m_maxActionCount = 0;
    std::unique_ptr<PlayerInputActions> m_playerInput;
    /// A level may make a chain that is cut off in every frame.
    Platform::LogBudget m_cutReports{
        ReportedCuts, Platform::LogLevel::Error,
        fmt::format("More than {} frames' actions were cut off; the others are not reported.", ReportedCuts)};
    /// By action type.
    std::vector<Perfetto::PerfettoSimulationMarker> m_profilerMarkers;
    Common::ObjectTracker m_tracker{"ActionSystem"};
};

} // namespace ZEVO::Engine::Simulation
