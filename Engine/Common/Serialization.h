#pragma once

#include "Platform/Core/Bytes.h"

#include <bit>
#include <cstring>
#include <string>
#include <type_traits>

/// Plain values as the bytes that they have in memory, padding included. A stream that is read is a span of the bytes
/// still to come; a read that succeeds moves it on, and one that fails changes nothing.
namespace ZEVO::Engine::Common::Serialization {

static_assert(std::endian::native == std::endian::little, "Replays and check points hold little-endian images.");

template <typename T>
concept Blittable = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>;

template <Blittable T>
Platform::ByteSpan ImageOf(const T& data)
{
    return {reinterpret_cast<const std::uint8_t*>(&data), sizeof(T)};
}

template <Blittable T>
bool Equals(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <Blittable T>
void Write(Platform::Bytes& output, const T& data)
{
    const Platform::ByteSpan image = ImageOf(data);
    output.insert(output.end(), image.begin(), image.end());
}

template <Blittable T>
bool Read(Platform::ByteSpan& input, T& data)
{
    if (input.size() < sizeof(T))
        return false;
    // A damaged file may hold any byte, and a bool may not.
    if constexpr (std::is_same_v<T, bool>)
        data = input[0] != 0;
    else
        std::memcpy(&data, input.data(), sizeof(T));
    input = input.subspan(sizeof(T));
    return true;
}

/// Malformed sequences become U+FFFD. Gives false, and empties `data`, if `length` is negative or past the end.
bool ReadUtf8String(Platform::ByteSpan& input, std::int32_t length, std::string& data);

template <Blittable T>
Platform::Bytes ToByteArray(const T& data)
{
    Platform::Bytes bytes;
    Write(bytes, data);
    return bytes;
}

[[noreturn]] void ThrowTooShort(std::size_t size, std::size_t needed);

/// Ignores bytes beyond the value; throws std::invalid_argument if there are too few.
template <Blittable T>
T FromByteArray(Platform::ByteSpan input)
{
    T data{};
    if (!Read(input, data))
        ThrowTooShort(input.size(), sizeof(T));
    return data;
}

} // namespace ZEVO::Engine::Common::Serialization
