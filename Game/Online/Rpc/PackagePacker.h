#pragma once

#include "Platform/Core/Bytes.h"

#include <functional>

namespace ZEVO::Tolvane {

/// Frames messages on a byte stream: each is preceded by its length, in four bytes with the lowest first.
class PackagePacker {
public:
    static constexpr std::size_t MaxBodySize = 65535;

    explicit PackagePacker(std::function<void(Platform::Bytes body)> receive) : m_receiveCallback(std::move(receive)) {}

    static Platform::Bytes Pack(Platform::ByteSpan body);

    /// Takes the stream's next bytes. After a length of 0 or above the maximum, all that it holds is passed on as one
    /// body, and it starts afresh.
    void Push(Platform::ByteSpan received);

private:
    std::function<void(Platform::Bytes)> m_receiveCallback;
    Platform::Bytes m_buffer;
};

} // namespace ZEVO::Tolvane
