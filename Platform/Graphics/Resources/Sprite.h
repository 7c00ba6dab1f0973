#pragma once

// Sprites and sprite atlases; the atlas file is read by `ImportAtlas` in Files/AssetTypes.cpp.

#include "Platform/Graphics/Resources/Texture.h"

#include <vector>

namespace ZEVO::Platform {

class Mesh;

/// A rectangle of a texture, with a size and an origin in the world.
class Sprite : public Asset {
public:
    static constexpr AssetType Type{"Sprite", &Asset::Type};

    /// Shows the whole texture and takes its name.
    explicit Sprite(std::shared_ptr<Platform::Texture> texture);

    std::shared_ptr<Platform::Texture> Texture;
    /// In pixels, from the texture's lower left corner.
    Rect Area;
    /// The origin, as a share of the area from its lower left corner.
    Vec2 Pivot{0.5f, 0.5f};
    float PixelsPerUnit = 100;
    /// The left, bottom, right and top pixels that do not stretch when the sprite is sliced.
    Vec4 Border{};

    /// The area in texture coordinates.
    Rect UvRect() const;
    /// What it covers in its own x/y plane, in units.
    Rect LocalRect() const;
    /// `LocalRect` as a textured quad that faces -z. Made on first use, after which the fields must not change.
    const std::shared_ptr<Mesh>& Quad() const;

    void Describe(Fields& fields);

private:
    mutable std::shared_ptr<Mesh> m_quad;
};

/// Named sprites: a ".spriteatlas" file.
class SpriteAtlas : public Asset {
public:
    static constexpr AssetType Type{"SpriteAtlas", &Asset::Type};

    std::vector<std::shared_ptr<Sprite>> Sprites;

    /// Null for an unknown name.
    std::shared_ptr<Sprite> Find(std::string_view name) const;
};

} // namespace ZEVO::Platform
