#pragma once

#include "Engine/Assets/AssetCollection.h"
#include "Engine/Presentation/Renderers/Framework/PooledManager.h"
#include "Platform/Graphics/Particles/TrailRenderer.h"

namespace ZEVO::Engine::Presentation {

/// Drives one copy of a trail. It plays while it emits; its speed changes nothing.
class TrailAnimator : public BaseAnimator {
public:
    /// `source` is the template's trail, which knows the widths before any scaling.
    TrailAnimator(Platform::TrailRenderer& instance, const Platform::TrailRenderer& source);

    bool IsPlaying() const override { return m_trail && m_trail->Emitting; }
    void Destroy() override;
    void Play() override { SetEmitting(true); }
    void Stop() override { SetEmitting(false); }
    /// The x of the scale multiplies the width.
    void UpdateMatrix(const Placement& placement);

private:
    void SetTintColorInternal() override;
    void SetEmitting(bool emitting);

    Handle<Platform::TrailRenderer> m_trail;
    Platform::Gradient m_colors;
    float m_startWidth, m_endWidth;
};

struct TrailInfo {};

/// The trail effects of the `ParticleManager`.
class TrailManager : public PooledManager<TrailAnimator, TrailInfo, UnknownId::Ignore> {
public:
    /// Skips templates that fail to load, and throws for one without a trail.
    Routine ASyncLoadUnits(Assets::NameMap namePathMapping);
    /// An unknown id is logged.
    void UpdateUnitTransform(int trailId, const Placement& placement);
    /// For previews: carries a trail along a figure of eight, for as long as it lives.
    Routine CircularMove(int trailId);

protected:
    int Spawn(const std::string& unitType, const Placement& placement, bool hideShadow) override;
};

} // namespace ZEVO::Engine::Presentation
