#pragma once

// The script functions behind buttons (`UiCallbacks::OnUiCallback`). On the simulation side a click travels through the
// input queue as a number.

#include "Engine/Scripting/Events/EventManager.h"

namespace ZEVO::Engine::Scripting {

class ScriptingSystem;

/// The script functions behind buttons. On the simulation side a click travels through the input queue as a number, so
/// the numbers follow the order of registration and are never reused.
class UiCallbacks {
public:
    explicit UiCallbacks(ScriptingSystem& owner) : m_owner(owner) {}

    /// A handler for a UI frame, which alone keeps the callback alive. It must not be called once the side is gone.
    /// Throws unless `callback` is a function.
    std::function<void()> NewUiCallback(Lua::Value callback, std::function<bool()> isInputBlocked);
    void RunUiCallback(int id);

    /// How many are alive.
    int Count() const { return *m_alive; }

private:
    void OnUiCallback(int id);

    ScriptingSystem& m_owner;
    /// By id; the first has 1. Those whose frames are gone are dropped now and then, so that setting callbacks again
    /// and again takes no more memory.
    std::map<int, std::weak_ptr<const Trigger>> m_callbacks;
    int m_lastId = 0;
    /// Shared with the handlers, which may outlive this.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace ZEVO::Engine::Scripting
