#pragma once

// Textures and the targets that cameras render into.

#include "Platform/Graphics/Files/Image.h"
#include "Platform/Scene/Assets/Asset.h"

namespace ZEVO::Platform {

enum class TextureFormat { Rgba8, R8, RgbaHalf, RgbaFloat, DepthStencil };
enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

std::span<const std::string_view> EnumNames(TextureFilter);
std::span<const std::string_view> EnumNames(TextureWrap);
std::size_t BytesPerPixel(TextureFormat format);

/// A device uploads it when it is first drawn and after `MarkChanged`.
class Texture : public Asset {
public:
    static constexpr AssetType Type{"Texture", &Asset::Type};

    /// `pixels` holds whole rows, the bottom one first, or is empty for a texture of zeros; else this throws.
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8, Bytes pixels = {});
    explicit Texture(Image image);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Vec2 Size() const { return Vec2(m_width, m_height); }
    TextureFormat Format() const { return m_format; }

    const Bytes& Pixels() const { return m_pixels; }
    /// All rows, the bottom one first, to change in place. Counts as `MarkChanged`.
    std::span<std::uint8_t> EditPixels();

    TextureFilter Filter = TextureFilter::Bilinear;
    TextureWrap Wrap = TextureWrap::Repeat;
    bool Mipmaps = false;

    /// Call this after changing a setting of a texture that has been drawn.
    void MarkChanged() { ++m_version; }
    std::uint32_t Version() const { return m_version; }

private:
    int m_width, m_height;
    TextureFormat m_format;
    Bytes m_pixels;
    std::uint32_t m_version = 1;
};

enum class DepthBuffer { None, DepthAndStencil };

/// A texture that is drawn into. It is clamped, and starts transparent black.
class RenderTexture : public Texture {
public:
    static constexpr AssetType Type{"RenderTexture", &Texture::Type};

    RenderTexture(int width, int height, DepthBuffer depth = DepthBuffer::None,
                  TextureFormat format = TextureFormat::Rgba8);

    /// The depth and stencil buffer, or null. Shaders can sample its depth.
    const std::shared_ptr<Texture>& Depth() const { return m_depth; }
    /// Gives up the picture and its device memory; drawing into it again makes a new one.
    void Release();

private:
    std::shared_ptr<Texture> m_depth;
};

/// One pixel of the given colour.
std::shared_ptr<Texture> MakeSolidTexture(Color color);

} // namespace ZEVO::Platform
