/*
 * Checks how a ray finds actors and how a unit's selection point follows from its actors. The
 * Actors fixture places actors straight into the presentation world, casts rays down from a height
 * of 20 and returns two lists, hit units and hit actors. The second test runs SelectTargetSystem
 * once and reads the component it leaves on the unit.
 */
#include "Engine/Presentation/Actors/ModelActorComponents.h"
#include "Engine/Presentation/Actors/Models/ModelActorController.h"
#include "Engine/UI/Input/ActorPicking.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"

#include <gmock/gmock.h>

#include <cmath>

namespace ZEVO::Engine::UI {
namespace {

using namespace Presentation;
using testing::ElementsAre;

/// Actors placed by hand in the presentation world of an empty game.
struct Actors : Testing::TestGame {
    Actors() : TestGame("{}") {}

    Entity Actor(FVector at, float radius, ActorComponent actor = {})
    {
        // The radius argument replaces any BoundRadius in `actor`.
        actor.BoundRadius = radius;
        return World.Create(actor, ModelActorComponent{},
                            AnimatorTransformComponent{at, FQuaternion::identity, {1, 1, 1}});
    }

    std::pair<std::vector<ActorPicker::HitResult>, std::vector<Entity>> Under(FP x, FP z) const
    {
        std::pair<std::vector<ActorPicker::HitResult>, std::vector<Entity>> hits;
        Picker.HitActors({x, 20, z}, {0, -1, 0}, hits.first, hits.second);
        return hits;
    }

    // Picker is initialised from this reference, so it must stay below it.
    Platform::World& World = Worlds.PresentationWorld();
    ModelActorPicker Picker{World};
};

TEST(ActorPicking, TheRayFindsUnitBodiesAndOtherActors)
{
    Actors scene;
    const Entity hero = scene.World.Create();
    const Entity body = scene.Actor({3, 0, 3}, 1, {.SourceEntity = hero, .IsUnitBody = true});
    const Entity shade =
        scene.Actor({3, 0, -3}, 1, {.SourceEntity = hero, .IsUnitBody = true, .IsUnselectableUnitActor = true});
    const Entity spark = scene.Actor({-3, 0, 0}, 5);
    const Entity box = scene.Actor({8, 0, 0}, 1,
                                   {.AnimationType = Data::ActorResourceType::PropModel,
                                    .SelectionShape = SelectionShape::Cube,
                                    .SelectionScale = {1, 1, 1}});

    const auto [units, actors] = scene.Under(3, FP::FromFloat(3.5f));
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].Unit, hero);
    // The ray passes 0.5 from the centre of a sphere of radius 1, so it meets the surface sqrt(1 -
    // 0.25) above the centre, which lies 20 below the start.
    EXPECT_NEAR(units[0].Distance.AsDouble(), 20 - std::sqrt(0.75), 1e-6);
    EXPECT_THAT(actors, ElementsAre(body));
    EXPECT_THAT(scene.Under(3, -3).second, ElementsAre(shade)) << "an actor, not a unit";
    // Spark has a BoundRadius of 5, yet a ray 1 unit away misses it.
    EXPECT_TRUE(scene.Under(-3, 1).second.empty()) << "without bounds only 0.2 around it counts";
    EXPECT_THAT(scene.Under(-3, 0).second, ElementsAre(spark));
    EXPECT_THAT(scene.Under(FP::FromFloat(8.9f), 0).second, ElementsAre(box));
}

TEST(ActorPicking, AUnitsCentreLeansTowardItsLargerActors)
{
    Actors scene;
    const Entity small = scene.Actor({0, 0, 0}, 1), large = scene.Actor({9, 0, 0}, 2);
    const Entity twin = scene.World.Create(InterpolatedPosition{});
    scene.World.Add(twin, DynamicBuffer<UnitActorBufferElement>{{small}, {large}});
    SelectionStatus status;
    SelectTargetSystem target(scene.World, scene.Sim, status, scene.Picker);
    target.Update();
    const UnitSelectionComponent& selection = scene.World.Get<UnitSelectionComponent>(twin);
    // Weights grow with the cube of the radius: (0 * 1 + 9 * 8) / (1 + 8) = 8. The top is the
    // highest point of either actor, 0 + 2.
    EXPECT_FLOAT_EQ(selection.Center.x, 8);
    EXPECT_FLOAT_EQ(selection.Top, 2);
}

} // namespace
} // namespace ZEVO::Engine::UI
