// The errors of a read that runs short or meets text that is not UTF-8.

#include "Engine/Common/Serialization.h"

#include "Platform/Core/Text.h"

#include <fmt/core.h>

#include <stdexcept>

namespace ZEVO::Engine::Common::Serialization {

bool ReadUtf8String(Platform::ByteSpan& input, std::int32_t length, std::string& data)
{
    data.clear();
    if (length < 0 || length > std::ssize(input))
        return false;
    const std::string_view text = Platform::AsText(input.first(length));
    for (std::size_t position = 0; position < text.size();)
        Platform::AppendUtf8(data, Platform::NextCodePoint(text, position));
    input = input.subspan(length);
    return true;
}

void ThrowTooShort(std::size_t size, std::size_t needed)
{
    throw std::invalid_argument(fmt::format("Cannot read a value of {} bytes from an array of {}.", needed, size));
}

} // namespace ZEVO::Engine::Common::Serialization
