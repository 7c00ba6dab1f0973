#pragma once

#include "Platform/Graphics/Resources/Mesh.h"

// Meshes are stored as glTF 2, which is right-handed and has texture rows from the top. Both functions convert: x is
// mirrored, triangles are rewound and the v of `Uv0` is flipped.
namespace ZEVO::Platform {

/// Reads the mesh called `name`, or the first if that is empty, from a ".glb" file or a ".gltf" file with embedded
/// buffers. Each primitive becomes a sub-mesh; nodes and materials are ignored. A bad file throws.
std::shared_ptr<Mesh> DecodeGltf(ByteSpan file, std::string_view name = {});

/// A ".glb" file with one mesh of triangles, and all its channels.
Bytes EncodeGlb(const Mesh& mesh);

} // namespace ZEVO::Platform
