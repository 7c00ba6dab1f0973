/*
 * Feeds TowerMenuController with hand-made ability frames and checks buttons, info cards and the
 * calls that reach the fake host. TowerAbilities owns the definitions and its Frame method turns
 * them into one frame of parallel lists. Pass then runs Update, LateUpdate and the host's delayed
 * work, and a pass without a frame closes the menu. Clicks go straight to OnButtonClick. The menu
 * holds back a click that follows a cast too closely, so tests let several passes go by or raise
 * Host.Counter where the next click has to count at once.
 */
#include "Engine/Definitions/ability.view.h"
#include "Engine/Native/Memory/NativeArena.h"
#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudPanels/TowerMenuController.h"
#include "Platform/Ui/Widgets/Button.h"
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

/// Abilities of a building site, each from a line of definition.
class TowerAbilities {
public:
    /// `definitions` are name and definition of each ability, which gets the id of its place from 1.
    explicit TowerAbilities(std::vector<std::pair<std::string, std::string>> definitions)
    {
        m_infos.reserve(definitions.size());
        for (const auto& [name, json] : definitions) {
            Data::AbilityInfo& info = m_infos.emplace_back();
            info.Id = static_cast<int>(m_infos.size());
            info.Name = name;
            info.Proto = Testing::MakeView<Views::Ability>(m_arena, json);
            for (const auto tag : info.Proto.AbilityTags())
                info.AbilityTags.push_back(tag.ToString());
        }
    }

    /// All enabled at the given costs; `change` makes them otherwise.
    AbilitiesFrame Frame(std::vector<int> costs, std::function<void(AbilitiesFrame&)> change = {},
                         int instance = 7) const
    {
        // The entity {3, 1} is the building site, whose index ends the expected casts, as in "cast
        // Archer by 3".
        AbilitiesFrame frame(instance, 0, {3, 1}, 0);
        for (std::size_t i = 0; i < m_infos.size(); ++i) {
            frame.Abilities.push_back(&m_infos[i]);
            // A shorter list of costs leaves the rest at 0, so Frame({}) makes every ability free.
            frame.AbilityCosts.push_back(FP(i < costs.size() ? costs[i] : 0));
            frame.AbilityLocalStates.emplace_back();
            frame.AbilityStates.push_back({.Id = m_infos[i].Id});
            frame.AbilityStates.back().Enabled = true;
        }
        // The fake camera shows ten pixels for one unit, so this centre falls on pixel (667, 375),
        // the middle of a 1334 by 750 screen.
        frame.UnitSelection.Center = {66.7f, 37.5f, 0};
        if (change)
            change(frame);
        return frame;
    }

    Data::AbilityInfo& operator[](int index) { return m_infos[index]; }

private:
    Native::NativeArena m_arena;
    // Frames point into this vector. It grows in the constructor alone, so those pointers stay
    // valid as long as the object lives.
    std::vector<Data::AbilityInfo> m_infos;
};

std::pair<std::string, std::string> Build(std::string name, int index)
{
    // `index` counts from 1, so 2 asks for the button with index 1; 0 asks for none in particular.
    // The doubled braces are fmt's way to print single ones.
    return {std::move(name), fmt::format(R"({{"commandCardIndex": {}, "commandCardIcon": "Skill"}})", index)};
}

class TowerMenu : public testing::Test {
protected:
    explicit TowerMenu(Testing::Backend backend = Testing::Backend::Null, int width = 1334, int height = 750)
        : Stage(backend, width, height),
          Canvas(Stage.Build(R"({"components": [{"type": "Canvas", "Scaler": {"Mode": "Expand",
                                   "ReferenceResolution": [1334, 750]}}], "children": [
              {"name": "Gold", "components": [{"type": "RectTransform", "SizeDelta": [120, 40]},
                {"type": "Label", "Text": "100"}], "position": [600, 700, 0]},
              {"name": "TowerMenu", "template": "Assets/Ui/Hud/TowerMenu.prefab"},
              {"name": "ClickHelper", "template": "Assets/Ui/Hud/ClickHelper.prefab", "active": false}]})")),
          Host(Stage.Assets, *Canvas.Find("ClickHelper")), Sounds(Host, Canvas),
          Menu(Host, *Canvas.Find("TowerMenu"), *Canvas.Find("Gold"), Sounds)
    {
        Stage.RunFrames();
    }

    /// One HUD pass with the frame, and one without when it is null.
    void Pass(const AbilitiesFrame* frame)
    {
        ++Host.Counter;
        if (frame)
            Menu.Update(*frame);
        Menu.LateUpdate();
        Host.RunDelayed();
    }

    std::vector<bool> ButtonsShown() const
    {
        std::vector<bool> shown;
        for (const TowerMenuButton& button : Menu.Buttons())
            shown.push_back(button.RootObject->IsActiveSelf());
        return shown;
    }

    Testing::UiStage Stage;
    SceneObject& Canvas;
    FakeHost Host;
    HudSounds Sounds;
    TowerMenuController Menu;
};

TEST_F(TowerMenu, AbilitiesTakeTheirButtonTheLowestFreeOneOrNone)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> Abilities;
        std::function<void(AbilitiesFrame&)> Change;
        std::vector<bool> Shown;
        std::vector<std::string> Showing;
        std::vector<std::string> Warnings;
    };
    // In the first row A claims button 1, so B and C fill 0 and 2. Where two abilities claim the
    // same button the later one gets it, unless it is hidden. In the row of seven, A's index 7
    // becomes 6 and lies past the five buttons, B to F fill them, and G finds no room, which gives
    // the second warning.
    const Case cases[] = {
        {{Build("A", 2), Build("B", 0), Build("C", 0)}, {}, {true, true, true, false, false}, {"B", "A", "C"}, {}},
        {{Build("A", 1), Build("B", 1)}, {}, {true, false, false, false, false}, {"B"}, {}},
        {{Build("A", 1), Build("B", 1)},
         [](AbilitiesFrame& f) { f.AbilityStates[1].Hide = true; },
         {true, false, false, false, false},
         {"A"},
         {}},
        {{Build("A", 1), Build("B", 1)},
         [](AbilitiesFrame& f) { f.AbilityStates[0].Hide = f.AbilityStates[1].Hide = true; },
         {false, false, false, false, false},
         {},
         {}},
        {{Build("A", 7), Build("B", 0), Build("C", 0), Build("D", 0), Build("E", 0), Build("F", 0), Build("G", 0)},
         {},
         {true, true, true, true, true},
         {"B", "C", "D", "E", "F"},
         {"Ability A has an invalid command card index: 6", "Not enough menu buttons for abilities of unit 0"}},
        // A name that a level chose reaches the log as one line.
        {{Build("A\nerror: x", 7)},
         {},
         {false, false, false, false, false},
         {},
         {"Ability A\\nerror: x has an invalid command card index: 6"}},
    };
    int instance = 0;
    for (const Case& c : cases) {
        TowerAbilities abilities(c.Abilities);
        Testing::LogCapture log;
        const AbilitiesFrame frame = abilities.Frame({}, c.Change, ++instance);
        Pass(&frame);
        EXPECT_EQ(ButtonsShown(), c.Shown);
        std::vector<std::string> showing;
        // ButtonStatus follows the buttons, so the names come in button order and not in the order
        // of the abilities.
        for (const MenuButtonStatus& status : Menu.ButtonStatus())
            if (status.Ability)
                showing.push_back(status.Ability->Name);
        EXPECT_EQ(showing, c.Showing);
        EXPECT_EQ(log.Warnings, c.Warnings);
    }
}

TEST_F(TowerMenu, AClickThePlayerCannotMakeIsExplainedAndSendsNothing)
{
    TowerAbilities abilities({Build("Archer", 1),
                              Build("Cannon", 2),
                              {"Sell", R"({"commandCardIndex": 3, "commandCardIcon": "Skill",
                                           "commandCardConfirmIcon": "Guide"})"},
                              Build("Wall", 5)});
    abilities[1].LockType = 1;
    // The menu opens with 80 gold, enough for Archer at 70, and the gold drops to 60 in the next
    // pass: the cost has to change its colour in a menu that is already open.
    Host.Gold = 80;
    const auto frame = abilities.Frame({70, 110, 0, 10}, [](AbilitiesFrame& f) {
        f.AbilityStates[1].Enabled = false;
        // Two of two are built, so the button shows 0 left.
        f.AbilityLocalStates[3].BuildLimit = Simulation::TowerBuildLimitSystem::BuildLimit{2, 2, "Wall"};
    });
    Pass(&frame);
    Host.Gold = 60;
    Pass(&frame);
    EXPECT_EQ(Menu.Buttons()[0].Cost->Tint, NotEnoughTextColor);
    EXPECT_EQ(Menu.Buttons()[4].BuildLimitText->Text, "0");

    struct Case {
        int Button;
        std::vector<std::string> Calls;
    };
    // The order matters: Sell has a confirm icon, so its first click sends nothing and asks for a
    // second, and the second casts.
    const Case cases[] = {
        {0, {"notice Not enough gold"}},
        {1, {"notice Unlocks at rank 2"}},
        {4, {"notice No more <card/Wall/display_name> can be built"}},
        {2, {}},
        {2, {"cast Sell by 3"}},
    };
    for (const Case& c : cases) {
        Host.Calls.clear();
        Menu.OnButtonClick(c.Button);
        EXPECT_EQ(Host.Calls, c.Calls) << "button " << c.Button;
        Pass(&frame);
    }
    EXPECT_EQ(Menu.Buttons()[2].Image->Sprite, Host.FindImage("Guide")) << "the confirmation showed";

    Host.Gold = 100;
    Pass(&frame);
    Host.Calls.clear();
    // These passes put enough distance between Sell's cast and the click on Archer, which would
    // otherwise be held back.
    Pass(&frame);
    Pass(&frame);
    Pass(&frame);
    Menu.OnButtonClick(0);
    EXPECT_THAT(Host.Calls, ElementsAre("cast Archer by 3"));
}

TEST_F(TowerMenu, ABuildIsADevelopersEventWithTheRankAsANumber)
{
    // The event takes its fields from the ability's name: "Morph Archer L3" gives tower Archer and
    // rank 3, and an "Enhance" name adds the enhancement.
    TowerAbilities abilities({Build("Morph Archer L3", 1),
                              {"Tower Archer Enhance Range L2", R"({"commandCardIndex": 2, "preserveMenu": true})"}});
    const auto frame = abilities.Frame({0, 0});
    for (const bool dev : {true, false}) {
        Host.DevEvents = dev;
        for (const int button : {0, 1}) {
            // Four passes before each click, so that none is held back by the one before.
            for (int i = 0; i < 4; ++i)
                Pass(&frame);
            Menu.OnButtonClick(button);
        }
    }
    std::vector<std::string> events;
    // Casts are recorded in both rounds; picking out the events shows that the round with
    // DevEvents off added none.
    std::ranges::copy_if(Host.Calls, std::back_inserter(events),
                         [](const std::string& call) { return call.starts_with("Build Tower"); });
    // The delimiter e is needed because the text itself contains a closing parenthesis followed by
    // a quote, which would end a plain raw string.
    const std::vector<std::string> expected = {
        R"e(Build Tower Wave=3 Stage="Sample" Tower="Archer" Rank=3 Location="(0, 0)")e",
        R"e(Build Tower Wave=3 Stage="Sample" Tower="Archer" Enhancement="Range" Rank=2 Location="(0, 0)")e"};
    EXPECT_EQ(events, expected) << "developers' events only";
}

TEST_F(TowerMenu, AQuickSecondClickWaitsForTheFourthPassUnlessTheMenuChanged)
{
    // Both abilities claim the first button, so hiding one or the other changes what that button
    // offers while the menu stays the same.
    TowerAbilities abilities({Build("Up", 1), Build("Other", 1)});
    const auto up = abilities.Frame({}, [](AbilitiesFrame& f) { f.AbilityStates[1].Hide = true; });
    const auto other = abilities.Frame({}, [](AbilitiesFrame& f) { f.AbilityStates[0].Hide = true; });
    struct Case {
        const AbilitiesFrame* Between;
        std::vector<std::string> Calls;
    };
    // The second click is held until the fourth pass after the first. It is cast if the button
    // still offers Up, and dropped if it now offers Other or the menu has lost its frame.
    const Case cases[] = {
        {&up, {"cast Up by 3", "cast Up by 3"}}, {&other, {"cast Up by 3"}}, {nullptr, {"cast Up by 3"}}};
    for (const Case& c : cases) {
        Pass(&up);
        // Moves the previous row's last cast far enough back that the first click goes out at
        // once.
        Host.Counter += 10;
        Host.Calls.clear();
        Menu.OnButtonClick(0);
        Pass(&up);
        Menu.OnButtonClick(0);
        EXPECT_THAT(Host.Calls, ElementsAre("cast Up by 3")) << "the second click waits";
        Pass(&up);
        Pass(&up);
        // The fourth pass since the first click: one ran before the second click and two after it.
        Pass(c.Between);
        EXPECT_EQ(Host.Calls, c.Calls);
    }
}

TEST_F(TowerMenu, TheInfoButtonTogglesTheCardsAndAHiddenCardStaysHiddenForTheSameAbility)
{
    TowerAbilities abilities({{"Archer", R"({"commandCardIndex": 1, "commandCardIcon": "Skill",
                                  "title": "Hud/Sell", "description": "Hud/Upgrade"})"},
                              {"Sell", R"({"commandCardIndex": 5, "title": "Hud/Sell", "description": "Hud/Sell"})"}});
    const auto both = abilities.Frame({});
    const auto noArcher = abilities.Frame({}, [](AbilitiesFrame& f) { f.AbilityStates[0].Hide = true; });
    Pass(&both);
    Host.Calls.clear();
    // No ability claims the fourth button, so it serves as the info button. Archer and Sell sit on
    // indices 0 and 4.
    EXPECT_TRUE(Menu.ButtonStatus()[3].ShowHelpInfo);
    EXPECT_TRUE(Menu.Buttons()[3].RootObject->IsActiveSelf());
    EXPECT_FALSE(Menu.InfoPopup().IsActiveSelf());

    Menu.OnButtonClick(3);
    Pass(&both);
    EXPECT_THAT(Host.Calls, IsEmpty()) << "the info button casts nothing";
    ASSERT_TRUE(Menu.InfoPopup().IsActiveSelf());
    EXPECT_TRUE(Menu.LeftPopup().GO->IsActiveSelf());
    EXPECT_EQ(Menu.LeftPopup().Content->Text, "Upgrade");
    EXPECT_EQ(Menu.LeftPopup().GO->Parent()->Name, "Slot2");
    EXPECT_EQ(Menu.UpPopup().GO->Parent()->Name, "Slot5");

    // Hiding Archer hides its card. When Archer returns it is the same ability the card last
    // showed, so the card stays hidden, while Sell's card is not affected.
    Pass(&noArcher);
    EXPECT_FALSE(Menu.LeftPopup().GO->IsActiveSelf());
    Pass(&both);
    EXPECT_FALSE(Menu.LeftPopup().GO->IsActiveSelf()) << "the card remembers the ability it last showed";
    EXPECT_TRUE(Menu.UpPopup().GO->IsActiveSelf());

    Menu.OnButtonClick(3);
    Pass(&both);
    EXPECT_FALSE(Menu.InfoPopup().IsActiveSelf());
}

TEST_F(TowerMenu, AnInfoButtonThatTakesAnAbilityServesItUnderATutorialsBlock)
{
    TowerAbilities abilities(
        {{"Archer", R"({"commandCardIndex": 1, "description": "Hud/Upgrade"})"}, Build("Wall", 4)});
    const auto noWall = abilities.Frame({}, [](AbilitiesFrame& f) { f.AbilityStates[1].Hide = true; });
    const auto both = abilities.Frame({});
    Pass(&noWall);
    ASSERT_TRUE(Menu.ButtonStatus()[3].ShowHelpInfo);

    // The pointer names Wall, by its caster and ability id, as the tutorial's choice before
    // everything is blocked. The block therefore lets this one button through.
    Menu.ShowHelpPointer({3, 1}, abilities[1].Id);
    Menu.Block(true);
    for (int i = 0; i < 4; ++i)
        Pass(&both);
    Host.Calls.clear();
    Menu.OnButtonClick(3);
    EXPECT_THAT(Host.Calls, ElementsAre("cast Wall by 3"));
}

TEST_F(TowerMenu, OpensOnTheTowerFollowsItAndClosesInThePassWithoutAFrame)
{
    TowerAbilities abilities({Build("Archer", 1)});
    // Not const: the test moves the tower within the same instance, which the menu has to follow
    // without opening anew.
    auto frame = abilities.Frame({});
    Pass(&frame);
    EXPECT_TRUE(Menu.IsShowing());
    EXPECT_THAT(Host.Calls, ElementsAre("camera to 66.7 0"));
    frame.UnitSelection.Center = {20, 10, 0};
    Pass(&frame);
    EXPECT_NEAR(Canvas.Find("TowerMenu")->Position().x, 200, 0.01);
    EXPECT_THAT(Host.Calls, ElementsAre("camera to 66.7 0")) << "a menu already open is not bound again";
    Pass(nullptr);
    EXPECT_FALSE(Menu.IsShowing());
    Menu.OnButtonClick(0);
    EXPECT_THAT(Host.Calls, ElementsAre("camera to 66.7 0")) << "a closed menu takes no clicks";
}

TEST_F(TowerMenu, AChoiceThatKeepsTheMenuOpenPausesItsButton)
{
    // Both choices keep the menu open, but the tag no_default_cooldown spares Free the pause that
    // Enhance gets.
    TowerAbilities abilities({{"Enhance", R"({"commandCardIndex": 1, "preserveMenu": true})"},
                              {"Free", R"({"commandCardIndex": 2, "preserveMenu": true,
                                           "abilityTags": ["no_default_cooldown"]})"}});
    const auto frame = abilities.Frame({});
    Pass(&frame);
    Host.Counter += 10;
    Menu.OnButtonClick(0);
    EXPECT_FLOAT_EQ(Menu.Buttons()[0].TowerMenuCommonCooldown, TowerMenuController::EnhancementButtonCooldown);
    Host.Delta = 0.1f;
    Pass(&frame);
    EXPECT_FLOAT_EQ(Menu.Buttons()[0].Fill->FillAmount, 1);
    // The counter rules out the wait after a quick click, so it is the cooldown, with just 0.1 of
    // it gone, that swallows the second click on Enhance.
    Host.Counter += 10;
    Menu.OnButtonClick(0);
    Menu.OnButtonClick(1);
    EXPECT_EQ(Menu.Buttons()[1].TowerMenuCommonCooldown, 0);
    EXPECT_THAT(Host.Calls, ElementsAre("camera to 66.7 0", "cast Enhance by 3", "cast Free by 3"));
}

class TowerMenuPictures : public TowerMenu, public testing::WithParamInterface<Vec2> {
protected:
    TowerMenuPictures()
        : TowerMenu(Testing::Backend::Gl, static_cast<int>(GetParam().x), static_cast<int>(GetParam().y))
    {}
};

TEST_P(TowerMenuPictures, ShowTheMenuWithItsCards)
{
    TowerAbilities abilities({{"Archer", R"({"commandCardIndex": 1, "commandCardIcon": "icon_tower_archer",
                                  "title": "Hud/Sell", "description": "Hud/CallWave"})"},
                              {"Cannon", R"({"commandCardIndex": 2, "commandCardIcon": "icon_tower_cannon"})"},
                              {"Barracks", R"({"commandCardIndex": 3, "commandCardIcon": "icon_tower_barracks"})"},
                              {"Rally", R"({"commandCardIndex": 5, "commandCardIcon": "icon_tower_upgrade",
                                 "title": "Hud/Rally", "description": "Hud/Rally"})"}});
    Host.Gold = 90;
    // The fake camera puts the tower in the middle of the screen.
    const Vec2 screen = GetParam();
    // With 90 gold Archer can be paid, Cannon cannot, and Barracks is disabled, so the picture
    // shows three kinds of button.
    const auto frame = abilities.Frame({70, 110, 80, 0}, [&](AbilitiesFrame& f) {
        f.AbilityStates[2].Enabled = false;
        f.UnitSelection.Center = {screen.x / 20, screen.y / 20, 0};
    });
    Pass(&frame);
    Menu.OnButtonClick(3);
    Pass(&frame);
    Stage.RunFrames(30);
    Pass(&frame);

    const std::string size = fmt::format("{}x{}", static_cast<int>(screen.x), static_cast<int>(screen.y));
    const Image picture = Stage.SavePicture("hud-tower-menu-" + size);
    // The canvas expands, so the smaller ratio of screen to reference size sets its scale: 1920 by
    // 1080 gives about 1.44.
    const float scale = std::min(screen.x / 1334, screen.y / 750);
    // From the middle, in canvas units upward.
    const auto drawn = [&](float x, float y) {
        // Rows count downward while y counts upward, hence the minus. At 1334 by 750 the point
        // (-78, 62) is pixel (589, 313).
        const Color colour =
            picture.At(static_cast<int>(screen.x / 2 + x * scale), static_cast<int>(screen.y / 2 - y * scale));
        return colour.R + colour.G + colour.B > 0.1f;
    };
    EXPECT_TRUE(drawn(-78, 62)) << "the first button";
    EXPECT_TRUE(drawn(0, 240) || drawn(0, -240)) << "the card above or below";
    EXPECT_TRUE(drawn(-270, 0)) << "the card on the left";
    // Archer and Rally are the two abilities with a description, so two cards show and the right
    // side stays empty.
    EXPECT_FALSE(drawn(270, 0)) << "no card on the right";
}

INSTANTIATE_TEST_SUITE_P(Landscape, TowerMenuPictures, testing::Values(Vec2(1334, 750), Vec2(1920, 1080)));

} // namespace
} // namespace ZEVO::Engine::UI
