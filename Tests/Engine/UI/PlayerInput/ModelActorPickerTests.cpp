/*
 * Casts rays at actors placed by hand in the presentation world, and checks which units and actors
 * are hit, how a unit's selection centre is worked out from its actors, and what the debug switch
 * draws. The fixture's picker is used directly for rays, and is also handed to a
 * SelectTargetSystem whose Update fills in the selection component and draws the volumes. No
 * simulation step runs, so the positions stay as the tests set them.
 */
#include "Engine/Common/DebugToggle.h"
#include "Engine/Presentation/Actors/ModelActorComponents.h"
#include "Engine/Presentation/Actors/Models/ModelActorController.h"
#include "Engine/Presentation/DebugDraw/DebugDrawer.h"
#include "Engine/UI/PlayerInput/ModelActorPicker.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gmock/gmock.h>

#include <cmath>

namespace ZEVO::Engine::UI {
namespace {

using namespace Presentation;
using testing::ElementsAre;

/// Actors placed by hand in the presentation world of an empty game.
struct Actors : Testing::TestGame {
    Actors() : TestGame("{}") {}

    // The radius argument overwrites whatever bound the given component holds. The actor stands
    // upright at scale 1, so the radius is also its size in the world.
    Entity Actor(FVector at, float radius, ActorComponent actor = {})
    {
        actor.BoundRadius = radius;
        return World.Create(actor, ModelActorComponent{},
                            AnimatorTransformComponent{at, FQuaternion::identity, {1, 1, 1}});
    }

    std::pair<std::vector<ActorPicker::HitResult>, std::vector<Entity>> Under(FP x, FP z) const
    {
        // Looks straight down from a height of 20. The first list holds units with their
        // distances, the second the actors that don't count as a unit of their own as well as the
        // bodies of those that do.
        std::pair<std::vector<ActorPicker::HitResult>, std::vector<Entity>> hits;
        Picker.HitActors({x, 20, z}, {0, -1, 0}, hits.first, hits.second);
        return hits;
    }

    Platform::World& World = Worlds.PresentationWorld();
    // Has to be declared after World, because members are initialized in order and the picker is
    // built from that reference.
    ModelActorPicker Picker{World};
};

TEST(ModelActorPicker, TheRayFindsUnitBodiesAndOtherActors)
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

    // The ray passes 0.5 beside the centre of a sphere of radius 1 and meets it at a height of
    // sqrt(1 - 0.25), about 0.87. From 20 above, the distance is about 19.13.
    const auto [units, actors] = scene.Under(3, FP::FromFloat(3.5f));
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].Unit, hero);
    EXPECT_NEAR(units[0].Distance.AsDouble(), 20 - std::sqrt(0.75), 1e-6);
    EXPECT_THAT(actors, ElementsAre(body));
    EXPECT_THAT(scene.Under(3, -3).second, ElementsAre(shade)) << "an actor, not a unit";
    // The actor was given a radius of 5 but no kind with bounds, so that radius doesn't count: a
    // ray 1 away misses, and one through the centre hits.
    EXPECT_TRUE(scene.Under(-3, 1).second.empty()) << "without bounds only 0.2 around it counts";
    EXPECT_THAT(scene.Under(-3, 0).second, ElementsAre(spark));
    // 0.9 from the centre of the box along x is still inside it.
    EXPECT_THAT(scene.Under(FP::FromFloat(8.9f), 0).second, ElementsAre(box));
}

TEST(ModelActorPicker, AUnitsCentreLeansTowardItsLargerActors)
{
    Actors scene;
    const Entity small = scene.Actor({0, 0, 0}, 1), large = scene.Actor({9, 0, 0}, 2), gone = scene.Actor({}, 50);
    // Destroyed before the system first sees the list, where its handle still stands in the
    // middle. With a radius of 50 it would outweigh the other two by far if it were counted.
    scene.World.Destroy(gone);
    const Entity twin = scene.World.Create(InterpolatedPosition{});
    scene.World.Add(twin, DynamicBuffer<UnitActorBufferElement>{{small}, {gone}, {large}});
    SelectionStatus status;
    SelectTargetSystem target(scene.World, scene.Sim, status, scene.Picker);
    target.Update();
    const UnitSelectionComponent& selection = scene.World.Get<UnitSelectionComponent>(twin);
    // The weight is the cube of the radius: 1 for the small actor at 0 and 8 for the large one at
    // 9, so the centre is 9 * 8 / (1 + 8) = 8. The top is the larger radius above a height of 0,
    // which is 2.
    EXPECT_FLOAT_EQ(selection.Center.x, 8);
    EXPECT_FLOAT_EQ(selection.Top, 2);
    EXPECT_THAT(scene.World.Buffer<UnitActorBufferElement>(twin),
                ElementsAre(testing::Field(&UnitActorBufferElement::Actor, small),
                            testing::Field(&UnitActorBufferElement::Actor, large)))
        << "the gone actor left";
}

TEST(ModelActorPicker, ActorsWithoutSizeLeaveTheCentreOnTheFirst)
{
    Actors scene;
    // Both radii are 0, so both weights are 0 and a weighted mean would divide by their sum of 0.
    const Entity first = scene.Actor({2, 1, 3}, 0), second = scene.Actor({9, 4, 5}, 0);
    const Entity twin = scene.World.Create(InterpolatedPosition{});
    scene.World.Add(twin, DynamicBuffer<UnitActorBufferElement>{{first}, {second}});
    SelectionStatus status;
    SelectTargetSystem target(scene.World, scene.Sim, status, scene.Picker);
    target.Update();
    const UnitSelectionComponent& selection = scene.World.Get<UnitSelectionComponent>(twin);
    EXPECT_EQ(selection.Center, Platform::Vec3(2, 1, 3)) << "no weight moves it, and nothing is divided by 0";
    EXPECT_FLOAT_EQ(selection.Top, 4) << "the higher of the two";
}

TEST(ModelActorPicker, TheDevelopersSwitchDrawsEveryPickVolumeForOneFrame)
{
    Actors scene;
    Testing::TestScene stage;
    DebugDrawer& drawer = stage.Scene.Create("Drawer").Add<DebugDrawer>();
    // The panel is active from the start, but the switch for the volumes is still off, so the
    // first update has to draw nothing.
    DebugToggle toggles{.IsPanelActive = true};
    scene.Actor({0, 0, 0}, 1, {.AnimationType = Data::ActorResourceType::PropModel, .IsUnitBody = true});
    scene.Actor({4, 0, 0}, 1,
                {.AnimationType = Data::ActorResourceType::Sprite,
                 .IsUnitBody = true,
                 .IsUnselectableUnitActor = true,
                 .SelectionShape = SelectionShape::Cube,
                 .SelectionScale = {1, 1, 1}});
    scene.Actor({8, 0, 0}, 1, {.AnimationType = Data::ActorResourceType::GpuAnimation});
    scene.Actor({0, 0, 8}, 1, {.AnimationType = Data::ActorResourceType::Sound});
    scene.Actor({0, 0, 9}, 1, {.AnimationType = Data::ActorResourceType::BeamAnimation});
    // A unit with an empty actor list; it has no volume to show, yet its line is still drawn.
    scene.World.Create(InterpolatedPosition{}, DynamicBuffer<UnitActorBufferElement>{});
    SelectionStatus status;
    SelectTargetSystem target(scene.World, scene.Sim, status, scene.Picker, {&toggles, &drawer});
    // Takes the colour of each mesh's first vertex, and checks on the way that the mesh is set to
    // go after one drawing.
    const auto colours = [&] {
        std::vector<Platform::Color> seen;
        for (const DebugMesh& mesh : drawer.Meshes()) {
            EXPECT_TRUE(mesh.RemoveAfterDrawing);
            seen.push_back(mesh.Mesh.at(0).Color);
        }
        return seen;
    };

    target.Update();
    EXPECT_TRUE(drawer.Meshes().empty()) << "the switch is off";
    // The system holds a pointer to the toggles, so the change reaches the next update without
    // building the system again.
    toggles.Stored.DrawBoundingSphere = true;
    target.Update();
    constexpr Platform::Color Red{1, 0, 0, 1}, Yellow{1, 1, 0, 1};
    // Eight meshes: three volumes, a red dot for each, the sound and the unit's line, which makes
    // four red ones. The order of drawing isn't checked.
    EXPECT_THAT(colours(), testing::UnorderedElementsAre(Platform::Color(0, 0, 1, 1), Red, Platform::Color(0, 1, 0, 1),
                                                         Red, Platform::Color(0, 1, 1, 1), Red, Yellow, Red))
        << "blue, green and cyan volumes with their dots, a yellow sound, no beam, and the unit's red line";
}

} // namespace
} // namespace ZEVO::Engine::UI
