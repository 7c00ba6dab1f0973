#pragma once

#include "Tests/Servers/HttpEndpoint.h"

#include <map>
#include <mutex>

namespace ZEVO::Testing {

/// The project platform on plain HTTP. It answers "/api/store/project/list" and each project's "download", "image" and
/// "icon" with what a test put there, 404 for anything else, and remembers every request's path and query.
class PlatformStandIn {
public:
    PlatformStandIn();

    std::string Url() const { return m_http.Url(); }
    /// Served with status 200 at `path`, or with `status` when it is given.
    void Serve(std::string path, std::string body, int status = 200);
    /// "path?query" of each request, in order.
    std::vector<std::string> Requests() const;
    void Vanish() { m_http.Stop(); }

private:
    struct Reply {
        std::string Body;
        int Status = 200;
    };

    mutable std::mutex m_mutex;
    std::map<std::string, Reply, std::less<>> m_replies;
    std::vector<std::string> m_requests;
    // The server stops, and its threads with it, before what its handlers write to.
    HttpEndpoint m_http;
};

/// The two files of a project as the platform makes them: a manifest that names `keyName` and a fresh vector, and the
/// bundle, the gzip stream of `content` enciphered under `key` with that vector.
struct ProjectFiles {
    std::string Manifest;
    Platform::Bytes Bundle;
};
ProjectFiles MakeProjectFiles(std::string_view keyName, Platform::ByteSpan key, std::string_view content);

} // namespace ZEVO::Testing
