// Decides how packages are framed after their length, and what a length out of range does; see PackagePacker.h.
#include "Game/Online/Rpc/PackagePacker.h"

#include <utility>

namespace ZEVO::Tolvane {
namespace {

// Puts a four-byte length before each outgoing body, and cuts incoming bytes back into bodies,
// keeping an unfinished frame in m_buffer until later calls of Push complete it.
constexpr std::size_t HeaderSize = 4;

} // namespace

Platform::Bytes PackagePacker::Pack(Platform::ByteSpan body)
{
    Platform::Bytes frame;
    // A body of 300 bytes is preceded by 44, 1, 0, 0, since 300 is 44 + 1 * 256.
    for (std::size_t i = 0; i < HeaderSize; ++i)
        frame.push_back(static_cast<std::uint8_t>(body.size() >> 8 * i));
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

void PackagePacker::Push(Platform::ByteSpan received)
{
    m_buffer.insert(m_buffer.end(), received.begin(), received.end());
    while (m_buffer.size() > HeaderSize) {
        std::size_t length = 0;
        for (std::size_t i = 0; i < HeaderSize; ++i)
            length |= std::size_t{m_buffer[i]} << 8 * i;
        if (length == 0 || length > MaxBodySize)
            return m_receiveCallback(std::exchange(m_buffer, {}));
        if (m_buffer.size() < HeaderSize + length)
            return;

        const auto end = m_buffer.begin() + static_cast<std::ptrdiff_t>(HeaderSize + length);
        Platform::Bytes body(m_buffer.begin() + HeaderSize, end);
        // Removed before the callback runs, so that the buffer already begins at the next frame if
        // the callback throws.
        m_buffer.erase(m_buffer.begin(), end);
        m_receiveCallback(std::move(body));
    }
}

} // namespace ZEVO::Tolvane
