// Decides which addresses may be fetched (`IsHttpsOrLoopback`), the protocols and trusted certificates of a transfer,
// the largest reply (`MaxReplySize`, 512 MiB: a longer one fails the transfer), and runs it without blocking.

#include "Platform/Net/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/format.h>

#include <cstdlib>

namespace ZEVO::Platform {
namespace {

constexpr std::size_t MaxReplySize = std::size_t{512} << 20;

std::size_t Append(const char* data, std::size_t, std::size_t size, void* reply)
{
    Bytes& bytes = *static_cast<Bytes*>(reply);
    if (bytes.size() + size > MaxReplySize)
        return 0;
    bytes.insert(bytes.end(), data, data + size);
    return size;
}

} // namespace

struct HttpTransfer::Handles {
    CURL* Easy = curl_easy_init();
    CURLM* Multi = curl_multi_init();
    curl_slist* Headers = nullptr;
    curl_mime* Form = nullptr;

    ~Handles()
    {
        curl_multi_remove_handle(Multi, Easy);
        curl_easy_cleanup(Easy);
        curl_multi_cleanup(Multi);
        curl_slist_free_all(Headers);
        curl_mime_free(Form);
    }
};

HttpTransfer::HttpTransfer(HttpRequest request) : m_request(std::move(request)), m_handles(std::make_unique<Handles>())
{
    CURL* const easy = m_handles->Easy;
    curl_easy_setopt(easy, CURLOPT_URL, m_request.Url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &m_reply);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_request.ConnectTimeout.count()));
    // Less than a byte a second for the stall time counts as silence.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_request.StallTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(m_request.TotalTimeout.count()));
    // The same setting that widens or narrows what the TLS connections trust; a request's own file goes first.
    if (!m_request.CaFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, m_request.CaFile.c_str());
    else if (const char* const authorities = std::getenv("SSL_CERT_FILE"))
        curl_easy_setopt(easy, CURLOPT_CAINFO, authorities);
    if (const std::optional<Bytes>& body = m_request.Body) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body->empty() ? "" : AsText(*body).data());
        // A header without a value takes curl's own away.
        for (const std::string& header : {"Content-Type:" + m_request.ContentType, std::string("Expect:")})
            m_handles->Headers = curl_slist_append(m_handles->Headers, header.c_str());
    } else if (!m_request.Form.empty()) {
        m_handles->Form = curl_mime_init(easy);
        for (const FormPart& part : m_request.Form) {
            curl_mimepart* const added = curl_mime_addpart(m_handles->Form);
            curl_mime_name(added, part.Name.c_str());
            curl_mime_data(added, part.Content.data(), part.Content.size());
            curl_mime_filename(added, part.FileName.empty() ? nullptr : part.FileName.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, m_handles->Form);
    } else {
        // A redirect would turn a POST into a GET.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
        // What was asked for over a verified connection must not arrive over a plain one.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                         m_request.Url.starts_with("https:") ? "https" : "http,https");
    }
    for (const std::string& header : m_request.Headers)
        m_handles->Headers = curl_slist_append(m_handles->Headers, header.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, m_handles->Headers);
    curl_multi_add_handle(m_handles->Multi, easy);
}

HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::Poll()
{
    if (m_done)
        return true;
    int count = 0;
    if (const CURLMcode code = curl_multi_perform(m_handles->Multi, &count); code != CURLM_OK) {
        m_error = curl_multi_strerror(code);
        m_done = true;
    } else if (const CURLMsg* const ending = curl_multi_info_read(m_handles->Multi, &count)) {
        if (ending->data.result != CURLE_OK)
            m_error = curl_easy_strerror(ending->data.result);
        m_done = true;
    }
    return m_done;
}

int HttpTransfer::Status() const
{
    long status = 0;
    curl_easy_getinfo(m_handles->Easy, CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

std::string HttpTransfer::FinalUrl() const
{
    const char* url = nullptr;
    curl_easy_getinfo(m_handles->Easy, CURLINFO_EFFECTIVE_URL, &url);
    return url ? std::string(url) : m_request.Url;
}

std::string EscapeUriData(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::string_view("-._~").find(c) != std::string_view::npos;
        escaped += plain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<std::uint8_t>(c));
    }
    return escaped;
}

bool IsLoopbackHost(std::string_view host)
{
    if (host == "localhost" || host == "[::1]")
        return true;
    // Only a whole address counts: a name such as "127.0.0.1.example" may lead anywhere.
    in_addr address{};
    return inet_pton(AF_INET, std::string(host).c_str(), &address) == 1 && ntohl(address.s_addr) >> 24 == 127;
}

bool IsHttpsOrLoopback(std::string_view url)
{
    if (url.starts_with("https://"))
        return true;
    if (!url.starts_with("http://"))
        return false;
    std::string_view rest = url.substr(7);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // Credentials before an "@" would hide the real host.
    if (rest.find('@') != std::string_view::npos)
        return false;
    const std::size_t colon = rest.starts_with('[') ? rest.find("]:") : rest.rfind(':');
    const std::string_view host =
        colon == std::string_view::npos ? rest : rest.substr(0, rest.starts_with('[') ? colon + 1 : colon);
    return IsLoopbackHost(host);
}

} // namespace ZEVO::Platform
