// Decides how the Lua code's calls reach `RpcClient` and how their answers come back; see RpcBindings.h.
#include "Game/Shell/Lua/RpcBindings.h"

#include "Game/Online/NetworkManager.h"
#include "Game/Online/Rpc/RpcClient.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Lua/LuaCallBack.h"
#include "Game/Shell/Lua/LuaMembers.h"
#include "Game/Shell/Lua/LuaRoutines.h"
#include "Platform/Net/Codecs.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Tolvane {
namespace {

using namespace Platform;

std::optional<std::string> PayloadOf(const RpcResult& result)
{
    return result.Code == 0 ? std::optional(std::string(AsText(result.Payload))) : std::nullopt;
}

std::optional<std::string> MessageOf(const RpcResult& result)
{
    return result.Code == 0 ? std::nullopt : std::optional(result.Message);
}

RpcCallback SessionCallback(Lua::Value callback)
{
    return [callback](const RpcResult& result) {
        CallBack("remote call", callback, std::int32_t{result.Code}, PayloadOf(result), MessageOf(result));
    };
}

/// The calls without session have a fourth argument, which is always nil, before the message.
RpcCallback PublicCallback(Lua::Value callback)
{
    return [callback](const RpcResult& result) {
        CallBack("remote call", callback, std::int32_t{result.Code}, PayloadOf(result), std::optional<std::string>(),
                 MessageOf(result));
    };
}

AesKey KeyOf(const std::string& key, const std::string& iv)
{
    return {ToBytes(key), ToBytes(iv)};
}

Routine EndAtOnce()
{
    co_return;
}

/// One client. Its calls that are under way end in their callbacks even after `Dispose`, as the transports promise.
class RpcClientObject : public Lua::Object {
public:
    RpcClientObject(NetworkManager& network, std::shared_ptr<RpcClient> client)
        : m_network(&network), m_client(std::move(client)), m_members(*this)
    {
        m_members.Method("SetAccessToken", [this](std::string token) { Client().SetAccessToken(AsBytes(token)); });
        m_members.Method("SetUuid", [this](std::string uuid) { Client().Transport().SetUuid(uuid); });
        m_members.Method("SetTimeout", [this](std::int32_t seconds) { Client().Transport().SetTimeout(seconds); });
        m_members.Method("SetServer", [this](std::optional<std::string> server) {
            Client().Transport().SetServer(server.value_or(""));
        });
        m_members.Method("IsConnected", [this] { return Client().Transport().IsConnected(); });
        m_members.Method("GetPendingRequests",
                         [this] { return std::int32_t{Client().Transport().GetPendingRequests()}; });
        m_members.Method("ConnectAsync", [this] {
            // The routine starts when Lua starts it, and the client may have been disposed by then.
            Client();
            const std::weak_ptr<RpcClient> client = m_client;
            return Lua::Value(std::make_shared<LuaRoutine>([client] {
                const std::shared_ptr<RpcClient> live = client.lock();
                return live ? live->Transport().ConnectAsync() : EndAtOnce();
            }));
        });
        m_members.Method("CallBinary", [this](std::string key, std::string data, Lua::Value callback) {
            Client().CallBinary(key, AsBytes(data), SessionCallback(callback));
        });
        m_members.Method("CallBinaryWithCache", [this](std::string key, std::string data,
                                                       std::optional<std::string> cacheKey, Lua::Value callback) {
            Client().CallBinary(key, AsBytes(data), SessionCallback(callback), cacheKey.value_or(""));
        });
        m_members.Method("CallBinaryWithPublicKey", [this](std::string key, std::string data, Lua::Value callback) {
            Client().CallBinaryWithPublicKey(key, AsBytes(data), PublicCallback(callback));
        });
        m_members.Method(
            "CallBinaryWithPublicKeyAndCache",
            [this](std::string key, std::string data, std::optional<std::string> cacheKey, Lua::Value callback) {
                Client().CallBinaryWithPublicKey(key, AsBytes(data), PublicCallback(callback), cacheKey.value_or(""));
            });
        m_members.Method("Ping", [this](std::string url, Lua::Value callback) {
            Client().Ping(std::move(url), [callback](int code, int milliseconds) {
                CallBack("ping", callback, std::int32_t{code}, std::int32_t{milliseconds});
            });
        });
        m_members.Method("Dispose", [this] { m_client.reset(); });
    }

    std::string TypeName() const override { return "RpcClient"; }
    Lua::Value Get(const Lua::Value& key) override { return m_members.Get(key); }

private:
    RpcClient& Client() const
    {
        if (!m_client)
            throw Lua::Error("The remote-call client has been disposed.");
        // Its calls run on the network manager, which a restart of the game takes away.
        if (!m_network)
            throw Lua::Error("The network manager of this remote-call client is gone.");
        return *m_client;
    }

    Handle<NetworkManager> m_network;
    std::shared_ptr<RpcClient> m_client;
    LuaMembers m_members;
};

class RpcClientClass : public Lua::Object {
public:
    explicit RpcClientClass(Scene& scene) : m_members(*this)
    {
        m_members.Method("New", [&scene](std::optional<std::string> httpServer, std::optional<std::string> tcpServer,
                                         std::optional<bool> useTcpServer, std::optional<std::string> loginMsg) {
            NetworkManager* const network = scene.FindFirst<NetworkManager>(Search::All);
            if (!network)
                throw Lua::Error("The game has no network manager to make calls through.");
            std::optional<Bytes> login;
            if (loginMsg)
                login = ToBytes(*loginMsg);
            return Lua::Value(std::make_shared<RpcClientObject>(
                *network,
                std::make_shared<RpcClient>(*network, ThisBuildsClientInfo(), httpServer.value_or(""),
                                            tcpServer.value_or(""), useTcpServer.value_or(false), std::move(login))));
        });
        m_members.Method("NormalizePath", [](std::string path) { return RpcClient::NormalizePath(path); });
        m_members.Method("Gzip", [](std::string data) { return std::string(AsText(Gzip(AsBytes(data)))); });
        m_members.Method("Gunzip", [](std::string data) { return std::string(AsText(Gunzip(AsBytes(data)))); });
        m_members.Method("AesEncrypt", [](std::string key, std::string iv, std::string data, std::optional<bool> gzip) {
            return std::string(AsText(AesEncrypt(KeyOf(key, iv), AsBytes(data), gzip.value_or(false))));
        });
        m_members.Method("AesDecrypt", [](std::string key, std::string iv, std::string data, std::optional<bool> gzip) {
            return std::string(AsText(AesDecrypt(KeyOf(key, iv), AsBytes(data), gzip.value_or(false))));
        });
    }

    std::string TypeName() const override { return "RpcClient"; }
    Lua::Value Get(const Lua::Value& key) override { return m_members.Get(key); }

private:
    LuaMembers m_members;
};

} // namespace

ClientInfo ThisBuildsClientInfo()
{
    return {BuildInfo::Current().Version(), BuildInfo::Platform(), GameKernel::ResVersion.value_or("")};
}

Lua::Value MakeRpcClientClass(Scene& scene)
{
    return Lua::Value(std::make_shared<RpcClientClass>(scene));
}

} // namespace ZEVO::Tolvane
