// Passes the HUD's commands to the game through the level's `GameController`: commands, levels, multiplayer levels and
// the buttons' sounds.

#include "Engine/UI/HudManager/GameCommands.h"

#include "Engine/UI/GameUi/UiManager.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

// Forwards each request to the level's controller, which is asked for anew at every call, so a
// controller that comes or goes later is respected. Requests made without one are dropped, not
// kept for later. The sound lookup is the exception: it goes to the scene's assets and needs a
// level in the UI, not a controller.
Json GameCommands::SendCommand(const std::string& command, const Json::Array& arguments)
{
    return m_hud.Controller() ? m_hud.Controller()->OnCommand(command, arguments) : Json();
}

void GameCommands::ShowSettings()
{
    SendCommand("ShowSettings", {});
}

void GameCommands::PlayLevel(const std::string& path, const std::string& displayName)
{
    // The HUD adds the level now played, so callers name only the target.
    if (m_hud.Controller())
        m_hud.Controller()->PlayLevel(m_hud.Level(), path, displayName);
}

void GameCommands::PlayLevelWithData(const std::string& path, const std::string& displayName, const std::string& data,
                                     const std::vector<std::string>& usedUnits)
{
    if (m_hud.Controller())
        m_hud.Controller()->PlayLevelWithData(m_hud.Level(), path, displayName, data, usedUnits);
}

void GameCommands::EnterMultiplayerLevel(const std::string& level, const std::string& data)
{
    if (m_hud.Controller())
        m_hud.Controller()->EnterMultiplayerLevel(level, data);
}

void GameCommands::ExitMultiplayerLevel(const std::string& result)
{
    if (m_hud.Controller())
        m_hud.Controller()->ExitMultiplayerLevel(result);
}

std::shared_ptr<AudioClip> GameCommands::TryGetUsedSoundClip(const std::string& path)
{
    // Without a level nothing is loaded and the caller gets null, which `SetButtonClickSound`
    // passes on as a silent button.
    return m_hud.Ui().Level() ? m_hud.GetScene().Assets().Load<AudioClip>(path) : nullptr;
}

void GameCommands::SetButtonClickSound(SceneObject& button, std::shared_ptr<AudioClip> clip)
{
    if (m_hud.Controller())
        m_hud.Controller()->SetButtonClickSound(button, std::move(clip));
}

} // namespace ZEVO::Engine::UI
