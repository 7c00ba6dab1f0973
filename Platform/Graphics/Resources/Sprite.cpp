// Decides a sprite's texture coordinates, its rectangle in the world and its mesh, and finds the sprites of an atlas.

#include "Platform/Graphics/Resources/Sprite.h"

#include "Platform/Graphics/Resources/Mesh.h"
#include "Platform/Scene/Assets/Fields.h"

namespace ZEVO::Platform {

// A sprite maps a pixel area of its texture both to texture coordinates and to a rectangle in
// units, and Quad joins the two in a mesh that it builds once. The constructor refuses a null
// texture because the other methods read its size unchecked. Atlases look sprites up by name, the
// first match winning.
Sprite::Sprite(std::shared_ptr<Platform::Texture> texture) : Texture(std::move(texture))
{
    if (!Texture)
        throw std::invalid_argument("A sprite needs a texture.");
    Name = Texture->Name;
    Area = {0, 0, Texture->Size().x, Texture->Size().y};
}

Rect Sprite::UvRect() const
{
    const Vec2 size = Texture->Size();
    return {Area.X / size.x, Area.Y / size.y, Area.Width / size.x, Area.Height / size.y};
}

Rect Sprite::LocalRect() const
{
    const Vec2 size = Area.Size() / PixelsPerUnit;
    // An area of 200 by 100 pixels at 100 per unit with a centred pivot gives x -1, y -0.5, width
    // 2, height 1.
    return {-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y};
}

const std::shared_ptr<Mesh>& Sprite::Quad() const
{
    // Copies of a sprite made after this share the cached mesh.
    if (!m_quad) {
        const Vec2 low = LocalRect().Min(), high = LocalRect().Max();
        m_quad = std::make_shared<Mesh>();
        m_quad->AddQuad({low, 0}, {low.x, high.y, 0}, {high, 0}, {high.x, low.y, 0}, Color::White, UvRect());
    }
    return m_quad;
}

void Sprite::Describe(Fields& fields)
{
    fields.Add("Area", Area);
    fields.Add("Pivot", Pivot);
    fields.Add("PixelsPerUnit", PixelsPerUnit);
    fields.Add("Border", Border);
}

std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view name) const
{
    for (const std::shared_ptr<Sprite>& sprite : Sprites) {
        if (sprite->Name == name)
            return sprite;
    }
    return nullptr;
}

} // namespace ZEVO::Platform
