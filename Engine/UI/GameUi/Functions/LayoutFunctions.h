#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"

// The frame functions of level scripts: size, layout and transform. Lengths are multiplied by the host's
// `UiSizeMultiplier`. A size that is not finite throws before anything changes.
namespace ZEVO::Engine::UI {

void SetFrameWidth(Frame& ui, float width);
void SetFrameHeight(Frame& ui, float height);
void SetFrameSize(Frame& ui, float width, float height);
void SetFrameMinWidth(Frame& ui, float width);
void SetFrameMinHeight(Frame& ui, float height);
void SetFrameMinSize(Frame& ui, float width, float height);
void SetFrameMaxWidth(Frame& ui, float width);
void SetFrameMaxHeight(Frame& ui, float height);
void SetFrameMaxSize(Frame& ui, float width, float height);
void SetFrameWidthExpression(Frame& ui, const std::string& expression);
void SetFrameHeightExpression(Frame& ui, const std::string& expression);
void SetFrameMatchParent(Frame& ui, bool matchWidth, bool matchHeight);
/// What is wrong with matching the parent along an axis that has an explicit size.
const char* MatchParentConflict(int axis);

void SetFramePadding(Frame& ui, float padding);
void SetFramePaddingLeft(Frame& ui, float padding);
void SetFramePaddingRight(Frame& ui, float padding);
void SetFramePaddingTop(Frame& ui, float padding);
void SetFramePaddingBottom(Frame& ui, float padding);
void SetFrameSpacing(Frame& ui, float spacing);
void SetFrameHorizontalOffsetInParent(Frame& ui, float value);
void SetFrameVerticalOffsetInParent(Frame& ui, float value);
void SetFrameReverseChildrenFrameOrder(Frame& ui, bool value);

void SetFrameLeftAlignment(Frame& ui);
void SetFrameRightAlignment(Frame& ui);
void SetFrameBottomAlignment(Frame& ui);
void SetFrameTopAlignment(Frame& ui);
void SetFrameCenterAlignment(Frame& ui);
void SetFrameLeftAlignmentInParent(Frame& ui);
void SetFrameRightAlignmentInParent(Frame& ui);
void SetFrameBottomAlignmentInParent(Frame& ui);
void SetFrameTopAlignmentInParent(Frame& ui);
void SetFrameCenterAlignmentInParent(Frame& ui);

void SetGridFrameLeftAlignment(Frame& ui);
void SetGridFrameHorizontalCenterAlignment(Frame& ui);
void SetGridFrameRightAlignment(Frame& ui);
/// A grid counts its rows downwards, so "bottom" puts them at the top and "top" at the bottom.
void SetGridFrameBottomAlignment(Frame& ui);
void SetGridFrameVerticalCenterAlignment(Frame& ui);
void SetGridFrameTopAlignment(Frame& ui);
/// Cell sizes are not scaled.
void SetGridFrameCellWidth(Frame& ui, float width);
void SetGridFrameCellHeight(Frame& ui, float height);

void SetFrameRotation(Frame& ui, float degrees);
void SetFrameRotation3D(Frame& ui, float x, float y, float z);
/// The children are flipped too: their places are mirrored, and their content is not.
void FlipFrameHorizontal(Frame& ui);
void FlipFrameVertical(Frame& ui);

} // namespace ZEVO::Engine::UI
