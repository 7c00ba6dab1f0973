#pragma once

#include "Platform/Core/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace ZEVO::Platform {
class AudioClip;
class SceneObject;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::UI {

class HudManager;

/// What the HUD, its panels and the scripts ask of the game around the match, through the level's `GameController`:
/// its commands, the next level, the way into and out of a multiplayer level and the buttons' sounds. Without a
/// controller each does nothing.
class GameCommands {
public:
    explicit GameCommands(HudManager& hud) : m_hud(hud) {}

    /// The controller's answer; null without one.
    Platform::Json SendCommand(const std::string& command, const Platform::Json::Array& arguments);
    /// Sends the game the command "ShowSettings".
    void ShowSettings();
    void PlayLevel(const std::string& path, const std::string& displayName);
    void PlayLevelWithData(const std::string& path, const std::string& displayName, const std::string& data,
                           const std::vector<std::string>& usedUnits);
    void EnterMultiplayerLevel(const std::string& level, const std::string& data);
    void ExitMultiplayerLevel(const std::string& result);
    /// Null unless the level uses that sound.
    std::shared_ptr<Platform::AudioClip> TryGetUsedSoundClip(const std::string& path);
    void SetButtonClickSound(Platform::SceneObject& button, std::shared_ptr<Platform::AudioClip> clip);

private:
    HudManager& m_hud;
};

} // namespace ZEVO::Engine::UI
