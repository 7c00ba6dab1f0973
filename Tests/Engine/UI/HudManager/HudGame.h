#pragma once

#include "Engine/Common/DebugToggle.h"
#include "Engine/Scripting/Api/Ui/ScriptedUi.h"
#include "Engine/Scripting/ScriptHud.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/UiState/UiStateSystem.h"
#include "Tests/Engine/Scripting/Support/ScriptedGame.h"
#include "Tests/Platform/Ui/Support/UiStage.h"

namespace ZEVO::Testing {

/// What the game around the level hears from the HUD.
struct RecordingController : Engine::UI::GameController {
    void Restart(const Engine::UI::GameStats& stats) override { Reports.push_back("Restart " + Describe(stats)); }
    void Quit(const Engine::UI::GameStats& stats) override { Reports.push_back("Quit " + Describe(stats)); }
    Platform::Json OnCommand(const std::string& command, const Platform::Json::Array&) override
    {
        Reports.push_back("Command " + command);
        return {};
    }
    void OnDefeated(const Engine::UI::GameStats& stats, bool) override
    {
        Reports.push_back("Defeat " + Describe(stats));
    }
    void OnVictory(const Engine::UI::GameStats& stats, bool) override
    {
        Reports.push_back("Victory " + Describe(stats));
    }
    void SetButtonClickSound(Platform::SceneObject&, std::shared_ptr<Platform::AudioClip>) override {}
    void PlayLevel(const std::string& base, const std::string& path, const std::string&) override
    {
        Reports.push_back("Play " + base + " -> " + path);
    }
    void PlayLevelWithData(const std::string&, const std::string&, const std::string&, const std::string&,
                           const std::vector<std::string>&) override
    {}
    void EnterMultiplayerLevel(const std::string& level, const std::string& data) override
    {
        Reports.push_back("Enter " + level + " " + data);
    }
    void ExitMultiplayerLevel(const std::string& result) override { Reports.push_back("Exit " + result); }

    /// "hp 100 wave 0 used 5 left 95".
    static std::string Describe(const Engine::UI::GameStats& stats);
    std::vector<std::string> Reports;
};

/// The part of the local player's screen that the scripts' input registrations reach: the HUD's joysticks and their
/// buttons, as the level's presentation hands them on.
struct HudInputPort : Engine::Scripting::ScriptHud {
    explicit HudInputPort(Engine::UI::HudManager& hud) : Hud(hud) {}

    std::string SetOrCreateJoystick(bool presentationUi, const Engine::Scripting::JoystickOptions& options,
                                    Engine::UI::Frame* parent) override;
    int SupportedJoystickButtonCount() const override { return Hud.Joysticks().SupportedJoystickButtonCount(); }
    void BindJoystickButton(int buttonId, const std::string& icon) override
    {
        Hud.Joysticks().BindJoystickButton(buttonId, icon);
    }

    Engine::UI::HudManager& Hud;
};

/// The built-in HUD on a screen of 1334 by 750 unless given, with the scripts' view of its two hosts.
struct HudScene : UiStage {
    HudScene(int width, int height);

    Platform::SceneObject& HudObject;
    Engine::UI::UiManager& Ui;
    Engine::UI::HudManager& Hud;
    std::unique_ptr<Engine::Scripting::ScriptedUi> SimulationUi, PresentationUi;
    HudInputPort Input{Hud};
};

/// A scripted match of player 1 with the built-in HUD, drawn once per simulation frame.
class HudGame : public HudScene, public ScriptedGame {
public:
    /// `script` is the level's.
    explicit HudGame(std::string_view definitions, std::string script = {}, int width = 1334, int height = 750);
    ~HudGame();

    /// Simulation frames, each drawn with the HUD.
    void Draw(int frames = 1);
    /// The text of the label at that path under the HUD.
    std::string TextAt(std::string_view path) const;
    bool IsShown(std::string_view path) const;
    /// The active copies of a pool's template.
    int ShownCopies(Engine::UI::HudManager::Pool pool) const;

    Platform::SceneTime Time;
    /// The developer panel shows.
    Engine::DebugToggle& Toggles;
    RecordingController Controller;
    Engine::Presentation::InterpolationSystem& Interpolation;
    struct NoSelection : Engine::UI::LocalSelection {
    } Selection;
    Engine::UI::UiStateSystem& State;
};

} // namespace ZEVO::Testing
