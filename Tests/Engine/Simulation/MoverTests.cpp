/*
 * Launches missiles and leaping units with different movers and checks their paths, their flight
 * times and the damage they deliver. A Range builds a game whose definitions contain the mover
 * under test, and its Shoot casts the launch effect and hands back the missile. Time runs at 16
 * frames a second, and the frame spent in Shoot counts towards the flight. The last test skips
 * launching and attaches the hit component by hand, to look at arrival alone.
 */
#include "Engine/Simulation/Movers/HitSystem.h"
#include "Engine/Simulation/Units/UnitCreation.h"
#include "Tests/Engine/Simulation/Support/Arena.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

// At a speed of 4 a missile needs 4 seconds, or 64 frames, to get here.
const Target FarPoint = Target::FromLocation({0, 0, 16});

/// The effect "Shoot" launches an "Arrow" with the given mover and further settings. It does 10 damage.
struct Range : Arena {
    // The settings are pasted in front of "missileUnit", so they must end with a comma unless they
    // are empty. "Leap" names no missile unit, which makes the caster itself fly.
    explicit Range(const std::string& mover, const std::string& settings = {})
        : Arena(R"("movers": {"Flight": )" + mover + R"(}, "effects": {
                    "Ten": {"damage": {"damageAmount": 10}},
                    "Graze": {"areaSearch": {"effect": "Ten", "filter": {"enemy": "Required"},
                                             "areaSearchType": {"circle": {"radius": 1}}}},
                    "Shoot": {"launchMissile": {)" +
                    settings + R"("missileUnit": "Arrow", "mover": "Flight", "effect": "Ten"}},
                    "Leap": {"launchMissile": {"mover": "Flight", "missileDeathType": "None"}}})",
                R"("Arrow": {},)")
    {}

    /// The missile has flown for one frame when this returns.
    Entity Shoot(const Target& target)
    {
        Cast("Shoot", Hero, target);
        // The newest creation event belongs to the missile just launched, even when earlier shots
        // are still on record.
        return Outbox.Events(ActorEventType::ActionCreate).back().SourceEntity;
    }
};

TEST(Missiles, ABallisticShotHitsOnTimeAndDoesItsDamageInTheNextFrame)
{
    Range game(R"({"ballistic": {"flightTime": 1, "gravity": 8}})");
    const Entity arrow = game.Shoot(Target::FromEntity(game.Foe));
    // The flight lasts 16 frames and Shoot has used one, so after 14 more the missile is one frame
    // short of its target.
    game.Step(14);
    EXPECT_FALSE(game.Get<MoverComponent>(arrow).HitTarget);
    game.Step();
    EXPECT_EQ(game.Position(arrow), game.Position(game.Foe));
    EXPECT_EQ(game.Health(game.Foe), 100);

    // Drops the launch's own creation event, so that the first one found below comes from the
    // frame in which the damage is done.
    game.ClearRecords();
    game.Step();
    EXPECT_EQ(game.Health(game.Foe), 90);
    EXPECT_FALSE(game.Exists(arrow));
    EXPECT_EQ(game.Outbox.Events(ActorEventType::ActionCreate).at(0).LaunchEffectContext.LaunchEffectId,
              game.EffectId("Shoot"));
}

TEST(Missiles, EachKindOfMoverFliesItsPath)
{
    const std::string up =
        R"("throw": {"speed": {"value": 4}, "maxSpeed": 4, "orientation": {"pitch": {"value": -90}}})";
    const std::string ahead = R"({"throw": {"speed": {"value": 4}, "maxSpeed": 4}})";
    // The position expected after the given frames, one second being 16. With an acceleration of
    // 16 the speed grows by 1 a frame up to 2, so four frames cover (1 + 2 + 2 + 2) / 16. The sine
    // wave has two peaks over the 16 units to FarPoint, on opposite sides: -3 at z = 4 and 3 at z
    // = 12. The plain two-stage throw rises for half a second and then flies ahead for another, 2
    // units each.
    const struct {
        std::string Mover;
        int Frames;
        double X, Y, Z;
    } cases[] = {
        {R"({"guidance": {"speed": 4, "maxSpeed": 4}})", 16, 0, 0, 4},
        {R"({"guidance": {"acceleration": 16, "maxSpeed": 2}})", 4, 0, 0, (1 + 2 + 2 + 2) / 16.0},
        {R"({"ballistic": {"speed": 8}})", 16, 0, 0, 8},
        {R"({"ballistic": {"flightTime": 2, "gravity": 8}})", 16, 0, 4.17, 8},
        {R"({"sineWave": {"speed": 4, "amplitude": 3, "peakCount": 2}})", 16, -3, 0, 4},
        {R"({"sineWave": {"speed": 4, "amplitude": 3, "peakCount": 2}})", 48, 3, 0, 12},
        {R"({"orbiting": {"radius": 2, "degreePerSecond": 90}})", 17, -1.414, 0, -1.414},
        {R"({"throw": {"speed": {"value": 4}, "maxSpeed": 4, "orientation": {"yaw": {"value": 90}}}})", 16, 4, 0, 0},
        {R"({"multiStage": {"stages": [{"exitTime": 0.5, )" + up + "}, " + ahead + "]}}", 16, 0, 2, 2},
        // Half way through the blend from (0, 4, 0) to (0, 2, 2).
        {R"({"multiStage": {"stages": [{"exitTime": 0.5, "transitionTime": 1, )" + up + "}, " + ahead + "]}}", 16, 0, 3,
         1},
        {R"({"multiStage": {"stages": [{"guidance": {"speed": 4, "maxSpeed": 4}, "motionOverlayScales": [2]}],
             "overlays": [{"sineWave": {"waveLength": {"value": 16}}, "scaleAdjustmentSpeed": 1}]}})",
         16, -2, 0, 4},
    };
    for (const auto& [mover, frames, x, y, z] : cases) {
        SCOPED_TRACE(mover);
        Range game(mover);
        const Entity arrow = game.Shoot(FarPoint);
        // Shoot has already flown the first frame.
        game.Step(frames - 1);
        EXPECT_NEAR(game.Position(arrow).x.AsDouble(), x, 0.05);
        EXPECT_NEAR(game.Position(arrow).y.AsDouble(), y, 0.05);
        EXPECT_NEAR(game.Position(arrow).z.AsDouble(), z, 0.05);
    }
}

TEST(Missiles, ASearchOnTheWayHitsEachUnitOnceOrEndsTheFlight)
{
    const std::string mover = R"({"guidance": {"speed": 4, "maxSpeed": 4}})";
    Range piercing(mover, R"("areaSearchEffect": "Graze", "uniqueTargetsOnly": true,)");
    const Entity arrow = piercing.Shoot(FarPoint);
    // The missile flies the full 16 units. Its search covers the foe in several frames on the way,
    // but with unique targets the damage of 10 is done once.
    EXPECT_NEAR(piercing.StepUntil([&] { return !piercing.Exists(arrow); }), 64, 1);
    EXPECT_EQ(piercing.Health(piercing.Foe), 90);

    Range stopping(mover, R"("areaSearchEffect": "Graze", "arriveOnSearchHit": true, "uniqueTargetsOnly": true,)");
    const Entity bolt = stopping.Shoot(FarPoint);
    // Eight frames are 2 units of flight, so the missile must have ended at the foe and not at
    // FarPoint.
    EXPECT_LT(stopping.StepUntil([&] { return !stopping.Exists(bolt); }), 8);

    // Its search of the last frame is still queued when it goes.
    const Entity vanishing = stopping.Shoot(FarPoint);
    stopping.Sim.World.Destroy(vanishing);
    EXPECT_NO_THROW(stopping.Step());
}

TEST(Missiles, ALostTargetIsFlownToUnlessTheMissileIsBoundToIt)
{
    for (const auto& [mover, frames] : {std::pair(R"({"guidance": {"speed": 1, "maxSpeed": 1}})", 32),
                                        {R"({"orbiting": {"radius": 1, "bindToOwner": true}})", 2}}) {
        Range game(mover);
        const Entity arrow = game.Shoot(Target::FromEntity(game.Foe));
        // The guided missile still takes 32 frames at a speed of 1, the time to the place 2 units
        // away where the foe stood. The bound one goes as soon as its target does.
        EnqueueRemoveUnitAction(game.Sim, game.Foe);
        EXPECT_NEAR(game.StepUntil([&] { return !game.Exists(arrow); }), frames, 1) << mover;
    }
}

TEST(Missiles, ALeapingUnitIsFrozenUntilItLandsEvenIfItMorphs)
{
    Range game(R"({"ballistic": {"flightTime": 0.5}})");
    const UnitStatsComponent& stats = game.Get<UnitStatsComponent>(game.Hero);
    game.Cast("Leap", game.Hero, FarPoint);
    // Two leaps at once freeze the unit twice, and both freezes must be lifted on landing before
    // it can move again.
    game.Cast("Leap", game.Hero, FarPoint);
    EXPECT_FALSE(stats.CanMove());
    game.Step(8);
    EXPECT_EQ(game.Position(game.Hero), FarPoint.Location);
    EXPECT_TRUE(stats.CanMove());

    game.Cast("Leap", game.Foe);
    // Sets the unit up anew in mid-flight, as a morph does. A count of 0 after landing shows that
    // the suppression is neither left behind nor taken off twice.
    InitializeUnit(game.Sim, game.Hero, true);
    game.Step(8);
    EXPECT_EQ(stats.UnitState.SuppressWeapon.StaticCount, 0);
}

TEST(Missiles, AMoverWithoutStagesLaunchesNothing)
{
    Range game(R"({"multiStage": {}})");
    LogCapture log;
    game.Cast("Leap", game.Foe);
    EXPECT_TRUE(log.Contains("its mover has no stages"));
    // The launch is given up without leaving the caster frozen.
    EXPECT_TRUE(game.Get<UnitStatsComponent>(game.Hero).CanMove());
}

TEST(Hits, DeliverOnArrivalOnly)
{
    Range game(R"({"guidance": {}})");
    // The two arrows stand 0.02 apart, on either side of the distance that counts as arrival, so
    // one delivers and the other stays.
    const Entity near = game.Spawn("Arrow", 0, FP::FromDouble(1.7));
    const Entity far = game.Spawn("Arrow", 0, FP::FromDouble(1.68));
    for (const Entity arrow : {near, far})
        game.Sim.World.Add(arrow, HitTargetComponent::HitUnit(EffectCaster::OtherCaster(game.Hero, game.Sim.World),
                                                              game.Foe, game.EffectId("Ten"), game.Hero));
    game.Step(2);
    EXPECT_EQ(game.Health(game.Foe), 90);
    EXPECT_FALSE(game.Exists(near));
    EXPECT_TRUE(game.Exists(far));

    EnqueueRemoveUnitAction(game.Sim, game.Foe);
    game.Step(2);
    // With its target gone the waiting arrow is removed as well.
    EXPECT_FALSE(game.Exists(far));
}

} // namespace
} // namespace ZEVO::Testing
