// Decides the camera, scroll, list and skeleton frame functions of scripts.

#include "Engine/UI/GameUi/Functions/ViewFunctions.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/Frames/ListComponent.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Skeleton/SkeletonGraphic.h"

#include <fmt/core.h>

namespace ZEVO::Engine::UI {
namespace {

using Platform::SkeletonGraphic;

// Sets up and reads camera, scroll, list and skeleton frames for level scripts. Camera setters and
// most scroll settings only change the frame's look, while list calls go to its list component.
// Scroll positions are split by frame type, and a call of the wrong form does nothing or reads as
// zero. For skeletons, SetSkeletonFrameAsset has to come first, because the other two work on the
// graphic that it adds and throw without it.
SkeletonGraphic& LoadedSkeleton(const Frame& ui, const char* message)
{
    // A frame without a scene object is treated like one without a graphic: both throw with the
    // caller's message.
    SkeletonGraphic* graphic = ui.Object() ? ui.Object()->Get<SkeletonGraphic>() : nullptr;
    if (!graphic)
        throw std::logic_error(message);
    return *graphic;
}

} // namespace

void SetCameraFrameViewportSize(Frame& ui, int x, int y, bool discardDepth)
{
    // Each side is clamped on its own, so the aspect ratio can change: 2560 by 1080 becomes 1920
    // by 1080. Negative sizes become 0.
    ui.EditLook().Camera.Size = glm::clamp(glm::ivec2(x, y), glm::ivec2(0), glm::ivec2(1920, 1080));
    ui.EditLook().Camera.DiscardDepth = discardDepth;
}

void SetCameraFrameType(Frame& ui, bool discardDepth, bool useBilinear)
{
    // This is the same flag that SetCameraFrameViewportSize writes, so the later of the two calls
    // decides.
    ui.EditLook().Camera.DiscardDepth = discardDepth;
    ui.EditLook().Camera.UseBilinear = useBilinear;
}

Platform::TextureFilter GetCameraFilterMode(const Frame& ui)
{
    return ui.Look().Camera.UseBilinear ? Platform::TextureFilter::Bilinear : Platform::TextureFilter::Point;
}

void SetCameraFrameViewportPosition(Frame& ui, float x, float y, float z)
{
    ui.EditLook().Camera.Position = {x, y, z};
}

void SetCameraFrameViewportRotation(Frame& ui, float x, float y, float z)
{
    ui.EditLook().Camera.Rotation = Platform::FromEuler({x, y, z});
}

void SetCameraFrameViewportOrthographic(Frame& ui, bool set)
{
    ui.EditLook().Camera.Orthographic = set;
}

void SetCameraFrameOrthographicViewportSize(Frame& ui, float size)
{
    // The look keeps half the height: a view 10 units high is stored as 5.
    ui.EditLook().Camera.OrthographicSize = size / 2;
}

void SetCameraFrameCullingMask(Frame& ui, int mask)
{
    ui.EditLook().Camera.CullingMask = mask;
}

void SetCameraFrameBackgroundColor(Frame& ui, Color color)
{
    ui.EditLook().Camera.BackgroundColor = color;
}

void SetCameraFrameEffectColor(Frame& ui, Color color, float saturation, float contrast, float brightness)
{
    // The colour is made opaque here, while the background colour above keeps its alpha.
    ui.EditLook().Camera.Effect = {color.WithAlpha(1), {saturation, contrast, brightness}};
}

FramePtr GetScrollFrameContent(const Frame& parent)
{
    return parent.ScrollContent() ? parent.ScrollContent()->shared_from_this() : nullptr;
}

void SetScrollFrameScrollPosition(Frame& ui, float position)
{
    // FrameType::Scroll is the kind that scrolls both ways, so it is left alone here. The value
    // goes into both components, which spares this code from knowing the frame's direction.
    if (ui.Type() != FrameType::Scroll)
        ui.SetScrollPosition(Vec2(position));
}

float GetScrollFrameScrollPosition(const Frame& ui)
{
    // The sum yields the position in whichever direction the frame scrolls, provided the other
    // component is zero: (0, 0.4) gives 0.4.
    return ui.Type() == FrameType::Scroll ? 0 : ui.ScrollPosition().x + ui.ScrollPosition().y;
}

void SetScrollFrameScrollPosition2D(Frame& ui, Vec2 position)
{
    if (ui.Type() == FrameType::Scroll)
        ui.SetScrollPosition(position);
}

Vec2 GetScrollFrameScrollPosition2D(const Frame& ui)
{
    return ui.Type() == FrameType::Scroll ? ui.ScrollPosition() : Vec2(0);
}

void SetScrollFrameScrollInertia(Frame& ui, bool value)
{
    ui.EditLook().Scroll.Inertia = value;
}

void SetScrollFrameScrollEnable(Frame& ui, bool value)
{
    ui.EditLook().Scroll.Enabled = value;
}

void SetScrollFrameScrollDecelerationRate(Frame& ui, float value)
{
    // A negative rate is reported and the former one stays; zero is accepted.
    if (value < 0)
        ui.Host().ReportError("SetScrollDecelerationRate error: deceleration rate caanot be negative");
    else
        ui.EditLook().Scroll.DecelerationRate = value;
}

void SetScrollFrameScrollContentAlignment(Frame& ui, const std::string& value)
{
    ui.SetScrollContentAlignment(value);
}

void SetListFrameItemName(Frame& ui, const std::string& itemName)
{
    ui.List().SetItemName(itemName);
}

void SetListFrameItemSize(Frame& ui, float itemSize)
{
    ui.List().SetItemSize(itemSize);
}

void SetListFrameItemCount(Frame& ui, int itemCount)
{
    ui.List().SetItemCount(itemCount);
}

void RefreshListFrameItems(Frame& ui, int startIndex, int endIndex)
{
    // Converts to zero-based indices with both ends included: 2 to 5 becomes 1 to 4. A start below
    // 1 counts as 1. An end of 0 or less becomes -1, which lies before any start and so names no
    // items.
    ui.List().RefreshItems(std::max(startIndex, 1) - 1, std::max(endIndex, 0) - 1);
}

void SetSkeletonFrameAsset(Frame& ui, const std::string& name)
{
    const Data::SharedData* level = ui.Host().GetUiManager().Level();
    // Without a level nothing is found, and the script gets the same error as for an unknown name.
    const auto* found = level ? level->UsedSkeletonAnimations.Find(name) : nullptr;
    // An entry of another asset type gives null in the cast and is also treated as not found.
    const auto asset = found ? std::dynamic_pointer_cast<Platform::SkeletonAsset>(*found) : nullptr;
    if (!asset)
        throw std::invalid_argument(fmt::format("Cannot find skeleton asset \"{}\"", name));
    if (ui.Type() != FrameType::Skeleton)
        throw std::invalid_argument(fmt::format("Expected a Skeleton frame, not {}.", ToString(ui.Type())));
    // All checks come before this line, so a refused call neither creates the scene object nor
    // adds a graphic. A second call reuses the graphic and loads the new asset into it.
    SkeletonGraphic& graphic = ui.EnsureGameObjectInitialized().GetOrAdd<SkeletonGraphic>();
    // Keeps the graphic itself from catching pointers.
    graphic.RaycastTarget = false;
    graphic.Load(asset);
}

std::vector<std::string> GetSkeletonFrameAnimations(const Frame& ui)
{
    // Names can be read only once a graphic exists. They are copied into the result, so the list
    // stays valid if another asset is loaded later.
    const SkeletonGraphic& graphic = LoadedSkeleton(ui, "Skeleton asset needs to be loaded before getting animations.");
    std::vector<std::string> names;
    for (const Platform::SkeletonAnimation& animation : graphic.Skeleton()->Data.Animations)
        names.push_back(animation.Name);
    return names;
}

void PlaySkeletonFrameAnimation(Frame& ui, const std::string& name, bool loop, int track)
{
    LoadedSkeleton(ui, "Sprite asset needs to be loaded before playing animations.").Player().Play(name, loop, track);
}

} // namespace ZEVO::Engine::UI
