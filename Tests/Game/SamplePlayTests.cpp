#include "Engine/Assets/LocalizationUtil.h"
#include "Engine/Components/Ai.h"
#include "Engine/Components/Transform.h"
#include "Engine/Components/Unit.h"
#include "Engine/Components/Vitals.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Player/Developer/DebugTogglePanel.h"
#include "Engine/Player/Stage/ScenePresentation.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Simulation/CheckPoints/CheckPointSystem.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/ReplayFile.h"
#include "Engine/Simulation/Rules/EndGameSystem.h"
#include "Engine/Simulation/SimContext.h"
#include "Engine/Simulation/Units/UnitQueries.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudPaths.h"
#include "Engine/UI/HudManager/WaveIndicatorController.h"
#include "Engine/UI/MatchCamera/CameraController.h"
#include "Engine/UI/PlayerInput/LocalInputSystem.h"
#include "Engine/UI/UiState/LocalSelection.h"
#include "Game/Shell/Home/DeveloperOverlays.h"
#include "Game/Shell/Home/HomeScene.h"
#include "Platform/Core/Directories.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Tests/Engine/Player/Support/PlayerStage.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <set>

namespace ZEVO::Testing {
namespace {

using namespace Engine;
using Platform::Entity;
using Platform::SceneObject;
using Platform::Vec2;
using Platform::Vec3;
using OneInput = zevo::engine::proto::InputDataEvent::OneInput;

/// Counts the HUD's reports of the end of the match.
struct Reports final : UI::GameController {
    void Restart(const UI::GameStats&) override {}
    void Quit(const UI::GameStats&) override {}
    Platform::Json OnCommand(const std::string&, const Platform::Json::Array&) override { return {}; }
    void OnDefeated(const UI::GameStats&, bool) override { ++Defeats; }
    void OnVictory(const UI::GameStats&, bool) override { ++Victories; }
    void SetButtonClickSound(SceneObject&, std::shared_ptr<Platform::AudioClip>) override {}
    void PlayLevel(const std::string&, const std::string&, const std::string&) override {}
    void PlayLevelWithData(const std::string&, const std::string&, const std::string&, const std::string&,
                           const std::vector<std::string>&) override
    {}
    void EnterMultiplayerLevel(const std::string&, const std::string&) override {}
    void ExitMultiplayerLevel(const std::string&) override {}

    int Victories = 0, Defeats = 0;
};

/// The sample level as the program plays it, on a screen of 1280 by 720, recorded. Every order is a click on the
/// screen, which goes through the HUD's widgets or the pointer's picking in the world as a person's would.
class PlayedSample : public testing::Test, public PlayerStage {
protected:
    static constexpr int LocalPlayer = 1;

    explicit PlayedSample(Backend backend = Backend::Null, int width = 1280, int height = 720, int opening = 150)
        : PlayerStage(backend)
    {
        Scene.Screen().Width = width;
        Scene.Screen().Height = height;
        // The HUD's texts, as the program loads them.
        for (Platform::Routine load = Engine::Assets::LocalizationUtil::LoadLanguageSource(Scene); load.Step();)
            Tick();
        Engine::Player::ZEVOPlayer& player = NewPlayer(Sample("Sample"));
        Presentation->SetGameController(&Ended);
        player.Presentation = Presentation;
        player.RandomSeed = 7;
        player.CheckPoints = true;
        player.RecordPath = Folder / "game.replay";
        for (int frame = 0; frame < 1000 && !player.LoadComplete && player.Failure.empty(); ++frame)
            Play(1);
        EXPECT_EQ(player.Failure, "");
        // The camera's opening flight, after which the HUD comes in.
        Play(opening);
    }

    /// Runs frames, and notes the hash of each simulation frame as the program's "--hashes" does. They are drawn only
    /// for a picture, which is what takes the time.
    void Play(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            Clock.Advance(Scene.Time().FixedStep);
            Scene.RunFrame();
            if (!Player->World())
                continue;
            const Simulation::SimContext& sim = Sim();
            for (; m_hashedFrames < sim.Input->Clock().FrameCount; ++m_hashedFrames)
                Hashes += fmt::format("{} {}\n", m_hashedFrames, sim.CheckPoint->LastHash());
            if (sim.EndGame->GameEnded() && !EndFrame)
                EndFrame = sim.Input->Clock().FrameCount;
        }
    }

    UI::HudManager& Hud() const { return *Presentation->MatchHud(); }
    SceneObject& At(std::string_view path) const { return Hud().Require(path); }
    /// The shown one of the objects of that name under `path`: templates lie hidden beside their copies.
    SceneObject* Shown(std::string_view path, std::string_view name) const
    {
        for (SceneObject* child : At(path).Children()) {
            if (child->Name == name && child->IsActive())
                return child;
        }
        return nullptr;
    }

    Vec2 ScreenOf(Vec3 world) const { return Vec2(Presentation->Camera()->Camera->WorldToScreen(world)); }
    Vec3 PositionOf(Entity unit) const
    {
        const FVector at = Sim().World.Get<Components::PositionComponent>(unit).Value;
        return {at.x.AsFloat(), at.y.AsFloat(), at.z.AsFloat()};
    }

    void Click(Vec2 at)
    {
        Scene.Input().InjectClick(at);
        Play(4);
    }
    void Click(Vec3 ground) { Click(ScreenOf(ground)); }
    void RightClick(Vec3 ground)
    {
        Scene.Input().InjectClick(ScreenOf(ground), Platform::Key::MouseRight);
        Play(4);
    }
    /// At the middle of the unit's body, where a person aims.
    void Click(Entity unit)
    {
        ASSERT_FALSE(unit.IsNull());
        Vec3 body = PositionOf(unit);
        Player->World()->PresentationWorld().Each(
            [&](Entity, const Presentation::InterpolatedEntity& twin, const UI::UnitSelectionComponent& selection) {
                if (twin.SimulationEntity == unit)
                    body = selection.Center;
            });
        Click(ScreenOf(body));
    }
    /// Waits for the widget to stand still, as a person's eye would, and clicks its middle.
    void Click(const SceneObject& widget)
    {
        ASSERT_TRUE(widget.IsActive()) << widget.Name << " is not on the screen";
        Platform::RectTransform& rect = Platform::RectOf(const_cast<SceneObject&>(widget));
        // Some widgets breathe for ever; their middle stays put.
        Platform::Rect last{};
        for (int frame = 0; frame < 50 && rect.ScreenRect().Center() != last.Center(); ++frame) {
            last = rect.ScreenRect();
            Play(1);
        }
        ASSERT_EQ(rect.ScreenRect().Center(), last.Center()) << widget.Name << " does not stand still";
        Click(rect.ScreenRect().Center());
    }
    void Click(std::string_view path) { Click(At(path)); }

    Entity UnitAt(Vec3 position) const
    {
        for (const Entity unit : Simulation::FindUnitsByPlayerId(Sim(), LocalPlayer, false)) {
            if (glm::distance(PositionOf(unit), position) < 0.1f)
                return unit;
        }
        return {};
    }
    std::string TypeOf(Vec3 position) const
    {
        const Entity unit = UnitAt(position);
        return unit.IsNull()
                   ? ""
                   : Sim().Data.UnitTypeData.Get(Sim().World.Get<Components::UnitComponent>(unit).TypeId())->Name;
    }

    /// Plays until `done`, or fails after `seconds` of the game.
    void WaitFor(const std::function<bool()>& done, std::string_view what, double seconds = 1)
    {
        for (int frame = 0; frame < seconds / Scene.Time().FixedStep && !done(); ++frame)
            Play(1);
        ASSERT_TRUE(done()) << what;
    }

    /// Opens the tower's menu, clicks its button and clicks the ground beside, which closes the menu.
    void ChooseInMenu(Vec3 tower, int button)
    {
        OpenMenu(tower);
        Click(fmt::format("InGamePage/TowerMenu/Button{}", button));
        CloseMenu();
    }
    void OpenMenu(Vec3 tower)
    {
        Click(UnitAt(tower));
        WaitFor([this] { return At("InGamePage/TowerMenu").IsActive(); }, "the menu opens");
    }
    void CloseMenu()
    {
        Click(Vec3(20, 0, 17));
        WaitFor([this] { return !At("InGamePage/TowerMenu").IsActive(); }, "the menu closes");
    }

    std::string Toast() const { return At("InGamePage/Notice/Notification/Text").Get<Platform::Label>()->Text; }
    int Gold() const { return Hud().Gold().LastPlayerGold(); }
    int Wave() const { return Sim().Spawn->CurrentWaveId(); }

    /// The inputs of the recording, with the frame of each.
    std::vector<std::pair<int, OneInput>> Recorded() const
    {
        std::vector<std::pair<int, OneInput>> inputs;
        const auto replay = Simulation::ReplayFile::Load(Folder / "game.replay");
        EXPECT_TRUE(replay.has_value()) << "the game was saved when it ended";
        if (replay) {
            for (const auto& player : replay->Record.inputs())
                for (const auto& event : player.events())
                    for (const OneInput& input : event.inputs())
                        inputs.emplace_back(event.frame(), input);
        }
        return inputs;
    }

    /// Plays the recording without a window, as the program does, and gives its hashes.
    std::string Replayed() const
    {
        const Platform::Path program = Platform::ContentDirectory().parent_path() / "bin/zevo";
        const std::string command =
            fmt::format("cd '{}' && '{}' --data-dir data --replay game.replay --headless --hashes replayed >out 2>&1",
                        Folder.Root().string(), program.string());
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << Platform::ReadTextFile(Folder / "out");
        return Platform::ReadTextFile(Folder / "replayed");
    }

    std::shared_ptr<Engine::Player::ScenePresentation> Presentation =
        std::make_shared<Engine::Player::ScenePresentation>();
    Reports Ended;
    std::string Hashes;
    /// The number of simulation frames when the match ended.
    std::optional<int> EndFrame;

private:
    int m_hashedFrames = 0;
};

/// The sample at the moment that its load is complete.
class JustLoadedSample : public PlayedSample {
protected:
    JustLoadedSample() : PlayedSample(Backend::Null, 1280, 720, 0) {}
};

TEST_F(JustLoadedSample, TheFirstClickAndATapOnATowerJustBuiltOpenTheirMenus)
{
    const Vec3 site{25.5f, 0, 14.5f};
    OpenMenu(site);
    Click("InGamePage/TowerMenu/Button2");
    WaitFor([&] { return TypeOf(site) == "Barracks" && !At("InGamePage/TowerMenu").IsActive(); },
            "the barracks is built, and the menu is gone");
    OpenMenu(site);
}

TEST_F(PlayedSample, AFingerTapsASiteWhileTheMouseRestsOnAButton)
{
    // A device with a mouse and a touch screen: the pointer stays on the pause button while a finger taps a site.
    const SceneObject& pause = At(UI::HudPaths::PauseButtonPath);
    ASSERT_TRUE(pause.IsActive());
    Scene.Input().InjectMouseMove(Platform::RectOf(const_cast<SceneObject&>(pause)).ScreenRect().Center());
    Play(2);
    const Vec2 site = ScreenOf(Vec3(25.5f, 0, 14.5f));
    Scene.Input().InjectTouch(0, Platform::TouchPhase::Began, site);
    Play(2);
    Scene.Input().InjectTouch(0, Platform::TouchPhase::Ended, site);
    Play(4);
    WaitFor([this] { return At("InGamePage/TowerMenu").IsActive(); }, "the tap opens the site's menu");
    EXPECT_FALSE(Hud().PauseMenu().IsPauseMenuShown());
}

TEST_F(PlayedSample, TheShipThatThePlayerDefendsIsInViewWithItsStatus)
{
    const Entity unit = Simulation::FindUnitByName(Sim(), "Ship");
    // The HUD shows the ship's mana, which grows as the game goes.
    Play(40);
    const auto& mana = Sim().World.Get<Components::UnitManaComponent>(unit);
    EXPECT_GT(mana.CurMana.AsFloat(), 0);
    EXPECT_TRUE(At("InGamePage/Bottom/ShipSpells/ShipMana").IsActive());
    EXPECT_EQ(At("InGamePage/Bottom/ShipSpells/ShipMana/image/text").Get<Platform::Label>()->Text,
              std::to_string(static_cast<int>(std::floor(mana.CurMana.AsFloat()))));
    const Vec3 ship = PositionOf(unit);
    // Its hull reaches some way to either side of its middle.
    for (const float side : {-3.0f, 3.0f}) {
        const Vec2 at = ScreenOf(ship + Vec3(side, 0, 0));
        EXPECT_TRUE(at.x > 0 && at.x < 1280 && at.y > 0 && at.y < 720) << at.x << ", " << at.y;
    }
}

TEST_F(PlayedSample, ClicksAloneBuildUpgradeSellRallyCastPauseAndWin)
{
    const Vec3 archers{25.5f, 0, 14.5f}, barracks{31.5f, 0, 18.5f}, second{16.5f, 0, 14.5f}, cannon{25.5f, 0, 21.5f};
    ChooseInMenu(archers, 1);
    ChooseInMenu(barracks, 2);
    ChooseInMenu(second, 1);
    ChooseInMenu(cannon, 5);
    EXPECT_EQ(TypeOf(archers), "ArcherTower");
    EXPECT_EQ(TypeOf(barracks), "Barracks");
    EXPECT_EQ(TypeOf(second), "ArcherTower");
    EXPECT_EQ(TypeOf(cannon), "CannonTower");
    EXPECT_EQ(Gold(), 340 - 70 - 80 - 70 - 110);

    // Ten gold buys no archer tower: the menu says so, and the game hears nothing of it.
    const Vec3 free{11.5f, 0, 18.5f};
    OpenMenu(free);
    const int refusedTowerFrom = Frame();
    Click("InGamePage/TowerMenu/Button1");
    const int refusedTowerTo = Frame();
    EXPECT_EQ(Toast(), "Not enough gold");
    CloseMenu();
    EXPECT_EQ(TypeOf(free), "TowerSlot");

    // The barracks' soldiers hold the road where the rally button and a tap send them.
    OpenMenu(barracks);
    Click("InGamePage/TowerMenu/Button5");
    Click(Vec3(28.5f, 0, 17));
    Play(10);
    const auto& rally = Sim().World.Get<Components::RallyPointComponent>(UnitAt(barracks));
    EXPECT_NEAR(rally.RallyPointLocalPosition.x.AsFloat(), -3, 0.2);
    EXPECT_NEAR(rally.RallyPointLocalPosition.z.AsFloat(), -1.5, 0.2);

    // The captain's portrait selects him, and a right click sends him up the road.
    const Entity captain = Simulation::FindUnitByName(Sim(), "Hero");
    SceneObject* slot = Shown("InGamePage/Bottom/Heroes/Row", "Hero");
    ASSERT_NE(slot, nullptr);
    Click(*slot->Find("Hero"));
    WaitFor([&] { return Simulation::IsUnitSelected(Sim(), captain); }, "the captain is selected");
    const Vec3 post{26, 0, 11.5f};
    RightClick(post);
    WaitFor([&] { return glm::distance(PositionOf(captain), post) < 1; }, "the captain walks", 6);

    // The first wave waits for its button.
    using Components::SpawnStatus;
    const auto& waveButtons = Hud().WaveIndicator().Buttons();
    ASSERT_FALSE(waveButtons.empty());
    Click(waveButtons[0]->Object);
    WaitFor([this] { return Wave() == 1 && Sim().Spawn->Status() == SpawnStatus::Spawning; }, "the first wave comes");

    // Then as a player would, a glance every half second: gold goes into towers, the spell and the captain's stomp
    // go at the creeps, one wave is called early, and the match is paused once.
    const std::vector<Vec3> sites{{31.5f, 0, 14.5f}, {17.5f, 0, 21.5f}, {38.5f, 0, 17.5f}, {24.5f, 0, 8.5f}, free};
    std::size_t built = 0;
    bool upgraded = false, sold = false, calledEarly = false, paused = false;
    int casts = 0, stomps = 0, refusedSpellFrom = -1, refusedSpellTo = -1;
    while (!Hud().End().GameEnded() && Frame() < 4000) {
        Play(8);
        const bool calm =
            Sim().Spawn->Status() == SpawnStatus::CountDown && Simulation::FindUnitsByTeamId(Sim(), -1).empty();
        if (!upgraded && Gold() >= 90) {
            ChooseInMenu(archers, 5);
            upgraded = TypeOf(archers) == "ArcherTower2";
            ASSERT_TRUE(upgraded);
        } else if (upgraded && !sold && Wave() >= 2 && calm) {
            // Between waves, so that no bounty blurs the refund. Selling asks once more.
            const int gold = Gold();
            OpenMenu(second);
            Click("InGamePage/TowerMenu/Button3");
            EXPECT_EQ(TypeOf(second), "ArcherTower");
            Click("InGamePage/TowerMenu/Button3");
            WaitFor([&] { return TypeOf(second) == "TowerSlot"; }, "the tower is sold");
            EXPECT_EQ(Gold(), gold + 50);
            CloseMenu();
            sold = true;
        } else if (built < sites.size() && Gold() >= 70) {
            ChooseInMenu(sites[built++], 1);
        }

        // As the bar shows it: the spell is ready when its cooldown is gone, and paid for while the ship has the
        // mana. Casting whenever it can, the player runs short of mana on the third try.
        SceneObject* spell = Shown("InGamePage/Bottom/ShipSpells/Buttons", "SpellButton");
        const std::vector<Entity> creeps = Simulation::FindUnitsByTeamId(Sim(), -1);
        const bool ready = spell && !spell->Find("mask_cd")->IsActive();
        const int mana = std::stoi(At("InGamePage/Bottom/ShipSpells/ShipMana/image/text").Get<Platform::Label>()->Text);
        if (ready && mana < 50 && refusedSpellFrom < 0) {
            refusedSpellFrom = Frame();
            Click(*spell);
            refusedSpellTo = Frame();
            EXPECT_EQ(Toast(), "Not enough mana");
            EXPECT_NE(Presentation->LocalInput()->SelectionStatus.Mode, UI::SelectionMode::TargetSelection);
        } else if (ready && mana >= 50 && !creeps.empty()) {
            const Vec3 target = PositionOf(creeps.front());
            Click(*spell);
            ASSERT_EQ(Presentation->LocalInput()->SelectionStatus.Mode, UI::SelectionMode::TargetSelection);
            Click(target);
            ++casts;
        }

        SceneObject* portrait = Shown("InGamePage/Bottom/Heroes/Row", "Hero");
        SceneObject* skill = portrait ? portrait->Find("HeroSkill") : nullptr;
        const auto near = [&](Entity creep) { return glm::distance(PositionOf(creep), PositionOf(captain)) < 2; };
        if (skill && skill->IsActive() && Sim().World.Exists(captain) &&
            std::ranges::any_of(Simulation::FindUnitsByTeamId(Sim(), -1), near)) {
            Click(*skill);
            ++stomps;
        }

        // A wave called early restores the ship's mana, so it comes after the spell's refusal.
        if (!calledEarly && refusedSpellFrom >= 0 && Wave() >= 2 && Sim().Spawn->Status() == SpawnStatus::CountDown &&
            waveButtons[0]->Object.IsActive()) {
            const int wave = Wave();
            Click(waveButtons[0]->Object);
            WaitFor([&] { return Sim().Spawn->Status() == SpawnStatus::Spawning; }, "the wave comes at once");
            EXPECT_EQ(Wave(), wave);
            calledEarly = true;
        }

        if (!paused && Wave() >= 3) {
            Click(std::string_view(UI::HudPaths::PauseButtonPath));
            WaitFor([this] { return Hud().PauseMenu().IsPauseMenuShown(); }, "the pause menu opens");
            const int frame = Frame();
            Play(50);
            EXPECT_EQ(Frame(), frame) << "the game waits";
            Click("InGamePage/PauseMenu/Frame/top_buttons/btn_resume");
            Play(20);
            EXPECT_FALSE(Hud().PauseMenu().IsPauseMenuShown());
            EXPECT_GT(Frame(), frame) << "and goes on";
            paused = true;
        }
    }
    ASSERT_TRUE(Hud().End().GameEnded());
    EXPECT_EQ(Sim().EndGame->GetEndStatusForPlayer(LocalPlayer), Components::EndStatus::Victory);
    EXPECT_TRUE(upgraded && sold && calledEarly && paused);
    EXPECT_GE(casts, 2);
    EXPECT_GE(stomps, 1);
    EXPECT_GE(refusedSpellFrom, 0);
    // The HUD plays the match out, then reports it once.
    Play(200);
    EXPECT_EQ(Ended.Victories, 1);
    EXPECT_EQ(Ended.Defeats, 0);

    const std::vector<std::pair<int, OneInput>> inputs = Recorded();
    const auto sent = [&](int from, int to) {
        return std::ranges::count_if(inputs,
                                     [&](const auto& input) { return input.first > from && input.first <= to; });
    };
    EXPECT_EQ(sent(refusedTowerFrom, refusedTowerTo + 1), 0) << "the tower that the gold does not buy";
    EXPECT_EQ(sent(refusedSpellFrom, refusedSpellTo + 1), 0) << "the spell that the mana does not pay for";
    const auto cast = [&](std::string_view unit, std::string_view ability) {
        const int source = Simulation::FindUnitByName(Sim(), unit).Index;
        const int id = Sim().Data.AbilityData.GetAbilityId(ability);
        return std::ranges::count_if(inputs, [&](const auto& input) {
            const OneInput& one = input.second;
            return (one.has_start_ability_with_location() && one.start_ability_with_location().source() == source &&
                    one.start_ability_with_location().ability_id() == id) ||
                   (one.has_start_ability_with_entity() && one.start_ability_with_entity().source() == source &&
                    one.start_ability_with_entity().ability_id() == id);
        });
    };
    EXPECT_EQ(cast("Ship", "Broadside"), casts);
    EXPECT_EQ(cast("Hero", "Stomp"), stomps);

    // Played again without a window, the game is the same, frame by frame, up to its end. The HUD played on to its
    // report, which the replay does not.
    const std::string replayed = Replayed();
    EXPECT_THAT(Platform::ReadTextFile(Folder / "out"), testing::HasSubstr("result=victory"));
    ASSERT_TRUE(EndFrame.has_value());
    ASSERT_FALSE(replayed.empty()) << "the replay wrote no hashes";
    const std::size_t last = replayed.rfind('\n', replayed.size() - 2) + 1;
    EXPECT_GE(std::stoi(replayed.substr(last)), *EndFrame - 1) << "the replay's hashes reach the end of the match";
    EXPECT_EQ(replayed, Hashes.substr(0, replayed.size()));
}

TEST_F(PlayedSample, CallingTheFirstWaveAndThenWaitingLoses)
{
    const auto& waveButtons = Hud().WaveIndicator().Buttons();
    ASSERT_FALSE(waveButtons.empty());
    Click(waveButtons[0]->Object);
    WaitFor([this] { return Wave() == 1; }, "the first wave comes");
    for (int frame = 0; frame < 20000 && !Hud().End().GameEnded(); ++frame)
        Play(1);
    ASSERT_TRUE(Hud().End().GameEnded());
    EXPECT_EQ(Sim().EndGame->GetEndStatusForPlayer(LocalPlayer), Components::EndStatus::Defeat);
    Play(200);
    EXPECT_EQ(Ended.Defeats, 1);
    EXPECT_EQ(Ended.Victories, 0);
}

bool Overlap(const Platform::Rect& a, const Platform::Rect& b)
{
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

bool Inside(const Platform::Rect& rect, Vec2 screen)
{
    return rect.X >= 0 && rect.Y >= 0 && rect.X + rect.Width <= screen.x && rect.Y + rect.Height <= screen.y;
}

std::string Describe(const Platform::Rect& rect)
{
    return fmt::format("({}, {}, {} x {})", rect.X, rect.Y, rect.Width, rect.Height);
}

/// Wherever a site lies, its open menu leaves the ship's mana in sight; its info button brings a card for each tower.
TEST_F(PlayedSample, EverySitesMenuLeavesTheShipsManaInSightAndItsCardsDescribeEachTower)
{
    const auto rectOf = [](SceneObject& widget) { return Platform::RectOf(widget).ScreenRect(); };
    SceneObject& mana = At("InGamePage/Bottom/ShipSpells/ShipMana");
    ASSERT_TRUE(mana.IsActive());
    const std::vector<Platform::Rect> manaRects{rectOf(mana), rectOf(*mana.Find("image"))};
    std::vector<Vec3> sites;
    for (const Entity unit : Simulation::FindUnitsByPlayerId(Sim(), LocalPlayer, false)) {
        if (TypeOf(PositionOf(unit)) == "TowerSlot")
            sites.push_back(PositionOf(unit));
    }
    ASSERT_EQ(sites.size(), 10u);
    for (const Vec3 site : sites) {
        SCOPED_TRACE(fmt::format("the site at {}, {}", site.x, site.z));
        // The call-wave button takes the clicks that land on it.
        const SceneObject& call = Hud().WaveIndicator().Buttons().at(0)->Object;
        if (call.IsActive() && Platform::RectOf(const_cast<SceneObject&>(call)).ScreenRect().Contains(ScreenOf(site)))
            continue;
        OpenMenu(site);
        // The menu grows in, and the camera makes room for it.
        Play(30);
        for (int button = 1; button <= 5; ++button) {
            SceneObject& shown = At(fmt::format("InGamePage/TowerMenu/Button{}", button));
            if (!shown.IsActive())
                continue;
            for (SceneObject* part : {&shown, shown.Find("text_cost"), shown.Find("slot_price")}) {
                if (!part->IsActive())
                    continue;
                for (const Platform::Rect& bar : manaRects)
                    EXPECT_FALSE(Overlap(rectOf(*part), bar))
                        << "Button" << button << "/" << part->Name << " " << Describe(rectOf(*part)) << " lies over "
                        << Describe(bar);
            }
        }
        // A tap on open ground, away from the site and its menu and from the captain, closes the menu.
        const Vec3 away = glm::distance(site, Vec3(20, 0, 17)) > 8 ? Vec3(20, 0, 17) : Vec3(34, 0, 22);
        Click(away);
        WaitFor([this] { return !At("InGamePage/TowerMenu").IsActive(); }, "the menu closes");
        EXPECT_EQ(TypeOf(site), "TowerSlot");
    }

    OpenMenu(sites.front());
    Click("InGamePage/TowerMenu/Button4");
    // The cards move into the slots that suit the menu's place on the screen.
    std::set<std::string> titles;
    const std::function<void(SceneObject&)> collect = [&](SceneObject& object) {
        if (object.Name.starts_with("InfoPopup_") && object.IsActive())
            titles.insert(object.Find("text_title")->Get<Platform::Label>()->Text);
        for (SceneObject* child : object.Children())
            collect(*child);
    };
    collect(At("InGamePage/TowerMenu/InfoPopup"));
    EXPECT_EQ(titles, (std::set<std::string>{"Archer tower", "Barracks", "Cannon tower"}));
}

/// A window's shape, and whether it opened at 1280 by 720 and took that shape once the level had begun.
struct WindowShape {
    int Width, Height;
    bool Resized;
};

void PrintTo(const WindowShape& shape, std::ostream* out)
{
    *out << shape.Width << " x " << shape.Height << (shape.Resized ? ", resized" : "");
}

/// The sample in windows of several shapes: the ship with its health bar, and the way in of the waves, can each be
/// brought into view whole by panning as far as the camera goes.
class ViewedSample : public PlayedSample, public testing::WithParamInterface<WindowShape> {
protected:
    ViewedSample()
        : PlayedSample(Backend::Null, GetParam().Resized ? 1280 : GetParam().Width,
                       GetParam().Resized ? 720 : GetParam().Height)
    {
        Scene.Screen().Width = GetParam().Width;
        Scene.Screen().Height = GetParam().Height;
        Play(5);
    }

    Vec2 Screen() { return {static_cast<float>(Scene.Screen().Width), static_cast<float>(Scene.Screen().Height)}; }

    /// Pans as far as it goes toward the point, as a long drag does.
    void PanToward(Vec2 ground)
    {
        Presentation->Camera()->SetControllerPosition(ground);
        Play(10);
    }

    Platform::Rect Around(Vec3 world, Vec2 halfSize) const
    {
        const Vec2 at = ScreenOf(world);
        return {at.x - halfSize.x, at.y - halfSize.y, 2 * halfSize.x, 2 * halfSize.y};
    }
};

TEST_P(ViewedSample, TheShipWithItsBarsAndTheWayInOfTheWavesCanBeSeenWhole)
{
    // The health bar shows once the ship is hurt.
    const Entity ship = Simulation::FindUnitByName(Sim(), "Ship");
    auto& health = Sim().World.Get<Components::UnitHealthComponent>(ship);
    health.CurHealth = health.MaxHealth / FP(2);
    const Vec3 hull = PositionOf(ship);

    PanToward({200, hull.z});
    const Vec2 port = ScreenOf(hull - Vec3(3, 0, 0)), starboard = ScreenOf(hull + Vec3(3, 0, 0));
    for (const Vec2 side : {port, starboard})
        EXPECT_TRUE(Inside({side.x, side.y, 0, 0}, Screen())) << "the hull's side at " << side.x << ", " << side.y;
    // The ship's own bar and the one of its status panel each float over the hull. The stage keeps a main camera of
    // its own that looks at the ground from elsewhere, as one left behind by another screen would: the bars go through
    // the camera that shows the match.
    int bars = 0;
    for (SceneObject* bar : At("WorldUi/InGameObjectsLayer").Children()) {
        if (bar->Name != "ShipHealthBar" || !bar->IsActive())
            continue;
        ++bars;
        const Platform::Rect rect = Platform::RectOf(*bar).ScreenRect();
        EXPECT_TRUE(Inside(rect, Screen())) << "a health bar at " << Describe(rect);
        const float middle = rect.X + rect.Width / 2;
        EXPECT_TRUE(middle > port.x && middle < starboard.x && rect.Y > ScreenOf(hull).y)
            << "a health bar at " << Describe(rect) << ", the hull from " << port.x << " to " << starboard.x
            << " at height " << ScreenOf(hull).y;
    }
    EXPECT_GT(bars, 0) << "the ship's health bar shows";

    // The waves come in where their road begins, past the call-wave button.
    PanToward({-200, 21});
    for (const Vec3 gate : {Vec3(9, 0, 21.85f), Vec3(9, 0, 20.15f), Vec3(6, 0, 21)})
        EXPECT_TRUE(Inside(Around(gate, {0, 0}), Screen())) << "the road's start " << gate.x << ", " << gate.z;
    const auto& waveButtons = Hud().WaveIndicator().Buttons();
    ASSERT_FALSE(waveButtons.empty());
    const Platform::Rect call = Platform::RectOf(const_cast<SceneObject&>(waveButtons[0]->Object)).ScreenRect();
    EXPECT_TRUE(Inside(call, Screen())) << "the call-wave button at " << Describe(call);
}

TEST_P(ViewedSample, EveryButtonOfTheHudLiesOnTheScreenAndThePauseButtonOpensTheMenu)
{
    const auto buttonsUnder = [](SceneObject& root) {
        std::vector<SceneObject*> found;
        const std::function<void(SceneObject&)> collect = [&](SceneObject& object) {
            if (!object.IsActive())
                return;
            if (object.Get<Platform::Button>())
                found.push_back(&object);
            for (SceneObject* child : object.Children())
                collect(*child);
        };
        collect(root);
        return found;
    };
    const auto expectOnScreen = [&](SceneObject& root) {
        const std::vector<SceneObject*> buttons = buttonsUnder(root);
        EXPECT_FALSE(buttons.empty()) << root.Name;
        for (SceneObject* button : buttons) {
            const Platform::Rect rect = Platform::RectOf(*button).ScreenRect();
            EXPECT_TRUE(Inside(rect, Screen())) << button->FullPath() << " at " << Describe(rect);
        }
    };
    expectOnScreen(At("InGamePage"));
    SceneObject& pause = At(UI::HudPaths::PauseButtonPath);
    ASSERT_TRUE(pause.IsActive()) << "the pause button shows";
    Click(pause);
    WaitFor([this] { return Hud().PauseMenu().IsPauseMenuShown(); }, "the pause menu opens");
    Play(30);
    expectOnScreen(At("InGamePage/PauseMenu"));
}

INSTANTIATE_TEST_SUITE_P(Windows, ViewedSample,
                         testing::Values(WindowShape{1280, 720, false}, WindowShape{1280, 800, false},
                                         WindowShape{900, 700, false}, WindowShape{1024, 768, false},
                                         WindowShape{800, 600, false}, WindowShape{1920, 1080, false},
                                         WindowShape{2560, 1080, false}, WindowShape{1280, 800, true},
                                         WindowShape{900, 700, true}, WindowShape{2560, 1080, true},
                                         WindowShape{720, 1280, false}, WindowShape{600, 900, false},
                                         WindowShape{1080, 1920, false}, WindowShape{720, 1280, true}));

/// The sample drawn, for the overlays that lay themselves out as they are drawn.
class DrawnSample : public PlayedSample {
protected:
    DrawnSample() : PlayedSample(Backend::Gl) {}
};

/// The developer's panel open over a level: its window, the frame rates, the prop layers and the log keep apart, and
/// the frame rates keep clear of the HUD's buttons.
TEST_F(DrawnSample, TheDevelopersPanelAndItsOverlaysKeepApartAndClearOfTheHudsButtons)
{
    Tolvane::AddShellHomeTypes(Scene.Assets());
    Tolvane::AddDeveloperTools(Scene);
    Tolvane::ToggleDeveloperPanel(Scene);
    Play(2);
    auto* panel = Scene.FindFirst<Engine::Player::DebugTogglePanel>();
    ASSERT_NE(panel, nullptr);
    panel->SetToggle("HudFps", true);
    panel->SetToggle("ShowPropLayerInfo", true);
    Platform::Log::Info("A line for the log");
    // Drawn frames: the window takes its size as it is drawn.
    RunFrames(3, Scene.Time().FixedStep);
    SavePicture("developer-panel");

    const auto rectOf = [this](std::string_view name) {
        SceneObject* found = Scene.FindFirst<Tolvane::DeveloperOverlays>()->Object().Find(name);
        EXPECT_TRUE(found && found->IsActive()) << name;
        return found ? Platform::RectOf(*found).ScreenRect() : Platform::Rect{};
    };
    const std::vector<std::pair<std::string, Platform::Rect>> parts{{"the panel", panel->WindowRect()},
                                                                    {"the frame rates", rectOf("ScreenStats")},
                                                                    {"the prop layers", rectOf("PropLayerInfo")},
                                                                    {"the log", rectOf("LogViewer/Viewport")}};
    EXPECT_GT(panel->WindowRect().Height, 300) << "the window holds its switches";
    const Vec2 screen(static_cast<float>(Scene.Screen().Width), static_cast<float>(Scene.Screen().Height));
    EXPECT_TRUE(Inside(panel->WindowRect(), screen))
        << "the panel ends above the screen's bottom and scrolls the rest: " << Describe(panel->WindowRect());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
                << parts[i].first << " " << Describe(parts[i].second) << " and " << parts[j].first << " "
                << Describe(parts[j].second);
    }
    for (const std::string_view button : {UI::HudPaths::SpeedButtonPath, UI::HudPaths::PauseButtonPath}) {
        const Platform::Rect rect = Platform::RectOf(At(button)).ScreenRect();
        EXPECT_FALSE(Overlap(parts[1].second, rect)) << button << " " << Describe(rect);
    }
}

/// Pictures of the match with each of the HUD's panels that the sample uses, drawn, at two landscape sizes: they are
/// written into build/pictures for a person to look at.
class MatchPictures : public PlayedSample, public testing::WithParamInterface<Vec2> {
protected:
    MatchPictures() : PlayedSample(Backend::Gl, static_cast<int>(GetParam().x), static_cast<int>(GetParam().y)) {}

    /// The renderers catch up with the frames that were not drawn in the first one that is.
    Platform::Image Picture(std::string_view name)
    {
        RunFrames(2, Scene.Time().FixedStep);
        return SavePicture(fmt::format("match-{}-{}x{}", name, Scene.Screen().Width, Scene.Screen().Height));
    }

    /// A sprite that cannot be found is drawn as a white square.
    static bool ShowsItsSprite(const Platform::Image& picture, SceneObject& image)
    {
        const Vec2 middle = Platform::RectOf(image).ScreenRect().Center();
        const Platform::Color colour =
            picture.At(static_cast<int>(middle.x), picture.Height - 1 - static_cast<int>(middle.y));
        return colour.R + colour.G + colour.B < 2.9f;
    }
};

TEST_P(MatchPictures, ShowEachPanel)
{
    const Vec3 archers{25.5f, 0, 14.5f}, barracks{31.5f, 0, 18.5f}, cannon{25.5f, 0, 21.5f};
    ChooseInMenu(archers, 1);
    ChooseInMenu(barracks, 2);
    ChooseInMenu(cannon, 5);
    // The clouds of the new towers move only in drawn frames.
    RunFrames(20, Scene.Time().FixedStep);

    // A building site's menu with its cards, and a choice that the gold does not buy.
    OpenMenu({16.5f, 0, 14.5f});
    Click("InGamePage/TowerMenu/Button4");
    Click("InGamePage/TowerMenu/Button5");
    ASSERT_TRUE(At("InGamePage/Notice/Notification").IsActive());
    const Platform::Image menu = Picture("site-menu");
    for (const char* button : {"Button1", "Button2", "Button5"})
        EXPECT_TRUE(ShowsItsSprite(menu, At(fmt::format("InGamePage/TowerMenu/{}/image", button)))) << button;
    CloseMenu();

    // A tower's menu: its upgrade, and the sale asking to be confirmed.
    OpenMenu(archers);
    Click("InGamePage/TowerMenu/Button3");
    Picture("tower-menu");
    CloseMenu();

    Click(Hud().WaveIndicator().Buttons().at(0)->Object);
    Play(245);
    const Platform::Image fight = Picture("fight");
    EXPECT_TRUE(ShowsItsSprite(fight, *Shown("InGamePage/Bottom/Heroes/Row", "Hero")->Find("Hero/image")))
        << "the captain's portrait";
    EXPECT_TRUE(ShowsItsSprite(fight, *Shown("InGamePage/Bottom/ShipSpells/Buttons", "SpellButton")->Find("image")))
        << "the ship's spell";

    Click(*Shown("InGamePage/Bottom/ShipSpells/Buttons", "SpellButton"));
    Picture("aiming");
    Click(Vec3(14, 0, 16));

    Click(std::string_view(UI::HudPaths::PauseButtonPath));
    Play(20);
    Picture("pause-menu");
    Click("InGamePage/PauseMenu/Frame/top_buttons/btn_resume");

    // The ogres of the third wave on the road, for the front page.
    for (int frame = 0; frame < 3000 && (Wave() < 3 || Sim().Spawn->Status() != Components::SpawnStatus::Spawning);
         ++frame)
        Play(1);
    Play(150);
    Picture("battle");
}

INSTANTIATE_TEST_SUITE_P(Landscape, MatchPictures, testing::Values(Vec2(1280, 720), Vec2(1920, 1080)));

} // namespace
} // namespace ZEVO::Testing
