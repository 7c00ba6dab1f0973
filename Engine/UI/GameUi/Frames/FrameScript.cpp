// Decides a frame's script side: its callbacks, its `State` values and the bindings that run again when one changes,
// and its Lua controller.

#include "Engine/UI/GameUi/Frames/FrameScript.h"

#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"

// Whatever calls a script does so through a copy: the script may replace its own callback or destroy the frame.
namespace ZEVO::Engine::UI {

// The state is made at first use. `Scripts` throws if the host has no scripting engine, so
// everything that needs a state fails then too.
FrameState& FrameScript::GetOrCreateState()
{
    if (!m_state)
        m_state = m_frame.Host().Scripts().NewState(m_frame);
    return *m_state;
}

void FrameScript::SetStateValue(const std::string& name, const FrameState::Value& value)
{
    GetOrCreateState().SetStateValue(name, value);
}

void FrameScript::AddStateProperty(Frame& target, const std::string& expression,
                                   std::function<void(Frame&, StateExpression&)> apply)
{
    // The prefix makes the expression give back its value: "hp / 2" runs as "return hp / 2". The
    // state is this frame's, even if `target` is another frame. Nothing is applied before the next
    // `StateUpdate`.
    auto function = GetOrCreateState().CreateStateExpression("return " + expression);
    m_stateProperties.push_back({target.weak_from_this(), std::move(function), std::move(apply)});
}

// Unlike a property's expression, the statements get no "return". The callback holds on to the
// function it runs.
Action FrameScript::CreateCallbackFunction(const std::string& statements)
{
    return [function = GetOrCreateState().CreateStateExpression(statements)] { function->RunStatements(); };
}

void FrameScript::StateUpdate()
{
    const auto liveTarget = [](const StateProperty& property) {
        const FramePtr target = property.Target.lock();
        return target && !target->Destroyed() ? target : nullptr;
    };
    // Properties of dead targets are dropped first. The loop below still checks each target again,
    // because one setter may destroy the target of a later one.
    std::erase_if(m_stateProperties, [&](const StateProperty& property) { return !liveTarget(property); });
    for (const StateProperty& property : std::vector(m_stateProperties)) {
        try {
            if (const FramePtr target = liveTarget(property))
                property.Setter(*target, *property.LuaFunction);
        } catch (const std::exception& error) {
            Platform::Log::Error("{}", Platform::Escaped(error.what()));
            Platform::Log::Error("Failed to update UI property.");
        }
    }
}

void FrameScript::CreateLuaController(const std::string& module)
{
    if (LuaController.empty() || m_controller || m_frame.Destroyed())
        return;
    // Creating the controller may run script code that destroys this frame. The result is then not
    // stored, so a destroyed frame does not hold on to it.
    const auto controller = m_frame.Host().Scripts().CreateLuaController(m_frame, module, LuaController);
    if (!m_frame.Destroyed())
        m_controller = controller;
    // An inactive frame's controller hears `OnEnable` later, from `HandleActiveChanged`.
    if (controller && m_frame.ActiveInHierarchy())
        controller->OnEnable();
}

void FrameScript::SendLuaControllerOnPreview()
{
    if (const auto controller = m_controller)
        controller->OnPreview();
}

void FrameScript::SetCallback(FrameEvent event, Action action)
{
    if (m_frame.Destroyed())
        return;
    m_callbacks[Index(event)] = std::move(action);
    // The host lists the frame only while it is active and has an action. Setting an empty action
    // takes it off the list.
    if (event == FrameEvent::ClickOutside)
        m_frame.Host().SetListensForClickOutside(m_frame, HasCallback(event) && m_frame.ActiveInHierarchy());
}

void FrameScript::Raise(FrameEvent event)
{
    const auto run = [](Action action) {
        if (action)
            action();
    };
    if (event == FrameEvent::Click) {
        for (const Action& action : std::vector(PauseMenuActions))
            action();
        // Checked after the pause menu's actions, which may have destroyed the frame or blocked
        // input. The other events do not ask about the block.
        if (m_frame.Destroyed() || m_frame.Host().IsInputBlocked(m_frame))
            return;
        run(XmlOnClick);
    }
    // Looked up only now, so a callback that `XmlOnClick` has just replaced already counts.
    run(m_callbacks[Index(event)]);
}

void FrameScript::HandleActiveChanged(bool active)
{
    if (HasCallback(FrameEvent::ClickOutside))
        m_frame.Host().SetListensForClickOutside(m_frame, active);
    const auto controller = m_controller;
    if (!controller)
        return;
    // One controller's error must not leave the rest of the tree half switched.
    try {
        active ? controller->OnEnable() : controller->OnDisable();
    } catch (const std::exception& error) {
        Platform::Log::Error("{}", Platform::Escaped(error.what()));
    }
}

// The controller is dropped without a call to `OnDisable`. `PauseMenuActions` stay, as they do not
// belong to the scripts.
void FrameScript::Release()
{
    m_stateProperties.clear();
    m_state.reset();
    m_controller.reset();
    XmlOnClick = nullptr;
    m_callbacks = {};
}

} // namespace ZEVO::Engine::UI
