#pragma once

// JSON values.

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ZEVO::Platform {

/// Bad syntax, or a value of another kind than the one asked for.
class JsonError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// `None` is JSON's null. A number without fraction or exponent is `Int` if it fits 32 bits and `Long` if it fits 64.
enum class JsonType { None, Object, Array, String, Int, Long, Double, Boolean };

std::string_view ToString(JsonType type);

/// A JSON value that keeps the order of members and tells integers from doubles.
class Json {
public:
    struct Member;
    using Array = std::vector<Json>;
    using Object = std::vector<Member>;

    Json();
    Json(std::nullptr_t) : Json() {}
    Json(bool value);
    Json(std::int64_t value);
    Json(double value);
    /// Stores the double with the float's shortest digits, so 0.1f is written as 0.1.
    Json(float value);
    Json(std::string value);
    Json(std::string_view value) : Json(std::string(value)) {}
    Json(const char* value) : Json(std::string(value)) {}
    Json(Array items);
    /// As in `Json::Object{{"name", "Ada"}, {"age", 36}}`. The keys must differ.
    Json(Object members);

    template <std::integral T>
    Json(T value) : Json(static_cast<std::int64_t>(value))
    {}

    // Out of line: the variant's copies are too much code to repeat in every user.
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    /// Strict JSON, at most `MaxDepth` deep, and without a NUL byte anywhere (a string writes it `\u0000`). Of two
    /// members with one key the later value holds. Every error names the line and column, and quotes what it read
    /// cut, as `Log::Name` cuts names.
    static Json Parse(std::string_view text);
    static constexpr std::size_t MaxDepth = 256;

    /// On one line, or with each level indented by `indent` spaces. NaN and infinities are written as null.
    std::string Dump(int indent = 0) const;

    JsonType Type() const;
    bool IsNull() const { return Type() == JsonType::None; }
    bool IsObject() const { return Type() == JsonType::Object; }
    bool IsArray() const { return Type() == JsonType::Array; }
    bool IsString() const { return Type() == JsonType::String; }
    bool IsBool() const { return Type() == JsonType::Boolean; }
    bool IsInteger() const { return Type() == JsonType::Int || Type() == JsonType::Long; }
    bool IsNumber() const { return IsInteger() || Type() == JsonType::Double; }

    /// Each throws `JsonError` on another kind. The integer forms also take a double that is whole and in range.
    bool AsBool() const;
    std::int32_t AsInt() const;
    std::int64_t AsInt64() const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    const std::string& AsString() const;
    const Array& Items() const;
    Array& Items();
    const Object& Members() const;

    /// The number of items or members; 0 for other kinds.
    std::size_t Size() const;

    /// Null if this is no object or has no such member. A linear search.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);

    /// Throw `JsonError` if the member or item is not there.
    const Json& At(std::string_view key) const;
    const Json& At(std::size_t index) const;

    /// The member, or the fallback if it is absent or null. A member of another kind throws, with its key.
    bool GetBool(std::string_view key, bool fallback = false) const;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    double GetDouble(std::string_view key, double fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    /// Empty if the member is absent or null.
    const Array& GetItems(std::string_view key) const;
    const Object& GetMembers(std::string_view key) const;

    /// The member, added as null at the end if it is absent. A null value first becomes an object.
    Json& operator[](std::string_view key);
    bool Remove(std::string_view key);

    /// A null value first becomes an array.
    Json& Append(Json item);

    /// Member order and the kind of number count.
    bool operator==(const Json& other) const;

private:
    template <typename T>
    const T& As(std::string_view expected) const;

    std::variant<std::monostate, Object, Array, std::string, std::int64_t, double, bool> m_value;
};

struct Json::Member {
    std::string Key;
    Json Value;

    bool operator==(const Member&) const = default;
};

} // namespace ZEVO::Platform
