// Decides how variables and systems are filled by name from JSON, and what a value may fill (`Fits`,
// `SystemConfigurator::ConfigSystem`).

#include "Engine/Common/JsonFields.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/NumberFormat.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cstdio>

namespace ZEVO::Engine::Common {
namespace {

using Platform::Json;
using Platform::JsonError;
using Platform::JsonType;
namespace Log = Platform::Log;

// Visitor for the variant in `JsonField`, with one overload for each kind of variable. A kind
// added to the variant needs an overload here, or `std::visit` does not compile. It refers to the
// node without owning it, so it must not outlive the call.
struct FieldMapper {
    const Json& Node;

    void operator()(bool* variable) const { *variable = Jcast::Bool(Node); }
    void operator()(std::uint8_t* variable) const { *variable = Jcast::Byte(Node); }
    void operator()(std::int32_t* variable) const { *variable = Jcast::Int32(Node); }
    void operator()(std::int64_t* variable) const { *variable = Jcast::Int64(Node); }
    void operator()(float* variable) const { *variable = Jcast::Float(Node); }
    void operator()(double* variable) const { *variable = Jcast::Double(Node); }
    void operator()(std::string* variable) const { *variable = Jcast::String(Node); }
    void operator()(FP* variable) const { *variable = Jcast::FP(Node); }
    void operator()(FVector2* variable) const { *variable = Jcast::FVector2(Node); }
    void operator()(FVector* variable) const { *variable = Jcast::FVector(Node); }
    void operator()(FVector4* variable) const { *variable = Jcast::FVector4(Node); }
    void operator()(FQuaternion* variable) const { *variable = Jcast::FQuaternion(Node); }
    void operator()(glm::vec2* variable) const { *variable = Jcast::Vector2(Node); }
    void operator()(glm::vec3* variable) const { *variable = Jcast::Vector3(Node); }
    void operator()(glm::vec4* variable) const { *variable = Jcast::Vector4(Node); }

    void operator()(const EnumField& field) const
    {
        // Only a JSON string will do here: a bare number is logged as the wrong kind, though a
        // number in quotes is accepted below.
        const std::string text = Jcast::String(Node);
        // The position in `Names` is the value stored, so the order of the names matters: the
        // second name stores 1. Names go before numbers, and text such as "7" stores 7 whether or
        // not a name has that position.
        if (const auto member = std::ranges::find(field.Names, text); member != field.Names.end())
            field.Store(static_cast<std::int32_t>(member - field.Names.begin()));
        else if (const std::optional<std::int32_t> number = Platform::ParseInt32(text))
            field.Store(*number);
        else
            throw JsonError(fmt::format("\"{}\" is not a member of the enumeration.", text));
    }

    // The JSON kind decides the type stored, and `std::any_cast` must later ask for exactly that
    // type. The integer kinds are tested before `IsNumber`, which would otherwise turn them into
    // FPs. Nulls, arrays and objects leave the old content in place.
    void operator()(std::any* variable) const
    {
        if (Node.IsString())
            *variable = Node.AsString();
        else if (Node.Type() == JsonType::Int)
            *variable = Node.AsInt();
        else if (Node.Type() == JsonType::Long)
            *variable = Node.AsInt64();
        else if (Node.IsNumber())
            *variable = Jcast::FP(Node);
        else if (Node.IsBool())
            *variable = Node.AsBool();
        else
            Log::Error("JsonUtil error: Assigning field type <{}> is not supported.", "std::any");
    }
};

template <typename... Types>
bool IsOneOf(const JsonField& field)
{
    return (std::holds_alternative<Types*>(field.Variable) || ...);
}

/// Whether the variable can hold the value that the node stands for by itself. Numbers only ever widen.
bool Fits(const JsonField& field, const Json& node)
{
    // `FQuaternion` and `EnumField` are in none of these lists, so such fields can be filled by
    // `JsonUtil` but not through `ConfigField`.
    switch (node.Type()) {
    case JsonType::Array:
        // `ConfigField` has already turned away lengths outside 2 to 4, so the last branch means
        // four items.
        return node.Size() == 2   ? IsOneOf<FVector2, glm::vec2>(field)
               : node.Size() == 3 ? IsOneOf<FVector, glm::vec3>(field)
                                  : IsOneOf<FVector4, glm::vec4>(field);
    case JsonType::String:
        return IsOneOf<std::string>(field);
    case JsonType::Int:
        return IsOneOf<std::int32_t, std::int64_t, float, double>(field);
    case JsonType::Long:
        return IsOneOf<std::int64_t, float, double>(field);
    // The only number kind that an FP field accepts; an integer there makes `ConfigField` throw.
    case JsonType::Double:
        return IsOneOf<FP, float, double>(field);
    // Booleans arrive here; `ConfigField` returns on objects and nulls before it asks.
    default:
        return IsOneOf<bool>(field);
    }
}

void ConfigField(const JsonField& field, const Json& node, std::string_view className)
{
    // Bytes skip every check below, so even a null is written, as a logged zero.
    if (IsOneOf<std::uint8_t>(field))
        return JsonUtil::MapField(field, node);
    if (IsOneOf<std::any>(field))
        return Log::Warning("Config Error. Unsupported type of field <{}> in class <{}>", field.Name, className);
    // Leaves the variable at the value it already had, without a message.
    if (node.IsObject() || node.IsNull())
        return;
    if (node.IsArray() && (node.Size() < 2 || node.Size() > 4))
        return Log::Error("Config File Error. Invalid array type with length <{}> for field <{}> in class <{}>",
                          node.Size(), field.Name, className);
    // Throwing abandons the remaining fields of this system, whereas the checks above give up only
    // one field.
    if (!Fits(field, node))
        throw JsonError(fmt::format("The field {} cannot hold a value of kind {}.", field.Name, ToString(node.Type())));

    // A fraction is read in single precision, whatever it is stored in.
    const bool narrows = node.Type() == JsonType::Double && IsOneOf<double>(field);
    // For a double, 0.1 passes through a float and is stored as about 0.1000000015.
    JsonUtil::MapField(field, narrows ? Json(double{Jcast::Float(node)}) : node);
}

/// The member; if there is none, logs `complaint` and prints why.
const Json* FindOrComplain(const Json& object, std::string_view key, Platform::LogLevel level,
                           std::string_view complaint)
{
    const Json* const member = object.Find(key);
    if (!member) {
        Log::Write(level, complaint);
        fmt::print("The key \"{}\" is not present.\n", key);
    }
    return member;
}

} // namespace

void JsonUtil::MapField(const JsonField& field, const Json& node)
{
    std::visit(FieldMapper{node}, field.Variable);
}

void JsonUtil::MapObject(const std::vector<JsonField>& fields, const Json& object,
                         const std::vector<std::string_view>& excludeTags)
{
    // Walks the JSON, not the fields: a field that the object lacks keeps its value without a
    // message, and a key without a field is logged. An exception from `MapField` stops the walk,
    // and the fields already filled stay filled.
    for (const auto& [key, node] : object.Members()) {
        // Comes before the look-up, so that excluded keys are not reported as invalid names.
        if (std::ranges::find(excludeTags, key) != excludeTags.end())
            continue;
        if (const auto field = std::ranges::find(fields, key, &JsonField::Name); field != fields.end())
            MapField(*field, node);
        else
            Log::Error("JsonUtil Error: Invalid field name <{}>.", key);
    }
}

void SystemConfigurator::AddClass(std::string fullName, std::vector<JsonField> fields)
{
    // A second call with the same name replaces the first list. The fields hold pointers to the
    // variables, which must therefore still exist when the configuration runs.
    m_classes[std::move(fullName)] = std::move(fields);
}

void SystemConfigurator::ConfigAllSystems(const Json& fileData) const
{
    const Json* const space = FindOrComplain(fileData, "Namespace", Platform::LogLevel::Error,
                                             "Config File Error. Namespace cannot be found. Using native default.");
    const Json* const list = FindOrComplain(fileData, "SystemList", Platform::LogLevel::Error,
                                            "Config File Error. SystemList cannot be found Using native default.");
    // A missing or null namespace falls back to the engine's own. The dot is added here, so the
    // file gives the name without one.
    const std::string prefix = (space && !space->IsNull() ? Jcast::String(*space) : "ZEVO.Engine.Common") + ".";

    // Without a list the loop does not run and every system keeps its defaults.
    for (std::size_t index = 0; list && index < list->Size(); ++index) {
        // The try block sits inside the loop, so a bad entry costs only itself and the next one is
        // still read. Fields set before the exception keep their new values.
        try {
            ConfigSystem(prefix, list->At(index));
        } catch (const JsonError& error) {
            Log::Error("Config File Error. Corrupted block skipped. List index: {}", index);
            fmt::print("{}\n", error.what());
        }
    }
}

void SystemConfigurator::ConfigSystem(const std::string& prefix, const Json& entry) const
{
    const std::string className = prefix + entry.At("ClassName").AsString();
    // The key must match the full name given to `AddClass`, namespace included.
    const auto found = m_classes.find(className);
    if (found == m_classes.end())
        return Log::Error("Config Error. Class type of <{}> cannot be found.", className);

    const Json& values = entry.At("Fields");
    // Walks the registered fields, not the JSON, the reverse of `MapObject`: a missing value is
    // warned about and leaves the field alone, while surplus keys in the file go unnoticed.
    for (const JsonField& field : found->second) {
        const std::string complaint = fmt::format(
            "Config File Error. Missing information in data file for field <{}> in <{}>.", field.Name, className);
        if (const Json* const node = FindOrComplain(values, field.Name, Platform::LogLevel::Warning, complaint))
            ConfigField(field, *node, className);
    }
}

} // namespace ZEVO::Engine::Common
