#pragma once

#include "Platform/Core/Bytes.h"

#include <string>

// Whole byte arrays, compressed, enciphered or spelt out. Failures throw `std::runtime_error`.
namespace ZEVO::Platform {

Bytes Gzip(ByteSpan data);
/// More than `maxSize` bytes are an error, since a small stream can unpack to any size.
Bytes Gunzip(ByteSpan data, std::size_t maxSize = std::size_t{512} << 20);

/// From the system's source of secure randomness, for keys and vectors.
Bytes RandomBytes(std::size_t count);

std::string ToBase64(ByteSpan data);
Bytes FromBase64(std::string_view text);

/// For AES in CBC mode with PKCS#7 padding: a key of 16, 24 or 32 bytes, and a vector of 16.
struct AesKey {
    Bytes Key;
    Bytes InitializationVector;
};

/// With `gzip` the data is compressed before it is enciphered.
Bytes AesEncrypt(const AesKey& key, ByteSpan data, bool gzip = false);
Bytes AesDecrypt(const AesKey& key, ByteSpan data, bool gzip = false);

} // namespace ZEVO::Platform
