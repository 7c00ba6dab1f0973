#include "Engine/Player/Stage/ScenePresentation.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Game/Shell/Home/UiSound.h"
#include "Game/Shell/Level/GameController.h"
#include "Game/Shell/Lua/LuaHostEnvironment.h"
#include "Game/Shell/Lua/LuaManager.h"
#include "Game/Shell/Lua/LuaTypes.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Lua/State.h"
#include "Tests/Engine/Player/Support/PlayerStage.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A shell without a kernel, whose game keeps its files in the stage's folder.
class Environment final : public Tolvane::LuaHostEnvironment {
public:
    explicit Environment(Platform::Path folder) : m_folder(std::move(folder)) {}
    Platform::Path DataDirectory() const override { return m_folder; }

private:
    Platform::Path m_folder;
};

/// The game's Lua scene while a level plays: it writes down what reaches it, and keeps the answer function of a
/// referral code's request for the test to call.
constexpr std::string_view LuaScene = R"(
    DataManager:GetInstance():Load()
    TestScene = {log = {}}
    local function note(text) table.insert(TestScene.log, text) end
    function TestScene:OnCommand(command, arguments)
        if command == 'GetReferralCode' then
            self.answer = arguments[1]
            note(command)
        else
            local texts = {}
            for _, value in ipairs(arguments) do
                table.insert(texts, type(value) == 'table' and '[' .. table.concat(value, ' ') .. ']' or tostring(value))
            end
            note(command .. '(' .. table.concat(texts, ',') .. ')')
        end
        return nil
    end
    function TestScene:OnVictory(stats, helper) note('victory wave ' .. stats.Wave .. ' ' .. tostring(helper)) end
    function TestScene:OnDefeated(stats, helper) note('defeat') end
    function TestScene:OnQuit(stats) note('quit wave ' .. stats.Wave) end
    function TestScene:OnRestart(stats) note('restart ship ' .. stats.ShipHp) end
    SceneManager:GetInstance().current_scene = TestScene
)";

/// A level of the shell, as the program builds it: the scene's HUD reports to the level's game controller, which
/// takes everything to the game's Lua code.
class ShellLevel : public testing::Test, public PlayerStage {
protected:
    ShellLevel() : Game(Folder.Root() / "data")
    {
        Tolvane::AddShellLuaTypes(Assets);
        Host = &static_cast<Tolvane::LuaManager&>(
            Tolvane::MonoSingleton<Tolvane::LuaHost>::Create<Tolvane::LuaManager>(Scene));
        Host->SetEnvironment(Game);
        Host->Initialize();
        Host->LuaEnv().Run(LuaScene);
    }

    /// Plays a level of that script until its scripts have started.
    void Play(std::string_view script)
    {
        WriteModule("Level", "{}", script);
        NewPlayer(OnDisk("Level")).Presentation = Presentation;
        Presentation->SetGameController(&Scene.Create("GameController").Add<Tolvane::GameController>());
        ASSERT_EQ(FinishLoading(), "");
        Tick(2);
    }

    std::vector<std::string> Heard() const
    {
        std::vector<std::string> heard;
        for (const Platform::Lua::Value& line : Host->LuaEnv().Run("return TestScene.log").Items())
            heard.push_back(line.ToString());
        return heard;
    }

    Engine::UI::HudManager& Hud() const { return *Presentation->MatchHud(); }

    Environment Game;
    Tolvane::LuaManager* Host = nullptr;
    std::shared_ptr<Engine::Player::ScenePresentation> Presentation =
        std::make_shared<Engine::Player::ScenePresentation>();
};

TEST_F(ShellLevel, AScriptsCommandReachesTheGameAndItsAnswerComesBackInALaterFrame)
{
    Play(R"(
        ZEVO.GetReferralCode(function(code)
            ZEVO.ScheduleNotification(code.text, 'later', 2)
            ZEVO.PlayLevel('Next', 'Next level')
            ZEVO.SetVictory()
        end)
    )");
    ASSERT_THAT(Heard(), ElementsAre("GetReferralCode"));

    Host->LuaEnv().Run("TestScene.answer({text = 'ZX'})");
    EXPECT_THAT(Heard(), ElementsAre("GetReferralCode")) << "the script hears the answer only in its next frame";
    Tick(2);
    EXPECT_THAT(Heard(), ElementsAre("GetReferralCode", "ScheduleNotification(ZX,later,2.0)",
                                     "PlayLevel(Level,Next,Next level)"));

    // The HUD plays its ending, and then reports the end once.
    Tick(200);
    EXPECT_THAT(Heard(), ElementsAre("GetReferralCode", "ScheduleNotification(ZX,later,2.0)",
                                     "PlayLevel(Level,Next,Next level)", "victory wave 0 false"));
    Tick(100);
    EXPECT_EQ(Heard().size(), 4u);
    EXPECT_THAT(Log.Errors, IsEmpty());
}

TEST_F(ShellLevel, WhatThePlayerAsksOfTheHudReachesTheGame)
{
    Play("");
    Hud().Game().SendCommand("ShowDev", {});
    Hud().PlayLevel("Levels/Other", "Other");
    Hud().Game().PlayLevelWithData("Levels/Other", "Other", "{}", {"Knight"});
    // Without a ship the figures say -1.
    Hud().End().RestartMatch();
    Hud().End().QuitMatch();
    EXPECT_THAT(Heard(), ElementsAre("ShowDev()", "PlayLevel(Level,Levels/Other,Other)",
                                     "PlayLevelWithData(Level,Levels/Other,Other,{},[Knight])", "restart ship -1.0",
                                     "quit wave 0"));

    // The click sound that the HUD chooses goes to the button's sound player, and no further.
    Platform::SceneObject& button = Scene.Create("Button");
    auto& player = button.Add<Tolvane::UISoundPlayer>();
    const auto clip = std::make_shared<Platform::AudioClip>();
    Hud().SetButtonClickSound(button, clip);
    EXPECT_EQ(player.SoundClip, clip);
    Hud().SetButtonClickSound(Scene.Create("Plain"), clip);
    EXPECT_EQ(Heard().size(), 5u);
}

} // namespace
} // namespace ZEVO::Testing
