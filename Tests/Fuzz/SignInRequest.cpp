// What reaches the sign-in listener: the browser's request that comes back from the account server, or anything else
// that a program on this machine sends to its loopback port. Each input is what one connection sends, handed to the
// listener's own request reader as its connection would hand it: a connection per input would spend the machine's
// ports long before the fuzzer is done.

#include "Game/Online/Auth/RedirectListener.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

using namespace ZEVO;
using Tolvane::Auth::RedirectListener;

namespace {

/// The state of the sign-in that the seeds answer.
constexpr std::string_view State = "1234567890";

bool IsTheRedirect(const RedirectListener::Query& query)
{
    const auto state = query.find("state");
    const auto code = query.find("code");
    return state != query.end() && state->second == State && code != query.end() && !code->second.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The connection hands on no more than the listener's limit, and is closed unanswered when that holds no request.
    const std::string_view received(reinterpret_cast<const char*>(data),
                                    std::min(size, RedirectListener::MaxRequestSize));
    const std::optional<RedirectListener::Answer> answer = RedirectListener::AnswerRequest(received, IsTheRedirect);
    if (!answer)
        return 0;
    // Only the redirect is answered with the page; everything else is turned away.
    const bool page = answer->Reply.starts_with("HTTP/1.1 200 OK\r\n");
    if (page != answer->Redirect.has_value() || (!page && !answer->Reply.starts_with("HTTP/1.1 404 Not Found\r\n")) ||
        (answer->Redirect && !IsTheRedirect(*answer->Redirect)))
        std::abort();
    return 0;
}
