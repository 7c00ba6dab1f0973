// Decides how an answer reaches the callback that waits for it, and when the callback counts no more; see
// TriggerCallbackManager.h.
#include "Engine/Scripting/Events/TriggerCallbackManager.h"

#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Scripting {

std::size_t AnswerText(const TriggerCallbackData& data)
{
    if (const auto* const table = std::get_if<TableJson>(&data))
        return table->Text.size();
    if (const auto* const text = std::get_if<std::string>(&data))
        return text->size();
    return 0;
}

int TriggerCallbackManager::Register(Lua::Value callback, bool persistent)
{
    m_callbacks.emplace(m_nextInstanceId, Item{persistent, MakeTrigger(std::move(callback))});
    return m_nextInstanceId++;
}

void TriggerCallbackManager::Replace(int instanceId, Lua::Value callback)
{
    m_callbacks.at(instanceId).Callback = MakeTrigger(std::move(callback));
}

void TriggerCallbackManager::Answer(int instanceId, TriggerCallbackData data)
{
    if (m_owner.IsPresentation()) {
        m_localAnswerEntries += 1 + Simulation::EntriesOfText(AnswerText(data));
        m_localAnswers.emplace_back(instanceId, std::move(data));
    } else
        m_owner.GetScriptingApi().Sim.Input->Commands().EnqueueRunTriggerCallback(instanceId, data);
}

void TriggerCallbackManager::RunLocalAnswers()
{
    // Taken out first, since a callback may answer another. They count no more once taken: a failing callback drops
    // the rest.
    m_localAnswerEntries = 0;
    for (const auto& [instanceId, data] : std::exchange(m_localAnswers, {}))
        RunTrigger(instanceId, data);
}

void TriggerCallbackManager::RunTrigger(int instanceId, const TriggerCallbackData& data)
{
    const auto found = m_callbacks.find(instanceId);
    if (found == m_callbacks.end()) {
        if (m_reportedMissing.Take())
            Platform::Log::Error("Trigger called with id {0} cannot be found.", instanceId);
        return;
    }
    const Trigger callback = found->second.Callback;
    if (!found->second.Persistent)
        m_callbacks.erase(found);

    std::visit(
        [&]<typename T>(const T& value) {
            if constexpr (std::is_same_v<T, std::monostate>)
                m_owner.RunTrigger(callback);
            else if constexpr (std::is_same_v<T, TableJson>)
                RunWithTable(callback, value.Text);
            else
                m_owner.RunTrigger(callback, {value});
        },
        data);
}

void TriggerCallbackManager::RunWithTable(const Trigger& callback, std::string_view json)
{
    // The text comes from a server, a peer or a file, so a faulty one must not end the frame.
    try {
        m_owner.RunTrigger(callback, {m_owner.Scripts().JsonToLuaTable(json)});
    } catch (const Lua::LimitError&) {
        throw;
    } catch (const Lua::Error& error) {
        m_owner.Scripts().Host().LogApplicationException(error.what());
    }
}

} // namespace ZEVO::Engine::Scripting
