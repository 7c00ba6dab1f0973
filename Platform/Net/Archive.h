#pragma once

#include "Platform/Core/Bytes.h"

#include <string>

// Zip archives in memory. Failures throw `std::runtime_error` with the reason.
namespace ZEVO::Platform {

struct ArchiveEntry {
    std::string Name;
    ByteSpan Content;
};

/// An archive of at least one entry, compressed, in the given order. Equal entries give equal bytes.
Bytes WriteZip(std::span<const ArchiveEntry> entries);

/// The content of every entry with exactly this name, joined in archive order; empty if there is none. Content beyond
/// `maxSize` bytes is an error, since a small archive can unpack to any size.
Bytes ExtractFromZip(ByteSpan archive, std::string_view name, std::size_t maxSize);

} // namespace ZEVO::Platform
