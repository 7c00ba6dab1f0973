#include "Engine/Scripting/Events/UiCallbacks.h"

#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Scripting {

std::function<void()> UiCallbacks::NewUiCallback(Lua::Value callback, std::function<bool()> isInputBlocked)
{
    auto owned = std::make_shared<const Trigger>(MakeTrigger(std::move(callback)));
    m_callbacks.push_back(owned);
    return [this, owned, id = static_cast<int>(m_callbacks.size()), isInputBlocked = std::move(isInputBlocked)] {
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
    if (id < 1 || id > std::ssize(m_callbacks))
        return;
    if (const std::shared_ptr<const Trigger> callback = m_callbacks[id - 1].lock())
        m_owner.RunTrigger(*callback);
    else
        Platform::Log::Error("Callback is called on already destroyed UI.");
}

int UiCallbacks::Count() const
{
    return static_cast<int>(std::ranges::count_if(m_callbacks, [](const auto& entry) { return !entry.expired(); }));
}

} // namespace ZEVO::Engine::Scripting
