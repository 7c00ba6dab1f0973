#pragma once

#include "Engine/UI/GameUi/Bindings/BindingRegistry.h"
#include "Engine/UI/GameUi/Frames/Forward.h"

#include <string_view>
#include <variant>
#include <vector>

// What the interface needs of the scripts. Errors of scripts arrive as exceptions.
namespace ZEVO::Engine::UI {

/// Code that was compiled against a frame's state.
class StateExpression {
public:
    virtual ~StateExpression() = default;

    virtual double EvaluateNumber() = 0;
    virtual std::string EvaluateString() = 0;
    virtual bool EvaluateBool() = 0;
    virtual void RunStatements() = 0;
};

/// The script table that holds the named values of one instance of a template.
class FrameState {
public:
    using Value = std::variant<std::string, double, bool>;

    virtual ~FrameState() = default;

    virtual void SetStateValue(const std::string& name, const Value& value) = 0;
    virtual std::shared_ptr<StateExpression> CreateStateExpression(const std::string& source) = 0;
};

/// The script object behind a template that names a controller.
class ILuaController {
public:
    virtual ~ILuaController() = default;

    virtual void OnEnable() = 0;
    virtual void OnDisable() = 0;
    virtual void OnPreview() = 0;
};

/// One side's scripts, as its host sees them. The host lets go of all that these made when it is unbound.
class UiScripts : public DataBindingSource {
public:
    virtual std::shared_ptr<FrameState> NewState(Frame& stateRoot) = 0;
    /// Appends the roots of the states that have changed since the last call.
    virtual void GetModifiedStates(std::vector<FramePtr>& stateRoots) = 0;
    virtual std::shared_ptr<ILuaController> CreateLuaController(Frame& frame, const std::string& module,
                                                                const std::string& name) = 0;
    /// Misuse that a level can carry on after. It is logged or thrown, as the level chooses.
    virtual void ReportError(const std::string& message) = 0;
    /// The same for misuse that a script may repeat at every call, of the kind that `kind` names in the plural. The
    /// scripts decide how many reach the log; a level that throws its errors gets each one thrown.
    virtual void ReportRepeatedError(std::string_view kind, const std::string& message) = 0;

protected:
    ~UiScripts() = default;
};

} // namespace ZEVO::Engine::UI
