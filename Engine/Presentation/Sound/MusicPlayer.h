#pragma once

#include "Platform/Audio/AudioSource.h"

#include <optional>

namespace ZEVO::Engine::Presentation {

/// Loops one piece of music, remembers those that it has interrupted, and fades between them. With the preference
/// "PlayMusic" off it only keeps track of what would be playing. It decides nothing about when the music is lowered or
/// faded: the HUD does, in Engine/UI/HudManager (HudPauseMenu.cpp lowers it on pause in `ShowPauseMenu` and raises it
/// again in `HidePauseMenu`; MatchEnd.cpp fades it out in `EndGame`).
class MusicPlayer : public Platform::Component {
public:
    using Clip = std::shared_ptr<Platform::AudioClip>;

    float MusicVolumeNormal = 1;
    float MusicVolumeLower = 0.15f;

    bool IsPlayMusic() const;

    /// `push` keeps the present music for `StopMusic`. A smooth transition fades into the same place of the new piece.
    void PlayMusicByAudioClip(Clip clip, std::string_view name, bool push, bool smoothTransition);
    /// With `pop`, goes back to the music that was pushed last, and tells whether there was one.
    bool StopMusic(bool pop);

    void Pause();
    void Resume();
    bool IsPauseMusicCalled() const { return m_pauseMusicCalled; }

    /// Through `SetSoundVolume`. The fades below set the source's volume alone.
    void SetMusicVolume(float volume);
    void ResetMusicVolume() { SetMusicVolume(MusicVolumeNormal); }
    void FadeMusicVolumeTo(float volume, float seconds) { StartRoutine(FadeMusicVolume(volume, seconds)); }
    /// To `MusicVolumeLower` over a second; the pause menu asks for it (`HudPauseMenu::ShowPauseMenu`).
    void LowerMusicVolume() { FadeMusicVolumeTo(MusicVolumeLower, 1); }
    void ResumeMusicVolume() { FadeMusicVolumeTo(MusicVolumeNormal, 1); }

private:
    Platform::Routine FadeMusicVolume(float volume, float seconds);
    Platform::Routine SmoothTransition(float seconds);
    /// Does nothing unless a transition is under way. Every request does this first, so that it meets one piece only.
    void FinishTransition();

    Platform::AudioSource* m_musicSource = nullptr;
    Platform::AudioSource* m_secondMusicSource = nullptr;
    std::vector<Clip> m_musicStack;
    std::optional<Platform::RoutineSet::Ticket> m_transition;
    bool m_pauseMusicCalled = false;
};

/// A source on a new child of `parent`, named after the sound.
Platform::AudioSource& AddSoundSource(Platform::SceneObject& parent, std::string_view nameOrAddress);

/// Sets a volume that may be above 1: the source's own volume goes no higher than 1 and the amplification carries
/// the rest. A fade, which sets the source's volume alone, then keeps the amplification.
void SetSoundVolume(Platform::AudioSource& source, float volume);

} // namespace ZEVO::Engine::Presentation
