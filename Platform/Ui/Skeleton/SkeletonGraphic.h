#pragma once

#include "Platform/Graphics/Resources/Texture.h"
#include "Platform/Ui/Canvas/Graphic.h"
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
};

/// Plays a skeleton with its origin at the object's pivot, a pixel to a canvas unit.
class SkeletonGraphic : public Graphic {
public:
    /// Starts in the rest pose.
    void Load(std::shared_ptr<const SkeletonAsset> asset);
    const SkeletonAsset* Skeleton() const { return m_asset.get(); }
    /// Throws `std::bad_optional_access` until a skeleton is loaded.
    SkeletonPlayer& Player() { return m_player.value(); }

    void Paint(UiPainter& painter, const Rect& rect) override;

protected:
    void OnUpdate() override;

private:
    std::shared_ptr<const SkeletonAsset> m_asset;
    std::optional<SkeletonPlayer> m_player;
};

} // namespace ZEVO::Platform
