// The OpenAL devices: voices, their buffers, the loopback device of tests, and what `OpenAudioDevice` opens. The
// system's device mixes in AlMixedDevice.cpp.

#include "Platform/Audio/Internal/OpenAl.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Platform {

namespace OpenAl {

namespace {

/// The most that OpenAL Soft mixes.
constexpr float MaxGain = 1000;

// Plays clips through OpenAL: `AlDevice::Play` makes a source, finds or fills the clip's buffer,
// and wraps both in a voice that owns the source. Voices of one clip share its buffer, which a
// later `Play` frees once the clip itself is gone; each voice holds its clip, so a buffer in use
// stays. Source and buffer calls act on the process's current context, so `Select` comes first,
// for a voice mostly through `Source`.
class AlVoice final : public Voice {
public:
    // The caller must have selected the context, since the first calls use `source` directly.
    AlVoice(std::shared_ptr<const Context> context, ALuint source, const Buffer& buffer, VoiceSettings settings)
        : m_context(std::move(context)), m_source(source), m_clip(buffer.Clip)
    {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer.Id));
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        // The limit is 1 by default, which would cut the gain of an amplified voice.
        alSourcef(source, AL_MAX_GAIN, MaxGain);
        alSourcef(source, AL_SEC_OFFSET, settings.Position);
        SetGain(settings.Gain);
        SetLoop(settings.Loop);
        alSourcePlay(source);
    }

    ~AlVoice() override
    {
        const ALuint source = Source();
        alDeleteSources(1, &source);
    }

    /// The gain is the one that the voice's `AudioSource` works out (AudioSource.cpp: `StartVoice`, `UpdateGains`).
    void SetGain(float gain) override { alSourcef(Source(), AL_GAIN, gain > 0 ? std::min(gain, MaxGain) : 0); }
    void SetLoop(bool loop) override { alSourcei(Source(), AL_LOOPING, loop); }

    void SetPaused(bool paused) override
    {
        // Playing a source that already plays starts it over, and a stopped one would sound again,
        // so only a paused one is resumed. `AudioSource::Play` calls this on all its voices.
        if (paused)
            alSourcePause(Source());
        else if (State() == AL_PAUSED)
            alSourcePlay(Source());
    }

    bool HasEnded() const override { return State() == AL_STOPPED; }

    float Position() const override
    {
        float seconds = 0;
        alGetSourcef(Source(), AL_SEC_OFFSET, &seconds);
        return seconds;
    }

private:
    ALuint Source() const
    {
        m_context->Select();
        return m_source;
    }

    ALint State() const
    {
        // Keeps this value if the query fails, so the voice then counts as ended.
        ALint state = AL_STOPPED;
        alGetSourcei(Source(), AL_SOURCE_STATE, &state);
        return state;
    }

    std::shared_ptr<const Context> m_context;
    ALuint m_source;
    /// Keeps the buffer from being freed.
    std::shared_ptr<const AudioClip> m_clip;
};

class AlLoopbackDevice final : public LoopbackAudioDevice {
public:
    std::unique_ptr<Voice> Play(const std::shared_ptr<const AudioClip>& clip, VoiceSettings settings) override
    {
        return m_device.Play(clip, settings);
    }

    std::vector<float> Render(int frames) override
    {
        // Two floats a frame: 512 frames make 1024.
        std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
        alcRenderSamplesSOFT(m_device.Handle(), samples.data(), frames);
        return samples;
    }

private:
    // A failed open gives null, on which the context's constructor throws.
    AlDevice m_device{alcLoopbackOpenDeviceSOFT(nullptr), LoopbackAttributes};
};

} // namespace

Buffer::Buffer(std::shared_ptr<const Context> context, const std::shared_ptr<const AudioClip>& clip)
    : Clip(clip), m_context(std::move(context))
{
    std::vector<std::int16_t> stereo;
    stereo.reserve(clip->FrameCount() * 2);
    for (std::size_t frame = 0; frame < clip->FrameCount(); ++frame) {
        const std::int16_t* const samples = &clip->Samples[frame * clip->Channels];
        // The second index is 0 for mono and 1 otherwise: mono samples 5, 7 become 5, 5, 7, 7, and
        // a clip with more than two channels keeps its first two.
        stereo.insert(stereo.end(), {samples[0], samples[clip->Channels > 1]});
    }
    alGenBuffers(1, &Id);
    alBufferData(Id, AL_FORMAT_STEREO16, stereo.data(), std::span(stereo).size_bytes(), clip->SampleRate);
}

Buffer::~Buffer()
{
    m_context->Select();
    alDeleteBuffers(1, &Id);
}

std::unique_ptr<Voice> AlDevice::Play(const std::shared_ptr<const AudioClip>& clip, VoiceSettings settings)
{
    m_context->Select();
    ALuint source = 0;
    // `source` stays 0 when OpenAL can give no more, and the caller then gets null.
    alGenSources(1, &source);
    return source ? std::make_unique<AlVoice>(m_context, source, BufferOf(clip), settings) : nullptr;
}

// Uploads a clip on its first use and finds it again by identity, not by content. A list leaves
// its elements where they are, so the returned reference holds while others are added.
const Buffer& AlDevice::BufferOf(const std::shared_ptr<const AudioClip>& clip)
{
    std::erase_if(m_buffers, [](const Buffer& buffer) { return buffer.Clip.expired(); });
    const auto known = std::ranges::find(m_buffers, clip, [](const Buffer& buffer) { return buffer.Clip.lock(); });
    return known != m_buffers.end() ? *known : m_buffers.emplace_back(m_context, clip);
}

} // namespace OpenAl

// Falls back in two steps. Without an output the mixer is still opened, for the listeners; if that
// fails too, silent voices keep time by `clock`.
std::unique_ptr<AudioDevice> OpenAudioDevice(const Clock& clock)
{
    std::shared_ptr<const OpenAl::Context> output;
    try {
        output = std::make_shared<const OpenAl::Context>(alcOpenDevice(nullptr), nullptr);
    } catch (const std::runtime_error& error) {
        Log::Info("{} The game will be silent.", error.what());
    }
    try {
        return OpenAl::OpenMixedDevice(std::move(output));
    } catch (const std::runtime_error& error) {
        Log::Info("{} Nothing will be mixed, not even for a movie.", error.what());
        return std::make_unique<SilentAudioDevice>(clock);
    }
}

std::unique_ptr<LoopbackAudioDevice> OpenLoopbackAudioDevice()
{
    return std::make_unique<OpenAl::AlLoopbackDevice>();
}

} // namespace ZEVO::Platform
