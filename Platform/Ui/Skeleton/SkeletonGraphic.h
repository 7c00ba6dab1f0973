#pragma once

// The skeleton asset and the graphic that shows it.

#include "Platform/Graphics/Resources/Texture.h"
#include "Platform/Ui/Canvas/Graphic.h"
#include "Platform/Ui/Skeleton/SkeletonMaterials.h"
#include "Platform/Ui/Skeleton/SkeletonPlayer.h"

namespace ZEVO::Platform {

/// A skeleton with its image.
class SkeletonAsset : public Asset {
public:
    static constexpr AssetType Type{"SkeletonAsset", &Asset::Type};

    /// From the texts of "<name>.json" and "<name>.atlas.txt" and the picture "<name>.png". Throws like
    /// `SkeletonData::Parse`.
    SkeletonAsset(std::string name, std::string_view json, std::string_view atlas, std::shared_ptr<Texture> picture);

    const SkeletonData Data;
    const std::shared_ptr<Texture> Picture;
    /// The page of the atlas is `Picture`, named after the asset. Its replacement materials are filled by the graphics
    /// that load the asset.
    mutable BlendModeMaterials BlendMaterials;
};

/// Plays a skeleton with its origin at the object's pivot, a pixel to a canvas unit. Slots that blend otherwise than
/// normally draw with the replacement materials of their page, made from the templates in `Materials`.
class SkeletonGraphic : public Graphic {
public:
    /// Set before `Load`. Templates that are missing then are made from the UI shader with their mode's blending,
    /// where the scene has `Graphics`.
    SkeletonMaterials Materials;

    /// Starts in the rest pose, with the replacement materials that the asset's slots need.
    void Load(std::shared_ptr<const SkeletonAsset> asset);
    /// Whether slots draw with materials of their own: some slot blends otherwise and has a template.
    bool UsesSeveralMaterials() const { return m_usesSeveralMaterials; }
    const SkeletonAsset* Skeleton() const { return m_asset.get(); }
    /// Throws `std::bad_optional_access` until a skeleton is loaded.
    SkeletonPlayer& Player() { return m_player.value(); }

    void Paint(UiPainter& painter, const Rect& rect) override;

protected:
    void OnUpdate() override;

private:
    void MakeMissingTemplates();
    std::shared_ptr<const Material> MaterialOf(UiBlend blend) const;

    std::shared_ptr<const SkeletonAsset> m_asset;
    bool m_usesSeveralMaterials = false;
    std::optional<SkeletonPlayer> m_player;
};

} // namespace ZEVO::Platform
