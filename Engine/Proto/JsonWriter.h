#pragma once

// Messages as JSON for people to read.

#include "Engine/Proto/Reflection.h"

namespace ZEVO::Engine::Proto {

/// The message in protobuf's JSON mapping, on one line: `{ "frame": 0, "inputs": [ { } ] }`. Set fields appear in
/// number order, also when they hold their default; empty lists and unknown fields do not.
std::string ToJson(const Message& message);

} // namespace ZEVO::Engine::Proto
