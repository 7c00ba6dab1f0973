#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ZEVO::Tolvane::Auth {

/// Waits on a port of the loopback address for the request with which the browser comes back from the account server,
/// answers it with a page that sends the player back to the game, and closes. A request that is not that one, as its
/// query tells, is answered "404 Not Found" and the wait goes on: whoever can reach the port cannot end the sign-in.
/// It gets on only while polled.
class RedirectListener {
public:
    using Query = std::map<std::string, std::string>;
    /// A request line and headers beyond this are no browser's: the connection is closed unanswered.
    static constexpr std::size_t MaxRequestSize = 64 * 1024;

    /// What the listener writes back to a request, and the request's query when it is the redirect, after which the
    /// listener closes.
    struct Answer {
        std::string Reply;
        std::optional<Query> Redirect;
    };
    /// Answers a request from what its connection has sent: a request line and headers ended by an empty line, and
    /// perhaps more behind them. Nothing while they have not ended.
    static std::optional<Answer> AnswerRequest(std::string_view received,
                                               const std::function<bool(const Query&)>& isTheRedirect);

    /// On 127.0.0.1, and on ::1 as well for `bothFamilies`, since "localhost" may lead to either and a program that
    /// held the other could take the browser's request. Throws `std::system_error` when the port is taken.
    RedirectListener(int port, bool bothFamilies, std::function<bool(const Query&)> isTheRedirect);
    ~RedirectListener();

    /// The query of the request, once it has come and its answer has been written.
    std::optional<Query> Poll();

private:
    struct Socket;

    std::unique_ptr<Socket> m_socket;
};

/// Splits "a=1&b=%20" into its decoded parameters; the first of a repeated name counts.
std::map<std::string, std::string> ParseQuery(std::string_view query);

} // namespace ZEVO::Tolvane::Auth
