#include "Platform/Ui/Skeleton/SkeletonGraphic.h"

#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Drawing/UiPainter.h"

namespace ZEVO::Platform {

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
    m_player.reset();
    m_asset = std::move(asset);
    if (m_asset)
        m_player.emplace(m_asset->Data);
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
        painter.Quad(quad.Corners, CornersOf({corner.x, 1 - corner.y - size.y, size.x, size.y}),
                     {.Picture = m_asset->Picture, .Tint = Color::FromVector(quad.Color) * Tint, .Blend = quad.Blend});
    }
}

} // namespace ZEVO::Platform
