#pragma once

// Messages to bytes and back.

#include "Engine/Proto/Reflection.h"
#include "Platform/Core/Bytes.h"

namespace ZEVO::Engine::Proto {

/// The binary form: fields in number order, then the unknown fields in the order they arrived.
Platform::Bytes Encode(const Message& message);

/// Replaces the message by what the bytes hold. Unlike protobuf's own parser, it leaves one entry for each key of an
/// ordered map. Throws std::runtime_error when the bytes are malformed, nest too deeply or hold text that is not UTF-8.
void Decode(Platform::ByteSpan bytes, Message& message);

template <typename T>
T Decode(Platform::ByteSpan bytes)
{
    T message;
    Decode(bytes, message);
    return message;
}

} // namespace ZEVO::Engine::Proto
