// Enciphers the patch cache with the stored key, and reads back only a cache that deciphers; see PatchCacheCodec.h.
#include "Game/Shell/Kernel/PatchCacheCodec.h"

#include "Game/Shell/Services/CrashReportingManager.h"

namespace ZEVO::Tolvane::PatchCacheCodec {

using namespace Platform;

// Compression has to come first, since enciphered bytes hardly shrink. `MaybeDecode` undoes the
// steps in reverse.
Bytes Encode(const AesKey& key, ByteSpan data)
{
    return AesEncrypt(key, Gzip(data));
}

Bytes MaybeDecode(const AesKey& key, ByteSpan data, const FailureReport& report)
{
    try {
        // One `try` covers both steps: bytes that decipher to something other than gzip data fail
        // in `Gunzip` and take the same way out.
        return Gunzip(AesDecrypt(key, data));
    } catch (const std::exception& error) {
        if (report)
            report(DecodeFailureKey, error.what());
        // A copy, because `data` is only a view of the caller's bytes.
        return Bytes(data.begin(), data.end());
    }
}

Bytes MaybeDecode(const AesKey& key, ByteSpan data)
{
    return MaybeDecode(key, data, [](std::string_view crashKey, std::string_view reason) {
        // Looked up only on failure; without a reporter the input still comes back, unreported.
        if (CrashReportingManager* reports = CrashReportingManager::Instance()) {
            reports->SetCustomKey(std::string(crashKey), std::string(reason));
            reports->LogApplicationException(std::runtime_error(std::string(reason)));
        }
    });
}

} // namespace ZEVO::Tolvane::PatchCacheCodec
