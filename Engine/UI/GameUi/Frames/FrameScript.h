#pragma once

// A frame's script side: callbacks, `State` values and its Lua controller, decided in FrameScript.cpp.

#include "Engine/UI/GameUi/Frames/UiScripts.h"

#include <array>

namespace ZEVO::Engine::UI {

enum class FrameEvent { Down, Up, Click, ClickOutside };

/// A frame's ties to the scripts: its state with the properties that follow it, its controller and its callbacks.
class FrameScript {
public:
    explicit FrameScript(Frame& frame) : m_frame(frame) {}

    /// Null until a value or a property has been added.
    FrameState* GetState() const { return m_state.get(); }
    void SetStateValue(const std::string& name, const FrameState::Value& value);
    /// `apply` evaluates the expression and gives the result to `target`, at every `StateUpdate` while `target` lives.
    void AddStateProperty(Frame& target, const std::string& expression,
                          std::function<void(Frame&, StateExpression&)> apply);
    Action CreateCallbackFunction(const std::string& statements);
    /// A property that fails is logged, and tried again the next time.
    void StateUpdate();

    /// The name of the controller that a template asks for.
    std::string LuaController;
    void CreateLuaController(const std::string& module);
    /// Null when there is none.
    ILuaController* GetLuaController() const { return m_controller.get(); }
    void SendLuaControllerOnPreview();

    /// A click runs these first, even while input is blocked; then the template's action, then the script's.
    std::vector<Action> PauseMenuActions;
    Action XmlOnClick;
    /// Replaces the script's action for an event.
    void SetCallback(FrameEvent event, Action action);
    bool HasCallback(FrameEvent event) const { return static_cast<bool>(m_callbacks[Index(event)]); }
    void Raise(FrameEvent event);

    void HandleActiveChanged(bool active);
    /// Lets go of everything that belongs to the scripts.
    void Release();

private:
    struct StateProperty {
        std::weak_ptr<Frame> Target;
        std::shared_ptr<StateExpression> LuaFunction;
        std::function<void(Frame&, StateExpression&)> Setter;
    };

    static std::size_t Index(FrameEvent event) { return static_cast<std::size_t>(event); }
    FrameState& GetOrCreateState();

    Frame& m_frame;
    std::shared_ptr<FrameState> m_state;
    std::vector<StateProperty> m_stateProperties;
    std::shared_ptr<ILuaController> m_controller;
    std::array<Action, 4> m_callbacks;
};

} // namespace ZEVO::Engine::UI
