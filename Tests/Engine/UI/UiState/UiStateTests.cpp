/*
 * Runs small matches with the UI state system attached and checks which HUD frames exist and what
 * they hold after commands, selection changes, switches and the removal of units. Tests queue UI
 * commands, which take effect in order at the next draw, and then look frames up by kind and type
 * id. Each draw simulates one frame, moves a hand-driven clock on by a sixteenth of a second, and
 * then updates interpolation and the UI state. The selection, the developer switches and the
 * recorded route drawings are plain members of the fixture that tests set or read directly.
 */
#include "Engine/Common/DebugToggle.h"
#include "Engine/Components/Movement.h"
#include "Engine/Data/Routes/WaypointsData.h"
#include "Engine/Definitions/unit.view.h"
#include "Engine/Presentation/Actors/ModelActorComponents.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/UI/UiState/UiStateSystem.h"
#include "Platform/Scene/Scene.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace ZEVO::Engine::UI {
namespace {

using Components::UiCommand;
using Components::UiCommandType;

// A selection that tests fill in by hand. The span looks into the vector itself, so it holds only
// until the vector changes.
struct PickedUnits : LocalSelection {
    std::span<const Entity> SelectedEntities() const override { return Selected; }
    Entity PreSelectedEntity() const override { return Pointed; }
    std::vector<Entity> Selected;
    Entity Pointed;
};

/// A match drawn once for each simulation frame, whose player is 1.
struct Hud : Testing::TestGame {
    // "Plain" has a health bar of type NONE, so a test can spawn one without a bar being added to
    // the frames it counts.
    Hud()
        : TestGame(
              Testing::TestLevel{.Definitions = R"({"units": {
            "Knight": {"components": {"health": {"maxHealth": 10}}},
            "Ghost": {"hideUnitStatusBar": true, "components": {"health": {"maxHealth": 10}}},
            "Ship": {"healthBar": {"type": "SHIP"}, "components": {"health": {"maxHealth": 10}}},
            "Plain": {"healthBar": {"type": "NONE"}, "components": {"health": {"maxHealth": 10}}},
            "Tower": {"healthBar": {"type": "NONE"}, "components": {"unit": {"unitType": "STRUCTURE"}, "health": {"maxHealth": 10}}}}})",
                                 .Waypoints = R"({"Road": {"Route": [[[-1,0,0], [1,0,0]], [[-1,0,8], [1,0,8]]]}})"})
    {
        Sim.Data.CurrentPlayerId = 1;
    }

    void Draw(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            Sim.Input->SetHostFrame(Drawn, static_cast<float>(Time.Now));
            Worlds.GetSimulationSystemGroup().Update();
            // A sixteenth is exact in binary, so the clock gathers no rounding error: 40 draws are
            // exactly 2.5 seconds.
            Time.Now += 1.0 / 16;
            Time.Delta = 1.0f / 16;
            ++Drawn;
            // Interpolation runs before the UI state, which was constructed with it and would
            // otherwise work from the previous draw's values.
            Interpolation.Update();
            State->Update();
        }
    }

    /// The frames of a kind and type id, by instance id.
    template <typename Frame>
    std::vector<Frame*> Frames(int typeId) const
    {
        std::vector<Frame*> found;
        for (const auto& [id, frame] : State->UiFrames) {
            // Both checks are needed, because kinds share type ids: the player panel, a unit's
            // health bar and the camera focus all use 0. The pointers still belong to the UI state
            // and must not be kept once their frame is hidden by a command.
            if (auto* one = dynamic_cast<Frame*>(frame.get()); one && one->TypeId == typeId)
                found.push_back(one);
        }
        return found;
    }

    std::vector<Entity> UnitsWithView(int typeId) const
    {
        std::vector<Entity> units;
        for (const UnitStatusFrame* frame : Frames<UnitStatusFrame>(typeId))
            units.push_back(frame->Entity);
        return units;
    }

    // Members are constructed in the order of declaration, so the clock must stand before
    // Interpolation, and all that State is given must stand before State.
    Platform::SceneTime Time;
    Presentation::InterpolationSystem Interpolation{Worlds.PresentationWorld(), Sim, Time};
    PickedUnits Picked;
    DebugToggle Toggles{.IsPanelActive = true};
    // Records the routes that are drawn. The list is not emptied between draws, so its size counts
    // every drawing so far.
    struct Routes : DebugShapes {
        void DrawCircle(Platform::Vec3, Platform::Vec3, float, Platform::Color, bool, int, bool) override {}
        void DrawWaypoint(const Data::Waypoints& route, float dispersal, float duration) override
        {
            Drawn.emplace_back(&route, dispersal, duration);
        }
        std::vector<std::tuple<const Data::Waypoints*, float, float>> Drawn;
    } Shapes;
    std::optional<UiStateSystem> State{std::in_place, Worlds.PresentationWorld(),
                                       Sim,           Interpolation,
                                       Picked,        UiStateDeveloper{.Toggles = &Toggles, .Shapes = &Shapes}};
    int Drawn = 0;
};

TEST(UiState, StartsWithThePlayerPanelTheSelectedUnitViewAndTheWaveIndicator)
{
    Hud hud;
    hud.Draw();
    ASSERT_EQ(hud.State->UiFrames.size(), 3u);
    EXPECT_EQ(hud.Frames<PlayerFrame>(0).at(0)->PlayerId, 1);
    EXPECT_EQ(hud.Frames<UnitStatusFrame>(1).at(0)->Mode, UnitStatusMode::PreSelected);
    // The wave indicator is the third frame made and instance ids count from 1, hence 3.
    EXPECT_EQ(hud.Frames<WaveStatusFrame>(2).at(0)->InstanceId, 3);
}

TEST(UiState, AShownViewKeepsItsFirstValuesAndAHiddenOneComesBackNew)
{
    Hud hud;
    const Entity knight = hud.Spawn("Plain");
    const UiCommand first{.Type = UiCommandType::ShowUnitStatusUi, .TypeId = 10, .BindingEntity = knight, .Text = "a"};
    UiCommand second = first;
    second.Text = "b";
    hud.State->EnqueueUiCommand(first);
    // Both commands name the same unit and type id within one draw, so the second finds the view
    // already there and leaves its text at "a".
    hud.State->EnqueueUiCommand(second);
    hud.Draw();
    UnitStatusFrame* label = hud.State->GetUnitStatusFrame(UnitStatusMode::Unit, knight, 10);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->TextAttributes->Text, "a");
    const int id = label->InstanceId;

    // Clearing the flag keeps the frame, so showing it again only turns it visible under its old
    // id. The hide command further down drops the frame, and the next show makes one with a higher
    // id and the new text.
    label->Visible = false;
    hud.State->EnqueueUiCommand(first);
    hud.Draw();
    EXPECT_TRUE(label->Visible);
    EXPECT_EQ(label->InstanceId, id);

    hud.State->EnqueueUiCommand({.Type = UiCommandType::HideUnitStatusUi, .TypeId = 10, .BindingEntity = knight});
    hud.State->EnqueueUiCommand(second);
    hud.Draw();
    // Looked up again, because the old pointer belongs to the frame that the hide command removed.
    label = hud.State->GetUnitStatusFrame(UnitStatusMode::Unit, knight, 10);
    EXPECT_GT(label->InstanceId, id);
    EXPECT_EQ(label->TextAttributes->Text, "b");
}

/// The labels and speech bubbles of units count toward one limit, each `UiTextBytesPerEntry` bytes of their texts as
/// one more: the oldest goes to make room, a hidden one frees its count, and one past the limit alone is not shown.
TEST(UiState, LongLabelsAndSpeechBubblesOfUnitsCountAsManyTowardTheLimit)
{
    using Simulation::MaxUnitTexts;
    using Simulation::UiTextBytesPerEntry;
    Hud hud;
    Testing::LogCapture log;
    std::vector<Entity> units;
    for (int i = 0; i < 5; ++i)
        units.push_back(hud.Spawn("Plain"));
    // Each counts 6,001: three fit, a fourth takes the place of the oldest.
    const std::string text(6'000 * UiTextBytesPerEntry, 'x');
    // Draws after each command, so every text enters in a frame of its own and their ages are
    // clear.
    const auto show = [&](Entity unit, int typeId, const std::string& shown) {
        hud.State->EnqueueUiCommand({.Type = UiCommandType::ShowUnitStatusUi,
                                     .TypeId = typeId,
                                     .BindingEntity = unit,
                                     .Title = typeId == 6 ? "T" : "",
                                     .Text = shown});
        hud.Draw();
    };
    show(units[0], 10, text);
    show(units[1], 6, text);
    show(units[2], 10, text);
    EXPECT_TRUE(log.Warnings.empty());
    // Three texts count 18,003 and a fourth makes 24,004, so MaxUnitTexts must lie between the two
    // for this test to hold. The bubble pushes out a label, which shows that both kinds share the
    // limit.
    show(units[3], 6, text);
    EXPECT_EQ(hud.UnitsWithView(10), std::vector<Entity>({units[2]}));
    EXPECT_EQ(hud.UnitsWithView(6), std::vector<Entity>({units[1], units[3]}));
    EXPECT_THAT(log.Warnings, testing::ElementsAre(testing::HasSubstr(fmt::format(
                                  "The HUD shows {} labels and speech bubbles of units at once", MaxUnitTexts))));

    // A hidden one frees its count, and views without text count nothing.
    hud.State->EnqueueUiCommand({.Type = UiCommandType::HideUnitStatusUi, .TypeId = 6, .BindingEntity = units[1]});
    // The hide command queued before it runs first in the same draw, so there is room and
    // units[2], by now the oldest, stays.
    show(units[4], 10, text);
    show(units[4], 0, "");
    EXPECT_EQ(hud.UnitsWithView(10), std::vector<Entity>({units[2], units[4]}));
    EXPECT_EQ(hud.UnitsWithView(6), std::vector<Entity>({units[3]}));
    EXPECT_EQ(hud.UnitsWithView(0).size(), 1u);

    // This text alone counts more than the limit, so removing others could not make room. It is
    // refused and the views on show stay as they were.
    show(units[0], 10, std::string((MaxUnitTexts + 1) * UiTextBytesPerEntry, 'y'));
    EXPECT_EQ(hud.UnitsWithView(10), std::vector<Entity>({units[2], units[4]}));
    // One warning came from the label pushed out earlier and one from this refusal; the hide and
    // the shows between them added none.
    EXPECT_EQ(log.Warnings.size(), 2u);
    EXPECT_THAT(log.Warnings.back(), testing::HasSubstr("does not show a unit's text of"));
}

TEST(UiState, CommandsForAnotherPlayerAreSkipped)
{
    struct Case {
        UiCommandType Type;
        int PlayerId;
        bool Applies;
    };
    // With player 1 at the HUD, a unit view for player 2 is skipped, while one for 0 or 1 is
    // shown. The player panel is the exception and appears for player 2 as well.
    for (const Case c : {Case{UiCommandType::ShowUnitStatusUi, 2, false},
                         Case{UiCommandType::ShowUnitStatusUi, 0, true}, Case{UiCommandType::ShowUnitStatusUi, 1, true},
                         Case{UiCommandType::ShowAbilitiesUi, 2, false}, Case{UiCommandType::ShowPlayerUi, 2, true}}) {
        Hud hud;
        const Entity knight = hud.Spawn("Plain");
        hud.Draw();
        // Counted after a first draw, which makes the HUD's starting frames, so the difference
        // comes from the command alone.
        const std::size_t before = hud.State->UiFrames.size();
        hud.State->EnqueueUiCommand({.Type = c.Type, .TypeId = 5, .BindingEntity = knight, .PlayerId = c.PlayerId});
        hud.Draw();
        EXPECT_EQ(hud.State->UiFrames.size() - before, c.Applies ? 1u : 0u)
            << static_cast<int>(c.Type) << " for " << c.PlayerId;
    }
}

TEST(UiState, ThePlayerPanelAndWaveIndicatorHideWhateverTheirTypeId)
{
    Hud hud;
    hud.Draw();
    // The frames have type ids 0 and 2, and the commands carry 9, which matches neither.
    hud.State->EnqueueUiCommand({.Type = UiCommandType::HidePlayerUi, .TypeId = 9, .PlayerId = 1});
    hud.State->EnqueueUiCommand({.Type = UiCommandType::HideWaveStatusUi, .TypeId = 9});
    hud.Draw();
    EXPECT_TRUE(hud.Frames<PlayerFrame>(0).empty());
    EXPECT_TRUE(hud.Frames<WaveStatusFrame>(2).empty());
}

TEST(UiState, AnUnknownCommandIsAnError)
{
    Hud hud;
    hud.State->EnqueueUiCommand({.Type = UiCommandType::Invalid});
    try {
        // The error leaves through the UI state's update, the last step of a draw, so the frame is
        // already simulated and the clock has moved on.
        hud.Draw();
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unhandled UI command type Invalid");
    }
    // This draw would throw again if the failed command were still queued.
    hud.Draw();
    EXPECT_EQ(hud.State->UiFrames.size(), 3u) << "the queue does not run again";
}

TEST(UiState, TheCameraFollowsOneUnitUntilItIsGone)
{
    Hud hud;
    const Entity first = hud.Spawn("Plain", 2, 3), second = hud.Spawn("Plain");
    hud.Draw(2);
    const auto focus = [&](Entity unit) {
        hud.State->EnqueueUiCommand(
            {.Type = UiCommandType::SetCameraFocusUnit, .BindingEntity = unit, .Duration = 0.5f, .Offset = {1, 0, 2}});
    };
    focus(first);
    // Queued in the same draw as the first focus and ignored, because a focus stays until it is
    // cleared or its unit is gone.
    focus(second);
    hud.Draw();
    CameraFocusFrame* frame = hud.Frames<CameraFocusFrame>(0).at(0);
    EXPECT_EQ(frame->Unit, first);
    // Delay is a fixed-point number with 32 fraction bits, so half a second is 0.5 times 2 to the
    // 32nd, which is 2 to the 31st.
    EXPECT_EQ(frame->Delay.RawValue(), std::int64_t(1) << 31);
    EXPECT_TRUE(frame->EntityValid);
    // The command's offset (1, 0, 2) loses its height, and x and z become the two components.
    EXPECT_EQ(frame->Offset, Platform::Vec2(1, 2));

    // The clear runs before the focus queued after it, so one draw is enough to pass from the
    // first unit to the second.
    hud.State->EnqueueUiCommand({.Type = UiCommandType::ClearCameraFocusUnit});
    focus(second);
    hud.Draw();
    EXPECT_EQ(hud.Frames<CameraFocusFrame>(0).at(0)->Unit, second);

    Simulation::EnqueueRemoveUnitAction(hud.Sim, second, /*immediately=*/true);
    hud.Draw(2);
    EXPECT_TRUE(hud.Frames<CameraFocusFrame>(0).empty());
}

TEST(UiState, UnitsGetTheHealthBarOfTheirType)
{
    Hud hud;
    const Entity knight = hud.Spawn("Knight"), ship = hud.Spawn("Ship");
    hud.Spawn("Ghost");
    hud.Spawn("Plain");
    hud.Draw(2);
    // A unit type that names no bar gets one, as the knight does. The ghost hides its bar and the
    // plain unit asks for none, so neither is listed.
    EXPECT_THAT(hud.UnitsWithView(0), testing::UnorderedElementsAre(knight, ship));
    EXPECT_EQ(hud.State->GetUnitStatusFrame(UnitStatusMode::Unit, ship, 0)->Property, 2);
    EXPECT_EQ(UiStateSystem::HealthBarOptionToUnitStatusType(ProtoNative::Unit_HealthBarOption_HealthBarType::DotMana),
              8);
    Testing::LogCapture log;
    // Asked directly, None gives 0 and a log entry. The plain unit above shows that units with
    // this option do not get a view at all.
    EXPECT_EQ(UiStateSystem::HealthBarOptionToUnitStatusType(ProtoNative::Unit_HealthBarOption_HealthBarType::None), 0);
    EXPECT_TRUE(log.Contains("Unsupported health bar option: None"));
}

TEST(UiState, DamageViewsFollowTheToggleAndSkipTheEnemy)
{
    Hud hud;
    const Entity mine = hud.Spawn("Plain");
    // A unit of player -1, which must stay without a damage view even while the switch is on.
    hud.Spawn("Plain", 0, 0, -1);
    hud.Draw(2);
    EXPECT_TRUE(hud.UnitsWithView(7).empty());
    hud.Toggles.Stored.ShowDamageStats = true;
    hud.Draw();
    EXPECT_THAT(hud.UnitsWithView(7), testing::ElementsAre(mine));
    hud.Toggles.Stored.ShowDamageStats = false;
    // Switching off also takes away the views already on show, at the next draw.
    hud.Draw();
    EXPECT_TRUE(hud.UnitsWithView(7).empty());
}

TEST(UiState, EachOfThePlayersTowersGetsOneUpgradeIcon)
{
    Hud hud;
    const Entity tower = hud.Spawn("Tower");
    hud.Spawn("Tower", 0, 0, 2);
    // Several draws, so an icon added anew on each of them would show up in the count.
    hud.Draw(3);
    const std::vector<AbilitiesFrame*> icons = hud.Frames<AbilitiesFrame>(3);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->BindingEntity, tower);
}

TEST(UiState, SelectedViewsCountTheSelectionAndReadEachValueOnceAFrame)
{
    Hud hud;
    const Entity a = hud.Spawn("Knight"), b = hud.Spawn("Knight"), c = hud.Spawn("Knight");
    hud.State->EnqueueUiCommand(
        {.Type = UiCommandType::ShowUnitStatusUi, .TypeId = 1, .UnitStatusMode = UnitStatusMode::Selected});
    hud.Picked.Selected = {a, b, c};
    hud.Draw(2);
    // Views of a selection are bound to no unit, so they are looked up with a null entity. The
    // mode tells this one from the view for the unit under the pointer, which also has type id 1.
    UnitStatusFrame* view = hud.State->GetUnitStatusFrame(UnitStatusMode::Selected, Entity(), 1);
    EXPECT_EQ(view->UnitCount, 3);
    // A view of several units names none of them; with one unit selected, it names that one.
    EXPECT_TRUE(view->UnitEntity.IsNull());

    hud.Picked.Selected = {b};
    hud.Draw();
    EXPECT_EQ(view->UnitEntity, b);
    EXPECT_EQ(view->UnitHealth().CurHealth, FP(10));
    // The health was read just before, so the view goes on giving the 10 it has kept for this
    // frame.
    hud.Sim.World.Get<UnitHealthComponent>(b).CurHealth = 4;
    EXPECT_EQ(view->UnitHealth().CurHealth, FP(10)) << "until the next refresh";
    // Updates only the UI state, without simulating a frame, so the new value can come only from
    // the refresh.
    hud.State->Update();
    EXPECT_EQ(view->UnitHealth().CurHealth, FP(4));
}

TEST(UiState, TheRouteOfTheUnitUnderThePointerIsDrawnForDevelopers)
{
    Hud hud;
    const Entity walker = hud.Spawn("Knight"), idle = hud.Spawn("Knight");
    hud.Sim.World.Add(walker, WaypointsMoveComponent{.WaypointsId = hud.RouteId("Road"), .Dispersal = FP::Half});
    hud.Picked.Pointed = walker;
    hud.Draw();
    EXPECT_TRUE(hud.Shapes.Drawn.empty()) << "the switch is off";

    hud.Toggles.Stored.DrawWaypoints = true;
    hud.Draw();
    // Compared by address: the route handed to the drawer must be the level's own object, not a
    // copy. The 0.5 beside it is the unit's dispersal of one half.
    const Data::Waypoints* road = &hud.Sim.Data.WaypointsData.GetWaypoints(hud.RouteId("Road"));
    EXPECT_THAT(hud.Shapes.Drawn, testing::ElementsAre(std::tuple(road, 0.5f, 1.0f)));
    hud.Picked.Pointed = idle;
    hud.Draw();
    // The one entry is from the walker. This unit has no waypoint component, so pointing at it
    // adds nothing.
    EXPECT_EQ(hud.Shapes.Drawn.size(), 1u) << "a unit off every route draws none";
}

TEST(UiState, TheDeveloperHudRefreshesOnTheHostsClockWhileTheGameIsPaused)
{
    Hud hud;
    hud.Toggles.StoredHud.ShowSceneActorStatus = true;
    hud.Draw();
    EXPECT_THAT(hud.Toggles.HudText, testing::HasSubstr("Actor : <color=#00ff00>0</color>"));
    hud.Sim.Input->Time().DebugPause();
    // Added after the text was first written, so the count on show stays at 0 until the next
    // refresh.
    hud.Worlds.PresentationWorld().Create(Presentation::ActorComponent{.ActorId = 1});
    hud.Draw(40);
    EXPECT_THAT(hud.Toggles.HudText, testing::HasSubstr("Actor : <color=#00ff00>0</color>")) << "2.5 s: cooling down";
    // Fifty draws after the first text are 3.125 seconds, so the wait between refreshes must be
    // longer than 2.5 seconds and no longer than that.
    hud.Draw(10);
    EXPECT_THAT(hud.Toggles.HudText, testing::HasSubstr("Actor : <color=#00ff00>1</color>"));
    EXPECT_EQ(hud.Interpolation.ScaledDeltaTime, 0) << "the game's clock stood still";
}

TEST(UiState, NewsIsKeptByKindUntilTheHudClearsIt)
{
    Hud hud;
    using Components::WaveStartMessage;
    EXPECT_EQ(hud.State->GetMessages<WaveStartMessage>(), std::nullopt) << "never posted";
    hud.State->AddUiMessage(WaveStartMessage{.WaveId = 2});
    // A message of another kind, posted between the two wave messages, must neither be counted
    // with them nor change their order.
    hud.State->AddUiMessage(Components::CallWaveMessage{.AddedGold = 5});
    hud.State->AddUiMessage(WaveStartMessage{.WaveId = 3});
    const auto waves = hud.State->GetMessages<WaveStartMessage>();
    ASSERT_EQ(waves->size(), 2u);
    EXPECT_EQ(waves->at(1).WaveId, 3);
    hud.State->ClearUiMessages();
    // After a clear the kind is still known and gives an empty list, unlike a kind that was never
    // posted, which gives no list.
    EXPECT_THAT(hud.State->GetMessages<WaveStartMessage>(), testing::Optional(testing::IsEmpty()));
}

} // namespace
} // namespace ZEVO::Engine::UI
