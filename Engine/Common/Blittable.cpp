// The error of an index outside a fixed-size list.

#include "Engine/Common/Blittable.h"

#include <fmt/core.h>

#include <stdexcept>

namespace ZEVO::Engine::Common {

void ThrowIndexOutOfRange(std::int32_t index, std::int32_t length)
{
    throw std::out_of_range(fmt::format("Index {} is out of range [0, {})", index, length));
}

} // namespace ZEVO::Engine::Common
