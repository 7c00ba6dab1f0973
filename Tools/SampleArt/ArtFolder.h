#pragma once

// The folder that sample art is written into.

#include "Platform/Core/Files.h"
#include "Platform/Graphics/Resources/Mesh.h"

#include <functional>

namespace ZEVO::Tools {

/// The content folder that art is written into. Files are named by their addresses in the asset catalogue.
class ArtFolder {
public:
    explicit ArtFolder(Platform::Path root) : m_root(std::move(root)) {}

    void WriteText(std::string_view address, std::string_view text) const;
    /// As a ".glb" file.
    void WriteMesh(std::string_view address, const Platform::Mesh& mesh) const;

    /// Gives the colour at texture coordinates, which run from 0 to 1 from the lower left corner.
    using Painter = std::function<Platform::Color(Platform::Vec2 uv)>;
    /// As a ".png" file. Each pixel is the mean of four samples, so hard edges come out smooth.
    void WriteImage(std::string_view address, int width, int height, const Painter& paint) const;

    /// Writes "<address>.glb" and "<address>.prefab", an object template that shows the mesh.
    void WriteModel(const std::string& address, const Platform::Mesh& mesh, std::string_view material,
                    std::string_view layer) const;

private:
    Platform::Path m_root;
};

} // namespace ZEVO::Tools
