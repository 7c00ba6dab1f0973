#pragma once

#include "Engine/Common/Jcast.h"

#include <any>
#include <functional>
#include <map>

// Filling variables by name from JSON.
namespace ZEVO::Engine::Common {

/// A variable of an enumeration, with the names of its members in the order of their values from 0.
struct EnumField {
    template <typename Enum>
    EnumField(Enum* variable, std::vector<std::string_view> names)
        : Store([variable](std::int32_t value) { *variable = static_cast<Enum>(value); }), Names(std::move(names))
    {}

    std::function<void(std::int32_t)> Store;
    std::vector<std::string_view> Names;
};

/// A variable and the name by which JSON sets it: `{"speed", &unit.Speed}`. A `std::any` has no type of its own.
struct JsonField {
    std::string_view Name;
    std::variant<bool*, std::uint8_t*, std::int32_t*, std::int64_t*, float*, double*, std::string*, FP*, FVector2*,
                 FVector*, FVector4*, FQuaternion*, glm::vec2*, glm::vec3*, glm::vec4*, EnumField, std::any*>
        Variable;
};

namespace JsonUtil {

/// Converts with the cast for the variable's type. A text that names no member of an enumeration throws `JsonError`.
void MapField(const JsonField& field, const Platform::Json& node);

/// Stores each member of `object` in the field of exactly its name. A member without a field is logged.
void MapObject(const std::vector<JsonField>& fields, const Platform::Json& object,
               const std::vector<std::string_view>& excludeTags = {});

} // namespace JsonUtil

/// Lets a developer tune the constants of systems without rebuilding, from a document such as
/// `{"Namespace": "ZEVO.Engine", "SystemList": [{"ClassName": "Turning", "Fields": {"Speed": 2.5}}]}`.
class SystemConfigurator {
public:
    /// Offers variables, which must outlive the configurator, under a name such as "ZEVO.Engine.Turning".
    void AddClass(std::string fullName, std::vector<JsonField> fields);

    /// Logs and skips whatever is wrong. Unlike `JsonUtil`, it lets the JSON decide a value's type: an `FP` takes 2.0
    /// but not 2.
    void ConfigAllSystems(const Platform::Json& fileData) const;

private:
    void ConfigSystem(const std::string& prefix, const Platform::Json& entry) const;

    std::map<std::string, std::vector<JsonField>> m_classes;
};

} // namespace ZEVO::Engine::Common
