#include "Game/Online/Rpc/RpcResult.h"

#include "Engine/Proto/Wire.h"
#include "Game/Proto/rpc.pb.h"
#include "Platform/Net/Codecs.h"

namespace ZEVO::Tolvane {

RpcResult RpcResult::FromResponse(Platform::ByteSpan response)
{
    const auto message = Engine::Proto::Decode<zevo::server::proto::RpcResponse>(response);
    return {.Payload = Platform::Gunzip(Platform::AsBytes(message.payload()))};
}

} // namespace ZEVO::Tolvane
