// Decides the framing of a data image: the magic number and the chunks (`ReadImage`, `WriteImage`); `VerifyImage` in
// Reflection/ImageVerifier.cpp checks what they hold. Refused: no magic ("Data doesn't have the expected magic
// header."), a chunk length below 1 ("Chunk length is invalid.", which 1 to 3 stray bytes at the end read as) or past
// the data ("Chunk length exceeds data buffer."), and a first chunk shorter than the root.

#include "Engine/Native/Memory/DataImage.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace ZEVO::Engine::Native {

namespace {

/// Takes a number off the front. One that is cut short reads as negative, which no valid number is.
std::int32_t ReadInt(Platform::ByteSpan& data)
{
    std::int32_t value = -1;
    if (data.size() >= sizeof value) {
        std::memcpy(&value, data.data(), sizeof value);
        data = data.subspan(sizeof value);
    }
    return value;
}

void WriteInt(Platform::Bytes& image, std::int32_t value)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    image.insert(image.end(), bytes, bytes + sizeof value);
}

} // namespace

std::shared_ptr<NativeArena> ReadImage(Platform::ByteSpan data, int rootSize)
{
    if (ReadInt(data) != SerializationMagic)
        throw std::runtime_error("Data doesn't have the expected magic header.");

    std::vector<Platform::ByteSpan> chunks;
    while (!data.empty()) {
        const std::int32_t length = ReadInt(data);
        if (length < 1)
            throw std::runtime_error("Chunk length is invalid.");
        if (length > std::ssize(data))
            throw std::runtime_error("Chunk length exceeds data buffer.");
        chunks.push_back(data.first(length));
        data = data.subspan(length);
    }
    if (chunks.empty() || std::ssize(chunks.front()) < rootSize)
        throw std::runtime_error(fmt::format("Data doesn't hold a root record of {} bytes.", rootSize));
    return std::make_shared<NativeArena>(chunks);
}

Platform::Bytes WriteImage(const NativeArena& arena)
{
    Platform::Bytes image;
    WriteInt(image, SerializationMagic);
    for (const NativeChunk& chunk : arena.Chunks()) {
        // An unused chunk keeps its place, since pointers count chunks, but the format has no empty ones.
        const int length = std::max(chunk.Used(), 1);
        WriteInt(image, length);
        image.insert(image.end(), chunk.Buffer(), chunk.Buffer() + length);
    }
    return image;
}

} // namespace ZEVO::Engine::Native
