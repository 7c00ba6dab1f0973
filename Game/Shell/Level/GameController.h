#pragma once

// `GameController`, the level scene's game: it takes the HUD's reports of the level to the game's Lua code.

#include "Engine/Scripting/ScriptHud.h"
#include "Engine/UI/HudManager/GameController.h"
#include "Game/Shell/Kernel/App.h"
#include "Platform/Core/Json.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZEVO::Engine::Player {
class ZEVOPlayer;
}
namespace ZEVO::Engine::Scripting {
class ScriptingEngine;
class ScriptingEngineProvider;
} // namespace ZEVO::Engine::Scripting

namespace ZEVO::Tolvane {

/// Ties the level scene's player and match HUD to the game's Lua code: the level's end, restart and quit, host
/// commands, level changes, card modules, map save data and rewarded ads go to the game's current Lua scene, or,
/// without one, are carried out on the pending level description and a reload of the scene.
///
/// The HUD is the one that reports the end of the match, once, after its ending; the level's presentation hands this
/// to it, and whoever makes the level scene gives it to the presentation before the level loads. It must live as long
/// as the level scene.
///
/// It implements the HUD's port of the same name (Engine/UI/HudManager/GameController.h), and its analytics.
class GameController final : public Platform::Component,
                             public Engine::UI::GameController,
                             public Engine::UI::HudAnalytics {
public:
    /// The build's defaults for script debug logging and cheats.
    BuildInfo Build;
    /// Frames per second that the host aims at; 0 leaves it alone.
    int TargetFrameRate = 0;

    /// What the game's Lua code gets of the HUD's figures: a table with the fields of `GameStats` by their names,
    /// without the screenshots.
    static Platform::Json StatsToJson(const Engine::UI::GameStats& stats);

    // What the HUD asks of the game around the level.
    void Restart(const Engine::UI::GameStats& stats) override;
    void Quit(const Engine::UI::GameStats& stats) override;
    /// The game's answer, or null.
    Platform::Json OnCommand(const std::string& command, const Platform::Json::Array& arguments) override;
    /// The same with answer functions before the arguments: the game calls them with each answer, during the call or
    /// later.
    Platform::Json OnCommand(const std::string& command, const Platform::Json::Array& arguments,
                             std::vector<Engine::Scripting::ScriptHud::Answer> answers);
    void OnDefeated(const Engine::UI::GameStats& stats, bool showReplayHelper) override;
    void OnVictory(const Engine::UI::GameStats& stats, bool showContinueHelper) override;
    /// Gives the clip to the button's `ButtonClickSound`, when it has one.
    void SetButtonClickSound(Platform::SceneObject& ui, std::shared_ptr<Platform::AudioClip> clip) override;
    void PlayLevel(const std::string& baseLevelEntry, const std::string& targetLevelPath,
                   const std::string& targetLevelName) override;
    void PlayLevelWithData(const std::string& baseLevelEntry, const std::string& targetLevelPath,
                           const std::string& targetLevelName, const std::string& data,
                           const std::vector<std::string>& usedUnits) override;
    void EnterMultiplayerLevel(const std::string& level, const std::string& data) override;
    void ExitMultiplayerLevel(const std::string& result) override;

    // The HUD's analytics go to the game's analytics.
    bool LogDevEvents() const override;
    void LogEvent(std::string_view name, const Platform::Json& parameters) override;

    /// The level's live script engines, oldest first, for developer tools: each says which side it runs.
    const std::vector<std::unique_ptr<Engine::Scripting::ScriptingEngine>>& GetScriptingEngineList() const;

    /// Logs why the level cannot be played and tells the game's Lua scene, which leaves the level and says why. Called
    /// once, when the level has failed to load, has stopped with an error, or its scene could not be made. False when
    /// no Lua scene takes it: then nothing leaves the level but its HUD, if it has one.
    static bool ReportFailure(const std::string& reason);

    /// Set by `EnterMultiplayerLevel` without a Lua scene, to come back to.
    static inline std::string MultiplayerPreviousLevel;
    static inline std::string MultiplayerGameData;
    /// The program's `--log`, which wins over the stored choice.
    static inline bool ForceDebugLog = false;
    /// Where the host's frame rate goes.
    static inline std::function<void(int)> SetTargetFrameRate;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    /// Reloads the level scene, through the Lua game code when it runs.
    void LoadScene(const std::string& name);
    void ReturnToPreviousLevel();
    Engine::Player::ZEVOPlayer* Player() const;
    void DrawLuaPage();

    /// Made at the start, and kept for as long as the level scene lives.
    std::shared_ptr<Engine::Scripting::ScriptingEngineProvider> m_scriptingEngineProvider;
    int m_lastFrameRate = 0;
    bool m_failureReported = false;
    /// The overlay's "Lua" toggle, and the page's place among the overlay's additions.
    bool m_lua = false;
    std::uint64_t m_overlayPage = 0;
};

} // namespace ZEVO::Tolvane
