// Reads a call's result from its response envelope; see RpcResult.h.
#include "Game/Online/Rpc/RpcResult.h"

#include "Engine/Proto/Wire.h"
#include "Game/Proto/rpc.pb.h"
#include "Platform/Net/Codecs.h"

namespace ZEVO::Tolvane {

RpcResult RpcResult::FromResponse(Platform::ByteSpan response)
{
    const auto message = Engine::Proto::Decode<zevo::server::proto::RpcResponse>(response);
    // A call without a result has no payload, and an empty payload is no gzip stream; `gzipped` is never consulted.
    if (message.payload().empty())
        return {};
    return {.Payload = Platform::Gunzip(Platform::AsBytes(message.payload()))};
}

} // namespace ZEVO::Tolvane
