/*
 * Drives ShipSpellUiController and ShipStatusUi against a fake host and compares what the widgets
 * show and which calls the host receives. ShipSpells owns the abilities, its Frame method
 * describes them as one AbilitiesFrame, and the fixture's Pass hands that frame to the bar. A
 * click is then judged by the strings it leaves in Host.Calls. Mana and gold come from outside the
 * frame: mana through the shared ShipManaState, which ShipStatusUi fills, and gold from the host.
 * Frames point into their ShipSpells, so that object has to outlive them.
 */
#include "Engine/Definitions/ability.view.h"
#include "Engine/Native/Memory/NativeArena.h"
#include "Engine/UI/HudPanels/ShipSpellBar.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/UiImage.h"
#include "Tests/Engine/Definitions/Support/GameData.h"
#include "Tests/Engine/UI/HudPanels/FakeHost.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Ui/Support/UiStage.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::UI {
namespace {

using namespace Platform;
using testing::ElementsAre;
using testing::IsEmpty;

/// Three spells of the ship at index 9: "Bolt" for 10 mana, "Storm" for 2 and "Mine" for 30 gold.
struct ShipSpells {
    // Proto views are built in this arena. As the first member it is destroyed last, after the
    // infos that hold the views.
    Native::NativeArena Arena;
    Data::AbilityInfo Infos[3];

    ShipSpells()
    {
        const char* names[] = {"Bolt", "Storm", "Mine"};
        const char* icons[] = {"Skill", "Boss", "icon_tower_cannon"};
        for (int i = 0; i < 3; ++i) {
            // Ids start at 1 while buttons count from 0, so the spell on button 1 has the id 2.
            // AimFromTheShip and Unblock take the id, OnButtonClick takes the button.
            Infos[i].Id = i + 1;
            Infos[i].Name = names[i];
            Infos[i].Proto =
                Testing::MakeView<Views::Ability>(Arena, fmt::format(R"({{"commandCardIcon": "{}"}})", icons[i]));
        }
        Infos[0].ManaCost = 10;
        Infos[1].ManaCost = 2;
        Infos[2].GoldCost = 30;
    }

    // Abilities and AbilityStates run in parallel, one entry for each spell in the order of Infos.
    // `change` runs last, so it can override the enabled and ready state that each spell starts
    // with.
    AbilitiesFrame Frame(std::function<void(AbilitiesFrame&)> change = {}) const
    {
        AbilitiesFrame frame(4, 1, {9, 1}, 0);
        for (const Data::AbilityInfo& info : Infos) {
            frame.Abilities.push_back(&info);
            frame.AbilityStates.push_back({.Id = info.Id});
            frame.AbilityStates.back().Enabled = true;
            frame.AbilityStates.back().Stage = Components::AbilityStage::Ready;
        }
        if (change)
            change(frame);
        return frame;
    }
};

class SpellBar : public testing::Test {
protected:
    explicit SpellBar(Testing::Backend backend = Testing::Backend::Null, int width = 1334, int height = 750)
        : Stage(backend, width, height),
          Canvas(Stage.Build(R"({"components": [{"type": "Canvas", "Scaler": {"Mode": "Expand",
                                   "ReferenceResolution": [1334, 750]}}], "children": [
              {"name": "Gold", "components": [{"type": "RectTransform", "SizeDelta": [120, 40]},
                {"type": "Label", "Text": "100"}], "position": [600, 700, 0]},
              {"name": "Bar", "template": "Assets/Ui/Hud/ShipSpellBar.prefab"},
              {"name": "ShipHealth", "template": "Assets/Ui/Hud/ShipHealthBar.prefab"},
              {"name": "ClickHelper", "template": "Assets/Ui/Hud/ClickHelper.prefab", "active": false}]})")),
          Host(Stage.Assets, *Canvas.Find("ClickHelper")), Sounds(Host, Canvas),
          Bar(Host, {Canvas.Find("Bar/Buttons/SpellButton")}, *Canvas.Find("Bar/ShipMana"), *Canvas.Find("Gold"),
              Sounds, Mana, false)
    {
        Mana.LastShipManaText = Canvas.Find("Bar/ShipMana/image/text");
        Stage.RunFrames();
    }

    /// The local player aims that ability of the ship at index 9.
    void AimFromTheShip(int ability)
    {
        // The source entity equals the one in ShipSpells::Frame, so the bar can match the aimed
        // ability to its own spell. `ability` is an id: 1 aims Bolt.
        Host.Status = {.Mode = SelectionMode::TargetSelection,
                       .TargetingSourceType = TargetingSourceType::Unit,
                       .TargetingAbility = ability,
                       .TargetingEntity = {9, 1}};
    }

    void Pass(const AbilitiesFrame* frame)
    {
        // A new counter value marks a new pass. With a null frame LateUpdate runs without an
        // Update before it, and the bar then counts as having no frame.
        ++Host.Counter;
        if (frame)
            Bar.Update(*frame);
        Bar.LateUpdate();
    }

    // Members are built in this order, whatever the order of the initialiser list. Bar comes last
    // because it is given Host, Sounds, Mana and objects under Canvas.
    Testing::UiStage Stage;
    SceneObject& Canvas;
    FakeHost Host;
    ShipManaState Mana;
    HudSounds Sounds;
    ShipSpellUiController Bar;
};

TEST(ShipSpellCosts, RoundUpToWholeNumbersAndHideNothing)
{
    // Costs are rounded up, so 2.25 reads as 3 and 0.5 as 1. A cost of zero gives an empty text
    // rather than "0".
    const std::pair<double, const char*> cases[] = {{0, ""}, {2.25, "3"}, {5, "5"}, {0.5, "1"}};
    for (const auto& [cost, text] : cases)
        EXPECT_EQ(ShipSpellUiController::CostText(FP::FromDouble(cost)), text) << cost;
}

TEST_F(SpellBar, BindsOneButtonPerSpellOutOfTwelve)
{
    const ShipSpells spells;
    const auto frame = spells.Frame();
    Pass(&frame);
    // The fixture passes a single SpellButton, so the controller itself brings the list up to its
    // maximum; buttons past the third spell exist but are inactive.
    ASSERT_EQ(Bar.Buttons().size(), ShipSpellUiController::MaxShipSpellButtonCount);
    EXPECT_EQ(Bar.ButtonCount(), 3);
    std::vector<bool> shown;
    for (const ShipSpellButton& button : Bar.Buttons())
        shown.push_back(button.RootObject->IsActiveSelf());
    EXPECT_THAT(shown, ElementsAre(true, true, true, false, false, false, false, false, false, false, false, false));
    EXPECT_EQ(Bar.Buttons()[1].ManaText->Text, "2");
    EXPECT_FALSE(Bar.Buttons()[2].ManaBackground->IsActiveSelf());
    EXPECT_EQ(Bar.Buttons()[2].CoinText->Text, "30");
}

TEST_F(SpellBar, AnIconThatIsMissingIsLoggedAsOneLine)
{
    ShipSpells spells;
    spells.Infos[0].Name = "Bolt\nerror: x";
    spells.Infos[0].Proto = Testing::MakeView<Views::Ability>(spells.Arena, R"({"commandCardIcon": "missing"})");
    Testing::LogCapture log;
    const auto frame = spells.Frame();
    Pass(&frame);
    // In the raw string the backslash and the n are two characters: the newline in the name was
    // escaped, so the text after it cannot pass for a log line of its own. The two other icons are
    // found and add nothing.
    EXPECT_THAT(log.Errors, ElementsAre(R"(Cannot find icon "missing" for ability Bolt\nerror: x)"));
}

TEST_F(SpellBar, AClickThePlayerCannotMakeIsExplainedAndSendsNothing)
{
    const ShipSpells spells;
    struct Case {
        int Mana, Gold, Button;
        std::function<void(AbilitiesFrame&)> Change;
        const char* Call;
    };
    // Bolt costs 10 mana and Mine 30 gold, so the pairs 10 and 9, 30 and 29 lie on both sides of
    // the limit: exactly the cost is enough. A spell that cools down and one that is disabled give
    // the same notice.
    const Case cases[] = {
        {10, 30, 0, {}, "cast Bolt by 9"},
        {9, 30, 0, {}, "notice Not enough mana"},
        {10, 29, 2, {}, "notice Not enough gold"},
        {10, 30, 2, {}, "cast Mine by 9"},
        {10, 30, 0, [](AbilitiesFrame& f) { f.AbilityStates[0].Stage = Components::AbilityStage::Cooldown; },
         "notice Not ready yet"},
        {10, 30, 0, [](AbilitiesFrame& f) { f.AbilityStates[0].Enabled = false; }, "notice Not ready yet"},
    };
    for (const Case& c : cases) {
        Mana.LastShipMana = FP(c.Mana);
        Host.Gold = c.Gold;
        const auto frame = spells.Frame(c.Change);
        Pass(&frame);
        Host.Calls.clear();
        Bar.OnButtonClick(c.Button);
        EXPECT_THAT(Host.Calls, ElementsAre(c.Call)) << c.Call;
    }
}

TEST_F(SpellBar, TheAimedSpellLeavesTargetingAndBlocksHoldAllButTheFreedOne)
{
    const ShipSpells spells;
    const auto frame = spells.Frame();
    Mana.LastShipMana = FP(50);
    Host.Gold = 100;
    AimFromTheShip(1);
    Pass(&frame);
    EXPECT_TRUE(Bar.Buttons()[0].ActiveMask->IsActiveSelf());
    // Bolt could be paid for with 50 mana, but a click on the spell being aimed cancels the aiming
    // instead of casting.
    Bar.OnButtonClick(0);
    EXPECT_THAT(Host.Calls, ElementsAre("exit targeting 0"));

    Host.Calls.clear();
    Bar.BlockAll();
    // The argument is the ability id, so this frees Storm on button 1 and not the button with
    // index 2.
    Bar.Unblock(2);
    for (int i = 0; i < 3; ++i)
        Bar.OnButtonClick(i);
    EXPECT_THAT(Host.Calls, ElementsAre("cast Storm by 9"));

    Host.Calls.clear();
    Pass(nullptr);
    Bar.OnButtonClick(1);
    EXPECT_THAT(Host.Calls, IsEmpty()) << "a bar without its frame takes no clicks";
}

TEST_F(SpellBar, TheAbilityJoystickShowsTheSpellsOnItsOwnButtonsAndCastsThemWhileFed)
{
    // The joystick stands on a canvas of its own but shares the mana state, the gold label and the
    // sounds with the bar. The last constructor argument, true here and false in the fixture,
    // selects this mode.
    SceneObject& joystick = Stage.Build(R"({"components": [{"type": "Canvas"}], "children": [
        {"name": "JoystickButtons", "template": "Assets/Ui/Hud/JoystickButtons.prefab"}]})");
    const std::vector<SceneObject*> objects = joystick.Find("JoystickButtons/Right")->Children();
    ShipSpellUiController buttons(Host, objects, *Canvas.Find("Bar/ShipMana"), *Canvas.Find("Gold"), Sounds, Mana,
                                  true);
    ASSERT_EQ(buttons.Buttons().size(), ShipSpellUiController::MinJoystickButtonCount) << "the template has enough";

    const ShipSpells spells;
    // Highlight marks Mine at index 2 and the aim, given by id, marks Storm at index 1, so the
    // loop below can tell the two marks apart.
    const auto frame = spells.Frame([](AbilitiesFrame& f) { f.AbilityStates[2].Highlight = true; });
    Mana.LastShipMana = FP(10);
    Host.Gold = 100;
    AimFromTheShip(2);
    buttons.Update(frame);
    std::vector<bool> shown;
    for (SceneObject* object : objects)
        shown.push_back(object->IsActiveSelf());
    EXPECT_THAT(shown, ElementsAre(true, true, true, false));
    const auto under = [&](int button, std::string_view path) { return objects[button]->Find(path); };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(&buttons.Buttons()[i].Image->Object(), under(i, "image_slot/mask/image"));
        EXPECT_EQ(buttons.Buttons()[i].Image->Sprite,
                  Host.FindImage(spells.Infos[i].Proto.CommandCardIcon().ToString()))
            << "the icon of " << spells.Infos[i].Name;
        EXPECT_EQ(under(i, "image_slot/select")->IsActiveSelf(), i == 1) << "the aimed spell";
        EXPECT_EQ(under(i, "image_slot/mask/ready")->IsActiveSelf(), i == 2) << "the highlighted spell";
    }

    Host.Calls.clear();
    buttons.OnButtonClick(1);
    buttons.OnButtonClick(2);
    EXPECT_THAT(Host.Calls, ElementsAre("exit targeting 0", "cast Mine by 9"));

    Host.Calls.clear();
    // Pass drives the fixture's Bar, so the pass without a frame is written out here for
    // `buttons`.
    ++Host.Counter;
    buttons.LateUpdate();
    buttons.OnButtonClick(2);
    EXPECT_THAT(Host.Calls, IsEmpty()) << "buttons without their frame take no clicks";
}

TEST_F(SpellBar, TheShipStatusShowsItsHurtBarAndPublishesItsMana)
{
    ShipStatusUi ship(Host, *Canvas.Find("Bar/ShipMana"), *Canvas.Find("ShipHealth"), Mana);
    struct Case {
        double Health, Shield, ManaValue;
        bool BarShown, Glow;
        const char* Number;
    };
    // One status object goes through the rows in order, so each glow depends on the mana of the
    // row before. A rise of 0.9 or 0.5 does not start it, while 1.4 to 3 does. The number is
    // rounded down, 3.5 to 3, whereas costs are rounded up. Full health hides the bar, even with a
    // shield above its maximum.
    const Case cases[] = {
        {100, 20, 0.5, false, false, "0"},
        {100, 25, 1.4, false, false, "1"},
        {60, 20, 3, true, true, "3"},
        {0, 0, 3.5, true, false, "3"},
    };
    // Long enough for the glow begun in the third row to have ended by the fourth.
    Host.Delta = 0.6f;
    for (const Case& c : cases) {
        ++Host.Counter;
        ship.Update(ShipReport{.CurHealth = FP::FromDouble(c.Health),
                               .MaxHealth = FP(100),
                               .CurShield = FP::FromDouble(c.Shield),
                               .MaxShield = FP(20),
                               .CurMana = FP::FromDouble(c.ManaValue),
                               .MaxMana = FP(10),
                               .Selection = {{1, 0, 2}, 3}});
        EXPECT_EQ(ship.HealthBar().RootObject->IsActiveSelf(), c.BarShown) << c.Health;
        EXPECT_EQ(ship.IsPlayingManaIncrease(), c.Glow) << c.ManaValue;
        EXPECT_EQ(ship.ManaFrame().Text->Text, c.Number);
        EXPECT_EQ(Mana.LastShipMana, FP::FromDouble(c.ManaValue));
        ship.LateUpdate();
    }
    EXPECT_EQ(ship.ShipHpPercentage(), 0);
    EXPECT_EQ(ship.HealthBar().Fill->FillAmount, 0);
    ++Host.Counter;
    ship.LateUpdate();
    EXPECT_FALSE(ship.HealthBar().RootObject->IsActiveSelf()) << "a pass without the ship hides its bar";
}

class SpellBarPictures : public SpellBar, public testing::WithParamInterface<Vec2> {
protected:
    SpellBarPictures() : SpellBar(Testing::Backend::Gl, static_cast<int>(GetParam().x), static_cast<int>(GetParam().y))
    {}
};

TEST_P(SpellBarPictures, ShowTheBar)
{
    ShipSpells spells;
    // With 5 mana Bolt is too dear and Storm can be paid, while Mine is half way through its
    // cooldown, so one picture holds three states.
    Mana.LastShipMana = FP(5);
    Host.Gold = 100;
    const auto frame = spells.Frame([](AbilitiesFrame& f) {
        f.AbilityStates[2].Cooldown = FP(5);
        f.AbilityStates[2].PeriodBase = FP(10);
    });
    Pass(&frame);
    Stage.RunFrames(30);
    const Vec2 screen = GetParam();
    const std::string size = fmt::format("{}x{}", static_cast<int>(screen.x), static_cast<int>(screen.y));
    const Image picture = Stage.SavePicture("hud-spell-bar-" + size);
    // The sample lies 70 canvas units above the lower edge, as rows count from the top: at 1334 by
    // 750 that is pixel (667, 679).
    const Color middle =
        picture.At(static_cast<int>(screen.x / 2), static_cast<int>(screen.y - 1 - 70 * screen.y / 750));
    EXPECT_GT(middle.R + middle.G + middle.B, 0.1f) << "the middle button";
}

INSTANTIATE_TEST_SUITE_P(Landscape, SpellBarPictures, testing::Values(Vec2(1334, 750), Vec2(1920, 1080)));

} // namespace
} // namespace ZEVO::Engine::UI
