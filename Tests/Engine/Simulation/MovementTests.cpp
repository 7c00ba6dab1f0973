/*
 * Runs small games frame by frame and checks where units end up, which events and logs they cause,
 * and what area searches find. Many numbers follow from the Walker in Level: it covers 2 a second
 * at 16 frames a second, so 0.125 a frame, or 8 frames for each unit of length. Orders are given
 * through functions or by writing components directly, and the game is then stepped to carry them
 * out. Timing within a frame matters too: a navmesh cut waits for the next step, and the grid
 * answers from its last rebuild.
 */
#include "Engine/Simulation/Ai/Steering.h"
#include "Engine/Simulation/Movement/GridPartitionSystem.h"
#include "Engine/Simulation/Movement/MoveSystem.h"
#include "Engine/Simulation/Movement/PathfindingSystem.h"
#include "Engine/Simulation/Movement/Routes.h"
#include "Engine/Simulation/Movement/TurningSystem.h"
#include "Tests/Engine/Simulation/Support/Battlefield.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace testing;
using Mode = Views::DistanceCheckModes;

/// The road runs 10 up the z axis and then, bearing right, 10 more.
const TestLevel Level{
    .Definitions =
        R"({"units": {"Walker": {"components": {"movement": {"moveSpeed": 2}, "unitStats": {"radius": 0.3}}}}})",
    .Waypoints = R"({"Road": {"Route": [[[-1,0,0], [1,0,0]], [[-1,0,10], [1,0,10]], [[5,0,18], [7,0,18]]]}})"};

// The dispersal picks where between the two points of a waypoint pair the unit walks. Half is the
// middle, so the unit passes (0, 0, 10) at the bend and ends at (6, 0, 18). The move type is
// written by hand once the route is set.
Entity SendDownTheRoad(TestGame& game, FP dispersal = FP::Half)
{
    const Entity unit = game.Spawn("Walker");
    MoveAlongWaypoints(game.Sim, unit, game.RouteId("Road"), 0, dispersal);
    game.Get<MovementComponent>(unit).MoveType = MoveType::Waypoints;
    return unit;
}

bool Arrived(TestGame& game, Entity unit)
{
    return game.Get<MovementComponent>(unit).MoveType == MoveType::Idle;
}

double DistanceTo(TestGame& game, Entity unit, FVector point)
{
    return FVector::Distance(game.Position(unit), point).AsDouble();
}

TEST(Movement, AWalkerFollowsItsRouteToTheEndAndTellsThePresentation)
{
    TestGame game(Level);
    const Entity unit = SendDownTheRoad(game);
    game.Step(42);
    EXPECT_NEAR(DistanceTo(game, unit, {0, 0, 5}), 0, 0.01);
    // Both legs are 10 long, the second being the diagonal of a 6 by 8 step, so 20 - 5 leaves 15.
    EXPECT_NEAR(game.Get<WaypointsMoveComponent>(unit).RemainingDistance().AsDouble(), 15, 0.2);

    EXPECT_NEAR(game.StepUntil([&] { return Arrived(game, unit); }), 15 * 8, 4);
    EXPECT_LT(DistanceTo(game, unit, {6, 0, 18}), 0.13);
    EXPECT_EQ(game.Outbox.Events(ActorEventType::UnitWalk).size(), 1u);
    EXPECT_EQ(game.Outbox.Events(ActorEventType::UnitStand).size(), 1u);
}

TEST(Movement, AWalkerSentBackReturnsRoundTheBendToTheFirstNode)
{
    TestGame game(Level);
    const Entity unit = SendDownTheRoad(game);
    game.StepUntil([&] { return game.Position(unit).z > 14; });
    game.Get<WaypointsMoveComponent>(unit).Backwards = true;
    // Past the bend the unit was heading for the end of the road, so the node to walk to is set
    // along with the direction.
    game.Get<MovementComponent>(unit).TargetPosition = {0, 0, 10};
    game.StepUntil([&] { return DistanceTo(game, unit, {0, 0, 5}) < 0.2; });
    // From z = 5 the first node is 40 frames away. The rest of the 64 show that the unit stays
    // there and does not walk past it.
    game.Step(64);
    EXPECT_LT(DistanceTo(game, unit, {}), 0.01);
    // Reaching the first node backwards does not make the unit idle, unlike reaching the end of
    // the road.
    EXPECT_FALSE(Arrived(game, unit));
}

TEST(Movement, WhoAvoidsWhomGoesByTheKindOfAiAndACreepAvoidsOnlyAtTheEndOfItsRoute)
{
    using namespace RVOLayer;
    Battlefield game;
    // Two frames run before the read, so the pair holds the unit's own layer and the layers it
    // avoids as the running game has set them.
    const auto layersOf = [&](Entity unit) {
        game.Step(2);
        return std::pair(game.Get<RvoComponent>(unit).Layer, game.Get<RvoComponent>(unit).CollidesWith);
    };
    EXPECT_EQ(layersOf(game.Spawn("Knight", 20)), std::pair(Ground, Ground | TdTower | Obstacle));
    EXPECT_EQ(layersOf(game.Spawn("Tower", 30)), std::pair(TdTower, None));
    EXPECT_EQ(layersOf(game.Recruit(game.Spawn("Barracks", 40), "Troop", 1)[0]), std::pair(None, None));
    EXPECT_EQ(layersOf(game.Spawn("Hero", 50)), std::pair(TdHero, TdTower | Obstacle));

    const Entity creep = game.March("Creep");
    EXPECT_EQ(layersOf(creep), std::pair(Ground, None));
    game.StepUntil([&] { return game.Position(creep).z > 7; });
    EXPECT_EQ(layersOf(creep), std::pair(Ground, Ground | TdTower | Obstacle));
}

TEST(Movement, TwoGamesAgreeOnEveryFrameUntilOneUnitIsNudged)
{
    TestGame a(Level), b(Level);
    // Shared by both games, which spawn in the same order. The inner loop ends with b, so this is
    // a handle from b when the nudge uses it.
    Entity last;
    for (int frame = 0; frame < 120; ++frame) {
        for (TestGame* game : {&a, &b}) {
            if (frame % 10 == 0)
                last = SendDownTheRoad(*game, FP(frame) / 120);
            game->Step();
        }
        ASSERT_EQ(a.Hash(), b.Hash()) << frame;
    }
    // One raw unit is the smallest change an FP can hold, and the hashes must still differ a frame
    // later.
    b.Get<PositionComponent>(last).Value.x += FP::FromRaw(1);
    a.Step();
    b.Step();
    EXPECT_NE(a.Hash(), b.Hash());
}

TEST(Movement, OnBothGraphsAUnitWalksRoundAWallAndACutChangesTheNextPath)
{
    using namespace Platform::Navigation;
    // The same room for both graphs: two halves joined by a passage at x 4 to 6 and z 7 to 10,
    // with a wall below it. The polygons describe it for the navmesh, the cells for the grid
    // graph.
    NavigationData room{
        {{{0, 0}, {4, 0}, {4, 10}, {0, 10}}, {{4, 7}, {6, 7}, {6, 10}, {4, 10}}, {{6, 0}, {10, 0}, {10, 10}, {6, 10}}},
        {{0, 0}, 1, 10, 10}};
    // Cells run along x first: cell 45 is row 4, column 5 and lies in the wall, while cell 75 is
    // in row 7 and open.
    for (int cell = 0; cell < 100; ++cell)
        room.Grid.Walkable.push_back(cell / 10 >= 7 || cell % 10 < 4 || cell % 10 >= 6);

    for (const bool grid : {false, true}) {
        TestGame game(Level, {.Options = {.UseGridGraph = grid},
                              .Prepare = [&](Data::SharedData& data) { data.PathFindingData = room.Serialize(); }});
        const Entity unit = game.Spawn("Walker", 1, 1);
        ASSERT_TRUE(MoveToLocation(game.Sim, unit, {9, 0, 1}, true));
        const int frames = game.StepUntil([&] {
            const FVector at = game.Position(unit);
            // Checked in each frame of the walk, so a corner cut through the wall fails even if
            // the unit arrives on time.
            EXPECT_LT(DistanceTo(game, unit, *game.Sim.Pathfinding->PointQuery(at)), 0.02);
            return Arrived(game, unit);
        });
        // The shortest way touches the wall's corners at (4, 7) and (6, 7): 6.7 + 2 + 6.7 = 15.4
        // units, at 8 frames each.
        EXPECT_NEAR(frames, 15.4 * 8, 10);
        EXPECT_EQ(game.Position(unit), FVector(9, 0, 1));

        // Placed at (5, 8), the outline covers x 4 to 6 and z 6 to 11, which closes the passage
        // over its whole depth.
        game.Geometry.Props["Gate"] = {{5, 8}, {{-1, -2}, {1, -2}, {1, 3}, {-1, 3}}};
        game.Sim.Pathfinding->CreateNavmeshCutByPropTag("Gate");
        EXPECT_TRUE(QueryPathto(game.Sim, unit, {1, 0, 1})) << "a cut waits for its place in the frame";
        game.Step();
        EXPECT_FALSE(MoveToLocation(game.Sim, unit, {1, 0, 1}, true));

        LogCapture log;
        game.Sim.Pathfinding->CreateNavmeshCutByPropTag("Gate");
        EXPECT_THAT(log.Errors, ElementsAre(R"(Create NavmeshCut failed! NavmeshCut "Gate" is already exists!)"));
        game.Sim.Pathfinding->EnableNavmeshCut("Gate", false);
        game.Step();
        EXPECT_TRUE(MoveToLocation(game.Sim, unit, {1, 0, 1}, true));
    }
}

TEST(Movement, PropsAndCutsThatAreMissingOrMadeTwiceAreLoggedOnlySoOften)
{
    struct Case {
        const char* Error;
        std::function<void(PathfindingSystem&, int)> Call;
    };
    const Case cases[] = {
        {R"(No prop found by Tag "Nowhere")",
         [](PathfindingSystem& paths, int) {
             paths.SetPropVisibility("Nowhere", false);
             paths.CreateNavmeshCutByPropTag("Nowhere");
         }},
        {R"(Create NavmeshCut failed! NavmeshCut "Gate" is already exists!)",
         [](PathfindingSystem& paths, int) { paths.CreateNavmeshCutByPropTag("Gate"); }},
        // Both name a cut that is missing, and count together.
        {"NavmeshCut \"Nowhere\" doesn't exist!",
         [](PathfindingSystem& paths, int call) {
             if (call % 2)
                 paths.EnableNavmeshCut("Nowhere", true);
             else
                 paths.SetNavmeshCutPosition("Nowhere", {1, 1});
         }},
    };
    for (const Case& test : cases) {
        TestGame game(Level);
        game.Geometry.Props["Gate"] = {{5, 8}, {{-1, -2}, {1, -2}, {1, 3}, {-1, 3}}};
        // Made before the log is captured: the second case needs the cut to exist in order to
        // fail, and the sound call at the end needs it in order to succeed.
        game.Sim.Pathfinding->CreateNavmeshCutByPropTag("Gate");
        LogCapture log;
        for (int call = 0; call < 100; ++call)
            test.Call(*game.Sim.Pathfinding, call);
        EXPECT_EQ(log.Errors.size(), PathfindingSystem::ReportedErrors) << test.Error;
        for (const std::string& error : log.Errors)
            EXPECT_THAT(error, HasSubstr(test.Error));
        ASSERT_EQ(log.Warnings.size(), 1u) << test.Error;
        EXPECT_THAT(log.Warnings[0], EndsWith("the others are not reported.")) << test.Error;
        log.Clear();
        game.Sim.Pathfinding->EnableNavmeshCut("Gate", false);
        EXPECT_TRUE(log.Errors.empty() && log.Warnings.empty()) << "a call that is sound still works silently";
    }
}

TEST(Movement, TwoGroupsSwapPlacesWithoutDeadlockOrLastingOverlap)
{
    TestGame game(Level);
    std::vector<std::pair<Entity, FVector>> orders;
    // The groups are blocks of 3 by 3, at x 0 to 2 and x 8 to 10. For i = 5 one unit goes from (2,
    // 1) to (10, 1) and its counterpart the opposite way, so the two meet head on.
    for (int i = 0; i < 9; ++i) {
        orders.emplace_back(game.Spawn("Walker", i % 3, i / 3), FVector(i % 3 + 8, 0, i / 3));
        orders.emplace_back(game.Spawn("Walker", i % 3 + 8, i / 3), FVector(i % 3, 0, i / 3));
    }
    for (const auto& [unit, goal] : orders)
        MoveToLocation(game.Sim, unit, goal, true);
    game.Step(16 * 20);
    for (const auto& [unit, goal] : orders) {
        EXPECT_TRUE(Arrived(game, unit));
        EXPECT_LT(DistanceTo(game, unit, goal), 0.3);
        // Two radii of 0.3 touch at a distance of 0.6, so 0.55 allows a slight overlap at rest.
        for (const auto& other : orders)
            EXPECT_TRUE(other.first == unit || DistanceTo(game, unit, game.Position(other.first)) > 0.55);
    }
}

TEST(Movement, AJoystickStepLastsOneFrameAndEndsOnAnotherUnitsRim)
{
    TestGame game(Level);
    const Entity unit = game.Spawn("Walker");
    game.Spawn("Walker", FP::FromDouble(0.7), 0);
    game.Get<MovementComponent>(unit).MoveType = MoveType::Directional;
    game.Get<MovementComponent>(unit).Direction = {5, 0, 0};
    // A free step would be 0.125 long. The rims touch when the centres are 0.6 apart, which is at
    // x = 0.7 - 0.6 = 0.1, so the unit has to stop there.
    game.Step(2);
    EXPECT_NEAR(game.Position(unit).x.AsDouble(), 0.1, 1e-4);
}

TEST(Turning, GoesByItsSpeedOrArrivesOnTime)
{
    TestGame game(Level);
    const Entity unit = game.Spawn("Walker");
    const auto faces = [&](FVector point, FP arc) {
        return IsUnitFacingTargetLocation(game.Get<PositionComponent>(unit), game.Get<RotationComponent>(unit), point,
                                          arc, true);
    };
    TurnTowardTargetPosition(game.Sim.World, unit, {1, 9, 0}, true);
    game.Step();
    EXPECT_TRUE(faces({1, 0, 1}, 8));

    // Half a second is 8 frames: after 4 the turn must still be under way, and after 8 it must be
    // complete.
    game.Get<TurningComponent>(unit).TurningDuration = FP::Half;
    game.Step(4);
    EXPECT_FALSE(faces({1, 0, 0}, 30));
    game.Step(4);
    EXPECT_TRUE(faces({1, 0, 0}, 4));
}

TEST(Arrival, IsWithinAThousandthOfTheSquaredDistanceAndCountsHeightIn3D)
{
    TestGame game(Level);
    const Entity unit = game.Spawn("Walker");
    // The limit of 0.001 applies to the squared distance: 0.03 gives 0.0009 and counts as reached,
    // 0.04 gives 0.0016 and does not. In the third and fourth rows the same point is 0.0004 away
    // in 2D, but height adds 0.0016 in 3D.
    const struct {
        FVector Target;
        bool Is2D, Reached;
    } cases[] = {
        {{FP::FromDouble(0.03), 0, 0}, true, true},
        {{FP::FromDouble(0.04), 0, 0}, true, false},
        {{0, FP::FromDouble(0.04), FP::FromDouble(0.02)}, true, true},
        {{0, FP::FromDouble(0.04), FP::FromDouble(0.02)}, false, false},
        {{0, FP::FromDouble(0.02), FP::FromDouble(0.02)}, false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitReachedTargetPosition(game.Sim.World, unit, c.Target, c.Is2D), c.Reached)
            << c.Target.y.AsDouble() << ", " << c.Is2D;
}

TEST(Grid, FindsEachUnitOnceWhereItStoodAtTheLastRebuild)
{
    TestGame game(Level);
    const Entity centre = game.Spawn("Walker"), rim = game.Spawn("Walker", 0, 3);
    // With a radius of 0.3, edge is 3.2 away by its centre but 2.9 by its rim, so a search radius
    // of 3 tells the two modes apart.
    const Entity edge = game.Spawn("Walker", FP::FromDouble(-3.2), 0),
                 far = game.Spawn("Walker", 1'000'000, -1'000'000);
    const GridPartitionSystem& grid = *game.Sim.Grid;
    std::vector<Entity> found;
    const auto take = [&] { return std::exchange(found, {}); };

    game.Step();
    // The step has already put centre into the grid. This enters it a second time, and the
    // searches must still return it once.
    game.Sim.Grid->AddUnit(centre, {}, 1);
    // Moved after the rebuild, rim is still found at z = 3, which also shows that a distance equal
    // to the radius counts.
    game.Get<PositionComponent>(rim).Value.z = 50;
    grid.GetUnitsInCircle({}, 3, Mode::CheckCenterOnly, found);
    EXPECT_THAT(take(), ElementsAre(centre, rim));
    grid.GetUnitsInCircle({}, 3, Mode::CheckClosestEdge, found);
    EXPECT_THAT(take(), UnorderedElementsAre(centre, rim, edge));
    grid.GetUnitsInCircle({}, FP::MaxValue, Mode::CheckClosestEdge, found);
    EXPECT_THAT(take(), UnorderedElementsAre(centre, rim, edge, far));

    grid.GetUnitsInCircleSector({}, {0, 5, 1}, 90, 4, 0, Mode::CheckCenterOnly, found);
    EXPECT_THAT(take(), ElementsAre(rim));
    grid.GetUnitsInCircleSector({}, {0, 0, -1}, 360, 4, 2, Mode::CheckClosestEdge, found);
    EXPECT_THAT(take(), UnorderedElementsAre(rim, edge));
    grid.GetUnitsInRectangle({}, {-1, 0, 0}, 1, 2, 2, 0, Mode::CheckClosestEdge, found);
    EXPECT_THAT(take(), UnorderedElementsAre(edge, centre));
    // Facing +x, the last argument of -2 shifts the rectangle sideways towards +z, which leaves
    // out centre and takes in rim, recorded at z = 3.
    grid.GetUnitsInRectangle({}, {1, 0, 0}, 2, 1, 0, -2, Mode::CheckCenterOnly, found);
    EXPECT_THAT(take(), ElementsAre(rim));

    game.Sim.World.Destroy(rim);
    // No rebuild has followed the destruction, so the search must leave out a unit that was there
    // at the last one.
    grid.GetUnitsInCircle({0, 0, 3}, 1, Mode::CheckCenterOnly, found);
    EXPECT_THAT(found, IsEmpty());
}

TEST(Grid, SearchesShowTheirShapesOnTheGroundWhileAllAreaSearchesDo)
{
    TestGame game(Level);
    const GridPartitionSystem& grid = *game.Sim.Grid;
    std::vector<Entity> found;
    grid.GetUnitsInCircle({1, 2, 3}, 3, Mode::CheckCenterOnly, found);
    EXPECT_THAT(game.Outbox.Draws, IsEmpty());

    game.Host.Switches.DrawAllAreaSearch = true;
    grid.GetUnitsInCircle({1, 2, 3}, 3, Mode::CheckCenterOnly, found);
    // The direction loses its height and is normalised, so (0, 5, -2) is drawn as back. Centres
    // are put on the ground likewise: (1, 2, 3) becomes (1, 0, 3).
    grid.GetUnitsInCircleSector({}, {0, 5, -2}, 90, 4, 1, Mode::CheckCenterOnly, found);
    grid.GetUnitsInRectangle({2, 1, 0}, {1, 3, 0}, 1, 2, 5, 0, Mode::CheckCenterOnly, found);
    using enum DebugDrawCommand::DrawType;
    const std::vector<std::tuple<DebugDrawCommand::DrawType, FVector, FVector, FP>> expected = {
        {DrawCircleWireFrame, {1, 0, 3}, FVector::forward, 3},
        {DrawCircleSectorWireFrame, {}, FVector::back, 4},
        {DrawRectangleWireFrame, {2, 0, 0}, FVector::right, 0},
    };
    ASSERT_EQ(game.Outbox.Draws.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const DebugDrawCommand& shape = game.Outbox.Draws[i];
        EXPECT_EQ(std::tuple(shape.Type, shape.Center, shape.Orientation, shape.OuterRadius), expected[i]) << i;
    }
    EXPECT_EQ(std::pair(game.Outbox.Draws[2].Width, game.Outbox.Draws[2].Length), std::pair(FP(1), FP(2)));
    for (const DebugDrawCommand& shape : game.Outbox.Draws)
        EXPECT_EQ(std::pair(shape.LineCount, shape.LifeTime), std::pair(20, FP::Half)) << "a search's shape is brief";
}

} // namespace
} // namespace ZEVO::Testing
