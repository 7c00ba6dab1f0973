// Decides how one particle-system effect is placed, played, tinted and started; a move far enough is a jump that wipes
// its trail.

#include "Engine/Presentation/Renderers/Effects/ParticleAnimator.h"

#include "Engine/Presentation/Renderers/Models/AnimationClips.h"
#include "Platform/Core/Log.h"

#include <glm/gtc/random.hpp>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

namespace {

// In world units, and inclusive: a move of exactly 2 already counts as a jump.
constexpr float TrailJumpDistance = 2;
// Ten frames at thirty a second make the fade last a third of a second at speed 1.
constexpr float FadeoutFrames = 10, FadeoutFrameRate = 30;

} // namespace

void PlaceEffect(SceneObject& object, const Placement& placement, TrailRenderer* trail)
{
    // Must come before the position is set, since it measures from the old place to the new.
    // Without the wipe, the trail would draw a streak across the jump.
    if (trail && glm::distance(object.Position(), placement.Position) >= TrailJumpDistance)
        trail->Clear();
    object.SetPosition(placement.Position);
    // Gives the object a unit rotation. glm turns a quaternion of length zero into the identity,
    // so an all-zero rotation means no turn.
    object.SetRotation(glm::normalize(placement.Rotation));
    object.LocalScale = placement.Scale;
}

// Visits the systems only; trails are not in `m_parts`, so speed, tint, alpha and visibility do
// not reach them through here. A part whose system is gone is skipped.
template <typename Visit>
void ParticleAnimator::ForEachSystem(Visit visit)
{
    for (const Part& part : m_parts) {
        if (part.System)
            visit(*part.System, part);
    }
}

// The root is the system on the instance itself and may be null, which is why the other methods
// test it.
ParticleAnimator::ParticleAnimator(SceneObject& instance)
    : m_root(instance.Get<ParticleSystem>()), m_trail(instance.GetInChildren<TrailRenderer>())
{
    const auto enter = [&](auto* component, auto slot) {
        const std::string& name = component->Object().Name;
        // The last of several equal names wins the lookup by name, while every system still stays
        // in `m_parts`. A system and a trail on one object fill different slots of the same entry
        // and are no duplicates.
        if (std::exchange(m_subsystems[name].*slot, component))
            Log::Info("Duplicate child name {} found in {}", name, instance.Name);
    };
    for (ParticleSystem* system : instance.GetAllInChildren<ParticleSystem>()) {
        // The look is saved before anything changes it; tint, alpha and visibility are worked out
        // from this copy.
        m_parts.push_back({system, system->StartColor, system->ColorOverLife.value_or(Gradient()), system->Visible});
        system->UseUnscaledTime = false;
        system->SimulationSpeed = 1;
        enter(system, &Subsystem::System);
    }
    for (TrailRenderer* trail : instance.GetAllInChildren<TrailRenderer>())
        enter(trail, &Subsystem::Trail);
}

// The object is switched off and not deleted, so the copy can be used again.
void ParticleAnimator::Destroy()
{
    SetTintColor(Color::White);
    SetAlpha(1);
    SetAnimationSpeed(1);
    SetVisibility(true);
    SetUseUnscaledTime(false);
    if (m_root)
        m_root->Object().SetActive(false);
}

void ParticleAnimator::Play()
{
    if (m_root)
        m_root->Play();
}

void ParticleAnimator::PlayClip(int clipId)
{
    SetUseUnscaledTime(false);
    // Only starts the count; `UpdateAnimation` does the fading, and the effect plays on meanwhile.
    // Asking again during a fade starts it over.
    if (clipId == ClipIds::VfxFadeout)
        m_fadeoutFrame = 0;
    else
        Play();
}

void ParticleAnimator::PlayClip(std::string_view clipName)
{
    PlayClip(clipName == "fadeout" ? ClipIds::VfxFadeout : ClipIds::Idle);
}

void ParticleAnimator::Stop()
{
    // Ends a running fade, so later updates leave the alpha alone.
    m_fadeoutFrame.reset();
    if (m_root)
        m_root->Stop();
}

void ParticleAnimator::Pause()
{
    if (m_root)
        m_root->Pause();
}

void ParticleAnimator::SetAnimationSpeed(float speed)
{
    // Kept as well as passed on, because the fade-out advances by it too.
    Speed = speed;
    ForEachSystem([=](ParticleSystem& system, const Part&) { system.SimulationSpeed = speed; });
}

void ParticleAnimator::SetVisibility(bool visible)
{
    IsVisible = visible;
    // A system that was hidden when the animator took it stays hidden even when the effect is
    // shown.
    ForEachSystem([=](ParticleSystem& system, const Part& part) { system.Visible = visible && part.WasVisible; });
}

void ParticleAnimator::SetUseUnscaledTime(bool useUnscaledTime)
{
    ForEachSystem([=](ParticleSystem& system, const Part&) { system.UseUnscaledTime = useUnscaledTime; });
}

// Scales the saved alpha, not the current one, so repeated calls do not add up: a saved 0.8 at
// alpha 0.5 gives 0.4 each time. For the same reason the keys are copied afresh before the loop
// multiplies them in place.
void ParticleAnimator::SetAlpha(float alpha)
{
    ForEachSystem([=](ParticleSystem& system, const Part& part) {
        system.StartColor.Min.A = part.StartColor.Min.A * alpha;
        system.StartColor.Max.A = part.StartColor.Max.A * alpha;
        if (!system.ColorOverLife)
            return;
        system.ColorOverLife->AlphaKeys = part.ColorOverLife.AlphaKeys;
        for (Gradient::AlphaKey& key : system.ColorOverLife->AlphaKeys)
            key.Alpha *= alpha;
    });
}

void ParticleAnimator::SetTintColorInternal()
{
    ForEachSystem([this](ParticleSystem& system, const Part& part) {
        // Replaces the start colours whole, alpha included; a running fade puts its own alpha back
        // at its next update. Over the lifetime only the colour keys change, and the alpha keys
        // are left to `SetAlpha`.
        system.StartColor = {TintColor * part.StartColor.Min, TintColor * part.StartColor.Max};
        if (!system.ColorOverLife)
            return;
        system.ColorOverLife->ColorKeys = part.ColorOverLife.ColorKeys;
        for (Gradient::ColorKey& key : system.ColorOverLife->ColorKeys)
            key.Color = key.Color * TintColor;
    });
}

// At speed 1, a step of 0.1 seconds adds 3 frames and leaves an alpha of 0.7. Frame 10 itself
// still draws at alpha 0, and the first step beyond it stops the effect. Speed 0 holds the fade
// where it is.
void ParticleAnimator::UpdateAnimation(float seconds)
{
    if (!m_fadeoutFrame)
        return;
    *m_fadeoutFrame += seconds * Speed * FadeoutFrameRate;
    if (*m_fadeoutFrame > FadeoutFrames)
        Stop();
    else
        SetAlpha(1 - *m_fadeoutFrame / FadeoutFrames);
}

void ParticleAnimator::UpdateMatrix(const Placement& placement)
{
    if (m_root)
        PlaceEffect(m_root->Object(), placement, m_trail.Get());
}

void ParticleAnimator::SetDynamicAoeParams(float coneAngle, float innerRadius)
{
    ForEachSystem([=](ParticleSystem& system, const Part&) {
        const MaterialPtr material = system.GetMaterial();
        // A system may lack a material, and a material a shader, so both are tested before the
        // name is read.
        if (!material || !material->GetShader() || material->GetShader()->Name != "Effects/DynamicConeAOE")
            return;
        system.OwnMaterial()->SetFloat("_Angle", coneAngle);
        system.OwnMaterial()->SetFloat("_InnerRadius", innerRadius);
    });
}

// An unknown name gives an empty pair, which the callers' null tests turn into no change. The
// warning comes once per animator, not per name, so a second wrong name is silent.
ParticleAnimator::Subsystem ParticleAnimator::FindSubsystem(const std::string& name)
{
    if (const auto found = m_subsystems.find(name); found != m_subsystems.end())
        return found->second;
    if (m_root && !std::exchange(m_hasWarned, true))
        Log::Warning("VFX {} does not support subsystem {}", m_root->Object().Name, name);
    return {};
}

void ParticleAnimator::SetParticleStartLifetime(const std::string& particleSubsystemId, float minValue, float maxValue)
{
    const auto [system, trail] = FindSubsystem(particleSubsystemId);
    if (system)
        system->StartLifetime = {minValue, maxValue};
    // A trail has a single time where a system takes a range, so one value is drawn at random.
    if (trail)
        trail->Time = glm::linearRand(minValue, maxValue);
}

void ParticleAnimator::SetParticleStartSpeed(const std::string& particleSubsystemId, float minValue, float maxValue)
{
    if (const auto system = FindSubsystem(particleSubsystemId).System)
        system->StartSpeed = {minValue, maxValue};
}

void ParticleAnimator::SetParticleStartSize(const std::string& particleSubsystemId, float minValue, float maxValue)
{
    const auto [system, trail] = FindSubsystem(particleSubsystemId);
    if (system)
        system->StartSize = {minValue, maxValue};
    if (trail) {
        // The trail has no range of sizes either; it tapers from the largest to the smallest.
        trail->StartWidth = maxValue;
        trail->EndWidth = minValue;
    }
}

void ParticleAnimator::SetParticleStartColor(const std::string& particleSubsystemId, Color colorA, Color colorB)
{
    const auto [system, trail] = FindSubsystem(particleSubsystemId);
    // The saved look is not changed, so the next tint replaces these colours and the next
    // `SetAlpha` works from the saved alpha.
    if (system)
        system->StartColor = {colorA, colorB};
    if (trail) {
        trail->Colors.SetStart(colorA);
        trail->Colors.SetEnd(colorB);
    }
}

} // namespace ZEVO::Engine::Presentation
