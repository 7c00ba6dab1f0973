// Decides when the frame's actions run and in what order, and cuts short a chain of actions that would never end; see
// ActionSystem.h.

#include "Engine/Simulation/Actions/ActionSystem.h"

#include "Engine/Simulation/Actions/ActionNames.h"
#include "Engine/Simulation/Actions/Dispatch.h"
#include "Engine/Simulation/Actions/FrameContext.h"
#include "Engine/Simulation/Actions/PlayerInputActions.h"
#include "Engine/Simulation/Effects/EffectInterpreter.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Ports/Host.h"
#include "Engine/Simulation/Ports/Outbox.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {

// Collects actions in one queue and empties it once per update, oldest first. An action goes to
// DispatchAction and, if that does not know its type, to the player's input. A handler may queue
// more actions, which run in the same drain, or call ExecuteAction to run one at once. The
// scripts' update follows only a drain that reached the end of the queue.
ActionSystem::ActionSystem(SimContext& sim)
    : SimSystem(sim, "ActionSystem"), m_playerInput(std::make_unique<PlayerInputActions>(sim))
{
    // Filled in the order of the type numbers, because ExecuteAction uses the type as the index.
    for (int type = 0; type < ActionTypeCount; ++type)
        m_profilerMarkers.emplace_back("ActionType." + NameOf(static_cast<ActionType>(type)));
    sim.Input->SetActions(m_playerInput.get());
}

ActionSystem::~ActionSystem()
{
    // The input system holds a plain pointer to m_playerInput, which is destroyed with this
    // object, so the pointer is taken back first.
    m_sim.Input->SetActions(nullptr);
}

void ActionSystem::SetScriptingSystem(IScriptingSystem* simulation, IScriptingSystem* presentation)
{
    m_sim.Scripts.Set(simulation, presentation);
    // One side is enough to queue the start, which then waits for the next drain.
    if (simulation || presentation)
        EnqueueAction({.Type = ActionType::InitializeTriggerScript});
}

void ActionSystem::EnqueueAction(const Action& action)
{
    // This logs and does not refuse: the action joins the queue all the same.
    if (action.Type == ActionType::ApplyEffect && action.EffectId == 0)
        Platform::Log::Error("Invalid action enqueued.");
    m_actions.push_back(action);
}

// What each type of action does is decided in Dispatch.cpp, or for a player's commands in PlayerInputActions.cpp.
void ActionSystem::ExecuteAction(const Action& action)
{
    // A negative type becomes a huge unsigned number, so this one comparison rejects both ends of
    // the range.
    if (const auto type = static_cast<std::size_t>(action.Type); type < m_profilerMarkers.size()) {
        const auto slice = m_profilerMarkers[type].Auto();
        if (DispatchAction(m_sim, action) || m_playerInput->Deliver(action))
            return;
    }
    // Drain has already moved m_next past this action, so after a throw the next drain goes on
    // with the one behind it.
    throw std::invalid_argument("Unhandled action type: " + NameOf(action.Type));
}

void ActionSystem::OnDeterministicUpdate()
{
    m_sim.Frame->Begin(m_sim);
    m_sim.Interpreter->BeginFrame();
    if (Drain())
        FinishFrame();
}

bool ActionSystem::Drain()
{
    for (std::int64_t count = 0;; ++count) {
        // With a longest drain of 50 the cut comes at 1000, with one of 300 at 3000. Cut drains do
        // not raise m_maxActionCount, so an endless chain cannot lift its own limit.
        if (count >= ActionLimitPerFrame && !DisableActionLimitPerFrame && count >= 10 * m_maxActionCount) {
            if (m_cutReports.Take())
                Platform::Log::Error("Actions executed exceed per-frame limit ({0} >= {1}). There are likely an "
                                     "infinite chain of actions in the data or trigger.",
                                     count, ActionLimitPerFrame);
            Clear();
            m_playerInput->DiscardPayloads();
            return false;
        }
        if (m_next == m_actions.size()) {
            Clear();
            m_maxActionCount = std::max(m_maxActionCount, count);
            return true;
        }
        // A copy: the handler may queue more, which moves the queue.
        ExecuteAction(Action(m_actions[m_next++]));
    }
}

void ActionSystem::Clear()
{
    m_actions.clear();
    // m_next indexes m_actions, so the two are reset together.
    m_next = 0;
}

void ActionSystem::FinishFrame()
{
    // What the scripts queue here waits for the next frame's drain, as this one's is over.
    m_sim.Scripts.SimulationSide().Update();
    m_sim.Host.UpdateDataBindingValues();
    for (const DebugDrawCommand& command : m_sim.Frame->DebugDrawCommands)
        m_sim.Outbox.Draw(command);
}

} // namespace ZEVO::Engine::Simulation
