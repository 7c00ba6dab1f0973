#pragma once

// The one door to flip books, particle systems and trails: particle ids and the form's manager each effect goes to.

#include "Engine/Presentation/Renderers/Effects/ParticleSystemManager.h"
#include "Engine/Presentation/Renderers/Effects/SequenceImageManager.h"
#include "Engine/Presentation/Renderers/Effects/TrailManager.h"

namespace ZEVO::Engine::Presentation {

enum class ParticleForm { SequenceImage, ParticleSystem, Trail };

/// The two halves of a particle id, which must not be negative: the form, and the id in that form's manager.
constexpr ParticleForm FormOf(int particleId)
{
    return static_cast<ParticleForm>(particleId % 4);
}
constexpr int AnimatorIdOf(int particleId)
{
    return particleId / 4;
}

/// The one door to flip books, particle systems and trails. It hands out particle ids and passes each command on to the
/// manager of that form. A negative id stands for no effect, and is ignored.
class ParticleManager : public RenderManager, public IAnimationManager {
public:
    // Added to the same object by `Init`.
    Handle<SequenceImageManager> SiManager;
    Handle<ParticleSystemManager> PsManager;
    Handle<TrailManager> TlManager;

    /// Names that the collection lacks are logged and skipped.
    Routine ASyncLoadUnits(NameList unitNames, LoadCallback callback = {});
    void ClearAllParticles();
    /// Above 0, new particle systems start hidden.
    int CurrentLod() const { return PsManager->CurrentLod; }
    void SetCurrentLod(int lod) { PsManager->CurrentLod = lod; }

    int GetAnimationTypeId(std::string_view unitTypeName) const override { return IndexOf(m_unitNames, unitTypeName); }
    /// -1 for an effect of an unknown kind, or whose template did not load. Throws for a name that is not registered.
    int SpawnNewUnit(const std::string& unitName, const Placement& placement = {});
    int SpawnAnimator(int unitTypeId, const Placement& placement, bool hideShadow) override;
    void RemoveAnimator(int id) override { Route(id, &IAnimationManager::RemoveAnimator); }

    void SetTintColor(int id, Color tintColor, float duration, Ease easeType, float intensity, int labelId,
                      int priority) override;
    void ClearTintColor(int id, int labelId) override { Route(id, &IAnimationManager::ClearTintColor, labelId); }
    void Play(int id) override { Route(id, &IAnimationManager::Play); }
    void PlayClip(int id, int clipId, bool) override { Route(id, &IAnimationManager::PlayClip, clipId, false); }
    void Stop(int id) override { Route(id, &IAnimationManager::Stop); }
    void SetAnimationSpeed(int id, float speed) override { Route(id, &IAnimationManager::SetAnimationSpeed, speed); }
    bool IsFinishPlaying(int id) const override;

    // These reach particle systems only.
    void SetVisible(int id, bool visibility) override;
    void SetDynamicAoeParams(int id, float coneAngle, float innerRadius);
    void SetParticleStartLifetime(int id, const std::string& particleSubsystemId, float minValue, float maxValue);
    void SetParticleStartSpeed(int id, const std::string& particleSubsystemId, float minValue, float maxValue);
    void SetParticleStartSize(int id, const std::string& particleSubsystemId, float minValue, float maxValue);
    void SetParticleStartColor(int id, const std::string& particleSubsystemId, Color colorA, Color colorB);

    static bool IsTrailEffect(int id) { return id >= 0 && FormOf(id) == ParticleForm::Trail; }
    /// For previews: moves a trail until `ClearAllParticles`.
    void StartTrailCircularMove(int id);

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    /// Null for no effect.
    IAnimationManager* ManagerOf(int id) const;
    ParticleAnimator* FindParticleAnimator(int id) const;

    template <typename Command, typename... Arguments>
    void Route(int id, Command command, Arguments... arguments)
    {
        if (IAnimationManager* manager = ManagerOf(id))
            (manager->*command)(AnimatorIdOf(id), arguments...);
    }

    NameList m_unitNames;
    /// The collection's effect type of each name.
    Platform::OrderedMap<std::string, int> m_unitTypes;
    std::vector<Platform::RoutineSet::Ticket> m_trailMoves;
};

} // namespace ZEVO::Engine::Presentation
