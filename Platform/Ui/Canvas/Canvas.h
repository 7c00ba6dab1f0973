#pragma once

// Canvases, their scalers, and canvas groups; a group's fade and pointer blocking are applied in CanvasWalker.cpp.

#include "Platform/Graphics/Components/Renderer.h"
#include "Platform/Ui/Drawing/UiPainter.h"

#include <span>
#include <string_view>

namespace ZEVO::Platform {

enum class ScreenMatch {
    /// A canvas unit is a pixel.
    ConstantPixelSize,
    /// The width, the height or a blend of the two matches the reference resolution.
    MatchWidthOrHeight,
    /// The canvas is at least as large as the reference resolution both ways.
    Expand,
};

std::span<const std::string_view> EnumNames(ScreenMatch);

struct CanvasScaler {
    ScreenMatch Mode = ScreenMatch::ConstantPixelSize;
    Vec2 ReferenceResolution{1334, 750};
    /// 0 matches the width, 1 the height.
    float Match = 0;

    float ScaleFor(Vec2 screenSize) const;
    void Describe(Fields& fields);
};

/// The root of a tree of widgets, drawn over everything that cameras show. It covers the screen, so world positions
/// below it are screen pixels. Later objects are drawn over earlier ones. Disabling it hides the tree and keeps
/// pointers off it.
class Canvas : public Overlay {
public:
    const CanvasScaler& Scaler() const { return m_scaler; }
    void SetScaler(const CanvasScaler& scaler);
    /// Pixels per canvas unit.
    float ScaleFactor() const;

    void DrawOverlay(Graphics& graphics) override;
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnUpdate() override { FitScreen(); }
    int UpdateOrder() const override { return -1200; }

private:
    void FitScreen();

    CanvasScaler m_scaler;
    UiPainter m_painter;
};

/// The canvases that show, bottom first.
std::vector<Canvas*> VisibleCanvases(Scene& scene);

/// Fades or disarms everything at and below its object.
class CanvasGroup : public Component {
public:
    float Alpha = 1;
    /// False makes controls ignore input.
    bool Interactable = true;
    /// False lets pointers through to what lies beneath.
    bool BlocksRaycasts = true;

    void Describe(Fields& fields) override;
};

} // namespace ZEVO::Platform
