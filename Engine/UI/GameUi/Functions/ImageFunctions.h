#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"

// The frame functions of level scripts: images, fills and buttons.
namespace ZEVO::Engine::UI {

/// An unknown name hides the image.
void SetFrameImage(Frame& ui, const std::string& name);
void SetFrameImageColor(Frame& ui, Color color);
void SetFrameImageGrayScale(Frame& ui, bool isGrayScale);
void SetFrameImageTiled(Frame& ui, bool setTiled);
void SetFramePixelsPerUnitMultiplier(Frame& ui, float multiplier);
void SetFrameUseImageSizeRatio(Frame& ui, float ratio);
void SetFrameAlpha(Frame& ui, float alpha);
void SetFrameImageExpression(Frame& ui, const std::string& expression);
void SetFrameImageGrayScaleExpression(Frame& ui, const std::string& expression);
void SetFrameImageColorExpression(Frame& ui, const std::string& r, const std::string& g, const std::string& b,
                                  const std::string& a);

// These make the image a filled one.

void SetFrameImageFillAmount(Frame& ui, float fill);
void SetFrameImageFillHorizontal(Frame& ui);
void SetFrameImageFillVertical(Frame& ui);
void SetFrameImageFillRadial(Frame& ui);
void SetFrameImageFillOrigin(Frame& ui, int origin);
void SetFrameImageFillAmountExpression(Frame& ui, const std::string& expression, bool inverse);

/// 0 for nil and for an image that is not filled.
float GetFrameImageFillAmount(const Frame* ui);

void SetButtonFrameEnable(Frame& ui, bool enable);
void SetButtonFrameEnableExpression(Frame& ui, const std::string& expression);
/// An empty path silences the button; a sound that the level does not use changes nothing.
void SetButtonFrameClickSound(Frame& ui, const std::string& path);
void SetButtonFrameDisabledImage(Frame& ui, const std::string& name);
/// Makes the frame's image catch pointers, so that nothing behind it gets them.
void SetFrameBlockInput(Frame& ui, bool value);
bool HasUserInput(const InGameUi& host);

} // namespace ZEVO::Engine::UI
