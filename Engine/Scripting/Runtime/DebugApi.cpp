// Writes a script call and its values as the text by which a replay compares its calls with the game's;
// `ScriptingApi::RecordOrCheckTriggerFunctionCall` (ScriptingApi.cpp) hands the text on, and
// `ReplayInputProxy::RecordOrCheckTriggerFunctionCall` (Engine/Simulation/Input/ReplayInputProxy.cpp) compares it.
#include "Engine/Scripting/Runtime/DebugApi.h"

#include "Engine/Scripting/Runtime/ScriptTypes.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NumberFormat.h"

namespace ZEVO::Engine::Scripting {
namespace {

using Kind = Lua::TypeInfo::Kind;

// Stands alike for a void result and for a nil string, optional or untyped value.
constexpr const char* Null = "<null>";

} // namespace

std::string DebugApi::DescribeCall(const FunctionInfo& function, Lua::Stack stack)
{
    // The result lies on top, above one value for each parameter: with two parameters it is at
    // index 3. For a void function the index is not read, so it does not matter that the top is
    // then an argument.
    std::string text = ConvertValueToString(stack, stack.Size(), *function.ReturnType);
    int index = 0;
    for (const ParameterInfo& parameter : function.Parameters)
        text.append(",").append(ConvertValueToString(stack, ++index, *parameter.Type));
    return text;
}

std::string DebugApi::ConvertValueToString(Lua::Stack stack, int index, const Lua::TypeInfo& type)
{
    switch (type.Is) {
    case Kind::Void:
        return Null;
    case Kind::Bool:
        return stack.ToBool(index) ? "True" : "False";
    case Kind::Int32:
    case Kind::Enum:
        return std::to_string(stack.ToInt32(index));
    case Kind::Int64:
        return std::to_string(stack.ToInt64(index));
    case Kind::Float:
        // Narrowed before formatting, so that digits a float cannot hold do not reach the text.
        return Platform::FormatNumber(static_cast<float>(stack.ToNumber(index)));
    case Kind::Double:
        return Platform::FormatNumber(stack.ToNumber(index));
    case Kind::String:
        return std::string(stack.IsNil(index) ? Null : stack.ToText(index));
    case Kind::Optional:
        return stack.IsNil(index) ? Null : ConvertValueToString(stack, index, *type.Element);
    case Kind::Any:
        return ConvertUntypedValueToString(stack, index);
    default:
        // The address identifies the type. Of the kinds that end up here, only the two vectors are
        // written by value; the others give just their type name, so two different values of such
        // a type yield equal text.
        const bool isVector = &type == &Lua::TypeOf<Float2>() || &type == &Lua::TypeOf<Float3>();
        return isVector ? type.RecordText(stack, index) : Unhandled(type.Name);
    }
}

// Goes by what Lua holds, since the declared type says nothing: the integer 3 is written as an
// Int64, but 3.0 as a double.
std::string DebugApi::ConvertUntypedValueToString(Lua::Stack stack, int index)
{
    switch (stack.TypeAt(index)) {
    case Lua::Type::Nil:
        return Null;
    case Lua::Type::Boolean:
        return ConvertValueToString(stack, index, Lua::TypeOf<bool>());
    case Lua::Type::Integer:
        return ConvertValueToString(stack, index, Lua::TypeOf<std::int64_t>());
    case Lua::Type::Number:
        return ConvertValueToString(stack, index, Lua::TypeOf<double>());
    case Lua::Type::String:
        return std::string(stack.ToText(index));
    default:
        return Unhandled(stack.ToValue(index).TypeName());
    }
}

std::string DebugApi::Unhandled(std::string typeName)
{
    // The insert succeeds only for a new name, so each type warns once per `DebugApi`, and the
    // names that the set starts with never do.
    if (m_unhandledTypes.insert(typeName).second)
        Platform::Log::Warning("Trigger function call with return value type {} is not recorded.", typeName);
    return typeName;
}

} // namespace ZEVO::Engine::Scripting
