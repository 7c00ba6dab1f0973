// Decides when two messages are equal (presence counts, floats by their bits, unknown fields by number) and their hash
// (`Equals`, `Hash`).

#include "Engine/Proto/Equality.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include <algorithm>
#include <bit>
#include <map>

namespace ZEVO::Engine::Proto {

namespace {

using google::protobuf::UnknownField;
using google::protobuf::UnknownFieldSet;

/// The unknown fields encoded in number order: how different fields were interleaved on the wire is not content.
std::string UnknownContent(const Message& message)
{
    const UnknownFieldSet& unknown = message.GetReflection()->GetUnknownFields(message);
    if (unknown.empty())
        return {};
    // Fields of equal number and type keep their wire order, since a multimap leaves equal keys as
    // inserted: numbers 5, 3, 5 come out as 3, 5, 5 with both fives in sequence. The pointers lead
    // into the message's own set, which must not change meanwhile.
    std::multimap<std::pair<int, int>, const UnknownField*> ordered;
    for (int i = 0; i < unknown.field_count(); ++i)
        ordered.emplace(std::pair{unknown.field(i).number(), unknown.field(i).type()}, &unknown.field(i));

    UnknownFieldSet sorted;
    for (const auto& [place, field] : ordered)
        sorted.AddField(*field);
    std::string bytes;
    sorted.SerializeToString(&bytes);
    return bytes;
}

// Keyed by the text of each key, so two maps can be walked side by side whatever order their
// entries came in. When a key is repeated, the later element replaces the earlier one. Submessages
// are held by pointer, so the result must not outlive `message`.
std::map<std::string, FieldValue> MapContent(const Message& message, const Field& map)
{
    std::map<std::string, FieldValue> content;
    for (const FieldValue& element : GetElements(message, map)) {
        const Message& entry = *std::get<const Message*>(element);
        content[MapKeyText(entry, map)] = GetValue(entry, MapValueField(map));
    }
    return content;
}

// Both values must come from the same field: `std::get` throws if `b` holds another type than `a`.
bool SameValue(const FieldValue& a, const FieldValue& b)
{
    if (const auto* message = std::get_if<const Message*>(&a))
        return Equals(**message, *std::get<const Message*>(b));
    // With `==`, a NaN would differ from itself and 0.0 would equal -0.0; comparing bits turns
    // both around.
    if (const auto* number = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*number) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    if (const auto* number = std::get_if<double>(&a))
        return std::bit_cast<std::uint64_t>(*number) == std::bit_cast<std::uint64_t>(std::get<double>(b));
    return a == b;
}

bool SameField(const Message& a, const Message& b, const Field& field)
{
    // This test comes before the one for repeated fields, because a map field is a repeated field
    // too and would there be compared in entry order.
    if (IsMap(field)) {
        return std::ranges::equal(MapContent(a, field), MapContent(b, field), [](const auto& x, const auto& y) {
            return x.first == y.first && SameValue(x.second, y.second);
        });
    }
    if (field.is_repeated())
        return std::ranges::equal(GetElements(a, field), GetElements(b, field), SameValue);
    return SameValue(GetValue(a, field), GetValue(b, field));
}

constexpr std::uint32_t HashFactor = 31;

// Unsigned arithmetic wraps, so long input is well defined. No bytes give 23; "a" (97) gives 23 *
// 31 + 97 = 810.
std::uint32_t HashBytes(std::string_view bytes)
{
    std::uint32_t hash = 23;
    for (const unsigned char byte : bytes)
        hash = hash * HashFactor + byte;
    return hash;
}

// Both halves count: the bits of 1.0 are 0x3FF0000000000000, whose lower half alone would be 0,
// and they fold to 0x3FF00000.
std::uint32_t FoldHalves(std::uint64_t bits)
{
    return static_cast<std::uint32_t>(bits ^ (bits >> 32));
}

std::uint32_t HashValue(const FieldValue& value)
{
    // The order of the branches matters: a double also has eight bytes, and in the integer branch
    // it would be converted by value, losing its fraction.
    const auto hash = []<typename T>(T typed) -> std::uint32_t {
        if constexpr (std::is_pointer_v<T>)
            return Hash(*typed);
        else if constexpr (std::is_same_v<T, std::string_view>)
            return HashBytes(typed);
        else if constexpr (std::is_floating_point_v<T>)
            return FoldHalves(std::bit_cast<std::uint64_t>(double{typed}));
        else if constexpr (sizeof(T) == sizeof(std::uint64_t))
            return FoldHalves(typed);
        else
            return typed;
    };
    return std::visit(hash, value);
}

// Map entries are joined by XOR, which ignores order, while the multiplication makes a list's
// order count: the 32-bit integers 1, 2 give 33 and 2, 1 give 63.
std::uint32_t HashField(const Message& message, const Field& field)
{
    std::uint32_t hash = 0;
    if (IsMap(field)) {
        for (const auto& [key, value] : MapContent(message, field))
            hash ^= HashBytes(key) * HashFactor + HashValue(value);
    } else if (field.is_repeated()) {
        // In a list, both zeros of a double hash to 0.
        for (const FieldValue& element : GetElements(message, field))
            hash = hash * HashFactor + (element == FieldValue(0.0) ? 0 : HashValue(element));
    } else {
        // The number tells apart members of a oneof that hold the same value: an integer 7 gives 7
        // ^ 3 = 4 in field 3, but 7 ^ 4 = 3 in field 4.
        const int oneofCase = field.containing_oneof() ? field.number() : 0;
        hash = HashValue(GetValue(message, field)) ^ oneofCase;
    }
    return hash;
}

} // namespace

bool Equals(const Message& a, const Message& b)
{
    // Descriptors are compared by address, and the field pointers below are meaningful for both
    // messages only once this holds.
    if (a.GetDescriptor() != b.GetDescriptor())
        return false;
    // The lists must match before `SameField` reads a value, so that it is asked only about fields
    // present in both.
    const std::vector<const Field*> fields = PresentFields(a);
    return fields == PresentFields(b) &&
           std::ranges::all_of(fields, [&](const Field* field) { return SameField(a, b, *field); }) &&
           UnknownContent(a) == UnknownContent(b);
}

std::int32_t Hash(const Message& message)
{
    std::uint32_t hash = 1;
    for (const Field* field : PresentFields(message))
        hash ^= HashField(message, *field);
    // The guard is needed because `HashBytes` gives 23 for no bytes, which would turn an empty
    // message's 1 into 22.
    if (const std::string unknown = UnknownContent(message); !unknown.empty())
        hash ^= HashBytes(unknown);
    return static_cast<std::int32_t>(hash);
}

} // namespace ZEVO::Engine::Proto
