// Decides which simple units get an animator, of which kind, and when it goes; also tints them for hits and plays their
// death clip.

#include "Engine/Presentation/Actors/Simple/SimpleAnimatorEntitySyncSystem.h"

#include "Engine/Components/SimpleUnit.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"

namespace ZEVO::Engine::Presentation {
namespace {

using State = SimpleAnimatorSystemStateComponent::State;

/// The clip that a simple model repeats until it is told otherwise.
constexpr std::int32_t StartClipIndex = 3, DeathClipIndex = 1;

} // namespace

SimpleAnimatorEntitySyncSystem::SimpleAnimatorEntitySyncSystem(World& world, const World& simulationWorld,
                                                               const AnimationManagers& managers)
    : PresentationSystem(world, simulationWorld, "SimpleAnimatorEntitySyncSystem"), m_managers(managers)
{
    // A starting size only: the map grows with the units and keeps its buckets when an update
    // clears it.
    m_simulationEntitiesToAnimatorEntities.reserve(4);
}

// The map keeps pointers to the actor infos rather than copies, so the infos must stay alive until
// the next load. Call this before the units appear: a twin that was skipped for want of an actor
// is marked as seen and is not tried again after a later load.
void SimpleAnimatorEntitySyncSystem::LoadActorData(const Data::ActorData& actorData)
{
    m_actorInfos.clear();
    for (const Data::ActorInfo* actor : actorData.GetAllActors()) {
        // Null entries are passed over. Actors of other types must not get in, because the map is
        // keyed by unit type id alone.
        if (actor && actor->ActorType == Data::ActorType::UnitActor)
            m_actorInfos[actor->UnitActorUnitTypeId] = actor;
    }
}

Entity SimpleAnimatorEntitySyncSystem::AnimatorOf(Entity simulationEntity) const
{
    // The map dates from the latest update, so a unit that has appeared since is not found. One
    // that was looked at and skipped is found with the null entity, and callers cannot tell the
    // two cases apart.
    const auto found = m_simulationEntitiesToAnimatorEntities.find(simulationEntity);
    return found == m_simulationEntitiesToAnimatorEntities.end() ? Entity() : found->second;
}

bool SimpleAnimatorEntitySyncSystem::SetTintColor(Entity animator, const Platform::Color& tint)
{
    auto* state = m_world.TryGet<SimpleAnimatorCommonStateComponent>(animator);
    if (!state)
        return false;
    state->TintColor = tint.ToVector();
    return true;
}

// Sprite animators have no clip state, so for them this returns false and changes nothing.
bool SimpleAnimatorEntitySyncSystem::PlayDeathClip(Entity animator)
{
    auto* state = m_world.TryGet<SimpleGpuAnimatorStateComponent>(animator);
    if (!state)
        return false;
    // `Frame` is left alone, because `Advance` moves a frame outside the clip's range to its
    // start. If clip 1 covers 40 to 70 and the animator stands at 110, it goes on from 40. Calling
    // this again while the clip runs does not restart it, but a call after its end does, as
    // `Frame` is then past the range.
    state->ClipIndex = DeathClipIndex;
    state->NextClipIndex = SimpleGpuAnimatorStateComponent::Stop;
    return true;
}

void SimpleAnimatorEntitySyncSystem::OnPresentationUpdate()
{
    // Animators made below are looked at from the next update on.
    m_world.Each([&](Entity animator, const SimpleAnimatorSourcingComponent& sourcing) {
        // The check starts from the animator because a twin that has gone took its own record of
        // the animator with it.
        if (!m_world.Has<InterpolatedEntity>(sourcing.InterpolationEntity))
            m_world.Destroy(animator);
    });

    // The new twins are gathered in a list first, since the loop below creates entities and adds
    // the very component that this query excludes.
    m_world.Find(Query().With<InterpolatedEntity>().Without<SimpleAnimatorSystemStateComponent>(), m_newEntities);
    for (const Entity twin : m_newEntities) {
        SimpleAnimatorSystemStateComponent state{State::Skipped, {}};
        const Entity unit = m_world.Get<InterpolatedEntity>(twin).SimulationEntity;
        if (const auto* meta = m_simulationWorld.TryGet<SimpleUnitMetaComponent>(unit)) {
            if (const Entity animator = CreateSimpleAnimator(*meta, twin))
                state = {State::Created, animator};
        }
        // Skipped twins are marked too. Otherwise the query would return them in every update and
        // their actor would be looked up each time.
        m_world.Add(twin, state);
    }

    // Rebuilding from nothing drops the units whose twins have gone. It has to follow the loop
    // above, so that animators made in this update can be found at once.
    m_simulationEntitiesToAnimatorEntities.clear();
    m_world.Each([&](Entity, const InterpolatedEntity& twin, const SimpleAnimatorSystemStateComponent& state) {
        m_simulationEntitiesToAnimatorEntities[twin.SimulationEntity] = state.AnimatorEntity;
    });
}

Entity SimpleAnimatorEntitySyncSystem::CreateSimpleAnimator(const SimpleUnitMetaComponent& meta,
                                                            Entity interpolationEntity)
{
    // A unit whose type has no unit actor is not drawn, as one whose actor shows nothing that we can animate.
    const auto actor = m_actorInfos.find(meta.TypeId);
    if (actor == m_actorInfos.end())
        return {};
    Entity animator;
    switch (actor->second->ActorResource.ResourceType) {
    case Data::ActorResourceType::GpuAnimation:
        animator = CreateSimpleGpuAnimator(*actor->second);
        break;
    case Data::ActorResourceType::Sprite:
        animator = CreateSimpleSpriteAnimator(*actor->second);
        break;
    default:
        break;
    }
    // Both kinds get their link to the twin here. Without it the first pass of the update would
    // not see the animator, which would then outlive its unit.
    if (animator)
        m_world.Add(animator, SimpleAnimatorSourcingComponent{interpolationEntity});
    return animator;
}

// Gives the null entity when a manager, the model, the effect or the render data is lacking; the
// twin then counts as skipped. Nothing is created before all of these are known, so a failure
// leaves nothing behind.
Entity SimpleAnimatorEntitySyncSystem::CreateSimpleGpuAnimator(const Data::ActorInfo& actorInfo)
{
    if (!m_managers.Actors.GpuAnimation || !m_managers.SimpleAnimation)
        return {};
    const std::string& name = actorInfo.ActorResource.Name;
    const int id = m_managers.Actors.GpuAnimation->GetAnimationTypeId(name);
    const int effect = m_managers.SimpleAnimation->GetMeshEffectId("ToonLit");
    // A model that did not load has no render data either.
    if (id < 0 || effect < 0)
        return {};
    const std::optional<SimpleAnimationManager::AnimationRenderData> data =
        m_managers.SimpleAnimation->GetRenderData(name, effect);
    if (!data)
        return {};
    // `Add` returns the place of a known value with the same id, kind and material, so a hundred
    // units of one model share one index and are drawn together.
    const std::int32_t type = m_types.Add({.AnimatorType = Data::ActorResourceType::GpuAnimation,
                                           .AnimationId = id,
                                           .Mesh = data->Mesh,
                                           .Material = data->BaseMaterial,
                                           .ShadowMaterial = data->ShadowMaterial,
                                           .OutlineMaterial = data->OutlineMaterial,
                                           .DepthMaterial = data->DepthMaterial,
                                           .PropertyBlock = data->PropertyBlock,
                                           .ClipInfos = data->ClipInfos});
    // The clip is its own successor, so it loops. `Frame` starts at 0 and the first `Advance`
    // brings it into range: if clip 3 covers 90 to 120, a step of 0.1 seconds goes from 90 to 93,
    // and frames 93 and 94 are shown.
    return m_world.Create(
        SimpleAnimatorMatrixTransformComponent{}, SimpleAnimatorCommonStateComponent{},
        SimpleAnimatorTypeComponent{type},
        SimpleGpuAnimatorStateComponent{.ClipIndex = StartClipIndex, .NextClipIndex = StartClipIndex});
}

Entity SimpleAnimatorEntitySyncSystem::CreateSimpleSpriteAnimator(const Data::ActorInfo& actorInfo)
{
    if (!m_managers.Actors.Sprites || !m_managers.SimpleSprite)
        return {};
    // An unknown sprite gets id -1 and draws nothing.
    const int id = m_managers.Actors.Sprites->GetAnimationTypeId(actorInfo.ActorResource.Name);
    const SimpleSpriteManager::RenderData data = m_managers.SimpleSprite->GetRenderData(id);
    const auto group = static_cast<RenderingGroup>(actorInfo.SpriteRenderGroup);
    // The rendering group counts only through its material: one sprite in two groups with
    // different material objects takes two places, and so two batches. The shadow, outline and
    // depth materials and the clips stay null.
    const std::int32_t type = m_types.Add({.AnimatorType = Data::ActorResourceType::Sprite,
                                           .AnimationId = id,
                                           .Mesh = data.Mesh,
                                           .Material = m_managers.SimpleSprite->GetMaterial(group),
                                           .PropertyBlock = data.PropertyBlock});
    // The scale is taken per axis: a multiplier of (1, 2, 1) and a model scale of 1.5 give (1.5,
    // 3, 1.5). It is kept with the animator and not in the shared value, so actors of different
    // sizes can still share a batch.
    const FVector& multiplier = actorInfo.ScaleMultiplier;
    const Vec3 scale = Vec3(multiplier.x.AsFloat(), multiplier.y.AsFloat(), multiplier.z.AsFloat()) *
                       static_cast<float>(actorInfo.ModelScale);
    return m_world.Create(SimpleAnimatorMatrixTransformComponent{}, SimpleAnimatorCommonStateComponent{},
                          SimpleAnimatorTypeComponent{type},
                          SimpleSpriteAnimatorStateComponent{scale, actorInfo.SpriteDisableCameraFacing,
                                                             actorInfo.EnableXZRotationWithCameraFacing});
}

} // namespace ZEVO::Engine::Presentation
