/*
 * Checks the match's debug display: a text panel of coloured counts, and the shapes drawn for a
 * unit. Tests spawn into a small game and step it with Draw, which runs the simulation and then
 * the presentation twins, as the unit and behavior counts are given both worlds. Panel tests pass
 * switches in and read the finished text back from the same toggles object. Shape tests give the
 * drawing function a recorder and compare what it collected.
 */
#include "Engine/Components/Movement.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Actors/ModelActorComponents.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/UI/MatchDiagnostics/DebugHud.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Tween/Tweener.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace ZEVO::Engine::UI {
namespace {

using testing::ElementsAre;

// Low is the green end and High the red end, even when Low is the larger number, as with 60 and
// 16. Halfway is full yellow. 40 lies a quarter of the way from 20 to 100, so green stays full and
// red is half of 255, cut to 7f. A value beyond the red end, such as 4000 against 3000, stays
// plain red.
TEST(DebugHud, ValuesAreColouredFromGreenToRed)
{
    struct Case {
        float Value, Low, High;
        const char* Text;
    };
    for (const Case c :
         {Case{60, 60, 16, "<color=#00ff00>60</color>"}, Case{16, 60, 16, "<color=#ff0000>16</color>"},
          Case{38, 60, 16, "<color=#ffff00>38</color>"}, Case{40, 20, 100, "<color=#7fff00>40</color>"},
          Case{1.5f, 0, 3000, "<color=#00ff00>1.5</color>"}, Case{4000, 0, 3000, "<color=#ff0000>4000</color>"},
          Case{2.125f, 0, 3000, "<color=#00ff00>2.12</color>"}})
        EXPECT_EQ(RedGreenColoredValue(c.Value, c.Low, c.High), c.Text) << c.Value;
}

// Stores a circle as text, radius first and then its flags, so that expectations are short
// strings; the remaining arguments are dropped.
struct Recorded : DebugShapes {
    void DrawCircle(Platform::Vec3, Platform::Vec3, float radius, Platform::Color, bool seeThrough, int,
                    bool dotted) override
    {
        Circles.push_back(fmt::format("{}{}{}", radius, seeThrough ? " see-through" : "", dotted ? " dotted" : ""));
    }
    void DrawPath(std::span<const FVector> path, float duration) override
    {
        // The span only views the caller's points, so they are copied to outlast the call.
        Paths.emplace_back(std::vector(path.begin(), path.end()), duration);
    }
    std::vector<std::string> Circles;
    std::vector<std::pair<std::vector<FVector>, float>> Paths;
};

// Both units carry the same bow of range 5 and differ in radius, 1 for Archer and 0 for Post. The
// two behaviors use the same validator, one to disable and one to remove.
struct Units : Testing::TestGame {
    Units()
        : TestGame(R"({
            "validators": {"No": {"expression": {"value": {}}}},
            "behaviors": {"Weak": {"duration": 100, "behaviorValidatorsDisable": ["No"]},
                          "Once": {"duration": 100, "behaviorValidatorsRemove": ["No"]}},
            "effects": {"Ten": {"damage": {"damageAmount": 10}}},
            "weapons": {"Bow": {"effect": "Ten", "stats": {"range": 5, "scanRange": 0, "period": 1}}},
            "units": {"Archer": {"references": {"weaponList": ["Bow"]}, "components": {"unitStats": {"radius": 1}}},
                      "Post": {"references": {"weaponList": ["Bow"]}, "components": {"unitStats": {"radius": 0}}}}})")
    {}

    // Steps the simulation, moves the clock on by 1/16, which a double holds exactly, and then
    // updates the twins. Drawn carries over between calls, so host frame numbers keep rising
    // through a test.
    void Draw(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            Sim.Input->SetHostFrame(Drawn++, static_cast<float>(Time.Now));
            Worlds.GetSimulationSystemGroup().Update();
            Time.Now += 1.0 / 16;
            Twins.Update();
        }
    }

    // Must stay declared ahead of Twins, which takes it in its initializer, since members are
    // constructed in declaration order.
    Platform::SceneTime Time;
    Presentation::InterpolationSystem Twins{Worlds.PresentationWorld(), Sim, Time};
    int Drawn = 0;
};

TEST(DebugHud, PassiveBehaviorsWithRulesCountTheirInstancesBeyondTheFirst)
{
    Units game;
    // A new unit is spawned on each pass, so the three Weak actions go to three different units.
    for (int i = 0; i < 3; ++i)
        Simulation::EnqueueApplyPassiveBehaviorAction(game.Sim, game.BehaviorId("Weak"), 1, game.Spawn("Post"));
    Simulation::EnqueueApplyPassiveBehaviorAction(game.Sim, game.BehaviorId("Once"), 1, game.Spawn("Post"));
    game.Draw(3);
    const auto [disable, remove] =
        DebugHud::GetDisableAndRemoveBehaviorNumber(game.Sim, game.Worlds.PresentationWorld());
    // Three instances less the first give 2; the single Once gives 0 but keeps its entry in the
    // list.
    EXPECT_THAT(disable, ElementsAre(std::pair<std::string, int>("Weak", 2)));
    EXPECT_THAT(remove, ElementsAre(std::pair<std::string, int>("Once", 0)));
    DebugToggle toggles{.IsPanelActive = true};
    toggles.StoredHud.ShowSceneBehaviorStatus = true;
    DebugHud().Update(toggles, 0, {.Sim = game.Sim, .Presentation = game.Worlds.PresentationWorld()});
    // Once has a count of 0 and gets no line in the text.
    EXPECT_EQ(toggles.HudText, "\nBehaviors with Disable Validators: \nWeak : <color=#00ff00>2</color>\n"
                               "\nBehaviors with Remove Validators: \n\n");
    EXPECT_THAT(DebugHud::GetUnitNumber(game.Sim, game.Worlds.PresentationWorld()),
                ElementsAre(std::pair<std::string, int>("Unit", 4), std::pair<std::string, int>("Missile", 0),
                            std::pair<std::string, int>("Structure", 0)));
}

TEST(DebugHud, AWeaponRangeReachesFromTheUnitsEdge)
{
    Units game;
    const Entity archer = game.Spawn("Archer"), post = game.Spawn("Post");
    game.Draw();
    Recorded shapes;
    DebugToggle::Switches switches{.DrawWeaponRange = true, .DrawUnitRadius = true};
    UnitEntityDebugDraw(game.Sim, archer, switches, shapes);
    // 6 is the range of 5 plus the radius of 1, the dotted circle has the bare range, and 1 is the
    // unit's own radius.
    EXPECT_THAT(shapes.Circles, ElementsAre("6", "5 see-through dotted", "1"));
    shapes.Circles.clear();
    switches.DrawUnitRadius = false;
    UnitEntityDebugDraw(game.Sim, post, switches, shapes);
    // With a radius of 0, the range from the edge is 5 + 0.
    EXPECT_THAT(shapes.Circles, ElementsAre("5"));
}

TEST(DebugHud, APlannedPathIsDrawnWithTheRoutes)
{
    Units game;
    const Entity walker = game.Spawn("Post"), idle = game.Spawn("Post");
    game.Draw();
    const std::vector<FVector> planned{{1, 0, 2}, {3, 0, 4}};
    // The way points are put on walker directly, with no path search; idle gets none and so must
    // add no path below.
    game.Sim.World.Add(walker, DynamicBuffer<PathfindingWayPoints>{{planned[0]}, {planned[1]}});
    Recorded shapes;
    UnitEntityDebugDraw(game.Sim, walker, {}, shapes);
    EXPECT_TRUE(shapes.Paths.empty()) << "the switch is off";
    const DebugToggle::Switches switches{.DrawWaypoints = true};
    UnitEntityDebugDraw(game.Sim, walker, switches, shapes);
    UnitEntityDebugDraw(game.Sim, idle, switches, shapes);
    EXPECT_THAT(shapes.Paths, ElementsAre(std::pair(planned, 0.0f))) << "once, for the unit with a path";
}

TEST(DebugHud, TheTextIsRebuiltEveryThreeSecondsOrWhenTheOptionsChange)
{
    Units game;
    game.Spawn("Post");
    game.Draw();
    DebugToggle toggles{.IsPanelActive = true};
    toggles.StoredHud.ShowSceneObjectStatus = true;
    DebugHud hud;
    const DebugHud::Sources sources{.Sim = game.Sim, .Presentation = game.Worlds.PresentationWorld()};
    // The first update builds the text at once, without waiting for three seconds to pass.
    hud.Update(toggles, 0.5f, sources);
    EXPECT_EQ(toggles.HudText, "\nUnit : <color=#00ff00>1</color>\nMissile : <color=#00ff00>0</color>\n"
                               "Structure : <color=#00ff00>0</color>\n\n");
    game.Spawn("Post");
    game.Draw();
    const std::string before = toggles.HudText;
    hud.Update(toggles, 1, sources);
    EXPECT_EQ(toggles.HudText, before) << "cooling down";
    // Even with the next update only 2 seconds have passed since the first build, so it is the
    // flag that brings in the new count.
    toggles.HudNeedUpdate = true;
    hud.Update(toggles, 1, sources);
    EXPECT_THAT(toggles.HudText, testing::HasSubstr("Unit : <color=#00ff00>2</color>"));
}

TEST(DebugHud, TheActorAndTweenLinesCountWhatTheSceneHolds)
{
    Units game;
    game.Draw();
    World& presentation = game.Worlds.PresentationWorld();
    // Bare entities with an actor component are enough to be counted.
    for (int i = 0; i < 2; ++i)
        presentation.Create(Presentation::ActorComponent{.ActorId = i + 1});
    Platform::Tweener tweens;
    // Nothing advances this tweener, so its one tween is still there when the panel counts it.
    tweens.Start(5, [] { return [](float) {}; });
    DebugToggle toggles{.IsPanelActive = true};
    toggles.StoredHud = {.ShowMemoryUsage = true, .ShowSceneActorStatus = true};
    DebugHud hud;
    hud.Update(toggles, 0, {.Sim = game.Sim, .Presentation = presentation, .Tweens = &tweens});
    EXPECT_THAT(toggles.HudText, testing::HasSubstr(" - Tweens: 1\n"));
    EXPECT_THAT(toggles.HudText, testing::EndsWith("Actor : <color=#00ff00>2</color>\n\n"));
    EXPECT_THAT(DebugHud::GetActorNumber(presentation), ElementsAre(std::pair<std::string, int>("Actor", 2)));
}

} // namespace
} // namespace ZEVO::Engine::UI
