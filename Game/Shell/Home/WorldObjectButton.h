#pragma once

// The home world's clickable objects: `WorldObjectButton`, `SelectableAnimator` (the pressed animation of a button) and
// `TutorialButton` (a tutorial overlay that plays the press of the button below it), all defined in
// WorldObjectButton.cpp.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Math.h"
#include "Platform/Ui/Events/PointerEvent.h"
#include "Platform/Ui/Events/Signal.h"

#include <memory>

namespace ZEVO::Platform {
class AudioClip;
class Button;
} // namespace ZEVO::Platform

namespace ZEVO::Tolvane {

class HomepageInputController;

/// Whether UI sounds play: the player's sound switch, as Engine/Common/SoundSwitches.cpp reads it; on also without a
/// preference store.
bool IsUiSoundOn(Platform::Scene& scene);

/// Makes a 3D object of the homepage clickable like a button: a press and a release that both hit this very object,
/// and start off the menus, click it, however the finger moved in between.
class WorldObjectButton : public Platform::Component {
public:
    Platform::Signal<> OnClick;
    /// Played on a click while sound is on; optional.
    std::shared_ptr<Platform::AudioClip> SoundClip;

    void PlayClickSound();
    /// Whether the first collider that the main camera's ray through the pixel meets is this object's own.
    bool IsPointOnSelf(Platform::Vec2 pixel) const;

    void Describe(Platform::Fields& fields) override;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnInput(int phase, Platform::Vec2 position, int fingerId);

    bool m_touchBeginValid = false;
    Platform::Handle<HomepageInputController> m_inputController;
};

/// The game's press feedback for a UI button: it grows (or shrinks) while pressed and springs back on release.
class SelectableAnimator : public Platform::Component, public Platform::PressListener {
public:
    enum class AnimationType { Enlarge = 0, Shrink = 1 };

    AnimationType AniType = AnimationType::Enlarge;

    /// While its button exists and can be pressed.
    bool Enabled() const;
    void OnPointerDown(const Platform::PointerEvent&) override;
    void OnPointerUp(const Platform::PointerEvent&) override;

    void Describe(Platform::Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Platform::Handle<Platform::Button> m_selectable;
    /// Only the sign of each axis of the scale at creation, so that a mirrored element stays mirrored.
    Platform::Vec3 m_originalScale{1, 1, 1};
};

/// Sits on a tutorial overlay above a real button and plays that button's press feedback.
class TutorialButton : public Platform::Component, public Platform::PressListener {
public:
    void BindButton(Platform::SceneObject* object);
    void OnPointerDown(const Platform::PointerEvent& event) override;
    void OnPointerUp(const Platform::PointerEvent& event) override;

private:
    Platform::Handle<SelectableAnimator> m_bindedAnimator;
};

/// The press tweens that buttons share. `sign` holds the sign of each axis of the element's own scale.
void PlayPressDown(Platform::SceneObject& object, SelectableAnimator::AnimationType type, Platform::Vec3 sign);
void PlayPressUp(Platform::SceneObject& object, SelectableAnimator::AnimationType type, Platform::Vec3 sign);

} // namespace ZEVO::Tolvane
