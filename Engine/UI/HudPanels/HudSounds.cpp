// Decides how the HUD's own sounds play: one source each, only while the sound switch is on (which
// Engine/Common/SoundSwitches.cpp decides).

#include "Engine/UI/HudPanels/HudSounds.h"

#include "Engine/Common/SoundSwitches.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

// Keeps one audio source per path in `m_sounds` and one entry per clip still on its way in
// `m_loading`. `PlaySound` replays a known source or hands the path to `LoadSound`, whose callback
// makes the source and then carries out the latest request. `StopSound` looks in both maps. The
// callback captures `this`, so the object has to outlive its loads.
HudSounds::HudSounds(PanelHost& host, SceneObject& hud) : m_host(host), m_hud(&hud) {}

bool HudSounds::IsPlaySound() const
{
    return IsSwitchedOn(SoundSwitch::Sound, &m_hud->GetScene().Service<Preferences>());
}

void HudSounds::PlaySound(const std::string& path, bool loop)
{
    if (!IsPlaySound())
        return;
    if (AudioSource* source = SourceOf(path)) {
        source->SetLoop(loop);
        source->Play();
        return;
    }
    LoadSound(path, loop);
}

void HudSounds::LoadSound(const std::string& path, bool loop)
{
    // A clip is loaded once; what was asked last while it loads is what happens when it arrives.
    const bool loading = m_loading.contains(path);
    // `loading` is read before this line because the assignment itself creates the entry. Two
    // calls during one load, the second with `loop` true, load the clip once and play it looped.
    m_loading[path] = {.Play = true, .Loop = loop};
    if (loading)
        return;
    m_host.LoadAudioClip(path, [this, path](std::shared_ptr<AudioClip> clip) {
        // Taken out and erased before the null check, so a failed load leaves no entry and a later
        // `PlaySound` asks for the clip again.
        const Pending pending = m_loading[path];
        m_loading.erase(path);
        if (!clip)
            return;
        AudioSource& source = AddSource(path, std::move(clip));
        source.SetLoop(pending.Loop);
        if (pending.Play)
            source.Play();
    });
}

void HudSounds::StopSound(const std::string& path)
{
    if (AudioSource* source = SourceOf(path))
        source->Stop();
    if (const auto pending = m_loading.find(path); pending != m_loading.end())
        pending->second.Play = false;
}

AudioSource* HudSounds::SourceOf(const std::string& path) const
{
    const auto found = m_sounds.find(path);
    return found == m_sounds.end() ? nullptr : found->second;
}

AudioSource& HudSounds::AddSource(const std::string& path, std::shared_ptr<AudioClip> clip)
{
    AudioSource*& source = m_sounds[path];
    // A new path starts as a null pointer in the map, and the reference lets the new source be
    // stored in place.
    if (!source) {
        source = &m_hud->CreateChild(path).Add<AudioSource>();
        source->PlayOnEnable = false;
    }
    source->SetClip(std::move(clip));
    return *source;
}

} // namespace ZEVO::Engine::UI
