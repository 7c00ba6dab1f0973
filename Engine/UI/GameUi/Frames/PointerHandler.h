#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Platform/Scene/Component.h"
#include "Platform/Ui/Events/PointerEvent.h"

namespace ZEVO::Engine::UI {

/// Passes the presses and clicks of a button on to its frame, and makes the frame give under the finger.
class PointerHandler : public Platform::Component, public Platform::PressListener {
public:
    enum class AnimationType { Enlarge, Shrink };

    AnimationType AniType = AnimationType::Enlarge;

    void SetInGameUILayoutComponent(Frame& frame);

    void OnPointerDown(const Platform::PointerEvent&) override;
    void OnPointerUp(const Platform::PointerEvent&) override;

private:
    /// Null unless the button can be used.
    FramePtr EnabledFrame() const;

    std::weak_ptr<Frame> m_layout;
};

} // namespace ZEVO::Engine::UI
