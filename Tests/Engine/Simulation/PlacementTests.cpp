/*
 * Plays effects that move, attach, teleport or direct units and compares the outcome with
 * positions worked out by hand. Each test builds its own game from JSON definitions. Arena::Cast
 * queues an effect and plays one frame, while Road::Apply applies its effect at once without a
 * frame, so the two count time differently. The expected distances rest on 16 frames to the
 * second.
 */
#include "Engine/Simulation/Crowds/SimpleUnits.h"
#include "Engine/Simulation/Effects/EffectInterpreter.h"
#include "Engine/Simulation/Movement/Routes.h"
#include "Engine/Simulation/Movers/UnitAttachSystem.h"
#include "Engine/Simulation/Units/UnitCreation.h"
#include "Tests/Engine/Simulation/Support/Arena.h"

#include <gmock/gmock.h>

#include <set>

namespace ZEVO::Testing {
namespace {

// Height is left out, and 0.01 absorbs the rounding of movement done frame by frame.
MATCHER_P2(IsAt, x, z, "")
{
    *result_listener << arg.ToString();
    return std::abs(arg.x.AsDouble() - x) < 0.01 && std::abs(arg.z.AsDouble() - z) < 0.01;
}

// At 16 frames a second the 0.25 seconds are 4 frames, so a speed of 4 carries the foe 1 unit.
TEST(Forces, MoveTheUnitsInTheirAreaForTheirDuration)
{
    // The force is centred on the hero; the foe stands at (0, 2).
    const struct {
        std::string Settings;
        double X, Z;
    } cases[] = {
        {R"("direction": {}, "speed": 4)", 0, 3},
        {R"("direction": {"directionOffset": 90}, "speed": 4)", 1, 2},
        {R"("direction": {}, "speed": 4, "worldFacing": true, "facingAdjustment": -90)", -1, 2},
        {R"("center": {}, "speed": 4)", 0, 1},
        {R"("center": {}, "speed": 100)", 0, 0},
        {R"("center": {"directionOffset": 180}, "speed": 16)", 0, 4},
        {R"("center": {"directionOffset": 90}, "speed": 12.566)", 2, 0},
    };
    // At 100 the foe would cover 6.25 a frame, yet it stops on the centre. Pushed outward at 16 it
    // goes from 2 to 3 and then to 4, beyond the radius of 3.2, where the force lets go. An offset
    // of 90 leads it round the centre: 12.566 for 0.25 seconds is 3.14, a quarter of a circle of
    // radius 2.
    for (const auto& [settings, x, z] : cases) {
        Arena game(R"("effects": {"Wind": {"force": {"location": "CasterUnit", "duration": 0.25,
                      "searchArea": {"circle": {"radius": 3.2}}, "searchFilter": {"enemy": "Required"}, )" +
                   settings + "}}}");
        game.Cast("Wind", game.Foe);
        // Runs well past the duration, so a force that went on too long would show as extra
        // distance.
        game.Step(8);
        EXPECT_THAT(game.Position(game.Foe), IsAt(x, z)) << settings;
        EXPECT_THAT(game.Position(game.Hero), IsAt(0, 0));
    }
}

TEST(AreaSearches, InsideTheFrameShowOnlyTheShapesTheirEffectsDraw)
{
    // Forces and effect searches look through the grid's view, which draws nothing: a force shows its area when its
    // effect asks, an effect search when it asks or while all area searches show, each for a second.
    using enum DebugDrawCommand::DrawType;
    const struct {
        const char* Effect;
        bool DrawAll;
        std::set<DebugDrawCommand::DrawType> Drawn;
    } cases[] = {
        {R"("force": {"location": "CasterUnit", "duration": 0.25, "direction": {}, "speed": 4,
            "searchArea": {"rectangle": {"width": 2, "length": 6}}})",
         true,
         {}},
        {R"("force": {"location": "CasterUnit", "duration": 0.25, "direction": {}, "speed": 4,
            "searchArea": {"rectangle": {"width": 2, "length": 6}}, "debugDraw": true})",
         false,
         {DrawRectangleWireFrame}},
        {R"("areaSearch": {"areaSearchType": {"circle": {"radius": 2}}})", false, {}},
        {R"("areaSearch": {"areaSearchType": {"circle": {"radius": 2}}})", true, {DrawCircleWireFrame}},
        {R"("areaSearch": {"areaSearchType": {"circle": {"radius": 2}}, "debugDraw": true})",
         false,
         {DrawCircleWireFrame}},
    };
    for (const auto& [effect, drawAll, drawn] : cases) {
        Arena game(std::string(R"("effects": {"E": {)") + effect + "}}");
        // Has to be set before Cast, which already plays a frame.
        game.Host.Switches.DrawAllAreaSearch = drawAll;
        game.Cast("E", game.Foe);
        game.Step(1);
        std::set<DebugDrawCommand::DrawType> types;
        for (const DebugDrawCommand& shape : game.Outbox.Draws) {
            types.insert(shape.Type);
            EXPECT_EQ(std::pair(shape.LineCount, shape.LifeTime), std::pair(40, FP(1))) << effect;
        }
        // Comparing whole sets catches an unwanted shape as well as a missing one; without draws
        // the loop above checks nothing.
        EXPECT_EQ(types, drawn) << effect << ", all drawn " << drawAll;
    }
}

TEST(Forces, ThatAskToBeDrawnKeepTheirShapeForASecond)
{
    Arena game(R"("effects": {"Pull": {"force": {"location": "CasterUnit", "duration": 0.25, "center": {},
                  "speed": 4, "searchArea": {"circle": {"radius": 3}}, "debugDraw": true}}})");
    game.Cast("Pull", game.Foe);
    game.Step(1);
    // front() on an empty vector is undefined, so the test ends here if nothing was drawn.
    ASSERT_FALSE(game.Outbox.Draws.empty());
    const DebugDrawCommand& circle = game.Outbox.Draws.front();
    EXPECT_EQ(std::tuple(circle.Type, circle.OuterRadius, circle.LineCount, circle.LifeTime),
              std::tuple(DebugDrawCommand::DrawType::DrawCircleWireFrame, FP(3), 40, FP(1)));
}

struct Riders : Arena {
    Riders()
        : Arena(R"("effects": {"Carry": {"attachUnit": {"attachOffset": {"explicitOffset": {"forward": 1}}}},
                               "Drop": {"detachUnit": {}}, "Kill": {"kill": {}}})")
    {}

    // Goes round the effect queue, so the link exists without a frame being played, and false
    // means it was refused.
    bool Attach(Entity parent, Entity child)
    {
        return AttachUnit(Sim.World, parent, child, {1, 0, 0}, false, AttachOrientationType::WorldOrientation);
    }

    // Counts the holds that make the unit ignore move commands, so two holds at once would show as
    // 2.
    int Held(Entity unit) { return Get<UnitStatsComponent>(unit).UnitState.IgnoreMoveCmd.StaticCount; }

    const Entity Third = Spawn("Soldier", 9, 9);
};

TEST(Attachment, AChainFollowsItsRootInOneFrameAndCannotCloseOnItself)
{
    Riders game;
    game.Cast("Carry", game.Foe);
    ASSERT_TRUE(game.Attach(game.Foe, game.Third));
    // Hero carries Foe and Foe carries Third, so this link would close a ring.
    EXPECT_FALSE(game.Attach(game.Third, game.Hero));
    EXPECT_FALSE(game.Attach(game.Hero, game.Hero));

    const FQuaternion east = FQuaternion::Euler(0, 90, 0);
    game.Get<PositionComponent>(game.Hero).Value = {5, 0, 5};
    game.Get<RotationComponent>(game.Hero).SetValue(east);
    game.Get<TurningComponent>(game.Hero).SetTargetRotation(east);
    // One frame has to pass the move down both links: Foe goes 1 ahead of Hero, now facing east,
    // to (6, 5), and Third 1 along x from there. A child placed before its parent would lag a
    // frame.
    game.Step();
    EXPECT_THAT(game.Position(game.Foe), IsAt(6, 5));
    EXPECT_THAT(game.Position(game.Third), IsAt(7, 5));
    EXPECT_THAT(game.Get<RotationComponent>(game.Third).GetWorldOrientation(), IsAt(1, 0));
}

TEST(Attachment, HoldsAUnitOnceHoweverItIsAttachedAndLetGo)
{
    Riders game;
    game.Cast("Carry", game.Foe);
    // Hero still holds Foe here. The new parent has to replace that hold, or the count below would
    // be 2.
    game.Attach(game.Third, game.Foe);
    game.Step();
    EXPECT_THAT(game.Position(game.Foe), IsAt(10, 9));
    EXPECT_EQ(game.Held(game.Foe), 1);

    game.Cast("Kill", game.Third);
    game.Step();
    EXPECT_EQ(game.Held(game.Foe), 0);
    EXPECT_THAT(game.Outbox.DetachedActors, testing::Contains(game.Foe));

    game.Attach(game.Hero, game.Foe);
    game.Cast("Drop", game.Foe);
    EXPECT_EQ(game.Held(game.Foe), 0);
    EXPECT_FALSE(DetachUnit(game.Sim.World, game.Foe));
}

TEST(Teleport, TurnsItsOffsetTheWayOfTheJump)
{
    Arena game(R"("effects": {"Blink": {"teleport": {"whichUnit": "CasterUnit", "to": "TargetLocation",
                                                     "offset": {"explicitOffset": {"forward": 2}}}}})");
    game.Cast("Blink", game.Hero, Target::FromLocation({10, 0, 0}));
    EXPECT_THAT(game.Position(game.Hero), IsAt(12, 0));
    // A jump to the hero's own place has no direction, so the forward offset, worth 2 along x
    // before, adds nothing.
    game.Cast("Blink", game.Hero, Target::FromLocation(game.Position(game.Hero)));
    EXPECT_THAT(game.Position(game.Hero), IsAt(12, 0));
}

struct Road : TestGame {
    explicit Road(const std::string& effect)
        : TestGame(TestLevel{
              .Definitions = R"({"units": {"Walker": {}}, "effects": {"It": )" + effect + "}}",
              .Waypoints = R"({"Road": {"Route": [[[-1,0,0], [1,0,0]], [[-1,0,4], [1,0,4]], [[-1,0,8], [1,0,8]]]}})"})
    {}

    void Apply()
    {
        ApplyEffect(Sim, EffectId("It"), EffectCaster::OtherCaster(Guide, Sim.World),
                    EffectSource::UnitEffectSource(Guide, Sim.World), Target::FromEntity(Unit));
    }

    const Entity Unit = Spawn("Walker", 0, 3);
    const Entity Guide = Spawn("Walker", 5, 5);
    // A reference to the live component, so it shows what Apply changed. Members are initialised
    // in order of declaration, so Unit must come before it.
    const WaypointsMoveComponent& Progress = Get<WaypointsMoveComponent>(Unit);
};

TEST(Teleport, AlongARouteCountsTheDistanceNodeByNode)
{
    // Unit starts at z = 3 with node 1 ahead. Going 3 on takes 1 to reach node 1 at z = 4 and 2
    // more towards node 2, ending at 6. Going 1 back keeps node 1 ahead. Longer distances stop at
    // the ends: -100 at node 0, and 100 at z = 8 with index 3, one past the last node, which means
    // finished.
    for (const auto& [distance, z, node] : {std::tuple(3, 6, 2), {-1, 2, 1}, {-100, 0, 0}, {100, 8, 3}}) {
        Road game(R"({"teleportAlongWaypoint": {"distance": )" + std::to_string(distance) + "}}");
        MoveAlongWaypoints(game.Sim, game.Unit, game.RouteId("Road"), 1, FP::Half);
        game.Apply();
        EXPECT_THAT(game.Position(game.Unit), IsAt(0, z));
        EXPECT_EQ(game.Progress.WaypointsNodeIndex, node);
        EXPECT_EQ(game.Progress.WaypointsMoveState == WaypointsMoveState::Finished, node == 3);
    }
}

TEST(SetWaypoints, TakesANamedRouteAnotherUnitsOrTheNearest)
{
    // The named route starts at node 0 with the offset itself, 0.25. From the guide come node 2
    // and its dispersal plus the offset, 0.5 + 0.25 = 0.75. The nearest route gives 0.5, the
    // middle, where the unit stands at x = 0.
    for (const auto& [route, node, dispersal] : {std::tuple(R"("waypointsName": "Road")", 0, 0.25),
                                                 {R"("fromUnit": "CasterUnit")", 2, 0.75},
                                                 {R"("nearestWaypoint": {})", 0, 0.5}}) {
        Road game(std::string(R"({"setWaypoints": {"dispersalOffset": 0.25, "waypoints": {)") + route + "}}}");
        MoveAlongWaypoints(game.Sim, game.Guide, game.RouteId("Road"), 2, FP::Half);
        game.Apply();
        EXPECT_EQ(game.Progress.WaypointsId, game.RouteId("Road"));
        EXPECT_EQ(game.Progress.WaypointsNodeIndex, node) << route;
        EXPECT_EQ(game.Progress.Dispersal.AsDouble(), dispersal) << route;
    }
}

TEST(Orders, ARallyPointReachesTheTroopsAndAStopHoldsTheSpot)
{
    Road rally(R"({"setRallyPoint": {"whichUnit": "CasterUnit", "location": "TargetLocation"}})");
    const Entity troop = CreateChildUnit(rally.Sim, rally.Guide, "Walker", {}, FQuaternion::identity);
    rally.Apply();
    // The guide keeps the point relative to itself, (0, 3) - (5, 5) = (-5, -2), while its troop
    // gets the world position and the unit that was the target.
    EXPECT_THAT(rally.Get<RallyPointComponent>(rally.Guide).RallyPointLocalPosition, IsAt(-5, -2));
    EXPECT_THAT(rally.Get<ChildrenComponent>(troop).RallyPoint, IsAt(0, 3));
    EXPECT_EQ(rally.Get<ChildrenComponent>(troop).RallyPointUnit, rally.Unit);

    Road stop(R"({"stop": {}})");
    stop.Get<MovementComponent>(stop.Unit).MoveType = MoveType::MoveToPosition;
    // The height of 2 must not reach the defended spot, whose centre is expected at y = 0.
    stop.Get<PositionComponent>(stop.Unit).Value = {5, 2, 5};
    stop.Apply();
    EXPECT_EQ(stop.Get<MovementComponent>(stop.Unit).MoveType, MoveType::Idle);
    EXPECT_EQ(stop.Get<TdBehaviorComponent>(stop.Unit).DefenseAreaCenter, FVector(5, 0, 5));
}

TEST(SimpleEffects, PushAndSlowASimpleUnit)
{
    Arena game(R"("effects": {"Push": {"simpleForce": {"forceValue": 4, "duration": 1}},
                              "Halt": {"simpleMovementSpeedModifier": {"modifier": {"multiplierFactor": -0.5},
                                                                       "duration": 9}}})");
    const auto bug = [&](FVector velocity) {
        return CreateSimpleUnit(game.Sim, 1, {"Soldier", 100}, {}, {1, 0, 0}, FQuaternion::identity, velocity);
    };
    const Entity pushed = bug({});
    game.Cast("Push", pushed);
    // With the frame in Cast this makes 5 frames, about 0.31 seconds, so the position is read
    // while the push is still running.
    game.Step(4);
    EXPECT_THAT(game.Position(pushed), IsAt(2, 0));

    const Entity slowed = bug({});
    game.Cast("Halt", slowed);
    EXPECT_EQ(game.Buffer<SimpleComponents::MovementSpeedModifier>(slowed).size(), 1u);
}

} // namespace
} // namespace ZEVO::Testing
