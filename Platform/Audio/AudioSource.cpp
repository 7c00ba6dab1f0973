// Decides how loud each voice plays, a one-shot's included (`AudioSource::StartVoice`, `AudioSource::UpdateGains`), and
// the sound files that the catalogue loads.

#include "Platform/Audio/AudioSource.h"

#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Platform {

// Keeps a list of voices, at most one for the source's own clip and the rest for one-shots, and
// starts them all through `StartVoice`. The clip's position lives in its voice while that plays
// and in `m_startPosition` otherwise. A voice that ends by itself stays in the list until a later
// update, start or seek drops it, so `ClipVoice` and `IsPlaying` check `HasEnded` themselves.
void AddAudioAssetTypes(AssetCatalogue& assets)
{
    for (const char* extension : {".wav", ".ogg", ".mp3"})
        assets.AddImporter(extension, AudioClip::Type,
                           [](const AssetSource& source) { return DecodeAudio(source.Data); });
    assets.AddComponentType<AudioSource>("AudioSource");
}

void AudioSource::Describe(Fields& fields)
{
    fields.Add("Clip", m_clip);
    fields.Add("Loop", m_loop);
    fields.Add("Volume", m_volume);
    fields.Add("PlayOnEnable", PlayOnEnable);
}

void AudioSource::OnEnable()
{
    if (PlayOnEnable)
        Play();
}

// The first voice that is not a one-shot is the clip's, as there is at most one. An ended voice
// counts as none, which lets `Play` start the clip afresh.
Voice* AudioSource::ClipVoice() const
{
    const auto playing = std::ranges::find(m_voices, false, &Playing::IsOneShot);
    return playing == m_voices.end() || playing->Voice->HasEnded() ? nullptr : playing->Voice.get();
}

// Forgets the stored position too, so `SetPosition` must set its new one after this call.
void AudioSource::EndClipVoice()
{
    std::erase_if(m_voices, [](const Playing& playing) { return !playing.IsOneShot; });
    m_startPosition = 0;
}

void AudioSource::DropEndedVoices()
{
    std::erase_if(m_voices, [](const Playing& playing) { return playing.Voice->HasEnded(); });
}

// How loud a voice plays, a one-shot's included, is decided here and in `UpdateGains`: the volume, times the
// amplification, times the one-shot's scale. The device mixes at that gain (`AlMixedDevice::Mix`, AlMixedDevice.cpp).
void AudioSource::StartVoice(const std::shared_ptr<AudioClip>& clip, float volumeScale, bool isOneShot)
{
    // An ended clip voice left in front would hide the new one from `ClipVoice`.
    DropEndedVoices();
    if (!clip || clip->Samples.empty() || !IsRunning())
        return;
    VoiceSettings settings{.Gain = m_volume * m_amplification * volumeScale};
    if (!isOneShot) {
        // One start uses the stored position up, so the time after begins at 0. When the checks
        // above return early, it is kept.
        const float start = std::exchange(m_startPosition, 0);
        settings.Loop = m_loop;
        // A looping start wraps: 7 seconds into a 3-second clip begins at 1. Without looping 7
        // stays 7, and the check below starts nothing.
        settings.Position = m_loop ? std::fmod(start, clip->Length()) : start;
    }
    if (!(settings.Position < clip->Length()))
        return;
    AudioDevice* const device = GetScene().FindService<AudioDevice>();
    // The silent voice refers to the clock and not to this local device, so it can outlive it.
    SilentAudioDevice silence(GetScene().RealClock());
    if (std::unique_ptr<Voice> voice = (device ? *device : silence).Play(clip, settings))
        m_voices.push_back({std::move(voice), volumeScale, isOneShot});
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    if (clip != m_clip)
        EndClipVoice();
    m_clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop)
{
    m_loop = loop;
    if (Voice* voice = ClipVoice())
        voice->SetLoop(loop);
}

void AudioSource::SetVolume(float volume)
{
    m_volume = std::max(0.0f, volume);
    UpdateGains();
}

void AudioSource::SetAmplification(float amplification)
{
    m_amplification = std::max(0.0f, amplification);
    UpdateGains();
}

// Each voice keeps its own scale: a volume of 0.5, an amplification of 2 and a one-shot's scale of
// 0.5 give 0.5.
void AudioSource::UpdateGains()
{
    for (const Playing& playing : m_voices)
        playing.Voice->SetGain(m_volume * m_amplification * playing.VolumeScale);
}

float AudioSource::Position() const
{
    const Voice* const voice = ClipVoice();
    return voice ? voice->Position() : m_startPosition;
}

void AudioSource::SetPosition(float seconds)
{
    DropEndedVoices();
    // Read before `EndClipVoice` removes the voice. A paused clip is not restarted; it waits at
    // the new position for `Play`.
    const bool wasSounding =
        std::ranges::any_of(m_voices, [](const Playing& playing) { return !playing.IsOneShot && !playing.IsPaused; });
    EndClipVoice();
    m_startPosition = std::max(0.0f, seconds);
    if (wasSounding)
        StartVoice(m_clip, 1, false);
}

void AudioSource::Play()
{
    for (Playing& playing : m_voices)
        playing.Voice->SetPaused(playing.IsPaused = false);
    if (!ClipVoice())
        StartVoice(m_clip, 1, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale)
{
    StartVoice(clip, volumeScale, true);
}

void AudioSource::Pause()
{
    for (Playing& playing : m_voices)
        playing.Voice->SetPaused(playing.IsPaused = true);
}

void AudioSource::Stop()
{
    m_voices.clear();
    m_startPosition = 0;
}

bool AudioSource::IsPlaying() const
{
    return std::ranges::any_of(m_voices,
                               [](const Playing& playing) { return !playing.IsPaused && !playing.Voice->HasEnded(); });
}

} // namespace ZEVO::Platform
