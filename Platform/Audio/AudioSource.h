#pragma once

// The component that plays clips; AudioSource.cpp decides their loudness.

#include "Platform/Audio/AudioDevice.h"
#include "Platform/Scene/Component.h"

namespace ZEVO::Platform {

class AssetCatalogue;

/// Teaches a catalogue the sound files and the `AudioSource` component.
void AddAudioAssetTypes(AssetCatalogue& assets);

/// Plays a clip of its own, and any number of one-shots on top, in real time. It plays only while it is running; in a
/// scene without an `AudioDevice` it does so silently.
class AudioSource : public Component {
public:
    bool PlayOnEnable = false;

    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    /// Another clip ends the playing of the old one.
    void SetClip(std::shared_ptr<AudioClip> clip);

    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);

    /// Scales the clip and the one-shots alike. Above 1 it amplifies.
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    /// A further factor on every sample, kept apart from the volume, so that fading the volume keeps it. Not clamped.
    float Amplification() const { return m_amplification; }
    void SetAmplification(float amplification);

    /// Seconds into the clip. Set while the clip does not play, it is where the next `Play` starts.
    float Position() const;
    void SetPosition(float seconds);

    /// Resumes what was paused, and starts the clip unless it is among that. A clip that is playing is left alone.
    void Play();
    /// Plays a clip once, at `volumeScale` times the volume, over whatever else plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    /// These two take in the one-shots. Stopping also rewinds.
    void Pause();
    void Stop();

    /// Whether the clip or a one-shot is sounding.
    bool IsPlaying() const;

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnUpdate() override { DropEndedVoices(); }

private:
    struct Playing {
        std::unique_ptr<Platform::Voice> Voice;
        float VolumeScale;
        bool IsOneShot;
        bool IsPaused = false;
    };

    Voice* ClipVoice() const;
    void StartVoice(const std::shared_ptr<AudioClip>& clip, float volumeScale, bool isOneShot);
    void EndClipVoice();
    void UpdateGains();
    void DropEndedVoices();

    std::shared_ptr<AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1;
    float m_amplification = 1;
    float m_startPosition = 0;
    std::vector<Playing> m_voices;
};

} // namespace ZEVO::Platform
