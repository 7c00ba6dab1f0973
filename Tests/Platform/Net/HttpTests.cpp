/*
 * Checks that HttpTransfer gives up on a server that accepts a connection and then says nothing.
 * The test polls the transfer until it finishes, once for each kind of timeout, against a
 * listening socket on the same machine.
 */
#include "Platform/Net/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace ZEVO::Platform {
namespace {

// A loopback server that takes connections into its backlog and never answers.
class SilentServer {
public:
    SilentServer()
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port in the zeroed address is 0, so the system picks a free one at bind, and
        // getsockname then reads it back. After listen the system completes connections by itself,
        // so clients connect although accept is never called.
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(m_socket, 4) != 0 ||
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("No loopback socket.");
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(m_socket); }
    // A copy would close the same descriptor a second time.
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int Port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

} // namespace

TEST(HttpTransfer, ASilentServerEndsTheTransferWithAnErrorInsteadOfHoldingItForever)
{
    const SilentServer server;
    const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
    // Each request sets a different timeout to one second, so each is tried as the one that ends
    // the transfer.
    for (const HttpRequest& request : {HttpRequest{.Url = url, .StallTimeout = std::chrono::seconds(1)},
                                       HttpRequest{.Url = url, .TotalTimeout = std::chrono::seconds(1)}}) {
        HttpTransfer transfer(request);
        const auto start = std::chrono::steady_clock::now();
        // The 20 second cap makes a transfer that never ends fail the check for an error below
        // instead of hanging the test.
        while (!transfer.Poll() && std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(transfer.Error().empty());
        // No response arrived, so there is no HTTP status to report.
        EXPECT_EQ(transfer.Status(), 0);
    }
}

} // namespace ZEVO::Platform
