// A picture from outside: a project's images, the platform's remote images and a level's Assets/Images all reach the
// one decoder, which reads the header's size before it decodes anything.

#include "Platform/Graphics/Files/Image.h"

#include <cstdlib>
#include <stdexcept>

using namespace ZEVO;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const Platform::Image image = Platform::DecodeImage(Platform::ByteSpan(data, size));
        if (static_cast<std::uint64_t>(image.Width) * image.Height > Platform::MaxImagePixels ||
            image.Rgba.size() != static_cast<std::size_t>(image.Width) * image.Height * 4)
            std::abort();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
