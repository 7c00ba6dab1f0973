/*
 * Finds the drawn actors that a ray hits, and lists the selection spheres of one unit's actors.
 * Both methods take an actor's bound from `GetBound`, so a listed sphere has the same centre and
 * radius that the ray test works with. `HitShape` then chooses the test by the actor's selection
 * shape and gives a distance along the ray, or nothing on a miss. Results are appended in the
 * order in which the actors are visited; the output vectors are neither cleared nor sorted here.
 */
#include "Engine/UI/Input/ActorPicking.h"

#include "Engine/Common/FloatVectors.h"
#include "Engine/Presentation/Actors/ModelActorComponents.h"
#include "Engine/Presentation/Actors/Models/ModelActorController.h"
#include "Engine/UI/Input/SelectionRays.h"

namespace ZEVO::Engine::UI {
namespace {

using Presentation::ActorComponent;
using Presentation::AnimatorTransformComponent;
using Presentation::ModelActorComponent;

struct Bound {
    FVector Center;
    FP Radius;
};

/// The transform's position plus its rotation of the scaled offset; the bonus plus the radius at the largest scale.
Bound GetBound(const ActorComponent& actor, const ModelActorComponent& model, const AnimatorTransformComponent& at)
{
    // Scaled before it is rotated, so each factor acts along the actor's own axis.
    const FVector offset{at.Scale.x * FP::FromFloat(actor.BoundOffset.x),
                         at.Scale.y * FP::FromFloat(actor.BoundOffset.y),
                         at.Scale.z * FP::FromFloat(actor.BoundOffset.z)};
    // A sphere has one radius, so the widest axis decides: scale (1, 2, 0.5), radius 0.5 and bonus
    // 0.1 give 2 * 0.5 + 0.1 = 1.1.
    const FP largest = std::max({at.Scale.x, at.Scale.y, at.Scale.z});
    const FP radius = model.SelectionBonusRadius + largest * FP::FromFloat(actor.BoundRadius);
    // A negative bonus can outweigh the scaled radius; the result then stops at zero.
    return {at.Position + at.Rotation * offset, std::max(radius, FP(0))};
}

/// The distance along the ray to the actor's selection shape.
std::optional<FP> HitShape(const FVector& start, const FVector& direction, const ActorComponent& actor,
                           const Bound& bound, const AnimatorTransformComponent& transform)
{
    if (actor.SelectionShape == Presentation::SelectionShape::Cube) {
        // The radius is half an edge: radius 0.5 makes a cube of edge 1 before `SelectionScale`
        // stretches it.
        const Platform::Vec3 size = 2 * bound.Radius.AsFloat() * actor.SelectionScale;
        const std::optional<float> along =
            RayCube(Common::ToVector(start), Common::ToVector(direction), Common::ToVector(bound.Center), size,
                    Common::ToQuaternion(transform.Rotation));
        return along ? std::optional(FP::FromFloat(*along)) : std::nullopt;
    }
    if (actor.SelectionShape == Presentation::SelectionShape::Sphere) {
        const auto hit = CheckRaySphereIntersection(start, direction, bound.Center, bound.Radius);
        return hit ? std::optional(hit->Distance) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

void ModelActorPicker::HitActors(const FVector& start, const FVector& direction, std::vector<HitResult>& units,
                                 std::vector<Entity>& actors) const
{
    m_presentation.Each([&](Entity entity, const ActorComponent& actor, const ModelActorComponent& model,
                            const AnimatorTransformComponent& transform) {
        const bool body = actor.IsUnitBody && !actor.IsUnselectableUnitActor;
        if (body || Data::HasBounds(actor.AnimationType)) {
            if (const std::optional<FP> along =
                    HitShape(start, direction, actor, GetBound(actor, model, transform), transform)) {
                // A body that is hit lands in both lists: the unit under its source entity with
                // the distance, the actor under its own entity without one.
                if (body)
                    units.push_back({actor.SourceEntity, *along});
                actors.push_back(entity);
            }
            // An actor with bounds that the ray missed does not get a second chance with the small
            // sphere below.
            return;
        }
        // 0.2 around the actor's place.
        if (CheckRaySphereIntersection(start, direction, transform.Position, FP::FromRaw(858993472)))
            actors.push_back(entity);
    });
}

void ModelActorPicker::SelectionSpheres(Entity twin, std::vector<Sphere>& spheres) const
{
    const auto* list = m_presentation.TryBuffer<Presentation::UnitActorBufferElement>(twin);
    if (!list)
        return;
    for (const Presentation::UnitActorBufferElement& entry : *list) {
        const auto* actor = m_presentation.TryGet<ActorComponent>(entry.Actor);
        const auto* model = m_presentation.TryGet<ModelActorComponent>(entry.Actor);
        const auto* transform = m_presentation.TryGet<AnimatorTransformComponent>(entry.Actor);
        if (!actor || !model || !transform)
            continue;
        // The sphere is taken whatever the selection shape, so an actor picked as a cube is listed
        // by its radius too.
        const Bound bound = GetBound(*actor, *model, *transform);
        spheres.push_back({Common::ToVector(bound.Center), bound.Radius.AsFloat()});
    }
}

} // namespace ZEVO::Engine::UI
