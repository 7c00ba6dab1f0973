#pragma once

#include "Engine/Components/InputValues.h"
#include "Engine/Scripting/Events/EventManager.h"

namespace ZEVO::Engine::Scripting {

class ScriptingSystem;

/// Callbacks that wait for an answer from outside the game. Each gets a number, which depends only on the order of
/// registration, so that a recorded answer finds its callback again.
class TriggerCallbackManager {
public:
    explicit TriggerCallbackManager(ScriptingSystem& owner) : m_owner(owner) {}

    /// Both throw unless `callback` is a function.
    int RegisterOnce(Lua::Value callback) { return Register(std::move(callback), false); }
    int RegisterPersistent(Lua::Value callback) { return Register(std::move(callback), true); }
    /// Gives a persistent registration another function under its number, which answers on their way then reach.
    /// Throws unless `callback` is a function.
    void Replace(int instanceId, Lua::Value callback);

    /// Sends an answer on its way. It arrives later: on the simulation side through the input queue, and on the
    /// presentation side in its next update.
    void Answer(int instanceId, TriggerCallbackData data = {});

    void RunTrigger(int instanceId, const TriggerCallbackData& data);
    /// How many wait for an answer.
    std::size_t Count() const { return m_callbacks.size(); }
    /// Delivers the presentation side's answers.
    void RunLocalAnswers();

private:
    struct Item {
        bool Persistent;
        Trigger Callback;
    };

    int Register(Lua::Value callback, bool persistent);
    void RunWithTable(const Trigger& callback, std::string_view json);

    ScriptingSystem& m_owner;
    std::map<int, Item> m_callbacks;
    int m_nextInstanceId = 0;
    std::vector<std::pair<int, TriggerCallbackData>> m_localAnswers;
};

} // namespace ZEVO::Engine::Scripting
