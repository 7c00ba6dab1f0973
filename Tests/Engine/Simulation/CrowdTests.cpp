/*
 * Runs crowds of simple units, which have health, collision, pushes, steering, loot and kill
 * counts of their own, through whole frames and checks the outcome in numbers. The options given
 * at creation decide who can touch whom, and what a touch does is attached afterwards through the
 * Set functions. Results are read from components, from the player statistics and from the
 * animation commands gathered in the Outbox. A frame is 1/16 of a second, on which the expected
 * distances and frame counts rest.
 */
#include "Engine/Simulation/Crowds/CollisionSystem.h"
#include "Engine/Simulation/Crowds/SimpleRewards.h"
#include "Engine/Simulation/Crowds/SimpleUnits.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

#include <random>

namespace ZEVO::Testing {
namespace {

using namespace SimpleComponents;
using Animation = SimpleAnimationCommand::Kind;

// The hunter looks for the prey's layer while the prey names no layer to look for: one side's mask
// is enough for a pair. With radii of 0.5 the two touch when they are less than 1 apart.
constexpr CollisionOptions Prey{.BelongsToLayerMask = 1, .Radius = 0.5f, .TakeDamage = true};
constexpr CollisionOptions Hunter{.BelongsToLayerMask = 2, .CollidesWithLayerMask = 1, .Radius = 0.5f};

struct Crowd : TestGame {
    Crowd() : TestGame(R"({"units": {"Bug": {}}})") { Sim.Data.PlayerCount = 2; }

    Entity Bug(const CollisionOptions& collision, FVector position, FVector velocity = {}, int player = 1,
               float dropRate = 0)
    {
        return CreateSimpleUnit(Sim, player, {"Bug", 100, dropRate}, collision, position, FQuaternion::identity,
                                velocity);
    }

    // Counts over the frames run so far, so a test that asks about later ones has to compare two
    // counts.
    int Count(Animation kind) const
    {
        return std::ranges::count(Outbox.SimpleAnimations, kind, &SimpleAnimationCommand::Type);
    }
};

TEST(Crowds, CollisionFindsThePairsThatCheckingAllWouldInIndexOrder)
{
    Crowd game;
    std::mt19937 random(3);
    std::vector<Entity> bugs;
    for (int i = 0; i < 300; ++i) {
        // Radii run from -0.25 to 1 in quarter steps, and bug 7 reaches over the whole crowd, so
        // the search has to cope with negative, zero and huge shapes. The positions lie on a
        // quarter grid too, which makes exact touches likely.
        const float radius = i == 7 ? 900 : static_cast<int>(random() % 6 - 1) * 0.25f;
        const FVector at(FP(static_cast<int>(random() % 80) - 40) / 4, 0, FP(static_cast<int>(random() % 80)) / 4);
        // The bugs share layer 1, but one in three looks for it, so a pair needs such a bug in it.
        bugs.push_back(game.Bug({1, i % 3 == 0, radius}, at));
    }
    game.Step();

    std::vector<std::pair<Entity, Entity>> expected, found;
    for (std::size_t i = 0; i < bugs.size(); ++i) {
        for (std::size_t j = i + 1; j < bugs.size(); ++j) {
            const auto radius = [&](std::size_t bug) {
                // A negative radius counts as 0.
                return FMath::Max(game.Get<CollisionComponent>(bugs[bug]).Radius, 0);
            };
            const FP reach = radius(i) + radius(j);
            // The distance must be strictly less than the reach: bugs whose edges just meet are no
            // pair.
            if ((i % 3 == 0 || j % 3 == 0) &&
                FVector::DistanceSquared(game.Position(bugs[i]), game.Position(bugs[j])) < reach * reach)
                expected.emplace_back(bugs[i], bugs[j]);
        }
    }
    for (const CollisionEvent& pair : game.Sim.Collisions->CollisionEvents())
        found.emplace_back(pair.A, pair.B);
    // Guards against a layout with so few pairs that the comparison would prove little.
    EXPECT_GT(expected.size(), 200u);
    EXPECT_EQ(found, expected);
}

TEST(Crowds, NewCollisionDataReplacesTheShapeAndClearsTheEffects)
{
    Crowd game;
    const Entity bug = game.Bug(Prey, {});
    game.Get<CollisionEffects>(bug) = {1, 2, 4};
    SetCollisionComponentData(game.Sim, bug, Hunter);
    const CollisionEffects& effects = game.Get<CollisionEffects>(bug);
    EXPECT_EQ(effects.EffectsOnStart | effects.EffectsOnContinue | effects.EffectsOnStop, 0u);
    EXPECT_EQ(game.Get<CollisionComponent>(bug).Filter.CollidesWith, 1u);
    EXPECT_EQ(game.Get<CollisionComponent>(bug).Radius, FP::Half);
}

TEST(Crowds, AContactKeepsItsAgeThroughAShortGap)
{
    struct Case {
        const char* Touching;
        std::uint32_t Timing;
        int Cooldown, Hits;
    };
    // With a cooldown of 3, seven frames of contact have room for three hits, in frames 1, 4 and
    // 7. A gap of four frames still belongs to the old contact and a gap of five starts a new one,
    // hence 1 hit and 2 hits. In the last case the hits follow the two partings, after the second
    // and the fifth frame.
    for (const Case c : {Case{"xxxxxxx", 3, 3, 3}, {"x....x", 1, 0, 1}, {"x.....x", 1, 0, 2}, {"xx..x.", 4, 0, 2}}) {
        Crowd game;
        const Entity prey = game.Bug(Prey, {}), hunter = game.Bug(Hunter, {9, 0, 0});
        SetCollisionDamageApplierComponentData(game.Sim, hunter, {1, CollisionTiming{c.Timing}, c.Cooldown});
        game.Step();
        for (const char touching : std::string_view(c.Touching)) {
            // At 0.5 the two overlap; at 1 the distance equals the sum of the radii, which is no
            // contact.
            game.Get<PositionComponent>(hunter).Value.x = touching == 'x' ? FP::Half : FP::One;
            game.Step();
        }
        EXPECT_EQ(game.Get<SimpleComponents::Health>(prey).Value, 100 - c.Hits) << c.Touching;
        EXPECT_EQ(game.Count(Animation::PlayFlashAnimation), c.Hits);
    }
}

TEST(Crowds, ContactsEndWhenNoLivingUnitIsLeftToCollide)
{
    Crowd game;
    const Entity prey = game.Bug(Prey, {}), hunter = game.Bug(Hunter, {FP::Half, 0, 0});
    SetCollisionDamageApplierComponentData(game.Sim, hunter, {1, CollisionTiming::OnContinue, 0});
    game.Step(3);
    const int flashes = game.Count(Animation::PlayFlashAnimation);
    EXPECT_GT(flashes, 0);
    // Tagging one of them would leave the other in the search; with both dying it has nothing left
    // to go through.
    for (const Entity bug : {prey, hunter})
        game.Sim.World.Add(bug, SimpleTags::Dying{});
    game.Step(3);
    EXPECT_EQ(game.Count(Animation::PlayFlashAnimation), flashes) << "the last frame's pair is not met again";
}

TEST(Crowds, APushLastsOneFrameLongerThanItsDurationAndIsDividedByMass)
{
    Crowd game;
    const Entity prey = game.Bug(Prey, {FP::Half, 0, 0}), hunter = game.Bug(Hunter, {});
    SetCollisionForceApplierComponentData(game.Sim, hunter, {.Force = 8, .Duration = 0.25f});
    SetUnitMass(game.Sim, prey, 2);
    // Plays back what the calls above have put off to the end of a frame, so that the setup is
    // complete before the first step.
    game.Sim.EndOfFrame.Playback(game.Sim.World);
    game.Step(10);
    // Force 8 on mass 2 gives a speed of 4, or 0.25 a frame. A duration of 0.25 seconds is 4
    // frames and the push acts for one more: 0.5 + 5 * 0.25 = 1.75.
    EXPECT_NEAR(game.Position(prey).x.AsDouble(), 0.5 + 5 * 0.25, 1e-6);
}

TEST(Crowds, AnAgentSteersAtItsModifiedSpeedAndLeavingTheBoundsRemoves)
{
    Crowd game;
    const Entity bait = game.Bug({}, {9, 0, 0}), shot = game.Bug({}, {}, {0, 0, -16});
    const Entity chaser = game.Bug({.UseRvoAgent = true}, {}, {0, 0, 2});
    game.Sim.World.Add(chaser, UnitTarget{bait});
    game.Buffer<MovementSpeedModifier>(chaser).push_back({{.Unscaled = -1}, FP::Half});
    game.Sim.Data.PlaygroundBounds = Data::FRect{-10, -15, 20, 20};
    game.Step(16);
    // The chaser starts along z and has to turn to the bait on the x axis. In 16 frames, one
    // second, it covers 1.5, where its unmodified speed would take it to 2.
    EXPECT_NEAR(game.Position(chaser).x.AsDouble(), 1.5, 1e-4);
    // At 16 units a second the shot is at z = -16 by now, beyond the edge at -15, and is still
    // there; the next frame removes it.
    EXPECT_TRUE(game.Exists(shot));
    game.Step();
    EXPECT_FALSE(game.Exists(shot));
    EXPECT_EQ(game.Count(Animation::RemoveAnimator), 1);
}

TEST(Crowds, ASwarmDiesDropsLootAndCreditsKillsTheSameInEveryProcess)
{
    Crowd game;
    game.Sim.SimpleLoot->RegisterLoot("Coin", {"Bug", 1}, {4, 2, 0.25f}, {.StatsId = 5, .DeltaValue = 10});
    const Entity hero = game.Bug({2, 1, 1}, {}, {}, 2);
    // Each bug has 100 health and takes four hits of 25, so the 40 of them make up the 4000 damage
    // expected below.
    SetCollisionDamageApplierComponentData(game.Sim, hero, {25, CollisionTiming{3}});
    std::vector<Entity> swarm;
    for (int i = 0; i < 40; ++i) {
        swarm.push_back(game.Bug({1, 0, 0.2f, true, true}, {3 + i % 8, 0, i / 8}, {2, 0, 0}, -1, 2));
        SetSimpleUnitMoveTargetUnit(game.Sim, swarm.back(), hero);
    }

    game.Step(48);
    std::uint32_t hash = 0;
    game.Sim.World.Each([&](Entity, const PositionComponent& position, const SimpleComponents::Health& health) {
        // Multiplying by 31 makes the order of the units count, so the hash also changes if the
        // world walks them differently.
        hash = hash * 31 + position.Value.GetHashCode() + health.Value.GetHashCode();
    });
    // Recorded from a run: it changes with the rules or the avoidance, and must never change with the machine.
    EXPECT_EQ(hash, 2775052630u);

    game.StepUntil([&] { return std::ranges::none_of(swarm, [&](Entity bug) { return game.Exists(bug); }); });
    const SimplePlayerStatsSystem& stats = *game.Sim.SimplePlayerStats;
    EXPECT_EQ(stats.GetPlayerStats(2, SimplePlayerStatsSystem::Kills), 40);
    EXPECT_EQ(stats.GetPlayerStats(2, SimplePlayerStatsSystem::DamageDealt), 4000);
    // One coin worth 10 for each of the 40 bugs.
    EXPECT_EQ(stats.GetPlayerStats(2, 5), 400);
    EXPECT_EQ(game.Count(Animation::PlayDeathAnimation), 40);
}

TEST(Crowds, ADyingUnitGoesAfterTwoSecondsAndUnknownLootIsLogged)
{
    Crowd game;
    LogCapture log;
    EXPECT_EQ(game.Sim.SimplePlayerStats->GetPlayerStats(1, 2), 0);
    const Entity bug = game.Bug(Prey, {}, {}, 1, 2);
    KillSimpleUnit(game.Sim, bug);
    // Two seconds are 32 frames, and the unit is gone 3 frames after that, 35 in all.
    EXPECT_EQ(game.StepUntil([&] { return !game.Exists(bug); }), 2 + 33);
    EXPECT_EQ(log.Errors.size(), 1u);
}

TEST(Crowds, AFullUnitWithSimpleHealthIsRemovedByItsAiOrElseAfterTwoSeconds)
{
    // Its death is the ordinary one, so its AI removes it half a second later as it removes every dead unit, with the
    // removal that scripts hear of. The dying unit's two-second timer ends it only where nothing else does.
    struct Case {
        bool Ai;
        int Frames;
        std::vector<std::string> Calls;
    };
    // Half a second is 8 frames and two seconds are 32; both removals show 3 frames later, at 11
    // and 35.
    for (const Case& c : {Case{true, 11, {"OnUnitDied", "OnUnitRemoved"}}, Case{false, 35, {"OnUnitDied"}}}) {
        Crowd game;
        const Entity unit = game.Spawn("Bug");
        game.Get<TdBehaviorComponent>(unit).Enabled = c.Ai;
        SetSimpleHealthComponentData(game.Sim, unit, {.Max = 10});
        game.Step();
        // Drops the calls made by the spawning, so that the names compared below start with the
        // death.
        game.ClearRecords();
        game.Get<SimpleComponents::Health>(unit).Value = 0;
        EXPECT_EQ(game.StepUntil([&] { return !game.Exists(unit); }), c.Frames) << "AI " << c.Ai;
        EXPECT_EQ(game.Scripts.Names(), c.Calls) << "AI " << c.Ai;
    }
}

} // namespace
} // namespace ZEVO::Testing
