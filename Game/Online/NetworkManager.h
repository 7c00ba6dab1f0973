#pragma once

#include "Game/Online/Rpc/PackagePacker.h"
#include "Game/Online/Rpc/RpcResult.h"
#include "Platform/Scene/Component.h"

#include <deque>
#include <map>
#include <mutex>

namespace ZEVO::Tolvane {

/// The game code's side of the network; the kernel's is `NetworkService` (Game/Shell/Services/NetworkService.cpp),
/// which finds the Lua code's network manager (`NetworkService::Bind`).
class NetworkScripts {
public:
    virtual ~NetworkScripts() = default;

    /// About once a second.
    virtual void Update() = 0;
    /// A package from the server that answers no call.
    virtual void OnReceiveNotification(Platform::ByteSpan package) = 0;
};

/// Where the network meets the main thread. It runs the routines of remote calls, and pairs TCP replies with their
/// calls. Its time-outs count the scene's time, and stand still with it.
///
/// A call ends with its reply, an "error" package, a time-out, or a package of any other type under its id, which
/// calls nothing back. A package under no waiting call's id goes to the scripts as news.
///
/// What the scripts throw is logged and goes no further: a failing tick or notification costs no time-out and no
/// other reply of the frame. A package that cannot be handled, one whose call's callback throws included, is logged
/// and goes to the scripts as news, whole. The call of a callback that threw is over all the same: it is not called
/// again at the time-out.
class NetworkManager final : public Platform::Component {
public:
    /// For every call over TCP.
    int TcpTimeoutInSeconds = 10;

    /// Until then only jobs run. The scripts must outlive the manager.
    void Initialize(NetworkScripts& scripts) { m_scripts = &scripts; }

    /// From any thread. Jobs run in the next update, in the order of their coming.
    void RunOnMainThread(std::function<void()> job);
    void Post(std::function<void()> job) { RunOnMainThread(std::move(job)); }

    /// Gives the id that the call's package is to carry.
    int RegisterTcpRpcCallback(RpcCallback callback);
    int GetPendingRequests() const { return static_cast<int>(m_rpcPackageCallbackDic.size()); }
    /// The package is handled in the next update.
    void OnReceivePackage(Platform::Bytes body) { m_tcpReceiveQueue.push_back(std::move(body)); }
    /// Bytes as the TCP stream brings them; each whole package is handled in the next update.
    void OnReceiveTcpMessage(Platform::ByteSpan received) { m_packer.Push(received); }
    /// Forgets half a package of a stream that has ended, so that a new connection starts clean.
    void ResetTcpStream();

private:
    struct RpcPackageCallbackEntry {
        RpcCallback Callback;
        /// Seconds waited.
        float Time = 0;
    };

    void OnUpdate() override;
    /// Empty if there is none.
    std::function<void()> NextJob();
    void TimeOutCalls(float deltaTime);
    /// Throws for a package that answers no call, or cannot be read, and passes on what its call's callback throws.
    void Deliver(Platform::ByteSpan body);
    /// Ends the call and gives it the result; what its callback throws reaches the caller.
    void Finish(int id, const RpcResult& result);
    /// Logs what the scripts throw.
    void RunScripts(const std::function<void()>& call) const;

    NetworkScripts* m_scripts = nullptr;
    float m_nextUpdate = 0;
    std::mutex m_jobsMutex;
    std::deque<std::function<void()>> m_pendingJobs;
    PackagePacker m_packer{[this](Platform::Bytes body) { OnReceivePackage(std::move(body)); }};
    std::deque<Platform::Bytes> m_tcpReceiveQueue;
    std::map<int, RpcPackageCallbackEntry> m_rpcPackageCallbackDic;
    int m_rpcPackageCallbackIndex = 0;
};

} // namespace ZEVO::Tolvane
