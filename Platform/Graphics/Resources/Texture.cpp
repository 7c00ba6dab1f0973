// Textures and render targets, their pixels, and the solid built-in textures.

#include "Platform/Graphics/Resources/Texture.h"

#include <stdexcept>

namespace ZEVO::Platform {

// Textures hold their rows bottom first and count changes in a version number, which pixel edits
// raise too. A render texture adds an optional depth texture of the same size with its own
// version. The name and size tables are indexed by enumerator value, so they must follow the order
// of the enums.
std::span<const std::string_view> EnumNames(TextureFilter)
{
    static constexpr std::string_view Names[] = {"Point", "Bilinear"};
    return Names;
}

std::span<const std::string_view> EnumNames(TextureWrap)
{
    static constexpr std::string_view Names[] = {"Repeat", "Clamp"};
    return Names;
}

std::size_t BytesPerPixel(TextureFormat format)
{
    constexpr std::size_t Sizes[] = {4, 1, 8, 16, 4};
    return Sizes[static_cast<int>(format)];
}

Texture::Texture(int width, int height, TextureFormat format, Bytes pixels)
    : m_width(width), m_height(height), m_format(format), m_pixels(std::move(pixels))
{
    constexpr int MaxSize = 16384;
    if (width < 1 || height < 1 || width > MaxSize || height > MaxSize)
        throw std::invalid_argument("A texture's sides must be from 1 to 16384 pixels long.");
    // The product starts with a `std::size_t`, as the largest texture, 16384 by 16384 at 16 bytes,
    // takes 4 GiB and would overflow an int.
    if (!m_pixels.empty() && m_pixels.size() != BytesPerPixel(format) * width * height)
        throw std::invalid_argument("The pixels do not fill the texture exactly.");
}

Texture::Texture(Image image) : Texture(image.Width, image.Height)
{
    image.FlipRows();
    m_pixels = std::move(image.Rgba);
}

std::span<std::uint8_t> Texture::EditPixels()
{
    // A texture made without pixels gets its zeros here; otherwise the size stays the same. The
    // version rises before the caller writes, so writes made after a later upload need another
    // MarkChanged.
    m_pixels.resize(BytesPerPixel(m_format) * m_width * m_height);
    MarkChanged();
    return m_pixels;
}

RenderTexture::RenderTexture(int width, int height, DepthBuffer depth, TextureFormat format)
    : Texture(width, height, format)
{
    Wrap = TextureWrap::Clamp;
    if (depth == DepthBuffer::DepthAndStencil) {
        m_depth = std::make_shared<Texture>(width, height, TextureFormat::DepthStencil);
        m_depth->Filter = TextureFilter::Point;
        m_depth->Wrap = TextureWrap::Clamp;
    }
}

void RenderTexture::Release()
{
    MarkChanged();
    // The depth texture counts its own changes, so raising the colour version alone would leave it
    // unmarked.
    if (m_depth)
        m_depth->MarkChanged();
}

std::shared_ptr<Texture> MakeSolidTexture(Color color)
{
    return std::make_shared<Texture>(Image(1, 1, color));
}

} // namespace ZEVO::Platform
