/*
 * Feeds pointer events straight into the local input system, without a screen or a camera, and
 * checks selection, orders, script calls and the whitelist that applies while input is blocked.
 * Events carry a ray straight down onto a ground point, wait in a queue, and are worked off by
 * later updates, whose commands the simulation then carries out. Alongside this, the ray tests and
 * the preference between two units under the pointer are checked as plain functions, with no game
 * at all.
 */
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/Simulation/Units/UnitQueries.h"
#include "Engine/UI/PlayerInput/LocalInputSystem.h"
#include "Engine/UI/PlayerInput/SelectionRays.h"
#include "Platform/Scene/Scene.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"
#include "Tests/Engine/UI/GameUi/Support/PointerGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace ZEVO::Engine::UI {
namespace {

using testing::ElementsAre;
using Type = LocalInputSystem::InputEventType;

/// A match of player 1 seen from straight above, drawn once for each simulation frame.
struct Pointer : Testing::PointerGame {
    Pointer()
        : PointerGame({.Definitions = R"({"units": {
            "Hero": {"components": {"movement": {"moveSpeed": 4}, "health": {"maxHealth": 10},
                                    "behavior": {"genericControllableUnit": {}}}},
            "Tower": {"components": {"unit": {"unitType": "STRUCTURE"}, "health": {"maxHealth": 10}}}}})"})
    {}

    /// The local player's systems, in their order.
    void Present()
    {
        // Local comes last, so that it works on positions, selection and targets already refreshed
        // in the same pass.
        for (Platform::System* system :
             std::initializer_list<Platform::System*>{&Interpolation, &Selected, &Target, &PreSelection, &Local})
            system->Update();
    }

    void Draw(int frames = 1)
    {
        // The simulation runs before the presentation, so a command issued by Present waits for
        // the next pass.
        for (int i = 0; i < frames; ++i) {
            Simulate();
            Advance();
            Present();
        }
    }

    /// An event with the ray straight down onto the ground point.
    LocalInputSystem::InputEvent At(Type type, float x, float z, bool onUi = false) const
    {
        // The ray starts 20 above the ground and points straight down, so it meets the ground at
        // exactly (x, 0, z), and a unit spawned at the same x and z lies on it.
        return {.Type = type,
                .RayStart = {FP::FromFloat(x), 20, FP::FromFloat(z)},
                .RayDirection = {0, -1, 0},
                .InputOnUi = onUi};
    }
    // Queues the events and runs nothing; a test has to call Draw or Present for them to be
    // handled.
    void Send(std::initializer_list<LocalInputSystem::InputEvent> events)
    {
        for (const auto& event : events)
            Local.EnqueueInputEvent(event);
    }
    void Click(Type down, Type up, float x, float z, int frames = 4)
    {
        // Press and release go into the queue together, and such a pair needs three updates. With
        // fewer than three frames the click would still be unfinished; the default of 4 leaves one
        // more for the simulation.
        Send({At(down, x, z), At(up, x, z)});
        Draw(frames);
    }
    bool IsSelected(Entity unit) const { return Simulation::IsUnitSelected(Sim, unit); }
};

TEST(RayTests, PlanesBoxesAndSpheres)
{
    using Platform::Vec3;
    // The plane through the origin with its normal pointing up: the first three numbers are the
    // normal, the last its offset.
    const Platform::Vec4 ground{0, 1, 0, 0};
    struct Case {
        Vec3 Start, Direction;
        std::optional<float> Distance;
    };
    // From a height of 5 straight down the distance is 5. A ray along the plane and one that
    // points away from it have no hit, and neither has one that starts 0.05 above, since that is
    // nearer than the smallest distance of 0.1 passed in.
    for (const Case c : {Case{{0, 5, 0}, {0, -1, 0}, 5.0f}, Case{{0, 5, 0}, {1, 0, 0}, {}},
                         Case{{0, 0.05f, 0}, {0, -1, 0}, {}}, Case{{0, 5, 0}, {0, 1, 0}, {}}})
        EXPECT_EQ(RayPlane(c.Start, c.Direction, ground, 0.1f), c.Distance) << c.Start.y << " " << c.Direction.x;

    const Platform::Quat turned = Platform::FromEuler({0, 45, 0});
    // The box is 2 wide in full, so its top is at 1, and a ray from 10 enters after 9. The turn
    // about the vertical axis leaves the height of the top alone.
    EXPECT_NEAR(*RayCube({0, 10, 0}, {0, -1, 0}, {}, Vec3(2), turned), 9, 1e-5);
    EXPECT_NEAR(*RayCube({-10, 0, 0}, {1, 0, 0}, {}, Vec3(2), Platform::NoRotation), 9, 1e-5);
    EXPECT_FALSE(RayCube({0, 0, 0}, {0, -1, 0}, {}, Vec3(2), Platform::NoRotation)) << "from inside";
    EXPECT_FALSE(RayCube({5, 10, 0}, {0, -1, 0}, {}, Vec3(2), Platform::NoRotation)) << "beside it";

    // A start inside the sphere is a hit at distance 0, at the start itself, whereas the box above
    // reports nothing from inside.
    const auto inside = CheckRaySphereIntersection({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 2);
    EXPECT_EQ(inside->Distance, FP(0));
    EXPECT_EQ(inside->Point, FVector());
    EXPECT_EQ(CheckRaySphereIntersection({5, 0, 0}, {0, 0, 1}, {0, 0, 0}, 2), std::nullopt);
    // The sphere's near side is at x = -2, which is 3 away from a start at -5.
    EXPECT_EQ(CheckRaySphereIntersection({-5, 0, 0}, {1, 0, 0}, {0, 0, 0}, 2)->Distance, FP(3));
}

TEST(Picking, PreferenceBetweenTwoUnitsUnderThePointer)
{
    using Components::UnitType;
    const auto unit = [](int team, UnitType type) { return UnitComponent{.TeamId = team, .Info = {.UnitType = type}}; };
    UnitStatsComponent alive, dead, unselectable, important;
    alive.EntityState = dead.EntityState = unselectable.EntityState = important.EntityState =
        Components::EntityState::Normal;
    alive.UnitState.Set(UnitStateFlags::Selectable, true);
    // These copies are taken after the Selectable flag is set. The dead unit thus differs from the
    // living one by its Dead flag alone, and the important one by its priority alone, while the
    // unselectable one keeps the flag unset.
    important = alive;
    important.SelectionPriority = 3;
    dead = alive;
    dead.UnitState.Set(UnitStateFlags::Dead, true);
    TdBehaviorComponent plain, hero{.Enabled = true, .TdBehaviorType = BehaviorType::TdHero},
        pet{.Enabled = true, .TdBehaviorType = BehaviorType::TdHeroPet};
    // One question to Prefer: whether the first unit, with its stats, behaviour and distance, wins
    // over the second.
    struct Case {
        const char* Name;
        UnitComponent First;
        UnitStatsComponent FirstStats;
        TdBehaviorComponent FirstBehavior;
        int FirstDistance;
        UnitComponent Second;
        UnitStatsComponent SecondStats;
        TdBehaviorComponent SecondBehavior;
        int SecondDistance;
        bool Prefer;
    };
    const UnitComponent mine = unit(1, UnitType::Unit), theirs = unit(2, UnitType::Unit),
                        tower = unit(1, UnitType::Structure), missile = unit(1, UnitType::Missile);
    // Where something other than distance should decide, the expected winner is mostly given the
    // larger distance, 9 against 1, so that a comparison by distance would get the row wrong.
    // Equal units at equal distances give false, so the first has to be strictly better to win.
    // The 1 passed to Prefer is the local player's team.
    for (const Case& c : std::initializer_list<Case>{
             {"alive over dead", mine, alive, plain, 9, mine, dead, plain, 1, true},
             {"selectable", mine, unselectable, plain, 1, mine, alive, plain, 9, false},
             {"own team", mine, alive, plain, 9, theirs, alive, plain, 1, true},
             {"other team", theirs, alive, plain, 1, mine, alive, plain, 9, false},
             {"priority beats distance", mine, important, plain, 9, mine, alive, plain, 1, true},
             {"hero", mine, alive, hero, 9, mine, alive, plain, 1, true},
             {"pet", mine, alive, pet, 1, mine, alive, plain, 9, false},
             {"nearer", mine, alive, plain, 1, mine, alive, plain, 2, true},
             {"tie keeps the first", mine, alive, plain, 2, mine, alive, plain, 2, false},
             {"unit over tower", mine, alive, plain, 9, tower, alive, plain, 1, true},
             {"tower over missile", tower, alive, plain, 9, missile, alive, plain, 1, true},
             {"missile never", missile, alive, plain, 1, tower, alive, plain, 9, false}})
        EXPECT_EQ(SelectTargetSystem::Prefer(1, c.First, c.FirstStats, c.FirstBehavior, c.FirstDistance, c.Second,
                                             c.SecondStats, c.SecondBehavior, c.SecondDistance),
                  c.Prefer)
            << c.Name;
}

TEST(LocalInput, ALeftClickSelectsAUnitAndARightClickMovesIt)
{
    Pointer game;
    const Entity hero = game.Spawn("Hero", 4, 4);
    // Gives the new unit frames in which to be simulated and presented before the pointer looks
    // for it.
    game.Draw(2);
    game.Click(Type::MouseLeftButtonDown, Type::MouseLeftButtonUp, 4, 4);
    EXPECT_TRUE(game.IsSelected(hero));
    EXPECT_THAT(game.Selected.SelectedEntities, ElementsAre(hero));

    // The walk from 4 to 10 takes time, hence the 40 frames, and the check asks for having passed
    // 8 rather than for arrival.
    game.Click(Type::MouseRightButtonDown, Type::MouseRightButtonUp, 10, 4, 40);
    EXPECT_GT(game.Position(hero).x, FP(8));
    EXPECT_EQ(game.Outbox.Feedback.at(0).Type, Components::CommandFeedback::Kind::CommandMove);

    // The unit is near x = 10 by now, so nothing stands at (-5, -5).
    game.Click(Type::MouseLeftButtonDown, Type::MouseLeftButtonUp, -5, -5);
    EXPECT_FALSE(game.IsSelected(hero)) << "a click on empty ground deselects";
}

TEST(LocalInput, APressAndAReleaseOfOneFrameTakeThreeUpdates)
{
    Pointer game;
    const Entity hero = game.Spawn("Hero", 4, 4);
    game.Draw(2);
    game.Send({game.At(Type::MouseLeftButtonDown, 4, 4), game.At(Type::MouseLeftButtonUp, 4, 4)});
    for (int update = 0; update < 2; ++update) {
        // Calls Present by itself, to count updates exactly. The four simulation steps after each
        // one give a selection command time to act, so a unit still unselected means that the
        // command wasn't sent, and not that it was late.
        game.Present();
        for (int frame = 0; frame < 4; ++frame)
            game.Simulate();
        EXPECT_FALSE(game.IsSelected(hero)) << "update " << update;
    }
    // The third update completes the click, and the same four steps now bring the selection.
    game.Present();
    for (int frame = 0; frame < 4; ++frame)
        game.Simulate();
    EXPECT_TRUE(game.IsSelected(hero));
}

TEST(LocalInput, TheHudTakesClicksOverIt)
{
    Pointer game;
    const Entity hero = game.Spawn("Hero", 4, 4);
    game.Draw(2);
    // The two halves of the test put the interface under one end of the click each: first under
    // the press, then under the release. Either is enough to keep the unit from being selected.
    game.Send({game.At(Type::MouseLeftButtonDown, 4, 4, /*onUi=*/true), game.At(Type::MouseLeftButtonUp, 4, 4)});
    game.Draw(4);
    EXPECT_FALSE(game.IsSelected(hero));
    game.Send({game.At(Type::MouseLeftButtonDown, 4, 4), game.At(Type::MouseLeftButtonUp, 4, 4, /*onUi=*/true)});
    game.Draw(4);
    EXPECT_FALSE(game.IsSelected(hero)) << "a release over the HUD drops the press";
}

TEST(LocalInput, ScriptsTakeOverTheButtonsTheyAskFor)
{
    // Captures from before the game is built, so the list holds the errors of the whole test,
    // which are just the two expected ones.
    Testing::LogCapture log;
    Pointer game;
    // A button id of 3 and an event type of 2 are out of range; both calls are refused with a
    // logged error that names the bad value. The two valid calls below add no error.
    game.Local.SetMouseOverride(3, 0);
    game.Local.SetMouseOverride(0, 2);
    EXPECT_THAT(log.Errors, ElementsAre("invalid mouse button id: 3", "invalid mouse event type: 2"));
    game.Local.SetMouseOverride(0, 0);
    game.Local.SetMouseOverride(0, 1);
    game.Draw();
    game.Click(Type::MouseLeftButtonDown, Type::MouseLeftButtonUp, 2, 3);
    // Only the beginning is compared, since the rest of the call depends on the pointer.
    EXPECT_THAT(game.Scripts.Texts(), testing::Contains(testing::StartsWith("OnMouseButton(0, 0,")));
}

TEST(LocalInput, TapsMoveTheSelectedUnitsOrSelectOne)
{
    Pointer game;
    const Entity hero = game.Spawn("Hero", 4, 4);
    const Entity tower = game.Spawn("Tower", -4, -4);
    game.Draw(2);
    game.Click(Type::TouchDown, Type::TouchUp, 4, 4);
    EXPECT_TRUE(game.IsSelected(hero)) << "drag unit";
    // With a mobile unit selected, a tap on the ground is a move order, and issuing it clears the
    // selection. The right click of the mouse test gets its order from a different button.
    game.Click(Type::TouchDown, Type::TouchUp, 10, 4, 40);
    EXPECT_GT(game.Position(hero).x, FP(8));
    EXPECT_FALSE(game.IsSelected(hero)) << "the order ends the selection";

    game.Click(Type::TouchDown, Type::TouchUp, -4, -4);
    EXPECT_TRUE(game.IsSelected(tower));
    // A tower has no movement component to carry out an order, so here the same tap just drops the
    // selection.
    game.Click(Type::TouchDown, Type::TouchUp, 0, 8);
    EXPECT_FALSE(game.IsSelected(tower)) << "a tap on the ground with only a tower selected";
}

TEST(LocalInput, ABlockedPlayfieldAcceptsOnlyWhitelistedTargets)
{
    Pointer game;
    const Entity hero = game.Spawn("Hero", 4, 4), other = game.Spawn("Hero", -4, 4);
    game.Draw(2);
    // Blocking comes first, then the exception. Both taps fall on selectable units of the same
    // kind, so the whitelist alone accounts for their different results.
    game.Local.Block(true);
    game.Local.Whitelist(other);
    game.Click(Type::TouchDown, Type::TouchUp, 4, 4);
    EXPECT_FALSE(game.IsSelected(hero));
    game.Click(Type::TouchDown, Type::TouchUp, -4, 4);
    EXPECT_TRUE(game.IsSelected(other));

    game.Local.Whitelist({10, 0, 4}, 1);
    // The circle has its centre at (10, 4) and radius 1. (11, 4) is exactly 1 away and counts;
    // (11, 5) is about 1.41 away and doesn't.
    EXPECT_TRUE(game.Local.IsPositionWhitelisted({11, 0, 4})) << "on the boundary";
    EXPECT_FALSE(game.Local.IsPositionWhitelisted({11, 0, 5}));
}

/// A script may let places through without end: one held already is not added again, and past the limit the oldest
/// goes, logged once.
TEST(LocalInput, TheWhitelistKeepsTheNewestPlacesUpToItsLimit)
{
    using Simulation::MaxWhitelisted;
    Pointer game;
    Testing::LogCapture log;
    game.Local.Block(true);
    // The same place three times takes one slot. Had each call taken its own, the loop below would
    // go past the limit and log a warning.
    for (int i = 0; i < 3; ++i)
        game.Local.Whitelist({-10, 0, 0}, 1);
    // Adds one place fewer than the limit, which together with the first place fills the list
    // exactly. The places are 1 apart with a radius of 1/4, so they don't overlap and a lookup can
    // be answered by just one of them.
    for (std::size_t i = 1; i < MaxWhitelisted; ++i)
        game.Local.Whitelist({static_cast<std::int32_t>(i), 0, 100}, FP(1) / 4);
    EXPECT_TRUE(game.Local.IsPositionWhitelisted({-10, 0, 0})) << "the first, held once";
    EXPECT_THAT(log.Warnings, testing::IsEmpty());
    // One place too many: it pushes out the oldest, at x = -10, and leaves the next oldest, at x =
    // 1.
    game.Local.Whitelist({0, 0, 200}, 1);
    EXPECT_FALSE(game.Local.IsPositionWhitelisted({-10, 0, 0}));
    EXPECT_TRUE(game.Local.IsPositionWhitelisted({1, 0, 100}));
    EXPECT_TRUE(game.Local.IsPositionWhitelisted({0, 0, 200}));
    EXPECT_THAT(log.Warnings,
                ElementsAre(testing::HasSubstr(fmt::format("A level lets through no more than {} units and as "
                                                           "many places while input is blocked",
                                                           MaxWhitelisted))));
}

/// So for units: one that went is let through no more, and may come back as the newest.
TEST(LocalInput, TheWhitelistKeepsTheNewestUnitsUpToItsLimit)
{
    using Simulation::MaxWhitelisted;
    Pointer game;
    Testing::LogCapture log;
    game.Local.Block(true);
    // Makes entity handles without spawning anything, since the whitelist compares handles and
    // doesn't need living units. Ids begin at 1 for i = 0.
    const auto unit = [](std::size_t i) { return Entity{static_cast<std::int32_t>(i) + 1, 1}; };
    for (std::size_t i = 0; i < MaxWhitelisted; ++i) {
        game.Local.Whitelist(unit(i));
        // Adding unit 0 again in each round doesn't make it newer. It keeps its place as the
        // oldest and is the first to go when the limit is passed.
        game.Local.Whitelist(unit(0));
    }
    EXPECT_THAT(log.Warnings, testing::IsEmpty());
    // Units 0 up to the limit less one fill the list, and this one pushes out unit 0. When unit 0
    // is added again below, it counts as new and pushes out unit 1, so unit 2 is then the oldest
    // left.
    game.Local.Whitelist(unit(MaxWhitelisted));
    EXPECT_FALSE(game.Local.IsEntityWhitelisted(unit(0)));
    EXPECT_TRUE(game.Local.IsEntityWhitelisted(unit(1)));
    game.Local.Whitelist(unit(0));
    EXPECT_TRUE(game.Local.IsEntityWhitelisted(unit(0)));
    EXPECT_FALSE(game.Local.IsEntityWhitelisted(unit(1)));
    EXPECT_TRUE(game.Local.IsEntityWhitelisted(unit(2)));
    EXPECT_TRUE(game.Local.IsEntityWhitelisted(unit(MaxWhitelisted)));
    // Two units were pushed out, but the warning comes once.
    EXPECT_EQ(log.Warnings.size(), 1u);
}

} // namespace
} // namespace ZEVO::Engine::UI
