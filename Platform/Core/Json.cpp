// JSON values and their members, with the errors for a missing member or a value of another kind; JsonText.cpp reads
// and writes the text.

#include "Platform/Core/Json.h"

#include "Platform/Core/NumberFormat.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ZEVO::Platform {
namespace {

// Result is deduced from `read` alone, since `type_identity_t` keeps the fallback out of
// deduction. It may be a reference, so a reference fallback must outlive its use by the caller. A
// value that is no object counts as one without the member, because `Find` gives null for it.
template <typename Result>
Result GetMember(const Json& object, std::string_view key, Result (Json::*read)() const,
                 std::type_identity_t<Result> fallback)
{
    const Json* const member = object.Find(key);
    if (!member || member->IsNull())
        return fallback;
    try {
        return (member->*read)();
    } catch (const JsonError& error) {
        // Asking for the integer "age" where a string stands gives `"age": Expected an integer but
        // found String.`
        throw JsonError(fmt::format("\"{}\": {}", key, error.what()));
    }
}

} // namespace

std::string_view ToString(JsonType type)
{
    // The names stand in the order of `JsonType`, whose value is the index.
    constexpr std::string_view Names[] = {"None", "Object", "Array", "String", "Int", "Long", "Double", "Boolean"};
    return Names[static_cast<int>(type)];
}

Json::Json() = default;
Json::Json(bool value) : m_value(value) {}
Json::Json(std::int64_t value) : m_value(value) {}
Json::Json(double value) : m_value(value) {}
// Widening 0.1f directly would store 0.10000000149011612. The plain widened value is kept only if
// the formatted text does not parse.
Json::Json(float value) : m_value(ParseDouble(FormatNumber(value)).value_or(value)) {}
Json::Json(std::string value) : m_value(std::move(value)) {}
Json::Json(Array items) : m_value(std::move(items)) {}
Json::Json(Object members) : m_value(std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

Json& Json::operator=(const Json& other)
{
    // The copy is finished before the old value is touched, so a copy that throws leaves this
    // value as it was.
    return *this = Json(other);
}

Json& Json::operator=(Json&& other) noexcept
{
    // `other` may be a part of this value, so it is taken out before the old value goes.
    auto value = std::move(other.m_value);
    m_value = std::move(value);
    return *this;
}

JsonType Json::Type() const
{
    using enum JsonType;
    // The kind follows the number held: 2147483647 is `Int`, 2147483648 is `Long`.
    if (const auto* const integer = std::get_if<std::int64_t>(&m_value))
        return std::in_range<std::int32_t>(*integer) ? Int : Long;
    // The order must match the alternatives of `m_value`.
    constexpr JsonType ByIndex[] = {None, JsonType::Object, JsonType::Array, String, Long, Double, Boolean};
    return ByIndex[m_value.index()];
}

// Takes only the exact alternative held and converts nothing; `AsInt64` and `AsDouble` add the
// number conversions.
template <typename T>
const T& Json::As(std::string_view expected) const
{
    if (const T* const value = std::get_if<T>(&m_value))
        return *value;
    throw JsonError(fmt::format("Expected {} but found {}.", expected, IsNull() ? "null" : ToString(Type())));
}

bool Json::AsBool() const
{
    return As<bool>("true or false");
}

std::int32_t Json::AsInt() const
{
    const std::int64_t value = AsInt64();
    if (!std::in_range<std::int32_t>(value))
        throw JsonError(fmt::format("{} does not fit 32 bits.", value));
    return static_cast<std::int32_t>(value);
}

std::int64_t Json::AsInt64() const
{
    const double* const number = std::get_if<double>(&m_value);
    // 5.0 gives 5, while 2.5 falls through to the error below. NaN fails the first comparison and
    // infinity the second; the bound is strict because casting 2^63 would overflow.
    if (number && std::trunc(*number) == *number && std::abs(*number) < 0x1p63)
        return static_cast<std::int64_t>(*number);
    return As<std::int64_t>("an integer");
}

double Json::AsDouble() const
{
    // Integers beyond 2^53 may be rounded here.
    return IsInteger() ? static_cast<double>(AsInt64()) : As<double>("a number");
}

const std::string& Json::AsString() const
{
    return As<std::string>("a string");
}

const Json::Array& Json::Items() const
{
    return As<Array>("an array");
}

Json::Array& Json::Items()
{
    return const_cast<Array&>(As<Array>("an array"));
}

const Json::Object& Json::Members() const
{
    return As<Object>("an object");
}

std::size_t Json::Size() const
{
    return IsArray() ? Items().size() : IsObject() ? Members().size() : 0;
}

const Json* Json::Find(std::string_view key) const
{
    if (!IsObject())
        return nullptr;
    // The first match wins if an object was built with equal keys. The pointer lasts only until
    // the member list changes.
    const auto found = std::ranges::find(Members(), key, &Member::Key);
    return found == Members().end() ? nullptr : &found->Value;
}

Json* Json::Find(std::string_view key)
{
    return const_cast<Json*>(std::as_const(*this).Find(key));
}

// Unlike the `Get` methods, this returns a member that is present but null.
const Json& Json::At(std::string_view key) const
{
    if (const Json* const member = Find(key))
        return *member;
    throw JsonError(fmt::format("The member \"{}\" is missing.", key));
}

const Json& Json::At(std::size_t index) const
{
    // `Items` throws first if this is no array. Index 3 of two items reports "at least 4 items but
    // found 2".
    if (index >= Items().size())
        throw JsonError(fmt::format("Expected at least {} items but found {}.", index + 1, Size()));
    return Items()[index];
}

bool Json::GetBool(std::string_view key, bool fallback) const
{
    return GetMember(*this, key, &Json::AsBool, fallback);
}

std::int32_t Json::GetInt(std::string_view key, std::int32_t fallback) const
{
    return GetMember(*this, key, &Json::AsInt, fallback);
}

double Json::GetDouble(std::string_view key, double fallback) const
{
    return GetMember(*this, key, &Json::AsDouble, fallback);
}

float Json::GetFloat(std::string_view key, float fallback) const
{
    return GetMember(*this, key, &Json::AsFloat, fallback);
}

std::string Json::GetString(std::string_view key, std::string_view fallback) const
{
    // The temporary string lives until the return value has been copied from it.
    return GetMember(*this, key, &Json::AsString, std::string(fallback));
}

const Json::Array& Json::GetItems(std::string_view key) const
{
    // Static because a reference to it is returned.
    static const Array none;
    return GetMember<const Array&>(*this, key, &Json::Items, none);
}

const Json::Object& Json::GetMembers(std::string_view key) const
{
    static const Object none;
    return GetMember(*this, key, &Json::Members, none);
}

Json& Json::operator[](std::string_view key)
{
    if (Json* const member = Find(key))
        return *member;
    if (IsNull())
        m_value = Object();
    // `Members` throws if this is neither null nor an object. Adding may move the other members,
    // so references to them taken earlier become invalid. On a null value, `v["a"]["b"]` leaves
    // `{"a":{"b":null}}`.
    return const_cast<Object&>(Members()).emplace_back(Member{std::string(key), {}}).Value;
}

bool Json::Remove(std::string_view key)
{
    Object* const members = std::get_if<Object>(&m_value);
    // Removes every member with the key; false if there was none or this is no object.
    return members && std::erase_if(*members, [&](const Member& member) { return member.Key == key; }) > 0;
}

Json& Json::Append(Json item)
{
    if (IsNull())
        m_value = Array();
    // `Items` throws for a value that was neither null nor an array. The reference lasts until the
    // array next changes.
    return Items().emplace_back(std::move(item));
}

bool Json::operator==(const Json& other) const
{
    // The integer 1 and the double 1.0 are different alternatives, so they differ; a value holding
    // NaN does not equal itself.
    return m_value == other.m_value;
}

} // namespace ZEVO::Platform
