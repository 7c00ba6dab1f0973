// Decides how forgiving a level's JSON is: a value of the wrong kind is logged and reads as zero (`ReportWrongKind`),
// numbers saturate.

#include "Engine/Common/Jcast.h"

#include "Platform/Core/Log.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZEVO::Engine::Common {
namespace {

using Platform::Json;
using Platform::JsonType;

void ReportWrongKind(const Json& node, std::string_view target)
{
    // Null too: one stray null in a level's route or entity file costs that value, not the level.
    Platform::Log::Error("Jcast error: Invalid JsonType <{}> to cast to {}.", ToString(node.Type()), target);
}

// Tries integer, then fraction, then boolean. `fromDouble` sees only numbers that are not
// integers, and `target` serves only the log.
template <typename T, typename FromDouble>
T CastNumber(const Json& node, std::string_view target, FromDouble fromDouble)
{
    // Integers avoid the double, which is exact only up to 2^53. The cast keeps the low bits and
    // does not saturate: 4294967301 read as an int32 gives 5.
    if (node.IsInteger())
        return static_cast<T>(node.AsInt64());
    if (node.IsNumber())
        return fromDouble(node.AsDouble());
    if (node.IsBool())
        return node.AsBool();
    ReportWrongKind(node, target);
    return 0;
}

/// Unlike the plain truncation, saturates at plus infinity too.
template <typename T>
T Saturate(double value)
{
    constexpr T Max = std::numeric_limits<T>::max();
    // The largest int64 rounds up to 2^63 as a double, so the test must include equality: casting
    // 2^63 itself would be undefined.
    if (value >= static_cast<double>(Max))
        return Max;
    // Handled apart from the signed truncation below, so that 3e9 still fits a uint32.
    if (value > 0)
        return static_cast<T>(value);
    // Zero, negatives and NaN end up here, since NaN fails both comparisons.
    return static_cast<T>(sizeof(T) == 4 ? Platform::TruncateToInt32(value) : Platform::TruncateToInt64(value));
}

// Expands to one cast per index, so a count of 3 gives `T{cast(At(0)), cast(At(1)), cast(At(2))}`.
// Braces fix the order from left to right, and the items fill the members as declared.
template <typename T, std::size_t... Index>
T CastItems(const Json& node, auto cast, std::index_sequence<Index...>)
{
    return T{cast(node.At(Index))...};
}

// A bad item costs one component, a bad length the whole value: for two items, [1, null] gives (1,
// 0) but [1] gives (0, 0).
template <typename T, std::size_t Count, typename Item>
T CastArray(const Json& node, std::string_view target, Item (*cast)(const Json&))
{
    if (!node.IsArray())
        ReportWrongKind(node, target);
    else if (node.Size() != Count)
        Platform::Log::Error("Jcast error: Invalid array size to cast to {}. Given {}", target, node.Size());
    else
        return CastItems<T>(node, cast, std::make_index_sequence<Count>());
    // For a quaternion this is all zeros, not `identity`.
    return T{};
}

// Null means that the object lacks the key. A node that is no object throws instead, so it is not
// mistaken for a missing member.
const Json* FindMember(const Json& data, std::string_view key)
{
    if (!data.IsObject())
        throw Platform::JsonError(fmt::format("Cannot read \"{}\" from a JSON {}.", key, ToString(data.Type())));
    return data.Find(key);
}

} // namespace

std::uint8_t Jcast::Byte(const Json& node)
{
    // Keeps the low eight bits of the int32: 300 gives 44.
    return static_cast<std::uint8_t>(Int32(node));
}

std::int32_t Jcast::Int32(const Json& node)
{
    return CastNumber<std::int32_t>(node, "int32", Saturate<std::int32_t>);
}

std::uint32_t Jcast::Uint32(const Json& node)
{
    return CastNumber<std::uint32_t>(node, "uint32", Saturate<std::uint32_t>);
}

std::int64_t Jcast::Int64(const Json& node)
{
    return CastNumber<std::int64_t>(node, "long", Saturate<std::int64_t>);
}

std::uint64_t Jcast::Uint64(const Json& node)
{
    return CastNumber<std::uint64_t>(node, "ulong", Saturate<std::uint64_t>);
}

float Jcast::Float(const Json& node)
{
    return CastNumber<float>(node, "float", [](double value) { return static_cast<float>(value); });
}

double Jcast::Double(const Json& node)
{
    return CastNumber<double>(node, "double", [](double value) { return value; });
}

bool Jcast::Bool(const Json& node)
{
    // The narrowing to float comes first, so a fraction too small for a float counts as false. So
    // does NaN, which fails the comparison.
    return CastNumber<bool>(node, "bool", [](double value) {
        return std::abs(static_cast<float>(value)) > std::numeric_limits<float>::denorm_min();
    });
}

// Within `Jcast` the name `FP` means this function, which is why the type is written `Common::FP`.
FP Jcast::FP(const Json& node)
{
    const double value = node.IsInteger() ? Float(node) : CastNumber<double>(node, "FP", [](double x) { return x; });
    // One is 2^32 raw units: 1.5 becomes 6442450944. Values of 2^31 and above stop at the largest
    // raw value.
    return Common::FP::FromRaw(Saturate<std::int64_t>(value * 0x1p32));
}

std::string Jcast::String(const Json& node)
{
    if (node.IsString())
        return node.AsString();
    ReportWrongKind(node, "string");
    return {};
}

std::int32_t Jcast::Int32(const Json& data, std::string_view key, std::int32_t defaultValue)
{
    const Json* const member = FindMember(data, key);
    // The default stands in only for a missing key. A null member is present, so it is logged and
    // reads as 0.
    return member ? Int32(*member) : defaultValue;
}

std::string Jcast::String(const Json& data, std::string_view key, std::string_view defaultValue)
{
    const Json* const member = FindMember(data, key);
    return member ? String(*member) : std::string(defaultValue);
}

FP Jcast::FP(const Json& data, std::string_view key, Common::FP defaultValue)
{
    const Json* const member = FindMember(data, key);
    return member ? FP(*member) : defaultValue;
}

FVector2 Jcast::FVector2(const Json& node)
{
    // `FP` is overloaded; the parameter type of `CastArray` picks the form that takes a node
    // alone.
    return CastArray<Common::FVector2, 2>(node, "FVector2", FP);
}

FVector Jcast::FVector(const Json& node)
{
    return CastArray<Common::FVector, 3>(node, "FVector3", FP);
}

FVector4 Jcast::FVector4(const Json& node)
{
    return CastArray<Common::FVector4, 4>(node, "FVector4", FP);
}

FQuaternion Jcast::FQuaternion(const Json& node)
{
    return CastArray<Common::FQuaternion, 4>(node, "FVector4", FP);
}

FRangeInterval Jcast::FRangeInterval(const Json& node)
{
    // The first item is `Min` and the second `Max`; they are not sorted.
    return CastArray<Common::FRangeInterval, 2>(node, "FRangeInterval", FP);
}

RangeInterval<std::int32_t> Jcast::IntRangeInterval(const Json& node)
{
    return CastArray<RangeInterval<std::int32_t>, 2>(node, "RangeInterval<int>", Int32);
}

glm::vec2 Jcast::Vector2(const Json& node)
{
    return CastArray<glm::vec2, 2>(node, "Vector2", Float);
}

glm::vec3 Jcast::Vector3(const Json& node)
{
    return CastArray<glm::vec3, 3>(node, "Vector3", Float);
}

glm::vec4 Jcast::Vector4(const Json& node)
{
    return CastArray<glm::vec4, 4>(node, "Vector4", Float);
}

std::optional<std::vector<FP>> Jcast::FpList(const Json& node, std::int32_t maxCount)
{
    if (!node.IsArray()) {
        ReportWrongKind(node, "FP list");
        return std::nullopt;
    }
    // The list never grows past the array: a `maxCount` of 5 on three items gives three, and 0
    // gives an empty list, which is distinct from nothing. Items of the wrong kind become zero and
    // keep their place.
    std::vector<Common::FP> list(maxCount < 0 ? node.Size() : std::min<std::size_t>(node.Size(), maxCount));
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i] = FP(node.At(i));
    return list;
}

const Json* JsonDataExtensions::TryGetValue(const Json& json, std::string_view key)
{
    const Json* const member = json.Find(key);
    // Treats a null like a missing member, so callers need only one test.
    return member && !member->IsNull() ? member : nullptr;
}

std::optional<std::string> JsonDataExtensions::TryGetString(const Json& json, std::string_view key)
{
    const Json* const member = json.Find(key);
    return member && member->IsString() ? std::optional(member->AsString()) : std::nullopt;
}

std::optional<std::int32_t> JsonDataExtensions::TryGetInt(const Json& json, std::string_view key)
{
    const Json* const member = json.Find(key);
    // `IsNumber` keeps booleans out, which `Jcast::Int32` alone would read as 0 or 1.
    return member && member->IsNumber() ? std::optional(Jcast::Int32(*member)) : std::nullopt;
}

} // namespace ZEVO::Engine::Common
