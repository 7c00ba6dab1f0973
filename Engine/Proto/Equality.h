#pragma once

// Equality and hashes of messages.

#include "Engine/Proto/Reflection.h"

namespace ZEVO::Engine::Proto {

/// Whether two messages have the same type and content. A field set to its default differs from an unset one, floats
/// are compared by their bits, the order of a map's keys does not count, and unknown fields do.
bool Equals(const Message& a, const Message& b);

/// A hash that agrees with `Equals`; 1 for an empty message. It is neither stored nor sent.
std::int32_t Hash(const Message& message);

} // namespace ZEVO::Engine::Proto
