#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>

namespace ZEVO::Fuzzing {

/// A socket of `type` (with its flags) bound to a port of the loopback address that the system picks. A fuzz target
/// cannot go on without it, so a failure aborts.
inline int BoundLoopbackSocket(int type, int& port)
{
    const int fd = socket(AF_INET, type, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::abort();
    port = ntohs(address.sin_port);
    return fd;
}

/// Reads and drops what has come, so that the socket's buffer does not fill.
inline void Drain(int fd)
{
    char ignored[65536];
    while (recv(fd, ignored, sizeof ignored, MSG_DONTWAIT) > 0) {
    }
}

} // namespace ZEVO::Fuzzing
