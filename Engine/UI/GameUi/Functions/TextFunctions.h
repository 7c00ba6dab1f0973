#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"

// The frame functions of level scripts: texts, input fields and the tooltip. The font sizes of frames are multiplied by
// the host's `UiSizeMultiplier`. Text colours are always opaque.
namespace ZEVO::Engine::UI {

void SetTextFrameText(Frame& text, const std::string& content);
void SetTextFrameTextExpression(Frame& text, const std::string& content);
void SetTextFrameAlignment(Frame& text, const std::string& alignment);
void SetTextFrameWrapping(Frame& text, bool enable);
void SetTextFrameOverflow(Frame& text, bool enable);
void SetTextFrameRtlSupport(Frame& text, bool value);
/// Also fixes the range within which the text sizes itself.
void SetTextFrameFontSize(Frame& text, float size);
void SetTextFrameFontSizeMin(Frame& text, float size);
void SetTextFrameFontSizeMax(Frame& text, float size);
void SetTextFrameColor(Frame& text, Color color);
void SetTextFrameOutline(Frame& text, bool outline);
void SetTextFrameOutlineOutside(Frame& text, bool outside);
void SetTextFrameOutlineColor(Frame& text, Color color);
void SetTextFrameOutlineWidth(Frame& text, float width);
void SetTextFrameOutlineSoftness(Frame& text, float softness);
void SetTextFrameShadow(Frame& text, bool enableShadow);
void SetTextFrameShadowWidth(Frame& text, float width);
void SetTextFrameShadowColor(Frame& text, Color color);
void SetTextFrameShadowSoftness(Frame& text, float softness);
void SetTextFrameShadowDirection(Frame& text, float x, float y);

// The first four of these setters also serve user input texts.

std::string GetInputFrameText(const Frame& text);
void SetInputFrameText(Frame& text, const std::string& content);
void SetInputFrameFontSize(Frame& text, float size);
void SetInputFrameColor(Frame& text, Color color);
void SetInputFrameWrapping(Frame& text, bool enable);
void SetInputFramePlaceholder(Frame& text, const std::string& content);
void SetInputFramePlaceholderFontSize(Frame& text, float size);
void SetInputFramePlaceholderColor(Frame& text, Color color);
void SetInputFramePlaceholderOutline(Frame& text, bool outline);

/// Also makes the frame catch pointers.
void SetFrameTooltipText(Frame& ui, const std::string& text);
void SetFrameTooltipOffset(InGameUi& host, int offset);
void SetFrameTooltipStyle(InGameUi& host, int style);
void SetFrameTooltipPosition(InGameUi& host, int position);
void SetFrameTooltipImage(InGameUi& host, const std::string& name);
void SetFrameTooltipFontSize(InGameUi& host, int size);
void SetFrameTooltipPadding(InGameUi& host, int left, int right, int top, int bottom);
void SetFrameTooltipMaxWidth(InGameUi& host, int width);
void SetFrameTooltipTextColor(InGameUi& host, Color color);

} // namespace ZEVO::Engine::UI
