#pragma once

#include <cstdint>
#include <string>

// Stand-ins for a list (`BlittableArray4`) and an optional (`BlittableNullable`) inside components, which must be plain
// bytes of a fixed layout.
namespace ZEVO::Engine::Common {

[[noreturn]] void ThrowIndexOutOfRange(std::int32_t index, std::int32_t length);

/// Exactly four elements, stored inline. An index out of range throws std::out_of_range.
template <typename T>
class BlittableArray4 {
public:
    static constexpr std::int32_t SizeLimit = 4;

    constexpr std::int32_t Length() const { return SizeLimit; }
    T& operator[](std::int32_t index) { return m_items[Checked(index)]; }
    const T& operator[](std::int32_t index) const { return m_items[Checked(index)]; }

private:
    static std::int32_t Checked(std::int32_t index)
    {
        if (index < 0 || index >= SizeLimit)
            ThrowIndexOutOfRange(index, SizeLimit);
        return index;
    }

    T m_items[SizeLimit]{};
};

/// A value that may be absent. All-zero bytes mean absent, and an absent value reads as `T{}`.
template <typename T>
class BlittableNullable {
public:
    constexpr BlittableNullable() = default;
    constexpr BlittableNullable(const T& value) : m_value(value), m_hasValue(1) {}

    constexpr bool HasValue() const { return m_hasValue != 0; }
    constexpr const T& Value() const { return m_value; }
    constexpr void Reset() { *this = {}; }

    std::string ToString() const
    {
        if (!HasValue())
            return "null";
        if constexpr (requires { m_value.ToString(); })
            return m_value.ToString();
        else
            return std::to_string(m_value);
    }

private:
    T m_value{};
    std::int32_t m_hasValue = 0;
};

} // namespace ZEVO::Engine::Common
