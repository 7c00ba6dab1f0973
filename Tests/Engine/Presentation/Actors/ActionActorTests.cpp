/*
 * Checks the models that effects put into the presentation: impacts on a unit or at a place,
 * missiles, beams, and units that ride on others. Each test applies an effect as an ActionCreate
 * event and draws, which runs the actor update, then reads the scopes, their node trees and the
 * components of the actor entities. An impact on a unit becomes a child in that unit's scope,
 * while an impact at a location or a lasting beam gets a scope of its own.
 */
#include "Tests/Engine/Presentation/Actors/ActorStage.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using Type = ActorEventType;

/// A zap sparks at its target, with a crackle on critical hits only; a shot flies an arrow whose impact puffs; a
/// tether draws a beam; a ride attaches a unit and a drop detaches it.
constexpr std::string_view Range = R"({
    "units": {"Cow": {}, "Arrow": {}},
    "effects": {"Zap": {"damage": {}}, "Hit": {"damage": {}}, "Tether": {"damage": {}},
                "Shot": {"launchMissile": {"missileUnit": "Arrow", "effect": "Hit"}},
                "Ride": {"attachUnit": {}}, "Drop": {"detachUnit": {}}, "Glue": {"persistent": {}}},
    "actors": {
        "Cow": {"unitActor": {"resource": {"type": "None"}, "hostSites": {"Horn": {}}}},
        "Arrow": {"unitActor": {"resource": {"type": "None"}}},
        "Spark": {"modelActor": {"resource": {"type": "None"}}},
        "Crackle": {"modelActor": {"resource": {"type": "None"}}},
        "Puff": {"modelActor": {"resource": {"type": "None"}}},
        "Ray": {"modelActor": {"resource": {"type": "None"}}},
        "Flash": {"modelActor": {"resource": {"type": "None"},
                                 "events": [{"actorTerm": {"actorCreate": {}}, "actions": [{"destroy": {}}]}]}},
        "Lift": {"siteOperation": {"offset": {"y": 2}}},
        "ZapFx": {"actionActor": {"effect": "Zap", "impactModel": "Spark", "targetSite": "Horn",
                                  "additionalModels": [{"impactModel": "Crackle", "criticalOnly": true},
                                                       {"impactModel": "Crackle", "criticalOnly": true,
                                                        "nonCriticalOnly": true}]}},
        "ShotFx": {"actionActor": {"effect": "Shot", "impactModel": "Puff", "targetSiteOperations": ["Lift"]}},
        "TetherFx": {"actionActor": {"effect": "Tether", "beamModel": "Ray"}},
        "RideFx": {"actionActor": {"effect": "Ride", "launchSite": "Horn"}},
        "DropFx": {"actionActor": {"effect": "Drop"}},
        "GlueFx": {"actionActor": {"effect": "Glue", "beamModel": "Flash"}}}})";

struct Shooting : ActorStage {
    // Cow and Calf are member initialisers, so both units are spawned before this body plays the
    // first step.
    Shooting() : ActorStage(Range) { Play(1); }

    // `source` is the entity the effect comes from, such as a missile's unit, and `context` tells
    // an impact which effect launched it. The source unit is the cow's, whatever the launch target
    // is.
    void Apply(std::string_view effect, const Target& launch, const Target& target, bool critical = false,
               Entity source = {}, LaunchEffectContext context = {})
    {
        Send({.Type = Type::ActionCreate,
              .SourceEntity = source,
              .SourceUnit = Get<UnitComponent>(Cow),
              .ActionLaunch = launch,
              .ActionTarget = target,
              .EffectId = EffectId(effect),
              .EventContext = {.IsCriticalHit = critical},
              .LaunchEffectContext = context});
        // The event is handled during the draw, so a test can read the result as soon as this
        // returns.
        Draw();
    }

    // Gives the node's own name first and then its direct children in their order; deeper nodes
    // are left out.
    std::vector<std::string> Names(const ActorNode& node)
    {
        std::vector<std::string> names{node.Name};
        for (const auto& child : node.Children)
            names.push_back(child->Name);
        return names;
    }

    const Entity Cow = Spawn("Cow");
    const Entity Calf = Spawn("Cow", 5, 0);
};

TEST(ActionActors, AnImpactSitsOnItsTargetsSiteAndCriticalModelsNeedACriticalHit)
{
    // ZapFx lists Crackle twice. The entry marked both critical and non-critical can never be met,
    // so a critical hit adds one Crackle and a normal hit adds none.
    for (const bool critical : {false, true}) {
        Shooting range;
        range.Apply("Zap", Target::FromEntity(range.Calf), Target::FromEntity(range.Cow), critical);
        const ActorNode& body = *range.ScopeOf(range.Cow)->Root;
        const std::vector<std::string> expected =
            critical ? std::vector<std::string>{"Cow", "Spark", "Crackle"} : std::vector<std::string>{"Cow", "Spark"};
        EXPECT_EQ(range.Names(body), expected) << critical;
    }
}

TEST(ActionActors, AModelAtALocationHasAScopeOfItsOwnUnderItsActor)
{
    Shooting range;
    const std::size_t before = range.Actors().ScopeCount();
    range.Apply("Zap", Target::FromLocation({}), Target::FromLocation({3, 0, 4}));
    ASSERT_EQ(range.Actors().ScopeCount(), before + 1);
    // The test takes the last entry as the new one, which holds only while the new scope's key
    // sorts after those of the units.
    const auto& [key, scope] = *range.Actors().Scopes().rbegin();
    EXPECT_EQ(key.Type, ActorScopeKeyType::PresentationEntity);
    // The scope is keyed by its own root actor, since a bare location has no entity to offer as a
    // key.
    EXPECT_EQ(key.Entity, scope->Root->Actor);
    EXPECT_EQ(scope->Source.Location, FVector(3, 0, 4));
    EXPECT_EQ(scope->Root->Name, "Spark");
}

TEST(ActionActors, AMissilesImpactComesWithItsFinalEffectAndTakesOverTheMissilesPlacement)
{
    Shooting range;
    const Entity arrow = range.Spawn("Arrow", 1, 0);
    // The arrow needs a body of its own before the shot, because the action turns that model into
    // the missile and does not make a new one.
    range.Play(1);
    range.Apply("Shot", Target::FromEntity(range.Cow), Target::FromEntity(range.Calf), false, arrow);
    EXPECT_EQ(range.Names(*range.ScopeOf(range.Calf)->Root), std::vector<std::string>{"Cow"}) << "nothing at launch";

    // The arrow's model flies towards the calf; the impact starts where it had got to.
    const Entity arrowActor = range.ScopeOf(arrow)->Root->Actor;
    auto& missile = range.Shown().Get<ModelActorComponent>(arrowActor);
    EXPECT_EQ(missile.HostType, ModelActorHostType::Missile);
    // The one operation is Lift, which ShotFx names for the target end.
    EXPECT_EQ(missile.TargetSiteOperations.SiteOperationList.Count(
                  range.Shown().Buffer<SiteOperationBufferElement>(arrowActor)),
              1);
    // A progress of 2 marks how far the arrow has got; the puff must show the same value below.
    range.Shown().Get<ModelActorStateComponent>(arrowActor).SiteOperationState.Progress = FP(2);

    // The launch effect ID leads from Hit back to ShotFx, and the effect source names the arrow
    // whose placement is taken over.
    const LaunchEffectContext fromArrow{.LaunchEffectId = range.EffectId("Shot"),
                                        .EffectSource = {.Type = EffectSourceType::Unit, .Entity = arrow}};
    range.Apply("Hit", Target::FromEntity(range.Cow), Target::FromEntity(range.Calf), false, {}, fromArrow);
    const ActorNode& calf = *range.ScopeOf(range.Calf)->Root;
    ASSERT_EQ(range.Names(calf), (std::vector<std::string>{"Cow", "Puff"}));
    const Entity puff = calf.Children[0]->Actor;
    const auto& impact = range.Shown().Get<ModelActorComponent>(puff);
    EXPECT_EQ(impact.ActionTarget.Entity, range.Calf);
    const auto& buffer = range.Shown().Buffer<SiteOperationBufferElement>(puff);
    ASSERT_EQ(impact.HostSiteOperations.SiteOperationList.Count(buffer), 1);
    // Lift's y of 2 arrives as the offset, now on the host side of the puff and no longer on the
    // target side of the arrow.
    EXPECT_EQ(buffer[0].SiteOperation.Offset, FVector(0, 2, 0));
    EXPECT_EQ(range.Shown().Get<ModelActorStateComponent>(puff).SiteOperationState.Progress, FP(2));

    // The same impact applied by another launch effect creates nothing here.
    range.Apply("Hit", Target::FromEntity(range.Cow), Target::FromEntity(range.Calf), false, {},
                {.LaunchEffectId = range.EffectId("Zap")});
    EXPECT_EQ(calf.Children.size(), 1u);
}

TEST(ActionActors, ABeamIsPlacedAfterBothEndsAndHearsWhenOneGoes)
{
    Shooting range;
    // The cow stays at tier 0 and the calf is raised to 2, so the beam must land on 3, one above
    // the higher of its ends. A beam that looked at the cow alone would get 1.
    range.Shown().Get<ModelActorTierComponent>(range.ScopeOf(range.Calf)->Root->Actor).Tier = 2;
    range.Apply("Tether", Target::FromEntity(range.Cow), Target::FromEntity(range.Calf));
    const auto& [key, scope] = *range.Actors().Scopes().rbegin();
    ASSERT_EQ(key.Type, ActorScopeKeyType::PresentationEntity);
    ActorNode& beam = *scope->Root;
    EXPECT_EQ(range.Shown().Get<ModelActorTierComponent>(beam.Actor).Tier, 3);
    EXPECT_EQ(range.Shown().Get<ModelActorComponent>(beam.Actor).HostType, ModelActorHostType::Beam);
    EXPECT_TRUE(range.Actors().IsBeam(beam));

    ActorNode& calf = *range.ScopeOf(range.Calf)->Root;
    // The destroy goes straight into the calf's own queue and is handled by the next draw. Ray
    // declares no events, so no term of the beam answers by removing it.
    calf.PendingEvents.push_back({.Type = Type::ActorDestroy});
    range.Draw();
    ASSERT_EQ(beam.PendingEvents.size(), 0u) << "handled in the same update";
    EXPECT_EQ(range.Actors().Scopes().rbegin()->second.get(), scope.get()) << "the beam's own terms decide";

    // A beam between two places has a scope of its own too; one to a unit without actors is not made.
    const std::size_t scopes = range.Actors().ScopeCount();
    range.Apply("Tether", Target::FromLocation({}), Target::FromLocation({1, 0, 0}));
    EXPECT_EQ(range.Actors().ScopeCount(), scopes + 1);
    // An entity with only a position has no actor scope, so the beam lacks one end and the count
    // stays where the previous beam left it.
    range.Apply("Tether", Target::FromEntity(range.Cow),
                Target::FromEntity(range.Sim.World.Create<PositionComponent>()));
    EXPECT_EQ(range.Actors().ScopeCount(), scopes + 1);
}

TEST(ActionActors, ABeamOfAPersistentEffectWithoutAScopeStillRunsItsTermsAndLeavesNothing)
{
    Shooting range;
    const std::size_t scopes = range.Actors().ScopeCount();
    const int actors = range.ActorEntities();
    // The source is a new entity that has no scope. Flash destroys itself on its create term, so
    // both counts must be back at their earlier values after the draw in Apply.
    range.Apply("Glue", Target::FromEntity(range.Cow), Target::FromEntity(range.Calf), false,
                range.Sim.World.Create<PositionComponent>());
    EXPECT_EQ(range.Actors().ScopeCount(), scopes);
    EXPECT_EQ(range.ActorEntities(), actors) << "the flash destroyed itself";
}

TEST(ActionActors, RidingHostsTheRidersBodyOnTheLaunchSiteAndDroppingGivesItBack)
{
    Shooting range;
    range.Apply("Ride", Target::FromEntity(range.Cow), Target::FromEntity(range.Calf));
    const ActorNode& cow = *range.ScopeOf(range.Cow)->Root;
    // This is the entity of the calf's body in the presentation, not the unit; the host and the
    // tier are kept there.
    const Entity calf = range.ScopeOf(range.Calf)->Root->Actor;
    const ModelHost& host = range.Shown().Get<ModelActorComponent>(calf).Host;
    EXPECT_EQ(host.Type, ModelHostType::AttachUnit);
    EXPECT_EQ(host.ActorHost, (ActorHost{cow.Actor, cow.HostSites.at("Horn")}));
    // The calf now hangs on the cow, which is at tier 0, so it moves one tier up.
    EXPECT_EQ(range.Shown().Get<ModelActorTierComponent>(calf).Tier, 1);

    range.Apply("Drop", Target::FromEntity(range.Cow), Target::FromEntity(range.Calf));
    // Dropping ties the body to its simulation entity again, and without a host above it the tier
    // returns to 0.
    EXPECT_EQ(range.Shown().Get<ModelActorComponent>(calf).Host.Type, ModelHostType::SimulationEntity);
    EXPECT_EQ(range.Shown().Get<ModelActorTierComponent>(calf).Tier, 0);
}

} // namespace
} // namespace ZEVO::Testing
