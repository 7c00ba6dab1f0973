/*
 * Checks the text that the selected-unit page shows, and when the page is shown at all. The
 * fixture runs a small match from inline definitions and, per frame, passes control from the
 * simulation through interpolation and UI state to the panel, which writes into a label the tests
 * read back. Some tests drive that whole chain through the fixture, while others hand components
 * straight to the text formatters and compare exact strings. A last parameterised test renders the
 * page with a real graphics backend at two sizes and samples one pixel.
 */
#include "Engine/Common/DebugToggle.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/PassiveBehaviors/PassiveBehaviors.h"
#include "Engine/Simulation/Units/TagSystem.h"
#include "Engine/UI/HudPanels/SelectedUnitPanel.h"
#include "Engine/UI/UiState/UiStateSystem.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"
#include "Tests/Platform/Ui/Support/UiStage.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace ZEVO::Engine::UI {
namespace {

using namespace Platform;
using Components::UiCommandType;
using testing::HasSubstr;

// Stands in for the player's selection, so a test picks units by assigning the vector. The
// returned span points into that vector, so it is valid only until the next assignment.
struct PickedUnits : LocalSelection {
    std::span<const Entity> SelectedEntities() const override { return Selected; }
    std::vector<Entity> Selected;
};

/// A match of player 1 with a developer's page on its selection, drawn once for each simulation frame.
struct SelectedUnit : testing::Test, Testing::TestGame {
    // The null backend is the default because the text checks need no pixels; the picture test
    // passes Gl and its own size. The status page is built inactive, so a test that finds it
    // active knows the panel switched it on.
    explicit SelectedUnit(Testing::Backend backend = Testing::Backend::Null, int width = 400, int height = 300)
        : TestGame({.Definitions = R"({
              "units": {
                "Mage": {"level": 2, "cardName": "Sage", "components": {"health": {"maxHealth": 100, "startHealth": 60},
                                        "mana": {"maxMana": 40, "startMana": 10}, "shield": {"maxShield": 8},
                                        "movement": {"moveSpeed": 3}},
                         "references": {"weaponList": ["Staff"], "abilityList": ["Blink"],
                                        "tagList": [{"name": "Armed", "count": 2}, {"name": "Engine"}]}},
                "Knight": {"components": {"health": {"maxHealth": 10}}}},
              "effects": {"Poke": {"damage": {"damageAmount": 1}}},
              "weapons": {"Staff": {"effect": "Poke", "stats": {"period": 2}}},
              "abilities": {"Blink": {"effect": "Poke", "stats": {"maxCharge": 3}}},
              "behaviors": {"Burn": {"duration": 4, "independentStackType": {}},
                            "Ward": {"damageResponse": {"cooldown": 5}}}})",
                    .Waypoints = R"({"Road": {"Route": [[[-1,0,0], [1,0,0]], [[-1,0,8], [1,0,8]]]}})"}),
          Stage(backend, width, height),
          Page(Stage
                   .Build(R"({"components": [{"type": "Canvas", "Scaler": {"Mode": "Expand",
                                 "ReferenceResolution": [1334, 750]}}], "children": [
              {"name": "Status", "template": "Assets/Ui/Hud/SelectedUnitStatus.prefab", "active": false}]})")
                   .Find("Status")),
          Panel(Page)
    {
        // Runs after every member is built, so State already exists although it is declared below
        // Panel. The command asks for the Selected mode, the same one Frame() looks up.
        Sim.Data.CurrentPlayerId = 1;
        State.EnqueueUiCommand({.Type = UiCommandType::ShowUnitStatusUi,
                                .TypeId = 1,
                                .UnitStatusMode = Components::UnitStatusMode::Selected});
    }

    /// Simulation frames, each followed by a pass of the page.
    void Draw(int frames = 1)
    {
        // The order matters: the simulation steps first, interpolation and UI state then follow
        // it, and the panel reads the frame last. Moving Panel.Update earlier would show the
        // previous frame's selection.
        for (int i = 0; i < frames; ++i) {
            // Drawn lives in the fixture, so frame numbers keep rising across separate Draw calls.
            // The first frame is number 0 at time 0, the second number 1 at 0.0625.
            Sim.Input->SetHostFrame(Drawn++, static_cast<float>(Time.Now));
            Worlds.GetSimulationSystemGroup().Update();
            // One sixteenth is exact in binary, so the clock adds up without rounding drift: eight
            // frames give exactly 0.5 seconds.
            Time.Now += 1.0 / 16;
            Time.Delta = 1.0f / 16;
            Interpolation.Update();
            State.Update();
            Panel.Update(Frame(), Toggles.Current().ShowUnitInfo, Sim);
        }
    }

    // Dereferences without a check, so a status frame for the Selected mode must exist. Draw meets
    // this by calling it after State.Update.
    UnitStatusFrame& Frame() { return *State.GetUnitStatusFrame(Components::UnitStatusMode::Selected, {}, 1); }
    // Searches with Search::All because the tests also read the label while the page is inactive.
    std::string Text() const { return Page->GetInChildren<Label>(Search::All)->Text; }

    // Members are built in declaration order, and the later ones take the earlier ones: Page is
    // found in Stage, Panel takes Page, Interpolation takes Time, and State takes Interpolation,
    // Picked and Toggles. Keep that order when adding members.
    Testing::UiStage Stage;
    SceneObject* Page;
    SelectedUnitPanel Panel;
    SceneTime Time;
    Presentation::InterpolationSystem Interpolation{Worlds.PresentationWorld(), Sim, Time};
    PickedUnits Picked;
    // The developer's panel starts open, so a test only has to set a switch in Stored for
    // Current() to report it.
    DebugToggle Toggles{.IsPanelActive = true};
    UiStateSystem State{Worlds.PresentationWorld(), Sim, Interpolation, Picked, UiStateDeveloper{.Toggles = &Toggles}};
    int Drawn = 0;
};

TEST_F(SelectedUnit, ThePageShowsOnlyWhileTheSwitchIsOnAndCountsTheSelection)
{
    const Entity a = Spawn("Knight"), b = Spawn("Knight");
    // A marker text: if the hidden page built its text anyway, the marker would be overwritten.
    Page->GetInChildren<Label>(Search::All)->Text = "untouched";
    Picked.Selected = {a, b};
    Draw();
    EXPECT_FALSE(Page->IsActiveSelf());
    EXPECT_EQ(Text(), "untouched") << "no text is built while hidden";

    Toggles.Stored.ShowUnitInfo = true;
    Draw();
    EXPECT_TRUE(Page->IsActiveSelf());
    EXPECT_EQ(Text(), "Selected 2 units.");
    Picked.Selected = {};
    Draw();
    EXPECT_EQ(Text(), "No selection");

    // The developer's panel closed: its switches no longer count.
    Toggles.IsPanelActive = false;
    Draw();
    EXPECT_FALSE(Page->IsActiveSelf());
    // Turns the page back on before Hide, since it is already inactive here and the last check
    // would otherwise hold without Hide doing anything. No Draw follows Hide, so the page must go
    // inactive at once.
    Toggles.IsPanelActive = true;
    Draw();
    Panel.Hide();
    EXPECT_FALSE(Page->IsActiveSelf());
}

TEST_F(SelectedUnit, ThePageOfOneUnitListsEveryPartInOrder)
{
    const Entity mage = Spawn("Mage", 2, 3);
    // Registered after the unit was spawned with both of its tags, yet the expected text lists
    // only Armed, so the name is filtered when the text is built.
    Sim.Data.TagDic.AddBuiltinTag("Engine");
    Toggles.Stored.ShowUnitInfo = true;
    Picked.Selected = {mage};
    Draw();
    // Every heading opens with this markup, passed as {0}. The entity goes in as {1}, so the
    // expected text does not depend on which number the unit was given.
    const std::string h = "<b><color=#8900FF>";
    EXPECT_EQ(Text(), fmt::format("{0}Name</color></b>: Mage, Entity: {1}, level:2\n"
                                  "{0}Player</color></b>: 1, Team: 1\n"
                                  "{0}State</color></b>: TD: DoNothing, RandomAttack, None, Target:Entity.Null\n\n"
                                  "{0}Health</color></b>: 60/100 - Regen Delay 0 "
                                  "{0}Shield</color></b>: 8/8 - Regen Delay 0 "
                                  "{0}Mana</color></b>: 10/40 - Regen Delay 0\n"
                                  "{0}Target Priority</color></b>: 10\n"
                                  "{0}Flags</color></b>:  Ground Selectable\n"
                                  "{0}Global Tags</color></b>: [Armed: Inf  2]\n"
                                  "{0}Behavior</color></b>: \n"
                                  "{0}Weapon</color></b>: \n  Attack Speed: 1 (+0)\n  (Staff, Enabled, Ready, 0.0, 0.0)"
                                  "    CriticalChance: 0 +(0)\n"
                                  "{0}Ability</color></b>: \n  (Blink, Enabled, Show, Ready, 3/3,0.0, 0.0)"
                                  "    CriticalChance: 0 +(0)\n"
                                  "{0}Movement</color></b>: \n  Type: Idle Speed: 3, Height: 0 BlockedByRVO: False, "
                                  "Reached Destination: False\n  Direction: (2.0, 0.0, 3.0) -> (0.0, 0.0, 0.0)\n"
                                  "{0}Waypoint</color></b>: \n  not on waypoint.\n"
                                  "{0}Value</color></b>: Cost: 0   Additional Cost: 0   Bounty: 0\n"
                                  "{0}Damage</color></b>: 0, Kill: 0, CardName: Sage\n"
                                  "{0}Selection</color></b>: priority 0\n",
                                  h, mage.ToString()));
}

TEST_F(SelectedUnit, TheBlocksNameWhatIsSetAndHowLongItLasts)
{
    using namespace SelectedUnitText;
    // With all three behaviours left at their defaults none is enabled, and the fallback text
    // appears. Below, each enabled one adds its own line.
    EXPECT_EQ(FormatUnitBehavior({}, {}, {}), "Invalid behavior type.");
    TdBehaviorComponent td{.Enabled = true, .TdBehaviorType = Components::BehaviorType::TdTower};
    td.EngageStatus = Components::EngageStatus::Engaged;
    const WanderBehavior wander{.Enabled = true, .TargetPosition = {1, 0, 2}, .ChangeLocationCd = FP(3)};
    GenericControllableUnitBehavior generic{.Enabled = true, .BehaviorState = Components::BehaviorState::Follow};
    generic.TargetEntity = {4, 1};
    EXPECT_EQ(FormatUnitBehavior(td, wander, generic), "TD: TdTower, RandomAttack, Engaged, Target:Entity.Null\n"
                                                       "Wander: RandomAttack, Target Position: (1.0, 0.0, 2.0), CD: 3\n"
                                                       "Generic Controllable: Follow, Target:Entity(4:1)\n");

    UnitStatsComponent stats;
    stats.UnitState.Set(Components::UnitStateFlags::Dead | Components::UnitStateFlags::Air, true);
    stats.UnitState.Immortal = {1, 2};
    stats.UnitState.SuppressAbility = {0, 1};
    // The pair 1 and -1 adds up to 0 and prints nothing, while 0 and 1 above still prints.
    stats.UnitState.Stealth = {1, -1};
    EXPECT_EQ(FormatUnitStats(stats), " Dead Air [Invulnerable: (1,2)] [no ability: (0,1)]");

    // A tag of the engine's own is left out; one that never ends is infinite.
    const Entity mage = Spawn("Mage");
    Sim.Data.TagDic.AddBuiltinTag("Engine");
    Sim.Tags->AddTag(mage, Components::GlobalEffectTreeId, "Armed", FP::FromDouble(3.25), 1);
    // A duration of 9999 prints as Inf. It stays an entry of its own beside the definition's Armed
    // with count 2, so the same name appears three times.
    Sim.Tags->AddTag(mage, Components::GlobalEffectTreeId, "Armed", FP(9999), 1);
    EXPECT_EQ(FormatUnitTags(Sim, Buffer<UnitTagBufferElement>(mage)),
              "[Armed: Inf  2][Armed:  03.25)  1][Armed: Inf  1]");

    EXPECT_EQ(FormatWaypoint(Sim.Data.WaypointsData, {}), "\n  not on waypoint.");
    WaypointsMoveComponent onRoad{.WaypointsMoveState = Components::WaypointsMoveState::Moving,
                                  .WaypointsId = RouteId("Road"),
                                  .WaypointsNodeIndex = 1};
    onRoad.RemainingNodeDistance = FP(5);
    // The printed RD is the sum of both distances: 5 + 0.5 = 5.5.
    onRoad.DistanceToNextNode = FP::Half;
    EXPECT_EQ(FormatWaypoint(Sim.Data.WaypointsData, onRoad), "\n  Moving, Road, 1, RD: 5.5");
}

TEST_F(SelectedUnit, PassiveBehaviorsShowTheirStacksClocksAndCooldown)
{
    const Entity mage = Spawn("Mage");
    Simulation::ApplyPassiveBehavior(Sim, BehaviorId("Burn"), mage, mage, mage, {});
    // Eight steps age the first Burn by half a second, so the two stacks differ: one elapsed time
    // of 0.5 and one of 0.0, each with count 1.
    Step(8);
    Simulation::ApplyPassiveBehavior(Sim, BehaviorId("Burn"), mage, mage, mage, {});
    Simulation::ApplyPassiveBehavior(Sim, BehaviorId("Ward"), mage, mage, mage, {});
    // Copies the buffer, so the edits below change only what is formatted and not the unit.
    std::vector<PassiveBehaviorBufferElement> passives(Buffer<PassiveBehaviorBufferElement>(mage).begin(),
                                                       Buffer<PassiveBehaviorBufferElement>(mage).end());
    // Two entries for three applications: the second Burn joined the first as a stack. The
    // assertion stops the test before passives[1] could be read out of range.
    ASSERT_EQ(passives.size(), 2u);
    passives[1].DamageResponseStatus.RemainingCooldown = FP(2);
    passives[1].Progress = FP::Half;
    EXPECT_EQ(SelectedUnitText::FormatBehaviors(Sim, passives),
              "\n (Burn: Enabled,  Stack: 2, Duration: 4.0, IsStackIndependent: True, "
              "Stacks ElapsedTimes: [(0.5: 1), (0.0: 1)])"
              "\n (Ward: Enabled,  Stack: 1, Duration: Forever, IsStackIndependent: False, ElapsedTime: 0.5)"
              " DamageResponse: 2.0");
    // A disabled entry reports a stack of 0 instead of 1. Only that part of the text is compared.
    passives[1].Enabled = false;
    EXPECT_THAT(SelectedUnitText::FormatBehaviors(Sim, passives), HasSubstr("(Ward: Disabled,  Stack: 0,"));
}

/// The page of a unit with passive behaviours and tags, drawn for a person to look at; the check only catches a page
/// that draws nothing.
class SelectedUnitPicture : public SelectedUnit, public testing::WithParamInterface<Vec2> {
protected:
    // GetParam is static in GoogleTest and its value is set before the fixture is built, so it can
    // be used while the base class is still being constructed.
    SelectedUnitPicture()
        : SelectedUnit(Testing::Backend::Gl, static_cast<int>(GetParam().x), static_cast<int>(GetParam().y))
    {}
};

TEST_P(SelectedUnitPicture, ShowThePage)
{
    const Entity mage = Spawn("Mage", 2, 3);
    Simulation::ApplyPassiveBehavior(Sim, BehaviorId("Burn"), mage, mage, mage, {});
    Simulation::ApplyPassiveBehavior(Sim, BehaviorId("Ward"), mage, mage, mage, {});
    Sim.Tags->AddTag(mage, Components::GlobalEffectTreeId, "Armed", FP(12), 1);
    Toggles.Stored.ShowUnitInfo = true;
    Picked.Selected = {mage};
    Draw(8);
    // Draw updates the panel but never runs the stage, so the stage needs frames of its own before
    // the picture is taken.
    Stage.RunFrames(2);
    const Image picture = Stage.SavePicture(
        fmt::format("hud-selected-unit-{}x{}", static_cast<int>(GetParam().x), static_cast<int>(GetParam().y)));
    // Near the page's upper left corner, in canvas units from the lower left.
    const Vec2 scale = GetParam() / Vec2(1334, 750);
    // Image rows count from the top, hence the flip of y. At 1334x750 the sample is column 900,
    // row 749 - 620 = 129; at 1920x1080 it is column 1295, row 1079 - 892 = 187.
    const Color colour =
        picture.At(static_cast<int>(900 * scale.x), picture.Height - 1 - static_cast<int>(620 * scale.y));
    // A black pixel sums to 0 and fails.
    EXPECT_GT(colour.R + colour.G + colour.B, 0.05f);
}

// The first size equals the canvas reference resolution, so its scale is 1; the second enlarges
// the page by about 1.44.
INSTANTIATE_TEST_SUITE_P(Landscape, SelectedUnitPicture, testing::Values(Vec2(1334, 750), Vec2(1920, 1080)));

} // namespace
} // namespace ZEVO::Engine::UI
