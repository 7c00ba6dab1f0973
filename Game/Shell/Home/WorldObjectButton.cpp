// Decides when a world button is clicked and its click sound, how a button looks while pressed (`SelectableAnimator`),
// and what a tutorial button does; see WorldObjectButton.h.
#include "Game/Shell/Home/WorldObjectButton.h"

#include "Engine/Common/SoundSwitches.h"
#include "Game/Shell/Home/HomepageInputController.h"
#include "Game/Shell/Home/UiSound.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/MeshCollider.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Events/PointerEvent.h"
#include "Platform/Ui/Tween/SceneTweens.h"
#include "Platform/Ui/Widgets/Button.h"

namespace ZEVO::Tolvane {

using Platform::Vec3;

// Turns the homepage's press and release events into clicks on 3D objects, and pointer events on
// UI buttons into scale tweens. A world button listens to the input controller from its start to
// its destruction: a press arms it, and a release on it while armed plays the sound and then
// raises the click. UI buttons go another way, through an animator that calls the two shared press
// functions. A tutorial overlay has no tween of its own and hands its pointer events to the
// animator bound to it.
bool IsUiSoundOn(Platform::Scene& scene)
{
    // Engine/Common/SoundSwitches.cpp decides what the stored switch means, and that no store counts as on.
    return Engine::IsSwitchedOn(Engine::SoundSwitch::Sound, scene.FindService<Platform::Preferences>());
}

void WorldObjectButton::Describe(Platform::Fields& fields)
{
    fields.Add("SoundClip", SoundClip);
}

void WorldObjectButton::OnStart()
{
    HomepageInputController* controller = GetScene().FindFirst<HomepageInputController>();
    if (!controller) {
        Platform::Log::Error("Cannot find input controller.");
        return;
    }
    m_inputController = *controller;
    // The callback holds a raw `this`, so OnDestroy takes it off under the same owner and name.
    // The phase travels as an int because the header only forward-declares the controller and
    // cannot name its nested enum.
    controller->RegisterInputListener({*this, "WorldObjectButton.OnInput", [this](const auto& event) {
                                           OnInput(static_cast<int>(event.InputPhase), event.Position, event.FingerId);
                                       }});
}

void WorldObjectButton::OnDestroy()
{
    if (m_inputController)
        m_inputController->DeregisterInputListener(this, "WorldObjectButton.OnInput");
}

void WorldObjectButton::OnInput(int phase, Platform::Vec2 position, int fingerId)
{
    using Phase = HomepageInputController::Phase;
    if (phase == static_cast<int>(Phase::Down)) {
        // The event does not say whether a finger or the mouse made it, so both pointers are
        // asked. Each press sets the flag anew, which also ends one left over from a release off
        // the object.
        const bool overUi = m_inputController &&
                            (m_inputController->OverUi(fingerId) || m_inputController->OverUi(Platform::MousePointer));
        m_touchBeginValid = !overUi && IsPointOnSelf(position);
    } else if (phase == static_cast<int>(Phase::Up) && m_touchBeginValid && IsPointOnSelf(position)) {
        // Cleared before the listeners run, so a second release without a new press cannot click.
        // OnClick comes last, and nothing of this object is touched after it.
        m_touchBeginValid = false;
        PlayClickSound();
        OnClick();
    }
}

bool WorldObjectButton::IsPointOnSelf(Platform::Vec2 pixel) const
{
    const Platform::Camera* camera = Platform::Camera::Main(GetScene());
    if (!camera)
        return false;
    const std::optional<Platform::RayHit> hit = Platform::CastRay(GetScene(), camera->ScreenRay(pixel));
    // A collider on a child object does not count, nor does this object when another collider is
    // hit first.
    return hit && &hit->Collider->Object() == &Object();
}

void WorldObjectButton::PlayClickSound()
{
    UISoundManager* sounds = UISoundManager::Instance();
    // The clip's name is the key of the source, so buttons whose clips share a name also share one
    // source.
    if (IsUiSoundOn(GetScene()) && sounds && SoundClip)
        sounds->PlaySound(SoundClip->Name, SoundClip);
}

namespace {

Vec3 SignOf(Vec3 scale)
{
    // Drops the size and counts zero as positive: (-2, 0, 0.5) gives (-1, 1, 1).
    return {scale.x < 0 ? -1.0f : 1.0f, scale.y < 0 ? -1.0f : 1.0f, scale.z < 0 ? -1.0f : 1.0f};
}

constexpr float PressSeconds = 0.1f;

} // namespace

void PlayPressDown(Platform::SceneObject& object, SelectableAnimator::AnimationType type, Vec3 sign)
{
    // The target is absolute, not a factor of the current scale, so quick repeated presses do not
    // add up. Enlarge takes the sign (-1, 1, 1) to (-1.1, 1.1, 1.1).
    const Vec3 target = type == SelectableAnimator::AnimationType::Shrink ? Vec3(0.9f) : sign * 1.1f;
    Platform::TweenScale(object, target, PressSeconds);
}

void PlayPressUp(Platform::SceneObject& object, SelectableAnimator::AnimationType type, Vec3 sign)
{
    const Vec3 target = type == SelectableAnimator::AnimationType::Shrink ? Vec3(1) : sign;
    Platform::TweenScale(object, target, PressSeconds);
}

void SelectableAnimator::Describe(Platform::Fields& fields)
{
    fields.Add("AniType", AniType);
}

void SelectableAnimator::OnCreate()
{
    // Read at creation, before a press tween of this component can change the scale. Without a
    // button on the same object the handle stays empty, and pointer events then do nothing.
    m_originalScale = SignOf(Object().LocalScale);
    if (Platform::Button* button = Object().Get<Platform::Button>())
        m_selectable = *button;
}

bool SelectableAnimator::Enabled() const
{
    return m_selectable && m_selectable->IsInteractable();
}

void SelectableAnimator::OnPointerDown(const Platform::PointerEvent&)
{
    if (Enabled())
        PlayPressDown(Object(), AniType, m_originalScale);
}

void SelectableAnimator::OnPointerUp(const Platform::PointerEvent&)
{
    if (Enabled())
        PlayPressUp(Object(), AniType, m_originalScale);
}

void TutorialButton::BindButton(Platform::SceneObject* object)
{
    SelectableAnimator* animator = object ? object->Get<SelectableAnimator>() : nullptr;
    // Null, or an object without an animator, clears the earlier binding.
    m_bindedAnimator = animator ? Platform::Handle<SelectableAnimator>(*animator) : nullptr;
}

void TutorialButton::OnPointerDown(const Platform::PointerEvent& event)
{
    if (m_bindedAnimator)
        m_bindedAnimator->OnPointerDown(event);
}

void TutorialButton::OnPointerUp(const Platform::PointerEvent& event)
{
    if (m_bindedAnimator)
        m_bindedAnimator->OnPointerUp(event);
}

} // namespace ZEVO::Tolvane
