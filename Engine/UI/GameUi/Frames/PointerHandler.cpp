// Decides how a button's presses and clicks reach its frame, and that the frame gives under the finger.

#include "Engine/UI/GameUi/Frames/PointerHandler.h"

#include "Engine/UI/GameUi/Frames/Frame.h"
#include "Engine/UI/GameUi/UiAnimations.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Widgets/Button.h"

namespace ZEVO::Engine::UI {

// Clicks go straight from the button's `OnClick` to the frame's script, while presses and releases
// pass through `EnabledFrame` first and also start an animation. The frame is held weakly, so
// events that come after its end are dropped. The object must already have its `Button`, and each
// call adds another click listener.
void PointerHandler::SetInGameUILayoutComponent(Frame& frame)
{
    m_layout = frame.weak_from_this();
    Object().Get<Platform::Button>()->OnClick.Add([layout = m_layout] {
        if (const FramePtr clicked = layout.lock())
            clicked->Script.Raise(FrameEvent::Click);
    });
}

FramePtr PointerHandler::EnabledFrame() const
{
    const Platform::Button* button = Object().Get<Platform::Button>();
    return button && button->IsInteractable() ? m_layout.lock() : nullptr;
}

void PointerHandler::OnPointerDown(const Platform::PointerEvent&)
{
    const FramePtr frame = EnabledFrame();
    if (!frame)
        return;
    // The script hears of the press before the animation starts; the local `FramePtr` keeps the
    // frame alive should its handler let go of it.
    frame->Script.Raise(FrameEvent::Down);
    if (AniType == AnimationType::Shrink)
        UiAnimations::OnSelectableShrinkPointDown(*frame);
    else
        UiAnimations::OnSelectableEnlargePointDown(*frame, UiAnimations::SignsOf(frame->Look().LocalScale));
}

void PointerHandler::OnPointerUp(const Platform::PointerEvent&)
{
    const FramePtr frame = EnabledFrame();
    if (!frame)
        return;
    frame->Script.Raise(FrameEvent::Up);
    if (AniType == AnimationType::Shrink)
        UiAnimations::OnSelectableShrinkPointUp(*frame);
    else
        UiAnimations::OnSelectableEnlargePointUp(*frame, UiAnimations::SignsOf(frame->Look().LocalScale));
}

} // namespace ZEVO::Engine::UI
