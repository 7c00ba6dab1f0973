#pragma once

// What the OpenAL devices of this library share.

#include "Platform/Audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <list>
#include <stdexcept>

// What the OpenAL devices of this library share. Nothing outside it may include this.
namespace ZEVO::Platform::OpenAl {

/// An open device and its context. OpenAL has one current context per process, so every use starts with `Select`.
/// Voices share it with the device, because a scene may stop its sounds after the device is gone.
class Context {
public:
    /// Takes the device, which may be null.
    Context(ALCdevice* device, const ALCint* attributes) : m_device(device, alcCloseDevice)
    {
        m_context = device ? alcCreateContext(device, attributes) : nullptr;
        if (!m_context)
            throw std::runtime_error("There is no sound device.");
    }

    ~Context()
    {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
    }

    void Select() const
    {
        if (alcGetCurrentContext() != m_context)
            alcMakeContextCurrent(m_context);
    }

    ALCdevice* Device() const { return m_device.get(); }
    ALCcontext* Handle() const { return m_context; }

private:
    std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)> m_device;
    ALCcontext* m_context;
};

/// A clip's samples on the device, always in stereo: OpenAL would place a mono sound in space, and make it quieter.
class Buffer {
public:
    Buffer(std::shared_ptr<const Context> context, const std::shared_ptr<const AudioClip>& clip);
    Buffer(const Buffer&) = delete;
    ~Buffer();

    std::weak_ptr<const AudioClip> Clip;
    ALuint Id = 0;

private:
    std::shared_ptr<const Context> m_context;
};

/// Plays voices on one OpenAL device, at the gains that their sources ask for.
class AlDevice final : public AudioDevice {
public:
    AlDevice(ALCdevice* device, const ALCint* attributes)
        : m_context(std::make_shared<const Context>(device, attributes))
    {}

    ALCdevice* Handle() const { return m_context->Device(); }

    std::unique_ptr<Voice> Play(const std::shared_ptr<const AudioClip>& clip, VoiceSettings settings) override;

private:
    const Buffer& BufferOf(const std::shared_ptr<const AudioClip>& clip);

    std::shared_ptr<const Context> m_context;
    std::list<Buffer> m_buffers;
};

/// What a loopback mixer makes: stereo floats, unlimited, at the recorder's rate.
inline constexpr ALCint LoopbackAttributes[] = {
    ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
    ALC_FLOAT_SOFT,           ALC_FREQUENCY,   LoopbackAudioDevice::SampleRate,
    ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,       0};

/// The system's device, which mixes the game in AlMixedDevice.cpp. `output` may be null: then it mixes for the
/// listeners alone. Throws `std::runtime_error` when the sound library cannot mix.
std::unique_ptr<MixedAudioDevice> OpenMixedDevice(std::shared_ptr<const Context> output);

} // namespace ZEVO::Platform::OpenAl
