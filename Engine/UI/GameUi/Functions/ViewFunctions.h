#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Platform/Graphics/Resources/Texture.h"

#include <vector>

// The frame functions of level scripts: camera, scroll, list and skeleton frames.
namespace ZEVO::Engine::UI {

/// At most 1920 by 1080 pixels.
void SetCameraFrameViewportSize(Frame& ui, int x, int y, bool discardDepth);
void SetCameraFrameType(Frame& ui, bool discardDepth, bool useBilinear);
Platform::TextureFilter GetCameraFilterMode(const Frame& ui);
void SetCameraFrameViewportPosition(Frame& ui, float x, float y, float z);
void SetCameraFrameViewportRotation(Frame& ui, float x, float y, float z);
void SetCameraFrameViewportOrthographic(Frame& ui, bool set);
/// The whole height of the view.
void SetCameraFrameOrthographicViewportSize(Frame& ui, float size);
void SetCameraFrameCullingMask(Frame& ui, int mask);
void SetCameraFrameBackgroundColor(Frame& ui, Color color);
void SetCameraFrameEffectColor(Frame& ui, Color color, float saturation, float contrast, float brightness);

FramePtr GetScrollFrameContent(const Frame& parent);
/// For frames that scroll one way; the 2D forms are for those that scroll both ways.
void SetScrollFrameScrollPosition(Frame& ui, float position);
float GetScrollFrameScrollPosition(const Frame& ui);
void SetScrollFrameScrollPosition2D(Frame& ui, Vec2 position);
Vec2 GetScrollFrameScrollPosition2D(const Frame& ui);
void SetScrollFrameScrollInertia(Frame& ui, bool value);
void SetScrollFrameScrollEnable(Frame& ui, bool value);
void SetScrollFrameScrollDecelerationRate(Frame& ui, float value);
void SetScrollFrameScrollContentAlignment(Frame& ui, const std::string& value);

void SetListFrameItemName(Frame& ui, const std::string& itemName);
void SetListFrameItemSize(Frame& ui, float itemSize);
void SetListFrameItemCount(Frame& ui, int itemCount);
/// Both ends count from 1 and are included.
void RefreshListFrameItems(Frame& ui, int startIndex, int endIndex);

/// The frame must be active, and the skeleton one that the level uses.
void SetSkeletonFrameAsset(Frame& ui, const std::string& name);
std::vector<std::string> GetSkeletonFrameAnimations(const Frame& ui);
void PlaySkeletonFrameAnimation(Frame& ui, const std::string& name, bool loop, int track);

} // namespace ZEVO::Engine::UI
