#pragma once

// The manager of particle-system effects copied from templates; the effect itself plays in ParticleAnimator.cpp.

#include "Engine/Assets/AssetCollection.h"
#include "Engine/Presentation/Renderers/Effects/ParticleAnimator.h"
#include "Engine/Presentation/Renderers/Framework/PooledManager.h"

namespace ZEVO::Engine::Presentation {

struct ParticleInfo {
    /// Set for a template with a child named "delay": the duration of that child's system.
    std::optional<float> DelayDestroyTime;
};

/// The particle-system effects of the `ParticleManager`.
class ParticleSystemManager : public PooledManager<ParticleAnimator, ParticleInfo, UnknownId::Ignore> {
public:
    /// Effects that spawn while this is above 0 start hidden.
    int CurrentLod = 0;

    /// Skips templates that fail to load, and throws for one without a particle system.
    Routine ASyncLoadUnits(Assets::NameMap namePathMapping);
    /// An effect with a delay is stopped, and keeps its id until the delay has passed.
    void RemoveAnimator(int id) override;

protected:
    int Spawn(const std::string& unitType, const Placement& placement, bool hideShadow) override;
    void OnUpdate() override;

private:
    void AddParticleCache(const std::string& unitName, const TemplatePtr& sourceTemplate);
};

} // namespace ZEVO::Engine::Presentation
