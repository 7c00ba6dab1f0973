/*
 * Checks how texts and attributes of the game UI read script values and unit data through binding
 * expressions, and how frames are placed by a unit. A test fills a value map or a unit snapshot,
 * hands it to the registry or the manager, and then evaluates expressions or updates the bindings
 * of a frame tree. Unit data holds until the registry's next PreUpdate, whereas a script value
 * that disappears keeps its last text. Bad paths fail while parsing; bad values fail while
 * evaluating.
 */
#include "Engine/Components/Abilities.h"
#include "Engine/Components/Unit.h"
#include "Engine/Components/UnitArchetype.h"
#include "Engine/Components/Vitals.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Expressions/WorldView.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/UI/GameUi/Functions/PlacementFunctions.h"
#include "Platform/Entities/World.h"
#include "Tests/Engine/UI/GameUi/Support/HudStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

namespace ZEVO::Engine::UI {
namespace {

using namespace Testing;
using namespace Components;

struct ScriptData : DataBindingSource {
    void RegisterDataBindingPath(const std::string&) override {}
    void RemoveDataBindingPath(const std::string&) override {}
    // Returns the map by reference, so values a test sets later can be seen without handing over a
    // copy.
    const DataBindingValues& GetDataBindingValues() override { return Values; }

    DataBindingValues Values;
};

TEST(StringExpression, FormatsScriptValues)
{
    ScriptData data;
    // Declared after the data it points to, so it is destroyed first and its source outlives it.
    BindingRegistry bindings;
    bindings.SetSource(&data);
    bindings.RegisterDataBindingVariable("t");
    bindings.UpdateDataBindingValues();
    struct Case {
        const char* Template;
        ScriptValue Value;
        const char* Expected;
    };
    // A lone closing brace is plain text. K picks the thousand or million suffix, with two
    // decimals unless a digit follows, so 1500 gives 1.50K. D3 cuts 12.7 to 12 and pads it to 012.
    // A number format leaves text as it is, and an empty value prints nothing.
    for (const Case& c : {Case{"}{t.v}!", 0.1 + 0.2, "}0.3!"},
                          {"{t.v:K}", 1500.0, "1.50K"},
                          {"{t.v:K1:x}", 2.5e6, "2.5M"},
                          {"{t.v:Kx}", -4000.0, "-4000"},
                          {"{t.v:D3}", 12.7, "012"},
                          {"{t.v:F1}", 3.14159, "3.1"},
                          {"<{t.v:F1}>", "text", "<text>"},
                          {"<{t.v}>", {}, "<>"}}) {
        data.Values["t.v"] = c.Value;
        // A new expression for each case, so that the text kept from the one before cannot hide a
        // failure.
        StringExpression text(bindings, c.Template);
        EXPECT_EQ(text.Evaluate(bindings), c.Expected);
        data.Values.clear();
        EXPECT_EQ(text.Evaluate(bindings), c.Expected) << "a value that goes missing keeps its text";
    }
    // A placeholder without a path is refused in the constructor, before anything is evaluated.
    EXPECT_THROW(StringExpression(bindings, "{:F1}"), std::invalid_argument);
}

class UnitBindings : public testing::Test, public HudStage {
protected:
    // The members below already exist when this body runs, so it can fill the unit's components.
    // The ids come from the level that HudStage built from the JSON.
    UnitBindings()
        : HudStage(
              Backend::Null, 400, 300,
              R"({"units": {"Soldier": {"ingameIcon": "helmet"}}, "abilities": {"Dash": {"effect": "Nothing"}}, "effects": {"Nothing": {"heal": {}}},
                                                "expressions": {"Seven": {"value": {"constant": {"int32_value": 7}}}}})")
    {
        world.Get<UnitComponent>(unit).Info.TypeId = Level->UnitTypeData.IdOf("Soldier");
        world.Get<UnitHealthComponent>(unit) = {.CurHealth = FP(1) / 4, .MaxHealth = 100};
        world.Get<UnitManaComponent>(unit) = {.CurMana = 20, .MaxMana = 100};
        world.Buffer<AbilityBufferElement>(unit).push_back({.Id = Level->AbilityData.IdOf("Dash"), .CurrentCharge = 2});
    }

    // The order of these members matters: the unit is created in the world, the view refers to the
    // world and the queries, and the snapshot points at the view and the random source.
    Platform::World world;
    const Entity unit = CreateUnitEntity(world);
    const Data::WorldQueries queries;
    const Data::WorldView view{world, *Level, queries};
    FRandom random{1};
    UnitSnapshot snapshot{unit, &view, &random};
};

TEST_F(UnitBindings, ReadTheSnapshotOfAWatchedUnitForOneFrame)
{
    BindingRegistry& bindings = Host.Bindings;
    bindings.RegisterBinding("u", unit);
    // Nothing watches the unit yet, so its snapshot is turned down. Once the text below counts as
    // watched, the same call accepts it.
    EXPECT_FALSE(Manager.UpdateUnitStatus(snapshot));

    StringExpression text(bindings,
                          "{u.Info.Name} {u.Info.Icon} {u.Health.Current} {u.Mana.Percentage} {u.Shield.Fraction} "
                          "{u.Ability.Dash.ChargeCount} {u.Weapon.None.Speed} {u.Expression.Seven}");
    text.UpdateWatchCount(bindings, 1);
    EXPECT_TRUE(Manager.UpdateUnitStatus(snapshot));
    // The exact text pins the rounding: a quarter point of health shows as 1, and 20 of 100 mana
    // as 19 percent. The weapon called None still has a speed of 1.
    EXPECT_EQ(text.Evaluate(bindings), "Soldier helmet 1 19 0 2 1 7");
    // A whole component parses, as a path may go on from it, but has no value of its own. A wrong
    // field fails earlier, in Parse, and names are case-sensitive.
    EXPECT_THROW(Expression::Parse(bindings, "u.Health")->GetValue(bindings), std::runtime_error);
    EXPECT_THAT([&] { Expression::Parse(bindings, "u.Health.current"); },
                testing::ThrowsMessage<std::exception>("Unknown field current in Expression<UnitHealthComponent>"));

    // Starts a new frame and drops the snapshot: names become empty and numbers 0, so stale unit
    // data is not shown.
    bindings.PreUpdate();
    EXPECT_EQ(text.Evaluate(bindings), "  0 0 0 0 0 0");
}

TEST_F(UnitBindings, AnUnknownFieldNamesTheTypeOfItsNode)
{
    // No unit is registered as u here, so these errors come from the path and its types alone. A
    // trailing dot counts as an empty name, and the escape character is written out as \x1B, which
    // keeps it from acting as a control code in a terminal.
    const std::pair<const char*, const char*> cases[] = {
        {"u.Health.Current.X", "Unknown field X in Expression<Double>"},
        {"u.Expression.Seven.X", "Unknown field X in Expression<FP>"},
        {"u.Info.Icon.X", "Unknown field X in Expression<NativeStringView>"},
        {"u.Ability.Dash.X", "Unknown field X in Expression<AbilityBufferElement>"},
        {"u.Health.", "Unknown field  in Expression<UnitHealthComponent>"},
        {"u.Health.\x1b[2J", "Unknown field \\x1B[2J in Expression<UnitHealthComponent>"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_THAT([&] { Expression::Parse(Host.Bindings, path); }, testing::ThrowsMessage<std::exception>(expected))
            << path;
    // A long name is quoted by its start and its length.
    try {
        // The message has to stay below 400 bytes however long the name is, so a script cannot
        // flood the log with one path.
        Expression::Parse(Host.Bindings, "u.Health." + std::string(100000, 'x'));
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        const std::string message = error.what();
        EXPECT_THAT(message, testing::StartsWith("Unknown field xxx"));
        EXPECT_THAT(message, testing::HasSubstr("(100000 bytes) in Expression<UnitHealthComponent>"));
        EXPECT_LT(message.size(), 400u);
    }
}

TEST_F(UnitBindings, AFailingBindingIsLoggedAndSparesTheOthers)
{
    Host.Bindings.RegisterBinding("u", unit);
    const Frame& panel =
        BuildXml(R"(<Frame widthExpression="u.Health"><Text id="mana" textExpression="{u.Mana.Current}"/></Frame>)");
    // Capturing starts after the tree is built, so the single expected error comes from updating
    // the width. The text of the child must still be filled in.
    LogCapture log;
    Manager.UpdateUnitStatus(snapshot);
    Host.UpdateBinding();
    EXPECT_THAT(log.Errors, testing::ElementsAre(testing::HasSubstr("Cannot convert UnitHealthComponent to number.")));
    EXPECT_EQ(ById(panel, "mana").Look().Text.Content, "20");
}

TEST_F(UnitBindings, FramesFollowAUnitOrPointAtIt)
{
    Platform::Camera& camera = AddMainCamera({0, 0, -10}, {0, 0, 0});
    camera.Orthographic = true;
    // Half the screen height of 300, so one world unit is one pixel and the world's origin lies at
    // (200, 150).
    camera.OrthographicSize = 150;
    Frame& label = BuildXml(R"(<Frame width="20" height="20"/>)");
    Frame& indicator = BuildXml(R"(<Frame width="20" height="20"><Frame id="arrow"/></Frame>)");
    Frame& banner = BuildXml(R"(<Frame width="500" height="20"/>)");
    AttachFrameToUnit(label, unit, UnitAttachmentPosition::Top, {0, 0, 5}, false);
    AttachOffscreenUnitIndicatorFrame(indicator, unit, &ById(indicator, "arrow"));
    AttachOffscreenUnitIndicatorFrame(banner, unit, nullptr);
    // The arrow is a child of the indicator, and a nested frame cannot be attached to a unit.
    EXPECT_THROW(AttachFrameToUnit(ById(indicator, "arrow"), unit, {}, {}, true), std::logic_error);
    RunFrames();
    // The snapshot has to reach the manager before the bindings update, as the frames take their
    // places from it.
    const auto moveTo = [&](Vec3 centre) {
        snapshot.Center = centre;
        Manager.UpdateUnitStatus(snapshot);
        Host.UpdateBinding();
    };

    snapshot.Top = 30;
    // The quarter turn swings the label's offset of 5 from z to x. Its place is then 200 + 10 + 5
    // by 150 + 30, which is (215, 180).
    snapshot.Rotation = Platform::FromEuler({0, 90, 0});
    moveTo({10, 0, 0});
    EXPECT_EQ(label.Parent(), Host.GetRoot().WorldRoot());
    EXPECT_LT(glm::distance(Vec2(label.Position()), Vec2(215, 180)), 0.01);
    // While the unit is in view, the indicator is parked beyond the right edge: with a half width
    // of 10, a centre past 410 leaves nothing of it on the screen.
    EXPECT_GT(indicator.Position().x, 410);

    moveTo({400, 400, 0});
    // The ray from the screen centre towards the unit rises at 45 degrees and leaves through the
    // top at (350, 300). Half the frame's height is taken off to keep it inside, which gives 290.
    EXPECT_LT(glm::distance(Vec2(indicator.Position()), Vec2(350, 290)), 0.01);
    EXPECT_NEAR(Platform::ToEuler(ById(indicator, "arrow").Look().LocalRotation).z, 45, 0.01);

    // Wider than the screen, it lies against the left edge, where the ray leaves.
    moveTo({-400, 0, 0});
    EXPECT_LT(glm::distance(Vec2(banner.Position()), Vec2(250, 150)), 0.01);
}

} // namespace
} // namespace ZEVO::Engine::UI
