#pragma once

// The result of a remote call (`RpcResult`) and its codes: 0, 11001 (no access token), 11002 (the network) and 10000
// plus an HTTP status.

#include "Platform/Core/Bytes.h"

#include <functional>
#include <optional>
#include <string>

namespace ZEVO::Tolvane {

inline constexpr int ErrorCodeNoAccessToken = 11001;
inline constexpr int ErrorCodeNetworkFailure = 11002;

constexpr int HttpStatusCodeToErrorCode(int status)
{
    constexpr int ErrorCodeHttpStatusCodeBase = 10000;
    return ErrorCodeHttpStatusCodeBase + status;
}

/// Code 0 comes with the reply, any other with a message.
struct RpcResult {
    int Code = 0;
    Platform::Bytes Payload;
    std::string Message;

    static RpcResult Failure(int code, std::string message) { return {code, {}, std::move(message)}; }
    /// From an encoded `RpcResponse`; an empty or missing payload is an empty result. Throws `std::runtime_error` for
    /// anything else, a payload that is not gzip included.
    static RpcResult FromResponse(Platform::ByteSpan response);
};

using RpcCallback = std::function<void(const RpcResult&)>;

} // namespace ZEVO::Tolvane
