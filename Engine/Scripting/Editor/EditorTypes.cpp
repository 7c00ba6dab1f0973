// Decides how the types of script functions appear to the trigger editor; see EditorTypes.h.
#include "Engine/Scripting/Editor/EditorTypes.h"

#include "Engine/Definitions/trigger_type.view.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Scripting {
namespace {

using Kind = Lua::TypeInfo::Kind;
using Value = TypeDeclaration::Value;

// Handles the types that can stand alone or as the element of a list. The three numeric kinds fall
// together as Number, so an Int32 and a Double look the same to the editor.
std::optional<TypeDeclaration> ConvertElementType(const ApiRegistry& api, const Lua::TypeInfo& type)
{
    switch (type.Is) {
    case Kind::Void:
        return TypeDeclaration{Value::Void};
    case Kind::Bool:
        return TypeDeclaration{Value::Boolean};
    case Kind::Int32:
    case Kind::Float:
    case Kind::Double:
        return TypeDeclaration{Value::Number};
    case Kind::String:
        return TypeDeclaration{Value::String};
    default:
        // Everything else must be registered with the API and becomes a Struct under its own name.
        // A list inside a list also lands here, since the caller takes off one level only.
        if (!api.FindType(type))
            return std::nullopt;
        return TypeDeclaration{.ValueType = Value::Struct, .TypeName = type.Name};
    }
}

} // namespace

std::optional<TypeDeclaration> DeclarationOf(const ApiRegistry& api, const Lua::TypeInfo& type)
{
    // Optional types are resolved through their element, and the wrapper itself leaves no trace in
    // the result. An optional String gives String and an optional Int32 gives nothing, but an
    // optional list of Int32 is kept: its value type is Number too, yet it is the array that may
    // be absent.
    if (type.Is == Kind::Optional) {
        // In triggers, numbers and flags cannot be absent.
        const auto present = DeclarationOf(api, *type.Element);
        return present && (type.Element->Is == Kind::List ||
                           (present->ValueType != Value::Number && present->ValueType != Value::Boolean))
                   ? present
                   : std::nullopt;
    }
    if (type.Is != Kind::List)
        return ConvertElementType(api, type);
    // The element decides the value type and the list adds only the array mark, so a list of Float
    // becomes Number with Array. If the element has no declaration, neither has the list.
    auto list = ConvertElementType(api, *type.Element);
    if (list)
        list->VariableType = TypeDeclaration::Variable::Array;
    return list;
}

std::optional<TypeDeclaration> DeclarationOf(const ApiRegistry& api, const ParameterInfo& parameter)
{
    // A type given for the editor takes the place of the parameter's real one.
    return DeclarationOf(api, parameter.EditorType ? *parameter.EditorType : *parameter.Type);
}

std::string_view ToJsonString(Value type)
{
    // Indexed by the number of the enum value, so the order here must follow the schema and a new
    // value needs its name at the same position.
    constexpr std::string_view Names[] = {"VOID", "NUMBER", "STRING", "BOOLEAN", "STRUCT"};
    return Names[static_cast<int>(type)];
}

std::string_view ToJsonString(TypeDeclaration::Variable type)
{
    constexpr std::string_view Names[] = {"PRIMITIVE", "ARRAY", "TABLE"};
    return Names[static_cast<int>(type)];
}

std::string ToJsonString(TriggerDataType type)
{
    const auto& schema = DescriptorOf(TriggerNative::TypeDeclaration_TriggerDataType{});
    return std::string(schema.Find(static_cast<int>(type))->ProtoName);
}

Platform::OrderedMap<std::string, InternalCompositeType> CollectTriggerInternalCompositeTypes(const ApiRegistry& api,
                                                                                              bool silent)
{
    Platform::OrderedMap<std::string, InternalCompositeType> types;
    for (const CompositeTypeInfo& info : api.Types) {
        const std::string& name = info.Type->Name;
        // The display name is a view into text that the registry refers to, either the given name
        // or the type's own, so the result must not outlive `api`.
        InternalCompositeType type{info.DisplayName ? std::string_view(info.DisplayName) : name, info.Opaque, {}};
        // An opaque type has no fields.
        for (const Lua::TypeInfo::Field& field : info.Type->Fields) {
            if (const auto declaration = DeclarationOf(api, *field.Type))
                type.Members.Set(field.Name, *declaration);
            else if (!silent)
                Platform::Log::Error("Skipped field because the type is not supported: {}@{} with type {}.", field.Name,
                                     name, field.Type->Name);
        }
        // The type is entered even if none of its fields could be declared.
        types.Set(name, std::move(type));
    }
    return types;
}

} // namespace ZEVO::Engine::Scripting
