/*
 * Answers each call with a text made from the call itself, so that a test can tell from the reply
 * what arrived. Both transports build that text with `Echo`. The HTTP handler picks its faults by
 * the `key` parameter of the URL, while `OnPackage` picks them by the path inside the call.
 */
#include "Tests/Servers/RpcStandIn.h"

#include "Engine/Proto/Wire.h"
#include "Game/Proto/rpc.pb.h"
#include "Platform/Net/Codecs.h"

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using namespace zevo::server::proto;

std::string Echo(const RpcRequest& request)
{
    // Generic, since the two kinds of call are unrelated types that share only `path` and
    // `payload`. A call with token "t", path "/a", payload "hi" and version "1" gives "t /a hi 1".
    const auto text = [](const auto& call) {
        return call.path() + " " + std::string(AsText(Gunzip(AsBytes(call.payload()))));
    };
    const auto& session = request.access_token_request();
    const std::string said =
        request.has_plain_request() ? text(request.plain_request()) : session.access_token() + " " + text(session);
    RpcResponse response;
    response.set_payload(std::string(AsText(Gzip(AsBytes(said + " " + request.version())))));
    return response.SerializeAsString();
}

std::string PathOf(const RpcRequest& request)
{
    return request.has_plain_request() ? request.plain_request().path() : request.access_token_request().path();
}

Bytes Package(int id, const char* type, std::string content)
{
    RpcPackage package;
    package.set_id(id);
    package.set_type(type);
    package.set_content(std::move(content));
    return Engine::Proto::Encode(package);
}

} // namespace

RpcStandIn::RpcStandIn(const CertificateAuthority* authority)
    : m_http(authority ? HttpEndpoint(*authority) : HttpEndpoint()),
      m_tcp([this](int connection, int index, Bytes body) { return OnPackage(connection, index, std::move(body)); })
{
    m_http.Server().Post("/api/rpc", [](const httplib::Request& request, httplib::Response& response) {
        const std::string key = request.get_param_value("key");
        // Set before the body is read: "missing" and "broken" still carry an echo, and a body that
        // cannot be decoded turns any of these into 400.
        response.status = key == "missing" ? 404 : key == "broken" ? 500 : 200;
        try {
            // A lone 0xFF is no protobuf message: its top bit promises another byte of the tag,
            // and none follows.
            response.body = key == "garbled" ? "\xff" : Echo(Engine::Proto::Decode<RpcRequest>(AsBytes(request.body)));
        } catch (const std::exception&) {
            response.status = 400;
        }
    });
    m_http.Start();
}

Bytes RpcStandIn::OnPackage(int, int index, Bytes body)
{
    // The first body on a connection is kept as plain text and never decoded as a package. Empty
    // bytes mean that nothing is sent back.
    if (index == 0) {
        const std::scoped_lock lock(m_mutex);
        m_logins.emplace_back(AsText(body));
        return {};
    }
    const auto package = Engine::Proto::Decode<RpcPackage>(body);
    if (package.type() != "rpc")
        return {};
    const auto request = Engine::Proto::Decode<RpcRequest>(AsBytes(package.content()));
    const std::string path = PathOf(request);
    if (path == "/silent")
        return {};
    if (path == "/refused")
        return Package(package.id(), "error", "Refused.");
    // The reply carries the id of the call, which ties the two together on a shared connection.
    return Package(package.id(), "rpc", path == "/garbled" ? "\xff" : Echo(request));
}

std::vector<std::string> RpcStandIn::Logins() const
{
    const std::scoped_lock lock(m_mutex);
    return m_logins;
}

void RpcStandIn::Notify(std::string_view text)
{
    m_tcp.Push(Package(-7, "notice", std::string(text)));
}

void RpcStandIn::Vanish()
{
    m_http.Stop();
    m_tcp.Vanish();
}

} // namespace ZEVO::Testing
