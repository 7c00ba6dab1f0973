#pragma once

// The game-data schema as a serialized descriptor set, for the tools.

#include "Platform/Core/Bytes.h"

namespace ZEVO::Engine::Native {

/// The game-data schema with its imports, as a serialized `FileDescriptorSet`. The game itself has no use for it.
Platform::ByteSpan SchemaDescriptorSet();

} // namespace ZEVO::Engine::Native
