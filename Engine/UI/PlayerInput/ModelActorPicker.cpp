// Decides which actors a ray meets, and the selection spheres of a unit's actors.

#include "Engine/UI/PlayerInput/ModelActorPicker.h"

#include "Engine/Common/FloatVectors.h"
#include "Engine/Presentation/Actors/ModelActorComponents.h"
#include "Engine/Presentation/Actors/Models/ModelActorController.h"
#include "Engine/Presentation/DebugDraw/DebugDrawer.h"
#include "Engine/UI/PlayerInput/SelectionRays.h"

namespace ZEVO::Engine::UI {
namespace {

using Presentation::ActorComponent;
using Presentation::AnimatorTransformComponent;
using Presentation::ModelActorComponent;

/// What picking takes an actor without bounds to be: 0.2 around its place.
constexpr FP PlaceRadius = FP::FromRaw(858993472);
// Fineness of the debug wire spheres alone; no hit test reads it.
constexpr int SphereSegments = 40;

// An actor's selection volume in world space. The hit test, the selection spheres and the debug
// drawing all take it from `GetBound`, so a change there moves all three together.
struct Bound {
    FVector Center;
    FP Radius;
};

/// The transform's position plus its rotation of the scaled offset; the bonus plus the radius at the largest scale.
Bound GetBound(const ActorComponent& actor, const ModelActorComponent& model, const AnimatorTransformComponent& at)
{
    // The offset is scaled along the actor's own axes before the rotation turns it; the other
    // order would misplace the centre under an uneven scale. With scale (2, 1, 1) an offset of
    // (0.5, 1, 0) becomes (1, 1, 0), which is then rotated.
    const FVector offset{at.Scale.x * FP::FromFloat(actor.BoundOffset.x),
                         at.Scale.y * FP::FromFloat(actor.BoundOffset.y),
                         at.Scale.z * FP::FromFloat(actor.BoundOffset.z)};
    // A sphere cannot stretch along one axis, so the largest scale decides. With scale (1, 3, 1),
    // a bound radius of 0.5 and a bonus of 0.2 the radius is 3 * 0.5 + 0.2 = 1.7; the bonus itself
    // is not scaled.
    const FP largest = std::max({at.Scale.x, at.Scale.y, at.Scale.z});
    const FP radius = model.SelectionBonusRadius + largest * FP::FromFloat(actor.BoundRadius);
    // A negative bonus can outweigh the radius. The floor of 0 also keeps the volume weights in
    // `UpdateSelectionBounds` from going negative.
    return {at.Position + at.Rotation * offset, std::max(radius, FP(0))};
}

/// The distance along the ray to the actor's selection shape.
std::optional<FP> HitShape(const FVector& start, const FVector& direction, const ActorComponent& actor,
                           const Bound& bound, const AnimatorTransformComponent& transform)
{
    if (actor.SelectionShape == Presentation::SelectionShape::Cube) {
        // The edges start from the sphere's diameter: radius 0.5 with a selection scale of (1, 2,
        // 1) gives a box of 1 by 2 by 1. `DrawPickVolumes` repeats this formula, so the two must
        // change together.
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
    // Any other shape is never hit, even on an actor with bounds.
    return std::nullopt;
}

} // namespace

// Appends to both lists without clearing them; that is left to the caller.
void ModelActorPicker::HitActors(const FVector& start, const FVector& direction, std::vector<HitResult>& units,
                                 std::vector<Entity>& actors) const
{
    m_presentation.Each([&](Entity entity, const ActorComponent& actor, const ModelActorComponent& model,
                            const AnimatorTransformComponent& transform) {
        // An unselectable body is treated like an actor that is no body: it can land in `actors`
        // but never yields a unit.
        const bool body = actor.IsUnitBody && !actor.IsUnselectableUnitActor;
        if (body || Data::HasBounds(actor.AnimationType)) {
            if (const std::optional<FP> along =
                    HitShape(start, direction, actor, GetBound(actor, model, transform), transform)) {
                // A unit with several bodies can be added several times, at different distances;
                // `SelectTargetSystem` settles on one entry.
                if (body)
                    units.push_back({actor.SourceEntity, *along});
                actors.push_back(entity);
            }
            // An actor whose shape was missed does not get a second chance with the small sphere
            // below.
            return;
        }
        if (CheckRaySphereIntersection(start, direction, transform.Position, PlaceRadius))
            actors.push_back(entity);
    });
}

void ModelActorPicker::SelectionSpheres(Entity twin, std::vector<Sphere>& spheres) const
{
    // For a twin without an actor list nothing is added, and `UpdateSelectionBounds` then keeps
    // the drawn position as the centre.
    const auto* list = m_presentation.TryBuffer<Presentation::UnitActorBufferElement>(twin);
    if (!list)
        return;
    for (const Presentation::UnitActorBufferElement& entry : *list) {
        const auto* actor = m_presentation.TryGet<ActorComponent>(entry.Actor);
        const auto* model = m_presentation.TryGet<ModelActorComponent>(entry.Actor);
        const auto* transform = m_presentation.TryGet<AnimatorTransformComponent>(entry.Actor);
        if (!actor || !model || !transform)
            continue;
        // The selection shape is not looked at: an actor picked by a box also contributes its
        // sphere, bonus included.
        const Bound bound = GetBound(*actor, *model, *transform);
        spheres.push_back({Common::ToVector(bound.Center), bound.Radius.AsFloat()});
    }
}

void ModelActorPicker::DrawPickVolumes(Presentation::DebugDrawer& drawer) const
{
    constexpr Platform::Color Cyan{0, 1, 1, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1}, Red{1, 0, 0, 1},
        Yellow{1, 1, 0, 1};
    m_presentation.Each([&](Entity, const ActorComponent& actor, const ModelActorComponent& model,
                            const AnimatorTransformComponent& transform) {
        const Platform::Vec3 place = Common::ToVector(transform.Position);
        if (!Data::HasBounds(actor.AnimationType)) {
            if (actor.AnimationType != Data::ActorResourceType::BeamAnimation)
                drawer.DrawSphereWireFrameOneFrame(place, PlaceRadius.AsFloat(), Yellow, SphereSegments, false);
            return;
        }
        // The unselectable flag matters for bodies alone; another actor that carries it stays
        // cyan.
        const Platform::Color color = !actor.IsUnitBody ? Cyan : actor.IsUnselectableUnitActor ? Green : Blue;
        const Bound bound = GetBound(actor, model, transform);
        const Platform::Vec3 center = Common::ToVector(bound.Center);
        if (actor.SelectionShape == Presentation::SelectionShape::Cube)
            drawer.DrawCubeWireFrameOneFrame(center, 2 * bound.Radius.AsFloat() * actor.SelectionScale,
                                             Common::ToQuaternion(transform.Rotation), color);
        else if (actor.SelectionShape == Presentation::SelectionShape::Sphere)
            drawer.DrawSphereWireFrameOneFrame(center, bound.Radius.AsFloat(), color, SphereSegments, false);
        // Drawn whatever the shape is; its distance from the volume's centre shows the scaled and
        // rotated bound offset.
        drawer.DrawSphereWireFrameOneFrame(place, 0.02f, Red, SphereSegments, false);
    });
}

} // namespace ZEVO::Engine::UI
