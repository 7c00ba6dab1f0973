#pragma once

// `LevelOnlyGameController`, the HUD's game when no game is around the level, and `SceneHud`, the scripts' port to the
// scene's HUD.

#include "Engine/Player/Stage/ScenePresentation.h"
#include "Engine/UI/GameUi/ImageLibrary.h"
#include "Engine/UI/HudManager/GameController.h"
#include "Platform/Scene/Handle.h"

namespace ZEVO::Engine::UI {
class HudManager;
}

namespace ZEVO::Engine::Player {

/// What the HUD reports to the game when no game around the level hands in its own: the end of the match is logged,
/// a quit ends the program, and a restart, a level change or a game command has no game to go to and is logged.
/// A program that can play the level again overrides `Restart`.
class LevelOnlyGameController : public UI::GameController {
public:
    explicit LevelOnlyGameController(Platform::Scene& scene) : m_scene(scene) {}

    void Restart(const UI::GameStats& stats) override;
    void Quit(const UI::GameStats& stats) override;
    Platform::Json OnCommand(const std::string& command, const Platform::Json::Array& arguments) override;
    void OnDefeated(const UI::GameStats& stats, bool showReplayHelper) override;
    void OnVictory(const UI::GameStats& stats, bool showContinueHelper) override;
    void SetButtonClickSound(Platform::SceneObject& ui, std::shared_ptr<Platform::AudioClip> clip) override;
    void PlayLevel(const std::string& baseLevelEntry, const std::string& targetLevelPath,
                   const std::string& targetLevelName) override;
    void PlayLevelWithData(const std::string& baseLevelEntry, const std::string& targetLevelPath,
                           const std::string& targetLevelName, const std::string& data,
                           const std::vector<std::string>& usedUnits) override;
    void EnterMultiplayerLevel(const std::string& level, const std::string& data) override;
    void ExitMultiplayerLevel(const std::string& result) override;

private:
    Platform::Scene& m_scene;
};

/// The level's side of the match HUD of the scene: it hands the HUD manager the world, the scripts and the game
/// controller, passes on what the simulation answers to the local player's orders, and is the HUD's part of the
/// local player's input. The HUD object belongs to the scene, and may go first; then this does nothing.
class SceneHud final : public MatchInputHud {
public:
    /// Puts the HUD manager and the panels on the scene's HUD object, the one with the `UiManager`, unless they are
    /// there. Null when the scene has no HUD; throws naming the first object that the HUD lacks.
    static std::unique_ptr<SceneHud> Attach(Platform::Scene& scene);
    explicit SceneHud(UI::HudManager& hud);

    /// Null once the HUD is gone.
    UI::HudManager* Manager() const { return m_hud.Get(); }

    /// Null `controller` reports to a `LevelOnlyGameController`. `levelSprites` is the first place in which the HUD
    /// looks for an image by name: the sprites that the level's renderers have loaded. Null `analytics` sends no
    /// analytics events.
    void Connect(Simulation::GameWorld& worlds, UI::GameController* controller,
                 UI::ImageLibrary::ImageFinder levelSprites, UI::HudAnalytics* analytics = nullptr);
    void OnLevelLoaded(ZEVOPlayer& player);
    /// Before the world goes.
    void Disconnect();
    void ShowFeedback(const Components::CommandFeedback& feedback);
    void OnBackButton();

    // MatchInputHud
    bool IsPointerOverUi(int pointerId) const override;
    bool IsCommandTextInputActive() const override;
    void OnJoystickButtonDown(int button) override;
    void OnJoystickButtonUp(int button) override;
    void FakeJoystickInput(float horizontal, float vertical, bool wasd, bool arrows) override;
    std::string SetOrCreateJoystick(bool presentationUi, const Scripting::JoystickOptions& options,
                                    UI::Frame* parent) override;
    void SetOrAddJoystickTap(int joystickId, float duration, float radius) override;
    void SetOrAddJoystickSwipe(int joystickId, float duration) override;
    int SupportedJoystickButtonCount() const override;
    void BindJoystickButton(int buttonId, const std::string& icon) override;
    bool FollowsCameraFocus() const override { return static_cast<bool>(m_hud); }

private:
    Platform::Handle<UI::HudManager> m_hud;
    LevelOnlyGameController m_levelOnly;
};

} // namespace ZEVO::Engine::Player
