// What reaches the sign-in listener: the browser's request that comes back from the account server, or anything else
// that a program on this machine sends to its loopback port, over a real connection.

#include "Game/Online/Auth/RedirectListener.h"
#include "Tests/Fuzz/Support/Loopback.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

using namespace ZEVO;

namespace {

/// The state of the sign-in that the seeds answer.
constexpr std::string_view State = "1234567890";

/// A connection to the listener's port from this program.
int Connect(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<std::uint16_t>(port)),
                        .sin_addr = {htonl(INADDR_LOOPBACK)},
                        .sin_zero = {}};
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        std::abort();
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int port = 0;
    close(Fuzzing::BoundLoopbackSocket(SOCK_STREAM, port));
    // As the sign-in listens for "localhost": on both loopback addresses, for the one request that repeats its state.
    Tolvane::Auth::RedirectListener listener(port, true, [](const Tolvane::Auth::RedirectListener::Query& query) {
        const auto state = query.find("state");
        return state != query.end() && state->second == State;
    });
    const int browser = Connect(port);

    for (std::size_t sent = 0; sent < size;) {
        const ssize_t count = send(browser, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0 && errno != EAGAIN)
            break; // The listener has had enough and closed.
        sent += static_cast<std::size_t>(std::max<ssize_t>(count, 0));
        (void)listener.Poll();
    }
    shutdown(browser, SHUT_WR);
    // Answered or refused, the listener ends the connection.
    for (int polls = 0;; ++polls) {
        (void)listener.Poll();
        char reply[4096];
        const ssize_t count = recv(browser, reply, sizeof reply, MSG_DONTWAIT);
        if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            break;
        if (polls == 1000000)
            std::abort(); // It holds a connection whose request has ended.
    }
    close(browser);
    return 0;
}
