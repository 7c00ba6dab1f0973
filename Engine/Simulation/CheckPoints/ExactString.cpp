// Texts that show every bit of a value; see ExactString.h.

#include "Engine/Simulation/CheckPoints/ExactString.h"

#include "Platform/Core/NumberFormat.h"

#include <fmt/core.h>

#include <bit>

namespace ZEVO::Engine::Simulation {
namespace {

template <typename T, typename... Ts>
std::string Tuple(T first, Ts... others)
{
    // A fold puts a comma before each argument but the first: two floats of 1.5 give
    // "(1.5(3FC00000),1.5(3FC00000))".
    return "(" + (ToExactString(first) + ... + ("," + ToExactString(others))) + ")";
}

} // namespace

std::string ToExactString(bool value)
{
    return value ? "True" : "False";
}

std::string ToExactString(std::int32_t value)
{
    return std::to_string(value);
}

std::string ToExactString(float value)
{
    // The bits tell 0 from -0, which compare equal: 00000000 against 80000000.
    return fmt::format("{}({:08X})", Platform::FormatNumber(value), std::bit_cast<std::uint32_t>(value));
}

std::string ToExactString(FP value)
{
    // Unsigned, so that a negative value prints as two's complement and not with a minus sign: the
    // raw part of -0.75 is FFFFFFFF40000000.
    return fmt::format("{}:{:016X}", value.ToString(), static_cast<std::uint64_t>(value.RawValue()));
}

std::string ToExactString(const FVector& value)
{
    return Tuple(value.x, value.y, value.z);
}

std::string ToExactString(FloatPair value)
{
    return Tuple(value.x, value.y);
}

std::string ToExactString(const FQuaternion& value)
{
    return Tuple(value.x, value.y, value.z, value.w);
}

} // namespace ZEVO::Engine::Simulation
