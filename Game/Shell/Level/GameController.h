#pragma once

#include "Engine/Scripting/ScriptHud.h"
#include "Game/Shell/Kernel/App.h"
#include "Platform/Core/Json.h"
#include "Platform/Scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace ZEVO::Engine::Player {
class ZEVOPlayer;
}

namespace ZEVO::Tolvane {

/// Ties the level scene's player to the game's Lua code: the level's end, restart and quit, host commands, level
/// changes, card modules, map save data and rewarded ads go to the game's current Lua scene, or, without one, are
/// carried out on the pending level description and a reload of the scene.
class GameController final : public Platform::Component {
public:
    /// The build's defaults for script debug logging and cheats.
    BuildInfo Build;
    /// Frames per second that the host aims at; 0 leaves it alone.
    int TargetFrameRate = 0;

    // What the HUD asks of the game around the level.
    void Restart(const Platform::Json& stats);
    void Quit(const Platform::Json& stats);
    /// The game's answer, or null.
    Platform::Json OnCommand(const std::string& command, const Platform::Json& arguments);
    /// The same with answer functions before the arguments: the game calls them with each answer, during the call or
    /// later.
    Platform::Json OnCommand(const std::string& command, const Platform::Json::Array& arguments,
                             std::vector<Engine::Scripting::ScriptHud::Answer> answers);
    void OnDefeated(const Platform::Json& stats, bool showContinueHelper);
    void OnVictory(const Platform::Json& stats, bool showReplayHelper);
    void PlayLevel(const std::string& baseLevelEntry, const std::string& targetLevelPath,
                   const std::string& targetLevelName);
    void PlayLevelWithData(const std::string& baseLevelEntry, const std::string& targetLevelPath,
                           const std::string& targetLevelName, const std::string& data,
                           const std::vector<std::string>& usedUnits);
    void EnterMultiplayerLevel(const std::string& level, const std::string& data);
    void ExitMultiplayerLevel(const std::string& result);

    /// Set by `EnterMultiplayerLevel` without a Lua scene, to come back to.
    static inline std::string MultiplayerPreviousLevel;
    static inline std::string MultiplayerGameData;
    /// The program's `--log`, which wins over the stored choice.
    static inline bool ForceDebugLog = false;
    /// Where the host's frame rate goes.
    static inline std::function<void(int)> SetTargetFrameRate;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    /// Reloads the level scene, through the Lua game code when it runs.
    void LoadScene(const std::string& name);
    void ReturnToPreviousLevel();
    Engine::Player::ZEVOPlayer* Player() const;

    int m_lastFrameRate = 0;
    bool m_endReported = false;
};

} // namespace ZEVO::Tolvane
