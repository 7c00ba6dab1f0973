// The native layer's errors, thrown out of line.

#include "Engine/Native/Errors.h"

#include <fmt/core.h>

#include <stdexcept>

namespace ZEVO::Engine::Native {

void ThrowNullPointer()
{
    throw std::logic_error("RawPointer is null.");
}

void ThrowIndexOutOfRange(int index)
{
    throw std::out_of_range(fmt::format("Index out of range: {}", index));
}

void ThrowInvalidCast(std::string_view expected)
{
    throw std::invalid_argument(fmt::format("Invalid cast: the value is not of type {}.", expected));
}

} // namespace ZEVO::Engine::Native
