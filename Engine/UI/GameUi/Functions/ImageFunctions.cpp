// Decides the image, fill and button frame functions of scripts.

#include "Engine/UI/GameUi/Functions/ImageFunctions.h"

#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Platform/Scene/Scene.h"

#include <fmt/core.h>

namespace ZEVO::Engine::UI {
namespace {

using Platform::FillMethod;
using Platform::ImageType;

// The expression is parsed before anything is bound, so if Parse throws, the attribute keeps the
// binding it had.
void Bind(Frame& ui, BoundAttribute attribute, const std::string& expression)
{
    ui.Bindings.Bind(attribute, Expression::Parse(ui.Host().Bindings, expression));
}

// Turns the image on and returns the frame's own settings, not a copy, so that the caller can go
// on to write to them.
ImageSettings& Enable(Frame& ui)
{
    ImageSettings& image = ui.EditLook().Image;
    image.Enabled = true;
    return image;
}

} // namespace

// The result of the lookup is handed on as it is, and no error is raised here for an unknown name,
// unlike in SetButtonFrameDisabledImage.
void SetFrameImage(Frame& ui, const std::string& name)
{
    ui.EditLook().Image.Show(ui.Host().GetUiManager().Images.FindImage(name), true);
    ui.MarkDirty();
}

void SetFrameImageColor(Frame& ui, Color color)
{
    // Setting a colour also shows an image that was off. The grey scale does the same, while the
    // tiling and the pixel multiplier leave `Enabled` as it is.
    Enable(ui).Tint = color;
}

void SetFrameImageGrayScale(Frame& ui, bool isGrayScale)
{
    Enable(ui).GrayScale = isGrayScale;
}

void SetFrameImageTiled(Frame& ui, bool setTiled)
{
    // Passing false gives Simple whatever the type was, so it also ends a fill. In the same way, a
    // later call of a fill function ends the tiling.
    ui.EditLook().Image.Type = setTiled ? ImageType::Tiled : ImageType::Simple;
}

void SetFramePixelsPerUnitMultiplier(Frame& ui, float multiplier)
{
    ui.EditLook().Image.PixelsPerUnitMultiplier = multiplier;
}

void SetFrameUseImageSizeRatio(Frame& ui, float ratio)
{
    ui.EditLayout().ImageSizeRatio = ratio;
}

void SetFrameAlpha(Frame& ui, float alpha)
{
    ui.EditLook().Alpha = alpha;
}

void SetFrameImageExpression(Frame& ui, const std::string& expression)
{
    Bind(ui, BoundAttribute::Image, expression);
}

void SetFrameImageGrayScaleExpression(Frame& ui, const std::string& expression)
{
    Bind(ui, BoundAttribute::GrayScale, expression);
}

void SetFrameImageColorExpression(Frame& ui, const std::string& r, const std::string& g, const std::string& b,
                                  const std::string& a)
{
    const auto parse = [&](const std::string& path) { return Expression::Parse(ui.Host().Bindings, path); };
    // All are parsed first, so that a bad one changes nothing.
    std::shared_ptr<Expression> channels[] = {parse(r), parse(g), parse(b), parse(a)};
    // This waits until the parses are done, since a failed call must not leave the image switched
    // on.
    Enable(ui);
    // The cast relies on the four channel attributes following each other without gaps, in the
    // order r, g, b, a, starting at Red. With i = 3 it must land on the one for alpha, so
    // reordering the enum breaks this loop.
    for (int i = 0; i < 4; ++i)
        ui.Bindings.Bind(static_cast<BoundAttribute>(static_cast<int>(BoundAttribute::Red) + i), channels[i]);
}

void SetFrameImageFillAmount(Frame& ui, float fill)
{
    ui.EditLook().Image.MakeFilled().FillAmount = fill;
}

void SetFrameImageFillHorizontal(Frame& ui)
{
    ui.EditLook().Image.MakeFilled().Fill = FillMethod::Horizontal;
}

void SetFrameImageFillVertical(Frame& ui)
{
    ui.EditLook().Image.MakeFilled().Fill = FillMethod::Vertical;
}

void SetFrameImageFillRadial(Frame& ui)
{
    ui.EditLook().Image.MakeFilled().Fill = FillMethod::Radial;
}

void SetFrameImageFillOrigin(Frame& ui, int origin)
{
    ui.EditLook().Image.MakeFilled().FillOrigin = origin;
}

void SetFrameImageFillAmountExpression(Frame& ui, const std::string& expression, bool inverse)
{
    // Binding comes first, so an expression that fails to parse changes neither the inverse flag
    // nor the image type. The flag belongs to the frame's bindings, so each call replaces the one
    // set before.
    Bind(ui, BoundAttribute::FillAmount, expression);
    ui.Bindings.InverseFillAmount = inverse;
    ui.EditLook().Image.MakeFilled();
}

float GetFrameImageFillAmount(const Frame* ui)
{
    // The type is tested because the settings have a fill amount even when the image is not
    // filled, and that value would mean nothing to the caller.
    return ui && ui->Look().Image.Type == ImageType::Filled ? ui->Look().Image.FillAmount : 0;
}

void SetButtonFrameEnable(Frame& ui, bool enable)
{
    ui.EditLook().Button.Interactable = enable;
}

void SetButtonFrameEnableExpression(Frame& ui, const std::string& expression)
{
    Bind(ui, BoundAttribute::ButtonEnabled, expression);
}

void SetButtonFrameClickSound(Frame& ui, const std::string& path)
{
    MatchHud* hud = ui.Host().GetUiManager().Hud;
    // Sounds are looked up through the HUD, so without one a path finds no clip and the button
    // keeps its sound.
    const std::shared_ptr<Platform::AudioClip> clip = hud && !path.empty() ? hud->TryGetUsedSoundClip(path) : nullptr;
    // A null clip is stored only for an empty path, where it stands for silence. A null clip from
    // a failed lookup must not get that far, or a wrong path would silence the button.
    if (clip || path.empty())
        ui.EditLook().Button.NewClickSound = clip;
}

void SetButtonFrameDisabledImage(Frame& ui, const std::string& name)
{
    // The result is stored before it is checked, so an unknown name also removes the disabled
    // image that the button had. An empty name is not reported.
    ui.EditLook().Button.DisabledImage = ui.Host().GetUiManager().Images.FindImage(name);
    if (!name.empty() && !ui.Look().Button.DisabledImage) {
        ui.Host().ReportError(fmt::format("Error in \"SetButtonFrameDisabledImage\": Sprite \"{}\" doesn't exist, "
                                          "button's transition type will still be color tint.",
                                          name));
    }
}

void SetFrameBlockInput(Frame& ui, bool value)
{
    ui.EditLook().Image.RaycastTarget = value;
}

bool HasUserInput(const InGameUi& host)
{
    const Platform::InputState& input = host.GetScene().Input();
    // Touches are counted beside keys, so input on a touch screen is noticed without a key press.
    return input.IsAnyKeyDown() || !input.Touches().empty();
}

} // namespace ZEVO::Engine::UI
