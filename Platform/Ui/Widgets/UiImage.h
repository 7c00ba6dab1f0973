#pragma once

// `UiImage`, the component that templates call "Image", and `RawImage`. Decoded pictures are
// Platform/Graphics/Files/Image.h.

#include "Platform/Graphics/Resources/Sprite.h"
#include "Platform/Ui/Canvas/Graphic.h"
#include "Platform/Ui/Drawing/UiPainter.h"

namespace ZEVO::Platform {

/// Sliced and tiled images keep the sprite's border at its size, and stretch or repeat the rest.
enum class ImageType { Simple, Sliced, Tiled, Filled };
/// `Radial` sweeps the full circle clockwise.
enum class FillMethod { Horizontal, Vertical, Radial };

std::span<const std::string_view> EnumNames(ImageType);
std::span<const std::string_view> EnumNames(FillMethod);

/// A sprite, or plain colour without one. Files call it "Image".
class UiImage : public Graphic {
public:
    std::shared_ptr<Platform::Sprite> Sprite;
    /// Shown in its place; set by the control that this image belongs to.
    std::shared_ptr<Platform::Sprite> StateSprite;
    ImageType Type = ImageType::Simple;
    FillMethod Fill = FillMethod::Horizontal;
    /// Where the fill starts, counting from 0: left, right; bottom, top; or bottom, right, top, left.
    int FillOrigin = 0;
    float FillAmount = 1;
    /// Makes borders and tiles that many times smaller. At 1, a sprite of 100 pixels per unit has a pixel per unit.
    float PixelsPerUnitMultiplier = 1;
    bool GrayScale = false;

    void Paint(UiPainter& painter, const Rect& rect) override;
    void Describe(Fields& fields) override;
};

/// A whole texture, such as one that a camera renders into.
class RawImage : public Graphic {
public:
    std::shared_ptr<Platform::Texture> Texture;
    ColorAdjustment Adjustment;

    void Paint(UiPainter& painter, const Rect& rect) override;
    void Describe(Fields& fields) override;
};

} // namespace ZEVO::Platform
