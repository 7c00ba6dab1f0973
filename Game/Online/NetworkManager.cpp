// Decides which waiting call a TCP reply belongs to, by its id (`NetworkManager::Deliver`), that a package under no
// waiting id is a notification, and when a call times out; see NetworkManager.h.
#include "Game/Online/NetworkManager.h"

#include "Engine/Proto/Wire.h"
#include "Game/Proto/rpc.pb.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Tolvane {

void NetworkManager::RunOnMainThread(std::function<void()> job)
{
    const std::scoped_lock lock(m_jobsMutex);
    m_pendingJobs.push_back(std::move(job));
}

std::function<void()> NetworkManager::NextJob()
{
    const std::scoped_lock lock(m_jobsMutex);
    if (m_pendingJobs.empty())
        return nullptr;
    std::function<void()> job = std::move(m_pendingJobs.front());
    m_pendingJobs.pop_front();
    return job;
}

int NetworkManager::RegisterTcpRpcCallback(RpcCallback callback)
{
    m_rpcPackageCallbackDic[m_rpcPackageCallbackIndex] = {std::move(callback)};
    return m_rpcPackageCallbackIndex++;
}

void NetworkManager::ResetTcpStream()
{
    m_packer = PackagePacker([this](Platform::Bytes body) { OnReceivePackage(std::move(body)); });
}

void NetworkManager::RunScripts(const std::function<void()>& call) const
{
    try {
        call();
    } catch (const std::exception& error) {
        Platform::Log::Error("The game code's network manager failed: {}", error.what());
    }
}

void NetworkManager::OnUpdate()
{
    while (const std::function<void()> job = NextJob())
        job();
    if (!m_scripts)
        return;

    const float deltaTime = GetScene().Time().Delta;
    if (m_nextUpdate > 0) {
        m_nextUpdate -= deltaTime;
    } else {
        m_nextUpdate = 1;
        RunScripts([this] { m_scripts->Update(); });
    }
    // Time-outs first: a reply that arrives in the frame in which its call runs out is too late, and reaches the
    // scripts as a notification.
    TimeOutCalls(deltaTime);

    while (!m_tcpReceiveQueue.empty()) {
        const Platform::Bytes body = std::move(m_tcpReceiveQueue.front());
        m_tcpReceiveQueue.pop_front();
        try {
            Deliver(body);
        } catch (const std::exception& error) {
            Platform::Log::Error("{}", error.what());
            RunScripts([&] { m_scripts->OnReceiveNotification(body); });
        }
    }
}

void NetworkManager::TimeOutCalls(float deltaTime)
{
    std::vector<int> timedOut;
    for (auto& [id, entry] : m_rpcPackageCallbackDic) {
        entry.Time += deltaTime;
        if (entry.Time >= static_cast<float>(TcpTimeoutInSeconds))
            timedOut.push_back(id);
    }
    for (const int id : timedOut)
        RunGuarded(*this, [&] { Finish(id, RpcResult::Failure(ErrorCodeNetworkFailure, "Tcp time out.")); });
}

void NetworkManager::Deliver(Platform::ByteSpan body)
{
    const auto package = Engine::Proto::Decode<zevo::server::proto::RpcPackage>(body);
    // A package under no waiting call's id is the server's news, which reaches the scripts from the caller.
    if (!m_rpcPackageCallbackDic.contains(package.id()))
        throw std::runtime_error("No valid callback, maybe removed due to timeout.");
    if (package.type() == "rpc")
        Finish(package.id(), RpcResult::FromResponse(Platform::AsBytes(package.content())));
    else if (package.type() == "error")
        Finish(package.id(), RpcResult::Failure(ErrorCodeNetworkFailure, package.content()));
    else
        // Any other type ends its call without an answer.
        m_rpcPackageCallbackDic.erase(package.id());
}

void NetworkManager::Finish(int id, const RpcResult& result)
{
    // The entry goes first, so a callback that throws is not called again: its call had its answer, and a time-out
    // later would report a failure that did not happen.
    const auto entry = m_rpcPackageCallbackDic.extract(id);
    entry.mapped().Callback(result);
}

} // namespace ZEVO::Tolvane
