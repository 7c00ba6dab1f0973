#pragma once

// The importers of shader and material files; ShaderFile.cpp reads them.

#include "Platform/Graphics/Resources/Material.h"

namespace ZEVO::Platform {

struct AssetSource;

/// Where the catalogue keeps the shader of a name.
std::string ShaderAddress(std::string_view name);

// The importers of ".glsl" and ".mat" files, whose formats are in docs/platform.md.
std::shared_ptr<Shader> ImportShader(const AssetSource& source);
std::shared_ptr<Material> ImportMaterial(const AssetSource& source);

} // namespace ZEVO::Platform
