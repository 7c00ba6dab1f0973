#pragma once

#include "Platform/Net/Codecs.h"

namespace ZEVO::Tolvane::PatchCacheCodec {

/// Gzips, then enciphers with AES-256-CBC: the form of the patch cache and of Lua code kept on disk.
Platform::Bytes Encode(const Platform::AesKey& key, Platform::ByteSpan data);
/// Undoes `Encode`; gives the input unchanged when either step fails.
Platform::Bytes MaybeDecode(const Platform::AesKey& key, Platform::ByteSpan data);

} // namespace ZEVO::Tolvane::PatchCacheCodec
