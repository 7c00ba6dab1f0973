// Draws a skeleton in a canvas and picks the material of each slot (`SkeletonGraphic::MaterialOf`).

#include "Platform/Ui/Skeleton/SkeletonGraphic.h"

#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Drawing/UiPainter.h"

namespace ZEVO::Platform {

// Loading an asset fills in missing blend templates, copies them into replacement materials that
// the asset keeps, and starts a fresh player on the asset's data. Updates then move the player's
// time on, and painting asks it for the current pose and emits one textured quad for each visible
// slot. Without a loaded asset, updating and painting do nothing.
SkeletonAsset::SkeletonAsset(std::string name, std::string_view json, std::string_view atlas,
                             std::shared_ptr<Texture> picture)
    : Data(SkeletonData::Parse(json, atlas)), Picture(std::move(picture))
{
    if (!Picture)
        throw std::runtime_error("The skeleton \"" + name + "\" has no image.");
    Name = std::move(name);
}

void SkeletonGraphic::Load(std::shared_ptr<const SkeletonAsset> asset)
{
    // The player holds a reference into the old asset's `Data`, so it goes before the asset, which
    // may be the last owner.
    m_player.reset();
    m_asset = std::move(asset);
    m_usesSeveralMaterials = false;
    if (!m_asset)
        return;
    // Must precede the update below, which adds no replacement for a mode whose template is null.
    MakeMissingTemplates();
    m_usesSeveralMaterials = UpdateBlendModeMaterials(*m_asset, Materials);
    m_player.emplace(m_asset->Data);
}

void SkeletonGraphic::MakeMissingTemplates()
{
    Graphics* const graphics = GetScene().FindService<Graphics>();
    if (!graphics)
        return;
    for (const auto& [blend, material] : {std::pair{UiBlend::Additive, &Materials.AdditiveMaterial},
                                          std::pair{UiBlend::Multiply, &Materials.MultiplyMaterial},
                                          std::pair{UiBlend::Screen, &Materials.ScreenMaterial}}) {
        if (*material)
            continue;
        std::shared_ptr<Material> made = graphics->CreateMaterial("UI/Default");
        SetBlend(*made, blend);
        *material = std::move(made);
    }
}

std::shared_ptr<const Material> SkeletonGraphic::MaterialOf(UiBlend blend) const
{
    if (blend == UiBlend::Normal)
        return Materials.DefaultMaterial;
    // Dereferences `m_asset`: `Paint` gets here only with a player, which `Load` creates only for
    // an asset.
    if (std::shared_ptr<const Material> replacement = m_asset->BlendMaterials.Find(blend, m_asset->Name))
        return replacement;
    // Additive slots that get no replacement of their own take the template itself.
    return blend == UiBlend::Additive ? Materials.AdditiveMaterial : nullptr;
}

void SkeletonGraphic::OnUpdate()
{
    if (m_player)
        m_player->Advance(GetScene().Time().Delta);
}

void SkeletonGraphic::Paint(UiPainter& painter, const Rect&)
{
    if (!m_player)
        return;
    for (const SkeletonQuad& quad : m_player->Pose()) {
        const Vec2 corner = quad.Attachment->Corner / m_asset->Picture->Size();
        const Vec2 size = quad.Attachment->Size / m_asset->Picture->Size();
        // The atlas counts y down from the top, the texture up from the bottom. In a picture 256
        // high, a region at y 64 of height 32 starts at 1 - 0.25 - 0.125 = 0.625.
        painter.Quad(quad.Corners, CornersOf({corner.x, 1 - corner.y - size.y, size.x, size.y}),
                     {.Picture = m_asset->Picture,
                      .Tint = Color::FromVector(quad.Color) * Tint,
                      .Blend = quad.Blend,
                      .Material = MaterialOf(quad.Blend)});
    }
}

} // namespace ZEVO::Platform
