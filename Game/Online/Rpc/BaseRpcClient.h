#pragma once

#include "Game/Online/Rpc/RpcResult.h"
#include "Platform/Core/Routine.h"

namespace ZEVO::Tolvane {

/// What every call tells the server about this program.
struct ClientInfo {
    std::string Version;
    std::string Platform;
    std::string ResVersion;
};

/// A way of getting a call to the server. Callbacks run later, on the main thread.
class BaseRpcClient {
public:
    virtual ~BaseRpcClient() = default;

    virtual void SetUuid(std::string_view uuid) = 0;
    virtual void SetTimeout(int seconds) = 0;
    virtual void SetServer(std::string server) = 0;
    virtual bool IsConnected() const = 0;
    virtual int GetPendingRequests() const = 0;
    virtual Platform::Routine ConnectAsync() = 0;

    struct Call {
        std::string Key;
        /// An encoded `RpcRequest`.
        Platform::Bytes Envelope;
        bool HasSession = false;
    };

    virtual void Send(Call call, RpcCallback callback) = 0;
};

} // namespace ZEVO::Tolvane
