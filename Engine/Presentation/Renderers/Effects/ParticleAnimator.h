#pragma once

#include "Engine/Presentation/Renderers/Framework/BaseAnimator.h"
#include "Platform/Graphics/Particles/ParticleSystem.h"
#include "Platform/Graphics/Particles/TrailRenderer.h"

#include <map>

namespace ZEVO::Engine::Presentation {

/// Puts an effect's object in its place, and wipes `trail`, which may be null, if that is a jump.
void PlaceEffect(SceneObject& object, const Placement& placement, Platform::TrailRenderer* trail);

/// Drives one copy of a particle effect: a root system with any systems and trails below it.
class ParticleAnimator : public BaseAnimator {
public:
    explicit ParticleAnimator(SceneObject& instance);

    /// The scaled seconds until the manager takes it away, once that has been asked for.
    std::optional<float> RemovalDelay;

    bool IsPlaying() const override { return m_root && m_root->IsPlaying(); }
    /// Undoes tint, fade, speed and hiding for the next user of the copy. The start overrides stay.
    void Destroy() override;
    void Play() override;
    /// The fade-out clip fades and then stops the effect; any other plays it.
    void PlayClip(int clipId) override;
    void PlayClip(std::string_view clipName) override;
    void Stop() override;
    void Pause() override;
    void SetAnimationSpeed(float speed) override;
    void SetVisibility(bool visible) override;
    void SetUseUnscaledTime(bool useUnscaledTime);
    void SetAlpha(float alpha);
    void UpdateAnimation(float seconds);
    void UpdateMatrix(const Placement& placement);

    /// Shapes the systems that are drawn with "Effects/DynamicConeAOE".
    void SetDynamicAoeParams(float coneAngle, float innerRadius);
    // These change the system and the trail on the object of that name. An unknown name is warned of once.
    void SetParticleStartLifetime(const std::string& particleSubsystemId, float minValue, float maxValue);
    void SetParticleStartSpeed(const std::string& particleSubsystemId, float minValue, float maxValue);
    void SetParticleStartSize(const std::string& particleSubsystemId, float minValue, float maxValue);
    void SetParticleStartColor(const std::string& particleSubsystemId, Color colorA, Color colorB);

private:
    /// A system, and how it looked when the animator took it.
    struct Part {
        Handle<Platform::ParticleSystem> System;
        Platform::Between<Color> StartColor;
        Platform::Gradient ColorOverLife;
        bool WasVisible;
    };
    struct Subsystem {
        Handle<Platform::ParticleSystem> System;
        Handle<Platform::TrailRenderer> Trail;
    };

    void SetTintColorInternal() override;
    template <typename Visit>
    void ForEachSystem(Visit visit);
    Subsystem FindSubsystem(const std::string& name);

    Handle<Platform::ParticleSystem> m_root;
    Handle<Platform::TrailRenderer> m_trail;
    std::vector<Part> m_parts;
    std::map<std::string, Subsystem> m_subsystems;
    std::optional<float> m_fadeoutFrame;
    bool m_hasWarned = false;
};

} // namespace ZEVO::Engine::Presentation
