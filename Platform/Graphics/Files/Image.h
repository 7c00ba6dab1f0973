#pragma once

// Pictures in memory, and the limit on the pixels of a decoded file (`MaxImagePixels`, checked in Image.cpp).

#include "Platform/Core/Bytes.h"
#include "Platform/Scene/Math.h"

namespace ZEVO::Platform {

/// A picture in memory, laid out like its file: four bytes to a pixel, the top row first.
struct Image {
    Image() = default;
    Image(int width, int height, Color fill = Color::Clear);

    int Width = 0;
    int Height = 0;
    Bytes Rgba;

    /// `y` counts down from the top. A position outside the picture throws.
    Color At(int x, int y) const;
    void Set(int x, int y, Color color);
    void FlipRows();

    bool operator==(const Image&) const = default;
};

/// The most pixels that a decoded image may have: 8192 x 8192, a quarter of a gigabyte.
inline constexpr std::uint64_t MaxImagePixels = std::uint64_t{8192} * 8192;

/// Reads a PNG or JPEG file's bytes, or throws `std::runtime_error`. The size that the file's header declares is
/// checked against `MaxImagePixels` before anything is decoded.
Image DecodeImage(ByteSpan file);
Bytes EncodePng(const Image& image);

} // namespace ZEVO::Platform
