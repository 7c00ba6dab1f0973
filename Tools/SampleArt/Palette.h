#pragma once

#include "Platform/Scene/Math.h"

/// Every colour of the sample art. Models and textures take theirs from here, which is what makes them one family.
namespace ZEVO::Tools::Palette {

using Platform::Color;

constexpr Color Hex(unsigned rgb)
{
    const auto channel = [rgb](int shift) { return static_cast<float>(rgb >> shift & 255) / 255; };
    return {channel(16), channel(8), channel(0), 1};
}

/// Lighter above 1, darker below.
constexpr Color Shade(Color color, float brightness)
{
    return color * Color{brightness, brightness, brightness, 1};
}

inline constexpr Color Grass = Hex(0x8cc152), GrassLight = Hex(0xa3cf5f), GrassDeep = Hex(0x69a84a);
inline constexpr Color Leaf = Hex(0x5aa546), LeafLight = Hex(0x86c04c), LeafAutumn = Hex(0xeaa23a),
                       Pine = Hex(0x2f8456);
inline constexpr Color Sand = Hex(0xebd59c), Earth = Hex(0xb58d58), Road = Hex(0xdcba80);
inline constexpr Color Stone = Hex(0xa5a7ae), StoneDark = Hex(0x747887), Cliff = Hex(0xae9c8a);
inline constexpr Color Wood = Hex(0xb9834e), WoodDark = Hex(0x7a5234);
inline constexpr Color White = Hex(0xf7f3e8), Ink = Hex(0x2b2a3d);
inline constexpr Color Red = Hex(0xd9503f), Gold = Hex(0xf7cf4a), Blue = Hex(0x3f7fd0), Violet = Hex(0x9a5fd0);
inline constexpr Color Pink = Hex(0xf2a0b8);

} // namespace ZEVO::Tools::Palette
