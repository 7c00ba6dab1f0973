// Decides the size, alignment, padding and transform frame functions of scripts.

#include "Engine/UI/GameUi/Functions/LayoutFunctions.h"

#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Platform/Core/NumberFormat.h"

#include <fmt/core.h>

#include <cmath>

namespace ZEVO::Engine::UI {
namespace {

using enum AlignmentType;

// Lengths are stored already scaled, so a later change of the multiplier does not reach values set
// before. Padding, spacing and offsets use this directly, while sizes go through ScaledSize.
float Scaled(const Frame& ui, float length)
{
    return length * ui.Host().UiSizeMultiplier;
}

// NaN and both infinities throw before the caller stores anything. With a multiplier of 1.5, a
// size of 100 gives 150. The message says "width" for heights too.
float ScaledSize(const Frame& ui, float size)
{
    if (!std::isfinite(size))
        throw std::invalid_argument(fmt::format("Invalid width {}", Platform::FormatNumber(size)));
    return Scaled(ui, size);
}

// Callers store the size first and call this afterwards, so the new size stays even if the report
// throws.
void ReportMatchParent(const Frame& ui, int axis, std::string_view function)
{
    if (ui.Layout().MatchParent[axis])
        ui.Host().ReportError(fmt::format("{} should not be used at the same time with MatchParent{}.", function,
                                          axis == 0 ? "Width" : "Height"));
}

void BindSize(Frame& ui, BoundAttribute attribute, const std::string& path)
{
    std::unique_ptr<Expression> expression = Expression::Parse(ui.Host().Bindings, path);
    // The value is known only when the expression is evaluated, so the scale travels with the
    // expression instead of going through ScaledSize. It is copied here, at the time of binding.
    expression->Multiplier = ui.Host().UiSizeMultiplier;
    ui.Bindings.Bind(attribute, std::move(expression));
}

// Scales multiply down the tree, so the second sign change cancels the first: with scales of 1,
// frame and child both become -1, and the child's content is drawn at -1 * -1 = 1. Deeper frames
// need no change for that reason. Flipping again restores everything, but only if the children are
// still the same, since one added in between gets just the second flip.
void Flip(Frame& ui, int axis)
{
    ui.EditLook().LocalScale[axis] *= -1;
    for (const FramePtr& child : ui.Children())
        child->EditLook().LocalScale[axis] *= -1;
}

} // namespace

void SetFrameWidth(Frame& ui, float width)
{
    ui.EditLayout().SetExplicitSize(0, ScaledSize(ui, width));
    ReportMatchParent(ui, 0, "SetFrameWidth");
}

void SetFrameHeight(Frame& ui, float height)
{
    ui.EditLayout().SetExplicitSize(1, ScaledSize(ui, height));
    ReportMatchParent(ui, 1, "SetFrameHeight");
}

void SetFrameSize(Frame& ui, float width, float height)
{
    // Both sizes are checked before either is stored: a width of 100 with a NaN height leaves the
    // width as it was.
    const Vec2 size{ScaledSize(ui, width), ScaledSize(ui, height)};
    for (const int axis : {0, 1})
        ui.EditLayout().SetExplicitSize(axis, size[axis]);
    // A loop of its own, so that both sizes are stored before a report on the width can throw.
    for (const int axis : {0, 1})
        ReportMatchParent(ui, axis, "SetFrameSize");
}

// A limit is not an explicit size, so neither the minimums nor the maximums are checked against
// MatchParent.
void SetFrameMinWidth(Frame& ui, float width)
{
    ui.EditLayout().MinWidth = ScaledSize(ui, width);
}

void SetFrameMinHeight(Frame& ui, float height)
{
    ui.EditLayout().MinHeight = ScaledSize(ui, height);
}

void SetFrameMinSize(Frame& ui, float width, float height)
{
    const Vec2 size{ScaledSize(ui, width), ScaledSize(ui, height)};
    ui.EditLayout().MinWidth = size.x;
    ui.EditLayout().MinHeight = size.y;
}

void SetFrameMaxWidth(Frame& ui, float width)
{
    ui.EditLayout().MaxWidth = ScaledSize(ui, width);
}

void SetFrameMaxHeight(Frame& ui, float height)
{
    ui.EditLayout().MaxHeight = ScaledSize(ui, height);
}

void SetFrameMaxSize(Frame& ui, float width, float height)
{
    const Vec2 size{ScaledSize(ui, width), ScaledSize(ui, height)};
    ui.EditLayout().MaxWidth = size.x;
    ui.EditLayout().MaxHeight = size.y;
}

void SetFrameWidthExpression(Frame& ui, const std::string& expression)
{
    BindSize(ui, BoundAttribute::Width, expression);
}

void SetFrameHeightExpression(Frame& ui, const std::string& expression)
{
    BindSize(ui, BoundAttribute::Height, expression);
}

void SetFrameMatchParent(Frame& ui, bool matchWidth, bool matchHeight)
{
    // Both axes are replaced, so passing false turns off matching that was on.
    ui.EditLayout().MatchParent = {matchWidth, matchHeight};
    for (const int axis : {0, 1}) {
        // SetFrameWidth and its kin look for the same conflict from the other side, so it is found
        // whichever call comes second. The matching stays set after the report.
        if (ui.Layout().MatchParent[axis] && ui.Layout().HasExplicitSize(axis))
            ui.Host().ReportError(MatchParentConflict(axis));
    }
}

// Any axis other than 0 counts as the height. The texts are literals, so the pointer stays valid.
const char* MatchParentConflict(int axis)
{
    return axis == 0 ? "MatchParentWidth cannot be used on a frame with explicit width."
                     : "MatchParentHeight cannot be used on a frame with explicit height.";
}

void SetFramePadding(Frame& ui, float padding)
{
    const float length = Scaled(ui, padding);
    ui.EditLayout().Padding = {length, length, length, length};
}

void SetFramePaddingLeft(Frame& ui, float padding)
{
    ui.EditLayout().Padding.Left = Scaled(ui, padding);
}

void SetFramePaddingRight(Frame& ui, float padding)
{
    ui.EditLayout().Padding.Right = Scaled(ui, padding);
}

void SetFramePaddingTop(Frame& ui, float padding)
{
    ui.EditLayout().Padding.Top = Scaled(ui, padding);
}

void SetFramePaddingBottom(Frame& ui, float padding)
{
    ui.EditLayout().Padding.Bottom = Scaled(ui, padding);
}

void SetFrameSpacing(Frame& ui, float spacing)
{
    ui.EditLayout().Spacing = Scaled(ui, spacing);
}

void SetFrameHorizontalOffsetInParent(Frame& ui, float value)
{
    // AnimateFrameHorizontalOffset writes this same component, so an animation that is still
    // running overwrites the value at its next step.
    ui.EditLayout().Offset.x = Scaled(ui, value);
}

void SetFrameVerticalOffsetInParent(Frame& ui, float value)
{
    ui.EditLayout().Offset.y = Scaled(ui, value);
}

void SetFrameReverseChildrenFrameOrder(Frame& ui, bool value)
{
    ui.EditLayout().ReverseLayoutOrder = value;
}

void SetFrameLeftAlignment(Frame& ui)
{
    // Index 0 is the horizontal axis and 1 the vertical. Only one is written, so left and top can
    // be combined by two calls.
    ui.EditLayout().Alignment[0] = Start;
}

void SetFrameRightAlignment(Frame& ui)
{
    ui.EditLayout().Alignment[0] = End;
}

void SetFrameBottomAlignment(Frame& ui)
{
    // The vertical axis runs upwards here, which makes the bottom its Start and the top its End.
    ui.EditLayout().Alignment[1] = Start;
}

void SetFrameTopAlignment(Frame& ui)
{
    ui.EditLayout().Alignment[1] = End;
}

void SetFrameCenterAlignment(Frame& ui)
{
    // Both axes are set, so the order of calls matters: centre and then left gives left with a
    // centred height, while left and then centre loses the left.
    ui.EditLayout().Alignment = {Center, Center};
}

void SetFrameLeftAlignmentInParent(Frame& ui)
{
    ui.EditLayout().AlignmentInParent[0] = Start;
}

void SetFrameRightAlignmentInParent(Frame& ui)
{
    ui.EditLayout().AlignmentInParent[0] = End;
}

void SetFrameBottomAlignmentInParent(Frame& ui)
{
    ui.EditLayout().AlignmentInParent[1] = Start;
}

void SetFrameTopAlignmentInParent(Frame& ui)
{
    ui.EditLayout().AlignmentInParent[1] = End;
}

void SetFrameCenterAlignmentInParent(Frame& ui)
{
    ui.EditLayout().AlignmentInParent = {Center, Center};
}

void SetGridFrameLeftAlignment(Frame& ui)
{
    ui.EditLayout().GridAlignment[0] = Start;
}

void SetGridFrameHorizontalCenterAlignment(Frame& ui)
{
    // Unlike SetFrameCenterAlignment, this centres one axis and leaves the other, so the grid
    // calls for the two axes can come in either order.
    ui.EditLayout().GridAlignment[0] = Center;
}

void SetGridFrameRightAlignment(Frame& ui)
{
    ui.EditLayout().GridAlignment[0] = End;
}

void SetGridFrameBottomAlignment(Frame& ui)
{
    ui.EditLayout().GridAlignment[1] = Start;
}

void SetGridFrameVerticalCenterAlignment(Frame& ui)
{
    ui.EditLayout().GridAlignment[1] = Center;
}

void SetGridFrameTopAlignment(Frame& ui)
{
    ui.EditLayout().GridAlignment[1] = End;
}

void SetGridFrameCellWidth(Frame& ui, float width)
{
    // With a multiplier of 2, a cell width of 100 stays 100 while a frame width of 100 becomes
    // 200.
    ui.EditLayout().GridCell.x = width;
}

void SetGridFrameCellHeight(Frame& ui, float height)
{
    ui.EditLayout().GridCell.y = height;
}

void SetFrameRotation(Frame& ui, float degrees)
{
    // The turn is about z, and x and y go back to 0, so a tilt from SetFrameRotation3D is lost.
    SetFrameRotation3D(ui, 0, 0, degrees);
}

void SetFrameRotation3D(Frame& ui, float x, float y, float z)
{
    // The rotation is replaced and not added to: setting 30 degrees twice leaves 30.
    ui.EditLook().LocalRotation = Platform::FromEuler({x, y, z});
}

void FlipFrameHorizontal(Frame& ui)
{
    Flip(ui, 0);
}

void FlipFrameVertical(Frame& ui)
{
    Flip(ui, 1);
}

} // namespace ZEVO::Engine::UI
