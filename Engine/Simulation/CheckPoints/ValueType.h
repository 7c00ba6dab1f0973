#pragma once

// Describes hashed types at run time, so that two images of a value can be compared field by field.

#include "Engine/Simulation/CheckPoints/ExactString.h"
#include "Engine/Simulation/CheckPoints/Image.h"

#include <span>
#include <string_view>

namespace ZEVO::Engine::Simulation {

struct ValueType;

struct Field {
    std::string_view Name;
    std::size_t Offset;
    const ValueType* Type;
};

/// A scalar, which has the two texts, or a record, which has fields.
struct ValueType {
    std::size_t Size;
    std::size_t Alignment;
    std::string (*ToPlainText)(std::string_view image) = nullptr;
    std::string (*ToExactText)(std::string_view image) = nullptr;
    std::span<const Field> Fields;
};

std::string ToPlainString(float value);
std::string ToPlainString(FloatPair value);

template <typename T>
std::string ToPlainString(const T& value)
{
    if constexpr (std::is_integral_v<T>)
        return ToExactString(value);
    else
        return value.ToString();
}

template <typename T>
inline constexpr ValueType ScalarType{
    .Size = sizeof(T),
    .Alignment = alignof(T),
    .ToPlainText = [](std::string_view image) { return ToPlainString(FromImage<T>(image)); },
    .ToExactText = [](std::string_view image) { return ToExactString(FromImage<T>(image)); },
};

/// Appends a line for each field, nested records indented, and marks the fields that differ.
void DiffStruct(std::span<const Field> fields, std::string_view first, std::string_view second,
                const std::string& prefix, std::string& text);

} // namespace ZEVO::Engine::Simulation
