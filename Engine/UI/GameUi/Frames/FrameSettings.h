#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Platform/Ui/Flex/FlexNode.h"
#include "Platform/Ui/Widgets/UiImage.h"

// What a frame remembers of its looks, whether or not it has a scene object yet. An absent value leaves the template's
// own. A frame ignores the settings that its kind has no use for.
namespace ZEVO::Engine::UI {

/// For a child in its parent, `Start` is left or bottom. For the block of a grid's rows it is the top.
enum class AlignmentType { Center, Start, End };

/// Lengths are canvas units. Arrays and vectors hold the horizontal value first.
struct LayoutSettings : Platform::FlexStyle {
    /// Hands the whole subtree to flexbox. The frames' own layouts read only the limits and the padding of the style.
    bool UseFlexLayout = false;
    float Spacing = 0;
    std::array<AlignmentType, 2> Alignment{};
    /// Goes before the parent's `Alignment`.
    std::array<std::optional<AlignmentType>, 2> AlignmentInParent;
    /// Grow to the size that the parent offers.
    std::array<bool, 2> MatchParent{};
    Vec2 Offset{0};
    bool ReverseLayoutOrder = false;
    bool IgnoreLayoutAsChild = false;
    Vec2 GridCell{0};
    std::array<AlignmentType, 2> GridAlignment{AlignmentType::Start, AlignmentType::Start};
    /// Above 0, the frame takes its sprite's shape, at no less than this many units to a pixel.
    float ImageSizeRatio = 0;

    float& Min(int axis) { return axis == 0 ? MinWidth : MinHeight; }
    std::optional<float>& Max(int axis) { return axis == 0 ? MaxWidth : MaxHeight; }
    void SetExplicitSize(int axis, float size) { Max(axis) = Min(axis) = size; }
    bool HasExplicitSize(int axis) const { return axis == 0 ? MaxWidth == MinWidth : MaxHeight == MinHeight; }
};

struct ImageSettings {
    SpritePtr Sprite;
    std::optional<Color> Tint;
    bool Enabled = true;
    Platform::ImageType Type = Platform::ImageType::Simple;
    Platform::FillMethod Fill = Platform::FillMethod::Horizontal;
    int FillOrigin = 0;
    float FillAmount = 0;
    float PixelsPerUnitMultiplier = 1;
    bool GrayScale = false;
    bool RaycastTarget = false;

    /// Hides the image if there is no sprite. Unless it is filled, it is sliced if the sprite has a left border.
    void Show(SpritePtr sprite, bool keepTiled)
    {
        using enum Platform::ImageType;
        Sprite = std::move(sprite);
        Enabled = Sprite != nullptr;
        if (Sprite && Type != Filled)
            Type = Sprite->Border.x > 0 ? Sliced : keepTiled && Type == Tiled ? Tiled : Simple;
    }

    /// An image that was not filled yet fills horizontally.
    ImageSettings& MakeFilled()
    {
        if (std::exchange(Type, Platform::ImageType::Filled) != Platform::ImageType::Filled)
            Fill = Platform::FillMethod::Horizontal;
        return *this;
    }
};

struct TextSettings {
    std::string Content;
    /// A keyword of `SetTextAlignment`.
    std::string Alignment;
    bool Overflow = true;
    bool Wrapping = true;
    bool DisableRtlSupport = false;
    std::optional<float> FontSize, FontSizeMin, FontSizeMax;
    std::optional<Color> Tint;
    bool Outline = true;
    bool OutsideOutline = false;
    std::optional<Color> OutlineColor;
    std::optional<float> OutlineWidth, OutlineSoftness;
    bool Shadow = true;
    std::optional<Color> ShadowColor;
    std::optional<float> ShadowDilate, ShadowSoftness;
    std::optional<Vec2> ShadowDirection;
};

/// For input frames and user input texts. Their text is drawn at half the font size, without tags.
struct InputSettings {
    /// Waits here until it is shown; from then on the user may change it.
    std::optional<std::string> NewContent;
    std::optional<int> FontSize;
    std::optional<Color> Tint;
    bool Wrapping = false;
    std::string Placeholder;
    std::optional<float> PlaceholderFontSize;
    std::optional<Color> PlaceholderColor;
    bool PlaceholderOutline = false;
};

struct ButtonSettings {
    bool Interactable = true;
    SpritePtr DisabledImage;
    /// Waits here until the HUD has it. A null clip silences the button.
    std::optional<std::shared_ptr<Platform::AudioClip>> NewClickSound;
};

struct ScrollSettings {
    bool Enabled = true;
    bool Inertia = true;
    std::optional<float> DecelerationRate;
};

struct CameraSettings {
    struct PostEffect {
        Color Tint;
        Platform::ColorAdjustment Adjustment;
    };

    /// Of the texture, in pixels.
    glm::ivec2 Size{1, 2};
    /// Takes `Size` from the layout.
    bool AutoSize = false;
    bool DiscardDepth = false;
    /// Filters the picture bilinearly where it is shown larger or smaller; else each pixel stays a square.
    bool UseBilinear = false;
    bool Orthographic = false;
    /// Half the height of the view.
    float OrthographicSize = 5;
    Color BackgroundColor = Color::Clear;
    Vec3 Position{0};
    Platform::Quat Rotation = Platform::NoRotation;
    std::optional<int> CullingMask;
    std::optional<PostEffect> Effect;
};

struct FrameLook {
    ImageSettings Image;
    TextSettings Text;
    InputSettings Input;
    ButtonSettings Button;
    ScrollSettings Scroll;
    CameraSettings Camera;
    /// A stencil mask hides only its own children.
    bool OnlyAffectChildren = false;
    Vec3 LocalScale{1};
    Platform::Quat LocalRotation = Platform::NoRotation;
    std::optional<float> Alpha;
    std::string TooltipText;
};

} // namespace ZEVO::Engine::UI
