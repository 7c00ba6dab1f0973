// Decides particle ids and which form's manager each effect goes to: flip book, particle system or trail.

#include "Engine/Presentation/Renderers/Effects/ParticleManager.h"

#include "Engine/Presentation/Renderers/Framework/Loading.h"
#include "Platform/Core/Log.h"

#include <array>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

namespace {

/// By the collection's effect type.
constexpr std::array FormOfType{ParticleForm::SequenceImage, ParticleForm::ParticleSystem, ParticleForm::Trail,
                                ParticleForm::ParticleSystem};

// Must hold before a type is used as an index into `FormOfType` or the batches; the types come
// from asset data and may be negative or too large.
bool IsKnownType(int effectType)
{
    return effectType >= 0 && effectType < std::ssize(FormOfType);
}

// Lets `OnInit` run again without adding a second manager or initialising the first one twice.
template <typename Manager>
void AddOnce(SceneObject& object, Handle<Manager>& manager)
{
    if (!manager) {
        manager = object.Add<Manager>();
        manager->Init();
    }
}

} // namespace

void ParticleManager::OnInit()
{
    // Cleared together with the types: a name left in `m_unitTypes` would be skipped by the next
    // load and get no entry in `m_unitNames`.
    m_unitNames.clear();
    m_unitTypes.Clear();
    AddOnce(Object(), SiManager);
    AddOnce(Object(), PsManager);
    AddOnce(Object(), TlManager);
}

void ParticleManager::OnDestroy()
{
    for (Component* manager : std::array<Component*, 3>{PsManager.Get(), SiManager.Get(), TlManager.Get()}) {
        // A manager is null if `OnInit` never ran.
        if (manager)
            manager->Destroy();
    }
}

Routine ParticleManager::ASyncLoadUnits(NameList unitNames, LoadCallback callback)
{
    CollectionPtr collection;
    co_await LoadCollection(GetScene(), collection);
    // One batch for each effect type, not for each form: types 1 and 3 both end up with
    // `PsManager`.
    std::array<Assets::NameMap, FormOfType.size()> batches;
    for (const std::string& name : unitNames) {
        const auto* info = collection->ParticleAnimationInfoMapping.Find(name);
        if (!info) {
            Log::Error("Particle animation {} not found in asset collection", name);
        } else if (m_unitTypes.Add(name, info->EffectType)) {
            // The position in this list is the type id that `SpawnAnimator` takes, so names are
            // only appended. A name of unknown type is listed too, but spawning it gives -1.
            m_unitNames.push_back(name);
            if (IsKnownType(info->EffectType))
                batches[info->EffectType].Set(name, info->Address);
            else
                Log::Error("Particle animation {0} has unknown type {1}", name, info->EffectType);
        }
    }
    // The indices follow `FormOfType`, so a new type needs a line here as well. The names are
    // already on record while these loads run, so a spawn in between can know the type and still
    // get -1 because its manager lacks the unit. Names that failed above are only logged and do
    // not hold back the callback.
    co_await SiManager->ASyncLoadUnits(batches[0]);
    co_await PsManager->ASyncLoadUnits(batches[1]);
    co_await TlManager->ASyncLoadUnits(batches[2]);
    co_await PsManager->ASyncLoadUnits(batches[3]);
    Log::Info("Finishing loading all particle effects");
    if (callback)
        callback();
}

void ParticleManager::ClearAllParticles()
{
    // The moves go first, since they work on trail animators that are cleared below. Emptying the
    // member before the loop keeps the loop's own list unchanged while routines stop.
    for (const RoutineSet::Ticket& move : std::exchange(m_trailMoves, {}))
        StopRoutine(move);
    if (PsManager)
        PsManager->ClearAnimators();
    if (SiManager)
        SiManager->ClearAnimators();
    if (TlManager)
        TlManager->ClearAnimators();
}

// Packs the form into the id: the manager's own id times 4, plus the form's code. Animator 5 of
// `PsManager`, which has code 1, becomes 21; later 21 % 4 finds the manager again and 21 / 4 the
// animator. -1 means that nothing was spawned.
int ParticleManager::SpawnNewUnit(const std::string& unitName, const Placement& placement)
{
    const int effectType = m_unitTypes.At(unitName);
    if (!IsKnownType(effectType))
        return -1;
    const int code = static_cast<int>(FormOfType[effectType]);
    // This form is spawned by name and without the placement. Its code is 0, so nothing is added
    // to the product.
    if (FormOf(code) == ParticleForm::SequenceImage)
        return SiManager->SpawnAnimator(unitName) * 4;
    IAnimationManager& manager = *ManagerOf(code);
    const int typeId = manager.GetAnimationTypeId(unitName);
    // A negative id from the manager stays negative after packing, as -1 * 4 + 2 = -2 shows, so
    // `ManagerOf` still rejects it.
    return typeId < 0 ? -1 : manager.SpawnAnimator(typeId, placement, false) * 4 + code;
}

int ParticleManager::SpawnAnimator(int unitTypeId, const Placement& placement, bool)
{
    // `at` throws for an id outside the list; a negative one becomes a huge index through the cast
    // and throws as well.
    return SpawnNewUnit(m_unitNames.at(static_cast<std::size_t>(unitTypeId)), placement);
}

IAnimationManager* ParticleManager::ManagerOf(int id) const
{
    // Ordered by form code. The fourth place is null, so an id with remainder 3 finds no manager.
    const std::array<IAnimationManager*, 4> managers{SiManager.Get(), PsManager.Get(), TlManager.Get()};
    // The sign is tested first because -1 % 4 is -1 in C++, which would index before the array.
    return id < 0 ? nullptr : managers[id % 4];
}

// Gives null for flip books, trails and negative ids, so the setters built on it do nothing for
// those.
ParticleAnimator* ParticleManager::FindParticleAnimator(int id) const
{
    const bool isSystem = id >= 0 && FormOf(id) == ParticleForm::ParticleSystem;
    return isSystem && PsManager ? PsManager->Animators.Get(AnimatorIdOf(id)) : nullptr;
}

void ParticleManager::SetTintColor(int id, Color tintColor, float duration, Ease easeType, float intensity, int labelId,
                                   int priority)
{
    Route(id, &IAnimationManager::SetTintColor, tintColor, duration, easeType, intensity, labelId, priority);
}

// An id without a manager, such as the -1 of a failed spawn, counts as not finished, so waiting on
// one would never end.
bool ParticleManager::IsFinishPlaying(int id) const
{
    const IAnimationManager* manager = ManagerOf(id);
    return manager && manager->IsFinishPlaying(AnimatorIdOf(id));
}

void ParticleManager::SetVisible(int id, bool visibility)
{
    if (ParticleAnimator* animator = FindParticleAnimator(id))
        animator->SetVisibility(visibility);
}

void ParticleManager::SetDynamicAoeParams(int id, float coneAngle, float innerRadius)
{
    if (ParticleAnimator* animator = FindParticleAnimator(id))
        animator->SetDynamicAoeParams(coneAngle, innerRadius);
}

void ParticleManager::SetParticleStartLifetime(int id, const std::string& particleSubsystemId, float minValue,
                                               float maxValue)
{
    if (ParticleAnimator* animator = FindParticleAnimator(id))
        animator->SetParticleStartLifetime(particleSubsystemId, minValue, maxValue);
}

void ParticleManager::SetParticleStartSpeed(int id, const std::string& particleSubsystemId, float minValue,
                                            float maxValue)
{
    if (ParticleAnimator* animator = FindParticleAnimator(id))
        animator->SetParticleStartSpeed(particleSubsystemId, minValue, maxValue);
}

void ParticleManager::SetParticleStartSize(int id, const std::string& particleSubsystemId, float minValue,
                                           float maxValue)
{
    if (ParticleAnimator* animator = FindParticleAnimator(id))
        animator->SetParticleStartSize(particleSubsystemId, minValue, maxValue);
}

void ParticleManager::SetParticleStartColor(int id, const std::string& particleSubsystemId, Color colorA, Color colorB)
{
    if (ParticleAnimator* animator = FindParticleAnimator(id))
        animator->SetParticleStartColor(particleSubsystemId, colorA, colorB);
}

void ParticleManager::StartTrailCircularMove(int id)
{
    // The ticket is kept so that `ClearAllParticles` can stop the move. `CircularMove` belongs to
    // the trail manager and takes that manager's own id, hence the unpacking.
    if (IsTrailEffect(id))
        m_trailMoves.push_back(StartRoutine(TlManager->CircularMove(AnimatorIdOf(id))));
}

} // namespace ZEVO::Engine::Presentation
