#pragma once

#include <span>
#include <string_view>
#include <vector>

// What the trigger compiler and the trigger editor must agree on.
namespace ZEVO::Engine::Scripting {

/// A type of the trigger language.
struct TypeDeclaration {
    enum class Value { Void, Number, String, Boolean, Struct };
    enum class Variable { Primitive, Array, Table };

    Value ValueType = Value::Void;
    Variable VariableType = Variable::Primitive;
    /// Of a `Struct`.
    std::string_view TypeName = {};
};

/// How a visual trigger is registered through one script function.
struct TriggerEvent {
    struct ContextParameter {
        std::string_view VariableId;
        /// Lua, read when the callback starts.
        std::string_view Value;
    };

    std::string_view Name;
    std::vector<ContextParameter> ContextParameters;
    /// The callback's place among the function's arguments, from 0.
    int CallbackPosition = 0;
    std::vector<std::string_view> CallbackParameters = {};
};

/// A function of the editor that is a piece of Lua and not a script function.
struct InternalFunction {
    struct Parameter {
        std::string_view Name;
        TypeDeclaration Type;
    };

    std::string_view Name;
    std::string_view Label;
    std::string_view DisplayName;
    TypeDeclaration ReturnType;
    std::vector<Parameter> Parameters;
    /// Lua, with `{}` for each argument.
    std::string_view Format;
};

std::span<const TriggerEvent> TriggerEvents();
std::span<const InternalFunction> InternalFunctions();

} // namespace ZEVO::Engine::Scripting
