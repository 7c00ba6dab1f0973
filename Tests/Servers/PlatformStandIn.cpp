/*
 * Plays the platform with canned replies: `Serve` fills a map from path to reply, the handler
 * answers from it on the server's threads, and one mutex guards the map and the log of requests.
 */
#include "Tests/Servers/PlatformStandIn.h"

#include "Platform/Core/Json.h"
#include "Platform/Net/Codecs.h"

namespace ZEVO::Testing {

using namespace Platform;

PlatformStandIn::PlatformStandIn()
{
    m_http.Server().Get(R"(/api/store/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        std::string query;
        // httplib keeps the parameters decoded and sorted by name, so a request for "?b=2&a=1" is
        // remembered as "?a=1&b=2".
        for (const auto& [name, value] : request.params)
            query += (query.empty() ? "?" : "&") + name + "=" + value;
        const std::scoped_lock lock(m_mutex);
        // Logged before the lookup, so that a request answered with 404 is remembered too.
        m_requests.push_back(request.path + query);
        const auto found = m_replies.find(request.path);
        if (found == m_replies.end()) {
            response.status = 404;
            return;
        }
        response.status = found->second.Status;
        response.set_content(found->second.Body, "application/octet-stream");
    });
    m_http.Start();
}

void PlatformStandIn::Serve(std::string path, std::string body, int status)
{
    const std::scoped_lock lock(m_mutex);
    // Serving a path again replaces its reply.
    m_replies[std::move(path)] = {std::move(body), status};
}

std::vector<std::string> PlatformStandIn::Requests() const
{
    const std::scoped_lock lock(m_mutex);
    return m_requests;
}

ProjectFiles MakeProjectFiles(std::string_view keyName, ByteSpan key, std::string_view content)
{
    const Bytes iv = RandomBytes(16);
    return {Json(Json::Object{{"key", keyName}, {"iv", ToBase64(iv)}}).Dump(),
            AesEncrypt({Bytes(key.begin(), key.end()), iv}, AsBytes(content), true)};
}

} // namespace ZEVO::Testing
