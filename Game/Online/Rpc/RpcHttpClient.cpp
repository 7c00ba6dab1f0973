// Decides the address of a call's POST and the result code of a failure; see RpcHttpClient.h.
#include "Game/Online/Rpc/RpcHttpClient.h"

#include "Game/Online/NetworkManager.h"
#include "Game/Online/OnlineTrust.h"
#include "Platform/Core/Log.h"
#include "Platform/Net/Http.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Tolvane {
namespace {

using namespace Platform;

/// Always takes a frame, so that no callback runs before its call has returned.
Routine WaitFor(HttpTransfer& transfer, Scene& scene, int timeoutSeconds)
{
    // What this poll returns is ignored: a transfer that is already done still waits for the
    // loop's first frame.
    transfer.Poll();
    auto remaining = static_cast<float>(timeoutSeconds);
    // The wait doesn't say how it ended, so the failure functions poll the transfer again to tell
    // a finished one from a timeout. With a timeout of 0 or less it gives up after a single frame.
    do {
        co_await NextFrame();
        remaining -= scene.Time().Delta;
    } while (!transfer.Poll() && remaining > 0);
}

RpcResult NetworkFailure(std::string message)
{
    return RpcResult::Failure(ErrorCodeNetworkFailure, std::move(message));
}

// An empty optional means that the reply can be read. The status is judged first, so a refusal
// counts even if its body has not fully arrived.
std::optional<RpcResult> HttpClientFailure(HttpTransfer& transfer, const std::string& url)
{
    const bool done = transfer.Poll();
    const int status = transfer.Status();
    // Only 200 to 299 passes, so a 302 fails here with code 10302, while `WebRequestFailure` lets
    // everything below 400 through. Status 0 means that no status has come yet.
    if (status != 0 && (status < 200 || status > 299)) {
        Log::Error("Http post failed with {} at request: {}", status, url);
        return RpcResult::Failure(HttpStatusCodeToErrorCode(status), fmt::format("Http post failed with {}", status));
    }
    // The status tells the two timeouts apart: with 0 the server never answered, with 200 it
    // answered but the body was not complete.
    if (!done && status == 0)
        return NetworkFailure("Http post timed out.");
    if (!done) {
        Log::Error("Http post timed out when reading data at request: {}", url);
        return NetworkFailure("Http post timed out when reading data");
    }
    // The transfer is done by now, but a good status can still come with an error, such as a
    // connection lost while the body was read.
    if (transfer.Error().empty())
        return std::nullopt;
    Log::Error("Http post failed at request: {}: {}", url, transfer.Error());
    return NetworkFailure((status == 0 ? "Http post failed due to " : "Http post failed when reading results due to ") +
                          transfer.Error());
}

// Logs nothing itself, since `Ping` uses it too; `ResultOf` logs for the calls. A transfer error
// is reported ahead of the status.
std::optional<RpcResult> WebRequestFailure(HttpTransfer& transfer)
{
    if (!transfer.Poll())
        return NetworkFailure("Request timeout");
    if (!transfer.Error().empty())
        return NetworkFailure(transfer.Error());
    if (const int status = transfer.Status(); status >= 400)
        return RpcResult::Failure(HttpStatusCodeToErrorCode(status),
                                  fmt::format("Http failed with status code {}", status));
    return std::nullopt;
}

RpcResult ResultOf(HttpTransfer& transfer, const std::string& url, const BaseRpcClient::Call& call, bool webRequest)
{
    if (const auto failure = webRequest ? WebRequestFailure(transfer) : HttpClientFailure(transfer, url)) {
        if (webRequest && failure->Code == ErrorCodeNetworkFailure)
            Log::Error("Http post failed due to network error at request: {}", url);
        else if (webRequest)
            Log::Error("Http post failed because server returned error code at request: {}", url);
        return *failure;
    }
    // An unreadable reply ends as code 10500, the same as a status of 500 from the server, so the
    // caller gets a result either way.
    try {
        return RpcResult::FromResponse(transfer.Reply());
    } catch (const std::runtime_error& error) {
        Log::Error("Failed to parse response of {}. {}", call.Key, error.what());
        return RpcResult::Failure(HttpStatusCodeToErrorCode(500),
                                  fmt::format("Failed to parse response of {} due to {}{}", call.Key, error.what(),
                                              call.HasSession ? "" : "."));
    }
}

// The parameters are held by value because the routine runs on after `Send` has returned; the
// scene is only referenced and must outlive it.
Routine HttpPost(Scene& scene, std::string url, int timeoutSeconds, BaseRpcClient::Call call, RpcCallback callback)
{
    // Read once, so that a change of the static flag during the wait can't mix the two modes
    // within one call.
    const bool webRequest = RpcHttpClient::UseEngineWebRequest;
    // The transfer keeps its own limit in real time, so a call also ends while the game's clock stands still.
    HttpTransfer transfer({.Url = url,
                           .Body = std::move(call.Envelope),
                           .ContentType = webRequest ? "application/x-protobuf" : "",
                           .CaFile = StoredCaFile(scene),
                           .TotalTimeout = std::chrono::seconds(std::max(timeoutSeconds, 0))});
    co_await WaitFor(transfer, scene, timeoutSeconds);
    callback(ResultOf(transfer, url, call, webRequest));
}

} // namespace

RpcHttpClient::RpcHttpClient(NetworkManager& network, const ClientInfo& info, std::string server)
    : m_network(network), m_httpQueryString("?platform=" + info.Platform + "&version=" + info.Version)
{
    SetServer(std::move(server));
}

void RpcHttpClient::SetServer(std::string server)
{
    // `GetRpcUrl` appends "rpc" directly and relies on this slash: "host" is kept as "host/", and
    // "host/" stays as it is.
    m_server = server.ends_with('/') ? std::move(server) : server + '/';
}

std::string RpcHttpClient::GetRpcUrl(std::string_view key) const
{
    return m_server + "rpc" + m_httpQueryString + "&key=" + EscapeUriData(key);
}

void RpcHttpClient::Send(Call call, RpcCallback callback)
{
    // The counter is shared with the callback, which may run after the client is gone. It goes
    // down before the caller's callback, which therefore no longer sees its own call as pending.
    ++*m_pendingRequests;
    RpcCallback finish = [pending = m_pendingRequests, callback = std::move(callback)](const RpcResult& result) {
        --*pending;
        callback(result);
    };
    // Built before the call is moved below, as arguments are evaluated in no fixed order and the
    // key could already be gone.
    std::string url = GetRpcUrl(call.Key);
    m_network.StartRoutine(
        HttpPost(m_network.GetScene(), std::move(url), m_timeoutSeconds, std::move(call), std::move(finish)));
}

Routine RpcHttpClient::Ping(Scene& scene, std::string url, std::function<void(int, int)> callback)
{
    const double start = scene.Time().Now;
    HttpTransfer transfer(
        {.Url = std::move(url), .CaFile = StoredCaFile(scene), .TotalTimeout = std::chrono::seconds(TimeoutSeconds)});
    co_await WaitFor(transfer, scene, TimeoutSeconds);
    const std::optional<RpcResult> failure = WebRequestFailure(transfer);
    // The time is given for failures too and includes the frames waited: 0.25 seconds on the
    // scene's clock gives 250.
    callback(failure ? failure->Code : 0, static_cast<int>((scene.Time().Now - start) * 1000));
}

} // namespace ZEVO::Tolvane
