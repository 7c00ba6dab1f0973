// Decides which image files are decoded: whole PNG or JPEG files whose header declares at most `MaxImagePixels`
// (`CheckDeclaredSize`).

#include "Platform/Graphics/Files/Image.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace ZEVO::Platform {

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

Surface Checked(SDL_Surface* surface)
{
    if (!surface)
        throw std::runtime_error(std::string("Bad image: ") + SDL_GetError());
    return {surface, SDL_FreeSurface};
}

std::size_t OffsetOf(const Image& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.Width || y >= image.Height)
        throw std::out_of_range("The pixel lies outside the image.");
    return (static_cast<std::size_t>(y) * image.Width + x) * 4;
}

/// The JPEG decoder paints the rest of a cut file grey rather than fail. Inside a scan, marker bytes do not occur.
bool IsWholeJpeg(std::string_view file)
{
    const std::size_t lastScan = file.rfind("\xFF\xDA");
    return lastScan != file.npos && file.find("\xFF\xD9", lastScan) != file.npos;
}

struct Size {
    std::uint32_t Width = 0, Height = 0;
};

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

/// The PNG decoder reads on past the end of a cut file, from whatever its buffer last held, and may never stop. So
/// every chunk up to the closing one must lie wholly inside the file; the decoder follows their lengths.
bool IsWholePng(std::string_view file)
{
    constexpr std::size_t Signature = 8, Frame = 12; // a chunk's length, type and checksum
    for (std::size_t at = Signature; at + Frame <= file.size();) {
        const std::size_t length = BigEndian(file, at, 4);
        if (length > file.size() - at - Frame)
            return false;
        if (file.substr(at + 4, 4) == "IEND")
            return true;
        at += Frame + length;
    }
    return false;
}

/// The size that the IHDR chunk, which a PNG file must begin with, declares.
std::optional<Size> PngSize(std::string_view file)
{
    if (file.size() < 24 || file.substr(12, 4) != "IHDR")
        return std::nullopt;
    return Size{BigEndian(file, 16, 4), BigEndian(file, 20, 4)};
}

/// The size of the first frame header, found by walking the segments before it.
std::optional<Size> JpegSize(std::string_view file)
{
    std::size_t at = 2;
    while (at + 4 <= file.size()) {
        if (static_cast<std::uint8_t>(file[at]) != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = static_cast<std::uint8_t>(file[at + 1]);
        if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            // Fill bytes and markers that stand alone.
            at += marker == 0xFF ? 1 : 2;
            continue;
        }
        const std::size_t length = BigEndian(file, at + 2, 2);
        const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame)
            return at + 9 <= file.size() && length >= 7
                       ? std::optional(Size{BigEndian(file, at + 7, 2), BigEndian(file, at + 5, 2)})
                       : std::nullopt;
        if (marker == 0xDA || length < 2)
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

/// The decoder would allocate the whole picture before it finds that the file holds far less.
void CheckDeclaredSize(std::optional<Size> size)
{
    if (!size)
        throw std::runtime_error("Bad image: its header does not say how large it is.");
    if (size->Width == 0 || size->Height == 0)
        throw std::runtime_error(fmt::format("Bad image: it is {} x {} pixels.", size->Width, size->Height));
    if (std::uint64_t{size->Width} * size->Height > MaxImagePixels) {
        throw std::runtime_error(fmt::format("Bad image: {} x {} pixels is more than the {} that an image may have.",
                                             size->Width, size->Height, MaxImagePixels));
    }
}

} // namespace

Image::Image(int width, int height, Color fill)
    : Width(width), Height(height), Rgba(static_cast<std::size_t>(width) * height * 4)
{
    for (int y = 0; y < height && fill != Color::Clear; ++y) {
        for (int x = 0; x < width; ++x)
            Set(x, y, fill);
    }
}

Color Image::At(int x, int y) const
{
    const std::uint8_t* const pixel = &Rgba[OffsetOf(*this, x, y)];
    return Color::FromVector(Vec4(pixel[0], pixel[1], pixel[2], pixel[3]) / 255.0f);
}

void Image::Set(int x, int y, Color color)
{
    std::uint8_t* pixel = &Rgba[OffsetOf(*this, x, y)];
    for (const float value : {color.R, color.G, color.B, color.A})
        *pixel++ = static_cast<std::uint8_t>(value > 0 ? std::min(value, 1.0f) * 255 + 0.5f : 0);
}

void Image::FlipRows()
{
    const std::ptrdiff_t pitch = std::ptrdiff_t{Width} * 4;
    for (int y = 0; y < Height / 2; ++y)
        std::swap_ranges(Rgba.begin() + y * pitch, Rgba.begin() + (y + 1) * pitch, Rgba.end() - (y + 1) * pitch);
}

Image DecodeImage(ByteSpan file)
{
    const bool isPng = AsText(file).starts_with("\x89PNG");
    if (!isPng && !(AsText(file).starts_with("\xFF\xD8") && IsWholeJpeg(AsText(file))))
        throw std::runtime_error("Bad image: neither a PNG nor a whole JPEG file.");
    CheckDeclaredSize(isPng ? PngSize(AsText(file)) : JpegSize(AsText(file)));
    if (isPng && !IsWholePng(AsText(file)))
        throw std::runtime_error("Bad image: the PNG file is cut short.");
    const Stream stream(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_RWclose);
    const Surface decoded = Checked(isPng ? IMG_LoadPNG_RW(stream.get()) : IMG_LoadJPG_RW(stream.get()));
    const Surface rgba = Checked(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));

    Image image(rgba->w, rgba->h);
    for (int y = 0; y < image.Height; ++y) {
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t{y} * rgba->pitch, image.Width * 4,
                    &image.Rgba[OffsetOf(image, 0, y)]);
    }
    return image;
}

Bytes EncodePng(const Image& image)
{
    const Surface surface =
        Checked(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Rgba.data()), image.Width,
                                                   image.Height, 32, image.Width * 4, SDL_PIXELFORMAT_RGBA32));
    // Room for a picture that does not compress at all.
    Bytes file(image.Rgba.size() + image.Rgba.size() / 8 + static_cast<std::size_t>(image.Height) * 2 + 1024);
    const Stream stream(SDL_RWFromMem(file.data(), static_cast<int>(file.size())), SDL_RWclose);
    if (image.Rgba.empty() || IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0)
        throw std::runtime_error(std::string("Cannot encode the image: ") + SDL_GetError());
    file.resize(static_cast<std::size_t>(SDL_RWtell(stream.get())));
    return file;
}

} // namespace ZEVO::Platform
