#pragma once

// The check of a data image before it is read, and the deepest nesting it allows.

#include "Engine/Native/Memory/NativeObject.h"

namespace ZEVO::Engine::Native {

struct NativeMessageDescriptor;

/// How deep records may nest in an image. Everything that walks a definition does so by recursion.
constexpr int MaxRecordDepth = 256;

/// Follows every pointer under a freshly loaded record and throws, naming the field, at one that leaves the image, is
/// misaligned, leads to a broken list header, closes a cycle or nests too deep, and at a null one where a record must
/// be: a message member whose has-flag or oneof case is set, a list item or a map value. Unknown case or enumeration
/// numbers pass. The image's framing, its magic number and chunks, is checked before, by `ReadImage`
/// (Memory/DataImage.h).
void VerifyImage(UntypedRecord root, const NativeMessageDescriptor& type);

} // namespace ZEVO::Engine::Native
