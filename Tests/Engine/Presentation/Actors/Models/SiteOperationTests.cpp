/*
 * Runs chains of site operations, which turn a host's pose into an actor's pose, without any world
 * or system. A test appends elements to a chain, evaluates it for a given age and step, and
 * compares the position and where forward points. Elements live in a buffer beside the list that
 * links them, and both keep state between runs, such as weights, held poses and freed slots, so
 * the order of the runs matters. The last tests cover the random spread of offsets and the mapping
 * of ease types.
 */
#include "Engine/Presentation/Actors/Models/ActorEase.h"
#include "Engine/Presentation/Actors/Models/SiteOperationChains.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace Presentation;
using Kind = SiteOperationType;

/// Fixed-point angles are a little off.
constexpr double Near = 0.01;

/// One actor's chain on a host that stands at (10, 0, 0), turned a quarter about y so that its forward is +x.
struct Chain {
    // Turning the host makes its frame differ from the world's: 2 ahead is (12, 0, 0) in the
    // actor's frame but (10, 0, 2) in the world's.
    Chain() { chain.LastHostPosition = {10, 0, 0}, chain.LastHostRotation = FQuaternion::Euler(0, 90, 0); }

    void Add(SiteOperation operation, FP weight = 0, bool reset = false)
    {
        // The weight is 0 unless given, so a test that needs an operation to count in full from
        // the start passes 1.
        chain.SiteOperationList.AddLast(buffer, {.Reset = reset, .Weight = weight, .SiteOperation = operation});
    }

    /// Runs a frame of `step` seconds at the given age, and gives the pose.
    std::pair<FVector, FQuaternion> Run(FP progress, FP step = FP(1) / 16)
    {
        std::pair<FVector, FQuaternion> pose;
        UpdateChain(chain, progress, step, buffer, pose.first, pose.second);
        return pose;
    }

    SiteOperations chain;
    SiteOperationBuffer buffer;
};

void ExpectNear(const FVector& found, FVector expected, const std::string& what)
{
    EXPECT_NEAR(found.x.AsDouble(), expected.x.AsDouble(), Near) << what;
    EXPECT_NEAR(found.y.AsDouble(), expected.y.AsDouble(), Near) << what;
    EXPECT_NEAR(found.z.AsDouble(), expected.z.AsDouble(), Near) << what;
}

TEST(SiteOperations, EachKindMovesOrTurnsTheHostPoseAsItSays)
{
    struct Case {
        const char* Name;
        SiteOperation Operation;
        FP Progress;
        FVector Position;
        /// Where the pose's forward points.
        FVector Forward;
    };
    const FVector east{1, 0, 0};
    // Worked examples: the orbit turns 360 * 1/4 = 90 degrees, which is 1 along z from the host.
    // The first rotate has run for 2 - 1 = 1 second and so turned 90 degrees, replacing the host's
    // rotation. The second adds 90 to the host's own 90, which makes forward -z.
    const Case cases[] = {
        {"identity", {}, 0, {10, 0, 0}, east},
        {"world offset", {.Type = Kind::Offset, .Offset = {0, 0, 2}}, 0, {10, 0, 2}, east},
        {"actor offset",
         {.Type = Kind::Offset, .Orientation = OrientationType::ActorOrientation, .Offset = {0, 0, 2}},
         0,
         {12, 0, 0},
         east},
        {"height", {.Type = Kind::AbsoluteHeight, .Y = 3}, 0, {10, 3, 0}, east},
        {"absolute", {.Type = Kind::AbsoluteOffset, .Offset = {1, 2, 3}}, 0, {1, 2, 3}, east},
        {"absolute z", {.Type = Kind::AbsoluteZ, .Offset = {0, 0, 7}}, 0, {10, 0, 7}, east},
        {"orbit", {.Type = Kind::Orbit, .OrbitRadius = 1, .OrbitSpeed = 360}, FP(1) / 4, {10, 0, 1}, east},
        // A quarter turn a second about y, counted from the progress at which it was set.
        {"rotate", {.Type = Kind::Rotate, .Dy = 90, .InitialProgress = 1}, 2, {10, 0, 0}, east},
        {"rotate from the host",
         {.Type = Kind::Rotate, .Orientation = OrientationType::ActorOrientation, .Y = 90},
         0,
         {10, 0, 0},
         {0, 0, -1}},
    };
    for (const Case& c : cases) {
        Chain chain;
        chain.Add(c.Operation, 1);
        const auto [position, rotation] = chain.Run(c.Progress);
        // A turn is compared by where it takes forward, as two different quaternions can stand for
        // the same rotation.
        ExpectNear(position, c.Position, c.Name);
        ExpectNear(rotation * FVector::forward, c.Forward, c.Name);
    }
}

TEST(SiteOperations, AnOffsetInTheActorsFrameTurnsWithAnEarlierRotateButNotWhenItIgnoresIt)
{
    for (const auto& [orientation, expected] :
         {std::pair(OrientationType::ActorOrientation, FVector(8, 0, 0)),
          std::pair(OrientationType::ActorOrientationIgnoringOtherSiteOperations, FVector(12, 0, 0))}) {
        Chain chain;
        // The half turn makes the actor's forward -x, so an offset of 2 gives 10 - 2 = 8. Ignoring
        // the rotate leaves the host's forward, +x, and gives 12.
        chain.Add({.Type = Kind::Rotate, .Orientation = OrientationType::ActorOrientation, .Y = 180});
        chain.Add({.Type = Kind::Offset, .Orientation = orientation, .Offset = {0, 0, 2}});
        ExpectNear(chain.Run(0).first, expected, "orientation " + std::to_string(static_cast<int>(orientation)));
    }
}

TEST(SiteOperations, AReplacingChainBlendsInAndThenTheOldOneIsCut)
{
    Chain chain;
    chain.Add({.Type = Kind::AbsoluteOffset, .Offset = {0, 0, 0}}, 1);
    // Runs the old chain once, so that the new one has something to blend from.
    chain.Run(0);
    // A new chain set to take half a second: its last element gains 2 a second.
    chain.chain.WeightSpeed = 2;
    // The element marked as reset begins the new chain from the host's pose, so what the old chain
    // computed does not leak into it.
    chain.Add({}, 0, true);
    chain.Add({.Type = Kind::AbsoluteOffset, .Offset = {4, 0, 0}});
    // The weight has grown by 2 * 1/16 = 1/8, and 1/8 of the way from 0 to 4 is 0.5.
    ExpectNear(chain.Run(0).first, {FP(1) / 2, 0, 0}, "after 1/16 s");
    // These six runs bring the weight to 7/8, so the old element is still needed and the count
    // stays 3. The eighth run reaches 1 and cuts it.
    for (int frame = 2; frame < 8; ++frame)
        chain.Run(0);
    EXPECT_EQ(chain.chain.SiteOperationList.Count(chain.buffer), 3);
    ExpectNear(chain.Run(0).first, {4, 0, 0}, "after 1/2 s");
    EXPECT_EQ(chain.chain.SiteOperationList.Count(chain.buffer), 2);
    // A freed slot is taken before the buffer grows.
    chain.Add({});
    EXPECT_EQ(chain.buffer.size(), 3u);
}

TEST(SiteOperations, AnEasedChainFollowsItsCurveWithoutBlending)
{
    Chain chain;
    chain.Add({.Type = Kind::AbsoluteOffset, .Offset = {0, 0, 0}}, 1);
    chain.Run(0);
    chain.chain.EaseType = EaseType::InQuad;
    chain.chain.EaseDuration = 1;
    chain.Add({}, 0, false);
    // No slot has been freed yet, so the element just added is at the back of the buffer.
    chain.buffer.back().Ease = true;
    chain.Add({.Type = Kind::AbsoluteOffset, .Offset = {4, 0, 0}});
    // A quarter of a second along an ease-in of the square: a sixteenth of the way.
    ExpectNear(chain.Run(0, FP(1) / 4).first, {FP(1) / 4, 0, 0}, "eased");
}

TEST(SiteOperations, AFreshChainStartsAtFullWeightAndItsFirstStepIsNone)
{
    Chain chain;
    chain.chain.WeightSpeed = 1;
    chain.Add({.Type = Kind::Orbit, .OrbitRadius = 1, .OrbitSpeed = 90});
    // At 90 degrees a second an age of 1 is a quarter turn, which puts the actor 1 along z from
    // the host.
    ExpectNear(chain.Run(1, 1).first, {10, 0, 1}, "first");
    EXPECT_EQ(chain.buffer.front().Weight, 1);
    chain.chain.SiteOperationList.RemoveFirst(chain.buffer);
    EXPECT_TRUE(chain.chain.SiteOperationList.IsEmpty());
    // With no elements left the chain gives the host's own position.
    ExpectNear(chain.Run(1).first, {10, 0, 0}, "empty");
}

TEST(SiteOperations, AMoveFacingKeepsTheLastHorizontalMove)
{
    Chain chain;
    chain.Add({.Type = Kind::Offset, .Orientation = OrientationType::MoveOrientation}, 1);
    // The facing is read from the element in the buffer, where it is kept from one run to the
    // next. The offset itself is zero and moves nothing.
    const auto facing = [&](FVector host) {
        chain.chain.LastHostPosition = host;
        chain.Run(0);
        return chain.buffer.front().SiteOperation.HoldRotation * FVector::forward;
    };
    // This call only sets the place from which the next move is measured.
    facing({0, 0, 0});
    ExpectNear(facing({0, 0, -1}), {0, 0, -1}, "moving back");
    ExpectNear(facing({0, 0, -1}), {0, 0, -1}, "standing");
    // The move has no horizontal part, so there is no new direction to take and the old one stays.
    ExpectNear(facing({0, 5, -1}), {0, 0, -1}, "going straight up");
}

TEST(SiteOperations, AHoldFreezesAtItsFirstPoseAndAnEventFacingFollowsOnlyItsOwnTarget)
{
    Chain held;
    held.Add({.Type = Kind::HoldPosition}, 1);
    // The first run stores the pose to hold. Host position and rotation both change after it, so a
    // hold that followed either would fail one of the checks.
    held.Run(0);
    held.chain.LastHostPosition = {20, 0, 0};
    held.chain.LastHostRotation = FQuaternion::identity;
    const auto [position, rotation] = held.Run(0);
    ExpectNear(position, {10, 0, 0}, "held");
    ExpectNear(rotation * FVector::forward, {1, 0, 0}, "held facing");

    // An offset ahead in the frame of the event, which named a unit behind the host.
    const Target unit = Target::FromEntity({5, 1});
    Chain facing;
    facing.chain.LastHostRotation = FQuaternion::identity;
    facing.Add({.Type = Kind::Offset,
                .Orientation = OrientationType::EventOrientation,
                .Offset = {0, 0, 1},
                .ActionTarget = unit,
                .EventDirection = FQuaternion::identity},
               1);
    facing.chain.ActionTarget = unit;
    // From the host at (10, 0, 0) the unit is 5 behind and 3 up. The height is left out of the
    // direction, so 1 ahead is (10, 0, -1) with y still 0.
    facing.chain.TargetPosition = FVector(10, 3, -5);
    ExpectNear(facing.Run(0).first, {10, 0, -1}, "turned to the unit, level");
    // Once the actor aims at something else, the operation keeps the last direction.
    facing.chain.ActionTarget = Target::FromEntity({6, 1});
    // Following this target would turn the offset to +x and give (11, 0, 0).
    facing.chain.TargetPosition = FVector(15, 0, 0);
    ExpectNear(facing.Run(0).first, {10, 0, -1}, "another target");
}

TEST(SiteOperations, ARandomOffsetIsSpreadOnceForEachActorInThousandths)
{
    // One generator serves the whole loop, so each actor draws a new value, and the fixed seed
    // makes the run repeatable.
    FRandom random(7);
    std::set<std::int64_t> spread;
    for (int actor = 0; actor < 5; ++actor) {
        SiteOperationList list;
        SiteOperationBuffer buffer;
        // The offset is spread when the element is added: 2 plus up to 1 from Dx, rounded to
        // thousandths. The stored operation holds the result, so later runs do not draw again.
        list.AddLast(buffer, {.SiteOperation = {.Type = Kind::Offset, .Offset = {2, 0, 0}, .Dx = 1}}, random);
        const FP x = buffer.front().SiteOperation.Offset.x;
        EXPECT_GE(x, 2);
        EXPECT_LE(x, 3);
        EXPECT_NEAR(x.AsDouble() * 1000, std::round(x.AsDouble() * 1000), 1e-3);
        // Raw values are compared, so the five offsets must differ exactly and not merely by a
        // tolerance.
        spread.insert(x.RawValue());
    }
    EXPECT_EQ(spread.size(), 5u);
}

TEST(SiteOperations, EveryEaseTypeHasACurveAndOthersAreRefused)
{
    // The valid types run from 0 to 34 without a gap, so a new one at the end has to raise this
    // bound and the refused 35 below.
    for (int type = 0; type <= 34; ++type)
        EXPECT_NO_THROW(ToTweenEase(static_cast<EaseType>(type))) << type;
    EXPECT_EQ(ToTweenEase(EaseType::Linear), Platform::Ease::Linear);
    EXPECT_EQ(ToTweenEase(EaseType::InOutFlash), Platform::Ease::InOutFlash);
    try {
        ToTweenEase(static_cast<EaseType>(35));
        // Reached only if nothing was thrown. Catching by hand lets the message be checked as well
        // as the type.
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unhandled ease type: 35");
    }
    EXPECT_EQ(ToString(SiteOperation{.Type = Kind::Orbit}), "<Orbit>");
}

} // namespace
} // namespace ZEVO::Testing
