#pragma once

#include "Platform/Core/Bytes.h"

#include <functional>
#include <memory>
#include <thread>

namespace ZEVO::Testing {

/// A TCP server on a free port of the loopback address that reads and writes bodies, each after its length in four
/// bytes, lowest first. Bodies are handled on the server's own thread, in the order of their coming.
class FramedTcpServer {
public:
    /// `reply` is given each body with the number of its connection, from 0, and how many bodies came before it on
    /// that connection. What it returns is sent back, unless it is empty.
    using Reply = std::function<Platform::Bytes(int connection, int index, Platform::Bytes body)>;

    explicit FramedTcpServer(Reply reply);
    ~FramedTcpServer();

    int Port() const { return m_port; }
    /// Sends a body on the newest connection, from any thread.
    void Push(Platform::Bytes body);
    /// Closes every connection and the port.
    void Vanish();

private:
    struct State;

    std::shared_ptr<State> m_state;
    int m_port = 0;
    std::jthread m_thread;
};

} // namespace ZEVO::Testing
