#pragma once

// Builds the `ValueType` of a hashed type from its `FieldList`.

#include "Engine/Simulation/CheckPoints/ValueType.h"

#include <array>
#include <utility>

namespace ZEVO::Engine::Simulation {

/// The enumerator's name, or nothing for a value that has none. Both compilers spell it out in a function's signature.
template <auto Value>
constexpr std::string_view EnumeratorName()
{
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_prefix(text.find("Value = "));
    text = text.substr(0, text.find_first_of(";]"));
    return text.find('(') == std::string_view::npos ? text.substr(text.rfind(':') + 1) : std::string_view();
}

template <typename Enum>
std::string EnumText(std::string_view image)
{
    static constexpr auto Names = []<std::size_t... Values>(std::index_sequence<Values...>)
    {
        return std::array{EnumeratorName<static_cast<Enum>(Values)>()...};
    }
    (std::make_index_sequence<16>());
    const auto value = FromImage<std::underlying_type_t<Enum>>(image);
    const auto index = static_cast<std::size_t>(value);
    return index < Names.size() && !Names[index].empty() ? std::string(Names[index]) : std::to_string(value);
}

/// A field of a type that is none of these three kinds does not compile.
template <typename T>
const ValueType& Describe()
{
    if constexpr (std::is_enum_v<T>) {
        static constexpr ValueType Type{sizeof(T), alignof(T), EnumText<T>, EnumText<T>};
        return Type;
    } else if constexpr (requires { FieldList<T>::Name; }) {
        static const auto fields = FieldList<T>::Fields();
        static const ValueType type{.Size = sizeof(T), .Alignment = alignof(T), .Fields = fields};
        return type;
    } else {
        static_assert(!std::is_integral_v<T> || std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t>);
        return ScalarType<T>;
    }
}

template <typename Record, typename T>
Field DescribeField(std::string_view name, T Record::*member)
{
    const Record sample{};
    const auto offset = static_cast<std::size_t>(ImageOf(sample.*member).data() - ImageOf(sample).data());
    return {name, offset, &Describe<T>()};
}

} // namespace ZEVO::Engine::Simulation

// ZEVO_FIELDS(Type, First, Second, ...) defines the `FieldList` of a type. Only a macro can have both the member and
// its name from one word. The rescans let the list have up to 64 fields.
#define ZEVO_FIELDS(Type, ...)                                                                                         \
    template <>                                                                                                        \
    struct FieldList<Type> {                                                                                           \
        using Record = Type;                                                                                           \
        static constexpr std::string_view Name = #Type;                                                                \
        static auto Fields() { return std::array{ZEVO_RESCAN(ZEVO_EACH_FIELD(__VA_ARGS__))}; }                         \
    }

#define ZEVO_EACH_FIELD(name, ...)                                                                                     \
    Simulation::DescribeField(#name, &Record::name) __VA_OPT__(, ZEVO_NEXT_FIELD ZEVO_PARENTHESES(__VA_ARGS__))
#define ZEVO_NEXT_FIELD() ZEVO_EACH_FIELD
#define ZEVO_PARENTHESES ()
#define ZEVO_RESCAN(...) ZEVO_RESCAN16(ZEVO_RESCAN16(ZEVO_RESCAN16(ZEVO_RESCAN16(__VA_ARGS__))))
#define ZEVO_RESCAN16(...) ZEVO_RESCAN4(ZEVO_RESCAN4(ZEVO_RESCAN4(ZEVO_RESCAN4(__VA_ARGS__))))
#define ZEVO_RESCAN4(...) ZEVO_RESCAN1(ZEVO_RESCAN1(ZEVO_RESCAN1(ZEVO_RESCAN1(__VA_ARGS__))))
#define ZEVO_RESCAN1(...) __VA_ARGS__
