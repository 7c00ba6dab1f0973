#pragma once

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

/// Reads a PNG or JPEG file's bytes, or throws `std::runtime_error`.
Image DecodeImage(ByteSpan file);
Bytes EncodePng(const Image& image);

} // namespace ZEVO::Platform
