#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ZEVO::Tolvane::Auth {

/// Waits on a port of the loopback address for the one request with which the browser comes back from the account
/// server, answers it with a page that sends the player back to the game, and closes. It gets on only while polled.
class RedirectListener {
public:
    /// Throws `std::system_error` when the port is taken.
    explicit RedirectListener(int port);
    ~RedirectListener();

    /// The query of the request, once it has come and its answer has been written.
    std::optional<std::map<std::string, std::string>> Poll();

private:
    struct Socket;

    std::unique_ptr<Socket> m_socket;
};

/// Splits "a=1&b=%20" into its decoded parameters; the first of a repeated name counts.
std::map<std::string, std::string> ParseQuery(std::string_view query);

} // namespace ZEVO::Tolvane::Auth
