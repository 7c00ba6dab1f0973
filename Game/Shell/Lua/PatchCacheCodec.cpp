// The codec of the patch cache, which the data patch download writes and reads.
#include "Game/Shell/Lua/LuaHostEnvironment.h"
#include "Game/Shell/Lua/LuaManager.h"

#include <stdexcept>

// Build settings, as base64 text; see Game/Shell/CMakeLists.txt.
#ifndef ZEVO_PATCH_CACHE_KEY
#error "The patch cache needs its key."
#endif
#ifndef ZEVO_PATCH_CACHE_VECTOR
#error "The patch cache needs its initialisation vector."
#endif

namespace ZEVO::Tolvane {

const Platform::AesKey& LuaManager::EncodeParameters()
{
    static const Platform::AesKey key{Platform::FromBase64(ZEVO_PATCH_CACHE_KEY),
                                      Platform::FromBase64(ZEVO_PATCH_CACHE_VECTOR)};
    return key;
}

Platform::Bytes LuaManager::Encode(Platform::ByteSpan data)
{
    return Platform::AesEncrypt(EncodeParameters(), Platform::Gzip(data));
}

Platform::Bytes LuaManager::MaybeDecode(Platform::ByteSpan data, LuaHostEnvironment& environment)
{
    try {
        return Platform::Gunzip(Platform::AesDecrypt(EncodeParameters(), data));
    } catch (const std::exception& error) {
        environment.SetCrashKey("DecodeException", error.what());
        environment.ReportHandledException(error.what());
        return Platform::Bytes(data.begin(), data.end());
    }
}

} // namespace ZEVO::Tolvane
