#pragma once

// The image of a value is its bytes as they lie in memory. Replay messages keep bytes in strings.

#include "Engine/Common/Serialization.h"

namespace ZEVO::Engine::Simulation {

template <typename T>
std::string_view ImageOf(const T& value)
{
    return Platform::AsText(Common::Serialization::ImageOf(value));
}

template <typename T>
T FromImage(std::string_view image)
{
    return Common::Serialization::FromByteArray<T>(Platform::AsBytes(image));
}

} // namespace ZEVO::Engine::Simulation
