#include "Game/Shell/Kernel/PatchCacheCodec.h"

namespace ZEVO::Tolvane::PatchCacheCodec {

using namespace Platform;

Bytes Encode(const AesKey& key, ByteSpan data)
{
    return AesEncrypt(key, data, true);
}

Bytes MaybeDecode(const AesKey& key, ByteSpan data)
{
    try {
        return AesDecrypt(key, data, true);
    } catch (const std::exception&) {
        return Bytes(data.begin(), data.end());
    }
}

} // namespace ZEVO::Tolvane::PatchCacheCodec
