// Decides how particle-system effects are copied from their templates, and how long one with a "delay" child lingers
// after it is removed.

#include "Engine/Presentation/Renderers/Effects/ParticleSystemManager.h"

#include "Engine/Common/DebugFlag.h"
#include "Engine/Presentation/Renderers/Framework/Loading.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

using Common::EngineUtil::LogTiming;

Routine ParticleSystemManager::ASyncLoadUnits(Assets::NameMap namePathMapping)
{
    OrderedMap<std::string, TemplatePtr> templates;
    co_await LoadInto(GetScene(), namePathMapping, templates);
    for (const auto& [name, source] : templates) {
        if (!source)
            continue;
        LogTiming("Load particle vfx {}", name);
        AddParticleCache(name, source);
    }
    LogTiming("Finishing loading particle system prefabs");
}

void ParticleSystemManager::AddParticleCache(const std::string& unitName, const TemplatePtr& sourceTemplate)
{
    // The system may sit below the template's root. Its own object is what gets cached for
    // copying, while "delay" is looked up from the root.
    const ParticleSystem* root = sourceTemplate->Root.GetInChildren<ParticleSystem>();
    if (!root)
        throw std::runtime_error("There's no particlesystem attached to the gameobject for \"" + unitName + "\"");
    ParticleInfo info;
    // A "delay" child without a particle system sets nothing, so such an effect is recycled as
    // soon as it is removed.
    if (const SceneObject* delay = sourceTemplate->Root.Find("delay"); delay && delay->Get<ParticleSystem>())
        info.DelayDestroyTime = delay->Get<ParticleSystem>()->Duration;
    // The first template loaded under a name stays; loading the name again changes nothing.
    if (!m_templateCaches.Contains(unitName))
        AddTemplateCache(unitName, sourceTemplate, root->Object(), info);
}

int ParticleSystemManager::Spawn(const std::string& unitType, const Placement& placement, bool)
{
    SceneObject& instance = TakeInstance(unitType, nullptr);
    auto animator = std::make_unique<ParticleAnimator>(instance);
    animator->Name = unitType;
    animator->UpdateMatrix(placement);
    animator->SetDynamicAoeParams(360, 0);
    // The level is read once, at spawn. A later change of `CurrentLod` does not show or hide this
    // effect.
    animator->SetVisibility(CurrentLod <= 0);
    return Animators.Add(std::move(animator), instance);
}

void ParticleSystemManager::RemoveAnimator(int id)
{
    // A delay that is already set means removal has begun, so a second call must not start the
    // countdown again.
    ParticleAnimator* animator = Animators.Get(id);
    if (!animator || animator->RemovalDelay)
        return;
    // `Name` is the cache key that `Spawn` stored, so it must not change while the effect lives. A
    // delay of 0 still counts as set: the effect is stopped here and recycled by the next update.
    animator->RemovalDelay = m_templateCaches.At(animator->Name).DelayDestroyTime;
    if (animator->RemovalDelay)
        animator->Stop();
    else
        RecycleInstance(id);
}

void ParticleSystemManager::OnUpdate()
{
    // Recycling inside the loop relies on `ForEach` letting a visitor remove the animator it was
    // given. With a delay of 0.5 and steps of 0.2, the rest goes 0.3, 0.1, -0.1, and the third
    // update recycles the effect.
    Animators.ForEach([this, step = DeltaTime()](int id, ParticleAnimator& animator) {
        animator.UpdateAnimation(step);
        if (animator.RemovalDelay && (*animator.RemovalDelay -= step) <= 0)
            RecycleInstance(id);
    });
    PooledManager::OnUpdate();
}

} // namespace ZEVO::Engine::Presentation
