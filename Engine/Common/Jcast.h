#pragma once

// Forgiving conversions of JSON to engine values.

#include "Engine/Common/FQuaternion.h"
#include "Platform/Core/Json.h"

#include <glm/fwd.hpp>

#include <optional>

namespace ZEVO::Engine::Common {

template <typename T>
struct RangeInterval {
    T Min{}, Max{};

    bool operator==(const RangeInterval&) const = default;
};

using FRangeInterval = RangeInterval<FP>;

/// Forgiving conversions of JSON to engine values. Numbers and booleans convert to each other; a node of another kind,
/// a null included, or an array of the wrong length, is logged and reads as zero. A keyed form throws `JsonError` when
/// it is given no object.
namespace Jcast {

using Platform::Json;

std::uint8_t Byte(const Json& node);
std::int32_t Int32(const Json& node);
std::uint32_t Uint32(const Json& node);
std::int64_t Int64(const Json& node);
std::uint64_t Uint64(const Json& node);
float Float(const Json& node);
double Double(const Json& node);
bool Bool(const Json& node);
/// An integer passes through single precision, so it is exact only up to 2^24.
Common::FP FP(const Json& node);
std::string String(const Json& node);

/// The member `key` of the object `data`, or the default if it has none.
std::int32_t Int32(const Json& data, std::string_view key, std::int32_t defaultValue);
std::string String(const Json& data, std::string_view key, std::string_view defaultValue);
Common::FP FP(const Json& data, std::string_view key, Common::FP defaultValue);

Common::FVector2 FVector2(const Json& node);
Common::FVector FVector(const Json& node);
Common::FVector4 FVector4(const Json& node);
Common::FQuaternion FQuaternion(const Json& node);
Common::FRangeInterval FRangeInterval(const Json& node);
RangeInterval<std::int32_t> IntRangeInterval(const Json& node);
glm::vec2 Vector2(const Json& node);
glm::vec3 Vector3(const Json& node);
glm::vec4 Vector4(const Json& node);

/// The first `maxCount` items, or all if that is negative. Nothing if the node is no array.
std::optional<std::vector<Common::FP>> FpList(const Json& node, std::int32_t maxCount = -1);

} // namespace Jcast

/// Look-ups that neither log nor throw: no object, no member, a null and the wrong kind all give nothing.
namespace JsonDataExtensions {

const Platform::Json* TryGetValue(const Platform::Json& json, std::string_view key);
std::optional<std::string> TryGetString(const Platform::Json& json, std::string_view key);
std::optional<std::int32_t> TryGetInt(const Platform::Json& json, std::string_view key);

inline std::int32_t GetInt(const Platform::Json& json, std::string_view key)
{
    return TryGetInt(json, key).value_or(0);
}

} // namespace JsonDataExtensions

} // namespace ZEVO::Engine::Common

namespace ZEVO::Engine {
namespace Jcast = Common::Jcast;
} // namespace ZEVO::Engine
