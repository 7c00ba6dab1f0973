#pragma once

// The 32 layers of objects, by which cameras and ray casts choose.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ZEVO::Platform {

/// Every object lies on one of 32 layers, by which cameras and ray casts choose what they see.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int Water = 4;
inline constexpr int Ui = 5;
inline constexpr int Terrain = 8;
inline constexpr int Props = 9;
inline constexpr int Bottom = 10;
inline constexpr int Dynamic = 11;
inline constexpr int Count = 32;
} // namespace Layers

/// One bit per layer.
using LayerMask = std::uint32_t;
inline constexpr LayerMask AllLayers = 0xFFFFFFFF;

constexpr LayerMask MaskOf(int layer)
{
    return layer >= 0 && layer < Layers::Count ? LayerMask{1} << layer : 0;
}

/// The names that files use: "Default", "Water", "UI", "terrain", "props", "bottom" and "dynamic".
std::optional<int> LayerNamed(std::string_view name);

} // namespace ZEVO::Platform
