// Names the widgets for templates (the component "Image" is `UiImage`) and paints the built-in sprites
// (`AddBuiltinSprites`).

#include "Platform/Ui/UiAssetTypes.h"

#include "Platform/Core/Json.h"
#include "Platform/Graphics/Files/Image.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Events/EventSystem.h"
#include "Platform/Ui/Text/FontAsset.h"
#include "Platform/Ui/Widgets/Dropdown.h"
#include "Platform/Ui/Widgets/InputField.h"
#include "Platform/Ui/Widgets/LayoutGroup.h"
#include "Platform/Ui/Widgets/ScrollRect.h"
#include "Platform/Ui/Widgets/UiImage.h"

namespace ZEVO::Platform {
namespace {

/// All three lie in one texture, so that mixing them costs no draws.
constexpr int SheetWidth = 256, SheetHeight = 128;
// `AddBuiltinSprites` also compares against this value to decide which sprites get a slicing
// border.
constexpr float BoxRadius = 14;

// Finds how deep each pixel lies inside the rounded outline and derives both opacity and shading
// from that. `area.Y` is not read: rows count up from the sheet's last row, so areas must start at
// Y 0.
void PaintRoundedBox(Image& sheet, const Rect& area, float radius, bool shaded)
{
    for (int y = 0; y < area.Height; ++y) {
        for (int x = 0; x < area.Width; ++x) {
            // The outermost pixels stay clear, so that filtering never reaches a neighbour.
            const Vec2 fromCentre = Vec2(x, y) + 0.5f - area.Size() / 2.0f;
            // Zero along the straight sides' inner core, otherwise the offset from the corner's
            // centre. For a box of 40 with radius 14 the core reaches 20 - 1 - 14 = 5 from the
            // middle; for the circle it is 64 - 1 - 63 = 0, so only the corners remain.
            const Vec2 pastCorner = glm::max(glm::abs(fromCentre) - (area.Size() / 2.0f - 1.0f - radius), Vec2(0));
            const float depth = radius - glm::length(pastCorner);
            // The rim is full to a depth of 2 and fades out over the next pixel. On the side where
            // y is small it thickens towards the edge, to almost 4.
            const float rim =
                shaded ? 1 - glm::clamp(depth - (2 + 2 * pastCorner.y / radius * (fromCentre.y < 0)), 0.0f, 1.0f) : 0;
            const float light = 1 - 0.4f * rim;
            // Opacity rises from 0 to 1 between depths -0.5 and 0.5, which smooths the curves.
            sheet.Set(static_cast<int>(area.X) + x, SheetHeight - 1 - y,
                      {light, light, light, glm::clamp(depth + 0.5f, 0.0f, 1.0f)});
        }
    }
}

void AddBuiltinSprites(AssetCatalogue& assets)
{
    struct Shape {
        const char* Name;
        Rect Area;
        float Radius;
        bool Shaded;
    };
    // The areas lie side by side, at x 0 to 128, 128 to 168 and 168 to 208, and must neither
    // overlap nor pass the sheet's width.
    const Shape shapes[] = {{"UiCircle", {0, 0, 128, 128}, 63, false},
                            {"UiPanel", {128, 0, 40, 40}, BoxRadius, false},
                            {"UiButton", {168, 0, 40, 40}, BoxRadius, true}};
    // White even where it is clear, so that filtering a soft edge does not mix in a dark colour.
    Image sheet(SheetWidth, SheetHeight, Color::White.WithAlpha(0));
    for (const Shape& shape : shapes)
        PaintRoundedBox(sheet, shape.Area, shape.Radius, shape.Shaded);
    // The sheet is moved away here, so all the painting has to come before.
    const auto texture = std::make_shared<Texture>(std::move(sheet));
    texture->Wrap = TextureWrap::Clamp;
    for (const Shape& shape : shapes) {
        const auto sprite = std::make_shared<Sprite>(texture);
        sprite->Name = shape.Name;
        sprite->Area = shape.Area;
        // The boxes get 14 + 2 = 16, which covers the clear pixel and the whole corner and leaves
        // 40 - 32 = 8 pixels in the middle to stretch. The circle gets no border.
        sprite->Border = Vec4(shape.Radius == BoxRadius ? BoxRadius + 2 : 0);
        assets.Put("Builtin/" + sprite->Name, sprite);
    }
}

std::shared_ptr<Asset> ImportFontMaterial(const AssetSource& source)
{
    auto material = std::make_shared<FontMaterial>();
    FieldReader(source.ParseJson(), source.Assets).ReadFields(FieldsOf(*material));
    return material;
}

} // namespace

void AddUiAssetTypes(AssetCatalogue& assets)
{
    assets.AddImporter(std::string(FontMaterial::Extension), FontMaterial::Type, ImportFontMaterial);
    // Templates refer to these strings, so changing one breaks the templates that use it, whatever
    // the class is called.
    assets.AddComponentType<RectTransform>("RectTransform");
    assets.AddComponentType<SafeArea>("SafeArea");
    assets.AddComponentType<Canvas>("Canvas");
    assets.AddComponentType<CanvasGroup>("CanvasGroup");
    assets.AddComponentType<EventSystem>("EventSystem");
    assets.AddComponentType<UiImage>("Image");
    assets.AddComponentType<RawImage>("RawImage");
    assets.AddComponentType<Label>("Label");
    assets.AddComponentType<Mask>("Mask");
    assets.AddComponentType<ReverseMask>("ReverseMask");
    assets.AddComponentType<Button>("Button");
    assets.AddComponentType<InputField>("InputField");
    assets.AddComponentType<Dropdown>("Dropdown");
    assets.AddComponentType<ScrollRect>("ScrollRect");
    assets.AddComponentType<LayoutGroup>("LayoutGroup");
    AddBuiltinSprites(assets);
}

} // namespace ZEVO::Platform
