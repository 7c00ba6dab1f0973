// Decides how a click reaches the callback of its button: by its number, from the input queue on the simulation side;
// see UiCallbacks.h. A second click in the same simulation frame is dropped before the queue, by
// `PlayerCommands::EnqueueUiAction` (Engine/Simulation/Input/PlayerCommands.cpp).
#include "Engine/Scripting/Events/UiCallbacks.h"

#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Scripting {

std::function<void()> UiCallbacks::NewUiCallback(Lua::Value callback, std::function<bool()> isInputBlocked)
{
    if (m_callbacks.size() > 2 * static_cast<std::size_t>(*m_alive) + 64)
        std::erase_if(m_callbacks, [](const auto& entry) { return entry.second.expired(); });
    std::shared_ptr<const Trigger> owned(new Trigger(MakeTrigger(std::move(callback))),
                                         [alive = m_alive](const Trigger* trigger) {
                                             --*alive;
                                             delete trigger;
                                         });
    ++*m_alive;
    const int id = ++m_lastId;
    m_callbacks.emplace(id, owned);
    return [this, owned, id, isInputBlocked = std::move(isInputBlocked)] {
        if (!isInputBlocked())
            OnUiCallback(id);
    };
}

void UiCallbacks::OnUiCallback(int id)
{
    if (m_owner.IsPresentation())
        RunUiCallback(id);
    else
        m_owner.GetScriptingApi().Sim.Input->Commands().EnqueueUiAction(id);
}

void UiCallbacks::RunUiCallback(int id)
{
    if (id < 1 || id > m_lastId)
        return;
    const auto found = m_callbacks.find(id);
    if (const std::shared_ptr<const Trigger> callback = found == m_callbacks.end() ? nullptr : found->second.lock())
        m_owner.RunTrigger(*callback);
    else
        Platform::Log::Error("Callback is called on already destroyed UI.");
}

} // namespace ZEVO::Engine::Scripting
