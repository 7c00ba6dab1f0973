#pragma once

// What plays sound: the system's, a silent and a loopback device. How loud a voice plays is decided by `AudioSource`
// (AudioSource.cpp), the mix by `AlMixedDevice::Mix`.

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/MixListeners.h"

namespace ZEVO::Platform {

class Clock;

/// One playing of a clip. It ends when it is destroyed, which must be before its device is.
class Voice {
public:
    virtual ~Voice() = default;

    virtual void SetGain(float gain) = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual bool HasEnded() const = 0;
    /// Seconds into the clip.
    virtual float Position() const = 0;
};

struct VoiceSettings {
    /// Above 1 it amplifies.
    float Gain = 1;
    bool Loop = false;
    /// Must lie inside the clip.
    float Position = 0;
};

/// Mixes voices, without any sense of space. Provide it to the scene as `AudioDevice`.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Null when no voice is free.
    virtual std::unique_ptr<Voice> Play(const std::shared_ptr<const AudioClip>& clip, VoiceSettings settings) = 0;
};

/// Plays nothing, but keeps time as if it did.
class SilentAudioDevice final : public AudioDevice {
public:
    explicit SilentAudioDevice(const Clock& clock) : m_clock(clock) {}

    std::unique_ptr<Voice> Play(const std::shared_ptr<const AudioClip>& clip, VoiceSettings settings) override;

private:
    const Clock& m_clock;
};

/// Mixes on demand instead of in real time, and hands the result back.
class LoopbackAudioDevice : public AudioDevice {
public:
    static constexpr int SampleRate = 44100;

    /// Plays on for `frames`, and gives their left and right samples in turn. They are not clamped.
    virtual std::vector<float> Render(int frames) = 0;
};

/// The sound of a desktop: a loopback mixer makes the game's mix, and each block of it goes both to the system's
/// output and to the listeners. A thread of the device's own keeps the output fed; on a machine without an output it
/// makes the mix in real time all the same, for the listeners alone. The one that `OpenAudioDevice` gives mixes in
/// `AlMixedDevice::Mix` (AlMixedDevice.cpp); how loud each voice is there is set by its `AudioSource`.
class MixedAudioDevice : public AudioDevice, public MixListeners {};

/// The system's sound output, through a `MixedAudioDevice`, which still mixes when the system has no output. A silent
/// device only when the sound library cannot mix at all.
std::unique_ptr<AudioDevice> OpenAudioDevice(const Clock& clock);
std::unique_ptr<LoopbackAudioDevice> OpenLoopbackAudioDevice();

} // namespace ZEVO::Platform
