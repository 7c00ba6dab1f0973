#pragma once

// The callbacks that wait for an answer of the host or of a side itself, and how each answer reaches its callback
// (`TriggerCallbackManager::Answer`).

#include "Engine/Components/InputValues.h"
#include "Engine/Scripting/Events/EventManager.h"
#include "Platform/Core/LogBudget.h"

namespace ZEVO::Engine::Scripting {

class ScriptingSystem;

/// The bytes of script text that an answer holds, for `TextBytesPerEntry` (LevelLimits.h).
std::size_t AnswerText(const TriggerCallbackData& data);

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

    /// An answer for a number that has no callback (never registered, or a one-shot already answered) is logged, the
    /// first `MaxReportedMissing` of them: a script can send such answers at every call.
    void RunTrigger(int instanceId, const TriggerCallbackData& data);
    static constexpr int MaxReportedMissing = 10;
    /// What `MaxRegistrations` (LevelLimits.h) counts of these: each callback that waits for an answer, and each answer
    /// on its way on the presentation side, with each KiB of its text, until it is delivered.
    std::size_t Count() const { return m_callbacks.size() + m_localAnswerEntries; }
    /// Delivers the presentation side's answers. Those that it has not reached when a callback fails are dropped.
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
    std::size_t m_localAnswerEntries = 0;
    Platform::LogBudget m_reportedMissing{
        MaxReportedMissing, Platform::LogLevel::Error,
        "More triggers are called with ids that cannot be found; they are not logged."};
};

} // namespace ZEVO::Engine::Scripting
