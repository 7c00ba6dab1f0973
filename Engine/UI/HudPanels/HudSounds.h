#pragma once

#include "Engine/UI/HudPanels/PanelHost.h"

#include <map>

namespace ZEVO::Platform {
class AudioSource;
}

namespace ZEVO::Engine::UI {

/// Plays the HUD's own sounds by their asset addresses, each on one source of its own that lives as long as the HUD;
/// the HUD has one of these for all its panels. Nothing plays while the player has switched sound off.
class HudSounds {
public:
    /// The sources are made as children of `hud`.
    HudSounds(PanelHost& host, SceneObject& hud);

    /// The player's sound switch, `SoundSwitch::Sound`.
    bool IsPlaySound() const;
    /// A clip that is not loaded yet plays once it has arrived; one that cannot be loaded is skipped.
    void PlaySound(const std::string& path, bool loop);
    /// Also a sound whose clip is still loading: it then stays silent when the clip arrives.
    void StopSound(const std::string& path);

    /// Null before the path was first played.
    Platform::AudioSource* SourceOf(const std::string& path) const;

private:
    /// Plays the clip once it has come, unless it cannot be loaded.
    void LoadSound(const std::string& path, bool loop);
    Platform::AudioSource& AddSource(const std::string& path, std::shared_ptr<Platform::AudioClip> clip);

    /// What a clip that is still loading is to do when it arrives.
    struct Pending {
        bool Play = true;
        bool Loop = false;
    };

    PanelHost& m_host;
    SceneObject* m_hud;
    std::map<std::string, Platform::AudioSource*> m_sounds;
    std::map<std::string, Pending> m_loading;
};

} // namespace ZEVO::Engine::UI
