#pragma once

#include "Engine/Native/Memory/NativeArena.h"

// A data image is an arena as a file: a magic number, then each chunk as a 32-bit length and its bytes. The root
// record lies at the start of the first chunk.

namespace ZEVO::Engine::Native {

constexpr std::int32_t SerializationMagic = 0x7CF0E800;

/// Throws unless the data is a whole image whose first chunk can hold the root. Records are not looked at here:
/// `VerifyImage` (Reflection/ImageVerifier.h) follows their pointers, and `NativeObjectHandle::FromByteArray` calls
/// both.
std::shared_ptr<NativeArena> ReadImage(Platform::ByteSpan data, int rootSize);

Platform::Bytes WriteImage(const NativeArena& arena);

} // namespace ZEVO::Engine::Native
