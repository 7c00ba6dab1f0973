/*
 * Accepts TCP connections and runs a read, answer, write cycle for each of them on one asio
 * thread. Each handler starts the next step of its own chain: `Accept` re-arms itself, and
 * `ReadHeader` reads a length, then a body, calls `Answer` and starts again. Replies and pushed
 * bodies share a queue for each connection, which `Write` empties in order. Other threads reach
 * the connections by posting to the context, so the state needs no lock.
 */
#include "Tests/Servers/FramedTcpServer.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include <deque>
#include <list>

namespace ZEVO::Testing {

using Tcp = asio::ip::tcp;

struct FramedTcpServer::State {
    struct Connection {
        Tcp::socket Socket;
        int Number = 0;
        int Bodies = 0;
        std::array<std::uint8_t, 4> Header{};
        Platform::Bytes Body;
        std::deque<Platform::Bytes> Outgoing;
    };

    explicit State(Reply reply) : Answer(std::move(reply)) {}

    void Accept()
    {
        Acceptor.async_accept([this](std::error_code error, Tcp::socket socket) {
            if (error)
                return;
            // Pending handlers keep a reference to the connection, so it lives in a list, whose
            // elements never move, and is not erased when it fails.
            Connection& connection = Connections.emplace_back(Connection{std::move(socket), Accepted++});
            ReadHeader(connection);
            Accept();
        });
    }

    void ReadHeader(Connection& connection)
    {
        asio::async_read(connection.Socket, asio::buffer(connection.Header),
                         [this, &connection](std::error_code error, std::size_t) {
                             if (error)
                                 return;
                             // Lowest byte first: a header of 5, 1, 0, 0 gives 5 + 256 = 261 bytes
                             // to read.
                             std::size_t length = 0;
                             for (std::size_t i = 0; i < 4; ++i)
                                 length |= std::size_t{connection.Header[i]} << 8 * i;
                             connection.Body.resize(length);
                             asio::async_read(connection.Socket, asio::buffer(connection.Body),
                                              [this, &connection](std::error_code failed, std::size_t) {
                                                  if (failed)
                                                      return;
                                                  Platform::Bytes reply = Answer(connection.Number, connection.Bodies++,
                                                                                 std::move(connection.Body));
                                                  if (!reply.empty())
                                                      Send(connection, std::move(reply));
                                                  // The next read starts only after the answer is
                                                  // queued, so a connection's bodies are answered in
                                                  // order.
                                                  ReadHeader(connection);
                                              });
                         });
    }

    void Send(Connection& connection, Platform::Bytes body)
    {
        Platform::Bytes frame;
        for (std::size_t i = 0; i < 4; ++i)
            frame.push_back(static_cast<std::uint8_t>(body.size() >> 8 * i));
        frame.insert(frame.end(), body.begin(), body.end());
        connection.Outgoing.push_back(std::move(frame));
        // A longer queue means that a write is already running, and its handler will reach this
        // frame. Two writes at once could mix their bytes on the stream.
        if (connection.Outgoing.size() == 1)
            Write(connection);
    }

    void Write(Connection& connection)
    {
        asio::async_write(connection.Socket, asio::buffer(connection.Outgoing.front()),
                          [this, &connection](std::error_code error, std::size_t) {
                              if (error)
                                  return;
                              // The frame stays at the front until it is fully written, since asio
                              // reads straight from its memory.
                              connection.Outgoing.pop_front();
                              if (!connection.Outgoing.empty())
                                  Write(connection);
                          });
    }

    Reply Answer;
    // Declared before the acceptor and the connections, so that it outlives the sockets that use
    // it.
    asio::io_context Context;
    Tcp::acceptor Acceptor{Context, {asio::ip::address_v4::loopback(), 0}};
    std::list<Connection> Connections;
    int Accepted = 0;
};

FramedTcpServer::FramedTcpServer(Reply reply) : m_state(std::make_shared<State>(std::move(reply)))
{
    m_port = m_state->Acceptor.local_endpoint().port();
    // The first accept is queued before the thread starts, as `run` returns at once when it has no
    // work.
    m_state->Accept();
    m_thread = std::jthread([state = m_state] { state->Context.run(); });
}

FramedTcpServer::~FramedTcpServer()
{
    Vanish();
}

void FramedTcpServer::Push(Platform::Bytes body)
{
    asio::post(m_state->Context, [state = m_state.get(), body = std::move(body)]() mutable {
        // With no connection yet, the body is dropped.
        if (!state->Connections.empty())
            state->Send(state->Connections.back(), std::move(body));
    });
}

void FramedTcpServer::Vanish()
{
    // A second call, such as the destructor's after an explicit one, does nothing.
    if (!m_thread.joinable())
        return;
    asio::post(m_state->Context, [state = m_state.get()] {
        std::error_code ignored;
        state->Acceptor.close(ignored);
        for (State::Connection& connection : state->Connections)
            connection.Socket.close(ignored);
        // Makes `run` return even if handlers are still waiting, so the join can finish.
        state->Context.stop();
    });
    m_thread.join();
}

} // namespace ZEVO::Testing
