#pragma once

// The port to the game around a match; the shell implements it in Game/Shell/Level/GameController.cpp, and
// `LevelOnlyGameController` (Engine/Player/Stage/SceneHud.h) a level played alone.

#include "Platform/Core/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace ZEVO::Platform {
class SceneObject;
class AudioClip;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::Presentation {
class SnapshotsCapturer;
}

namespace ZEVO::Engine::UI {

/// What the HUD reports with the end of a match, a quit or a restart.
struct GameStats {
    /// In percent; 0 in a defeat.
    float ShipHp = 0;
    /// Unscaled game time in whole milliseconds.
    int GameTime = 0;
    int Wave = 0;
    /// Gold that the HUD saw being spent.
    int GoldUsed = 0;
    /// Gold earned less gold spent, as the HUD counted them.
    int GoldLeft = 0;
    /// The end-game figures as a JSON object.
    std::string ExtraEventAttributes;
    /// The HUD's, for the screenshots taken during the match; null without one.
    Presentation::SnapshotsCapturer* SnapshotsCapturer = nullptr;
};

/// The HUD's only way out to the game around the level: what the player asks for, and how the match ended.
///
/// This is the port; the shell's `Tolvane::GameController` (Game/Shell/Level/GameController.cpp) implements it for the
/// game, and `LevelOnlyGameController` (Engine/Player/Stage/SceneHud.h) for a level played alone.
class GameController {
public:
    virtual ~GameController() = default;

    virtual void Restart(const GameStats& stats) = 0;
    virtual void Quit(const GameStats& stats) = 0;
    /// Gives the game's answer, or null.
    virtual Platform::Json OnCommand(const std::string& command, const Platform::Json::Array& arguments) = 0;
    virtual void OnDefeated(const GameStats& stats, bool showReplayHelper) = 0;
    virtual void OnVictory(const GameStats& stats, bool showContinueHelper) = 0;
    /// A null clip silences the button.
    virtual void SetButtonClickSound(Platform::SceneObject& ui, std::shared_ptr<Platform::AudioClip> clip) = 0;
    /// `baseLevelEntry` is the level now played.
    virtual void PlayLevel(const std::string& baseLevelEntry, const std::string& targetLevelPath,
                           const std::string& targetLevelName) = 0;
    virtual void PlayLevelWithData(const std::string& baseLevelEntry, const std::string& targetLevelPath,
                                   const std::string& targetLevelName, const std::string& data,
                                   const std::vector<std::string>& usedUnits) = 0;
    virtual void EnterMultiplayerLevel(const std::string& level, const std::string& data) = 0;
    virtual void ExitMultiplayerLevel(const std::string& result) = 0;
};

/// Where the HUD sends its analytics events. Developer events go only where `LogDevEvents` holds.
class HudAnalytics {
public:
    virtual ~HudAnalytics() = default;

    virtual bool LogDevEvents() const = 0;
    virtual void LogEvent(std::string_view name, const Platform::Json& parameters) = 0;
};

} // namespace ZEVO::Engine::UI
