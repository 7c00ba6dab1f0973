#pragma once

// The menus' short sounds: `UISoundManager` plays them, `UISoundPlayer` plays one for a button, and `NPCManager` holds
// the home world's characters.

#include "Game/Shell/Kernel/MonoSingleton.h"
#include "Game/Shell/Level/ButtonClickSound.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ZEVO::Platform {
class AudioClip;
class AudioSource;
class Button;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::Presentation {
class GpuAnimationManager;
}

namespace ZEVO::Tolvane {

/// Plays the menus' short sounds, each through an audio source of its own, made on first use and kept for the whole
/// process on a child object named after its key. Nothing plays while the player's sound setting is off.
class UISoundManager final : public MonoSingleton<UISoundManager> {
public:
    static constexpr std::string_view Name = "UISoundManager";

    void Initialize() override {}

    /// Loads the clip at `path` when no source has it yet.
    void LoadSound(const std::string& path);
    /// Plays the source of `path`, loading it first when need be.
    void PlaySound(const std::string& path);
    void PlaySound(const std::string& name, std::shared_ptr<Platform::AudioClip> clip);
    /// The source under `key`, given `clip`; made when missing.
    Platform::AudioSource& AddSource(const std::string& key, std::shared_ptr<Platform::AudioClip> clip);

    bool HasSource(const std::string& key) const { return m_sounds.contains(key); }

private:
    Platform::Routine Load(std::string path, std::function<void(Platform::AudioSource&)> loaded);

    std::map<std::string, Platform::Handle<Platform::AudioSource>> m_sounds;
};

/// Plays its clip through the UI sound service. Placed beside a button, it plays on each of the button's clicks; on
/// a button of a level's HUD it takes the click sound that the HUD chooses.
class UISoundPlayer : public Platform::Component, public ButtonClickSound {
public:
    std::shared_ptr<Platform::AudioClip> SoundClip;

    void SetClickSound(std::shared_ptr<Platform::AudioClip> clip) override { SoundClip = std::move(clip); }

    void Play();
    void Describe(Platform::Fields& fields) override;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Platform::Handle<Platform::Button> m_button;
    int m_ticket = 0;
};

/// Makes sure that the baked-animation renderer exists outside levels, and plays clips on the homepage's characters
/// while sound is on.
class NPCManager final : public MonoSingleton<NPCManager> {
public:
    static constexpr std::string_view Name = "NPCManager";

    void Initialize() override;
    void PlayAnimation(int npcId, const std::string& clipName);
    void LoadSound(const std::string&) {}
    void PlaySound(const std::string&) {}

private:
    Platform::Handle<Engine::Presentation::GpuAnimationManager> m_gpuAnimationManager;
};

} // namespace ZEVO::Tolvane
