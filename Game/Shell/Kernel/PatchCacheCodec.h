#pragma once

#include "Platform/Net/Codecs.h"

#include <functional>
#include <string_view>

namespace ZEVO::Tolvane::PatchCacheCodec {

/// The crash-report key under which a cache that does not decode is reported.
inline constexpr std::string_view DecodeFailureKey = "DecodeException";

/// Hears why bytes did not decode: a crash-report key and the reason. It must report the reason as a handled
/// exception too.
using FailureReport = std::function<void(std::string_view key, std::string_view reason)>;

/// Gzips, then enciphers with AES-256-CBC: the form of the patch cache and of Lua code kept on disk. Throws on failure.
Platform::Bytes Encode(const Platform::AesKey& key, Platform::ByteSpan data);

/// Undoes `Encode`. When either step fails, `report` hears why and the input comes back unchanged, for the caller to
/// parse as it is.
Platform::Bytes MaybeDecode(const Platform::AesKey& key, Platform::ByteSpan data, const FailureReport& report);
/// The same, reporting to the kernel's crash reporter when there is one.
Platform::Bytes MaybeDecode(const Platform::AesKey& key, Platform::ByteSpan data);

} // namespace ZEVO::Tolvane::PatchCacheCodec
