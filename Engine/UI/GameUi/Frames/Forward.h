#pragma once

// Declarations of the platform's and this library's types that the frames' headers name.

#include "Platform/Scene/SceneObject.h"

#include <functional>
#include <string>
#include <string_view>

namespace ZEVO::Platform {
class AudioClip;
class Camera;
class Label;
class RectTransform;
class Sprite;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::UI {

using Platform::Color;
using Platform::Handle;
using Platform::SceneObject;
using Platform::Vec2;
using Platform::Vec3;

class InGameUi;
class InGameUILayoutComponent;
class UiManager;

using Frame = InGameUILayoutComponent;
/// Keeps a frame's memory, not its life: a frame ends when it is destroyed, and says so from then on.
using FramePtr = std::shared_ptr<Frame>;
using SpritePtr = std::shared_ptr<Platform::Sprite>;
using Action = std::function<void()>;

enum class FrameType {
    Frame,
    Button,
    Joystick,
    Text,
    Input,
    VStack,
    HStack,
    VScroll,
    HScroll,
    Scroll,
    Mask,
    Highlight,
    Camera,
    UserInputText,
    StencilMask,
    Grid,
    List,
    Skeleton,
};

std::string_view ToString(FrameType type);

} // namespace ZEVO::Engine::UI
