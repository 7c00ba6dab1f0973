#include "Platform/Audio/AudioDevice.h"
#include "Platform/Core/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <list>
#include <thread>

namespace ZEVO::Platform {

namespace {

/// The most that OpenAL Soft mixes.
constexpr float MaxGain = 1000;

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
    Buffer(std::shared_ptr<const Context> context, const std::shared_ptr<const AudioClip>& clip)
        : Clip(clip), m_context(std::move(context))
    {
        std::vector<std::int16_t> stereo;
        stereo.reserve(clip->FrameCount() * 2);
        for (std::size_t frame = 0; frame < clip->FrameCount(); ++frame) {
            const std::int16_t* const samples = &clip->Samples[frame * clip->Channels];
            stereo.insert(stereo.end(), {samples[0], samples[clip->Channels > 1]});
        }
        alGenBuffers(1, &Id);
        alBufferData(Id, AL_FORMAT_STEREO16, stereo.data(), std::span(stereo).size_bytes(), clip->SampleRate);
    }
    Buffer(const Buffer&) = delete;

    ~Buffer()
    {
        m_context->Select();
        alDeleteBuffers(1, &Id);
    }

    std::weak_ptr<const AudioClip> Clip;
    ALuint Id = 0;

private:
    std::shared_ptr<const Context> m_context;
};

class AlVoice final : public Voice {
public:
    AlVoice(std::shared_ptr<const Context> context, ALuint source, const Buffer& buffer, VoiceSettings settings)
        : m_context(std::move(context)), m_source(source), m_clip(buffer.Clip)
    {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer.Id));
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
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

    void SetGain(float gain) override { alSourcef(Source(), AL_GAIN, gain > 0 ? std::min(gain, MaxGain) : 0); }
    void SetLoop(bool loop) override { alSourcei(Source(), AL_LOOPING, loop); }

    void SetPaused(bool paused) override
    {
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
        ALint state = AL_STOPPED;
        alGetSourcei(Source(), AL_SOURCE_STATE, &state);
        return state;
    }

    std::shared_ptr<const Context> m_context;
    ALuint m_source;
    /// Keeps the buffer from being freed.
    std::shared_ptr<const AudioClip> m_clip;
};

class AlDevice final : public AudioDevice {
public:
    AlDevice(ALCdevice* device, const ALCint* attributes)
        : m_context(std::make_shared<const Context>(device, attributes))
    {}

    ALCdevice* Handle() const { return m_context->Device(); }

    std::unique_ptr<Voice> Play(const std::shared_ptr<const AudioClip>& clip, VoiceSettings settings) override
    {
        m_context->Select();
        ALuint source = 0;
        alGenSources(1, &source);
        return source ? std::make_unique<AlVoice>(m_context, source, BufferOf(clip), settings) : nullptr;
    }

private:
    const Buffer& BufferOf(const std::shared_ptr<const AudioClip>& clip)
    {
        std::erase_if(m_buffers, [](const Buffer& buffer) { return buffer.Clip.expired(); });
        const auto known = std::ranges::find(m_buffers, clip, [](const Buffer& buffer) { return buffer.Clip.lock(); });
        return known != m_buffers.end() ? *known : m_buffers.emplace_back(m_context, clip);
    }

    std::shared_ptr<const Context> m_context;
    std::list<Buffer> m_buffers;
};

/// What a loopback mixer makes: stereo floats, unlimited, at the recorder's rate.
constexpr ALCint LoopbackAttributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                         ALC_FLOAT_SOFT,           ALC_FREQUENCY,   LoopbackAudioDevice::SampleRate,
                                         ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,       0};

/// Mixes in a loopback device, and streams the mix to the system's device through a source of its own there. The
/// streaming thread has that device's context as its own, so the game's calls on the mixer never meet it. Without a
/// system device the mix is made all the same, block by block as an output would take it, for the listeners alone: a
/// movie of a game on a machine without a sound card still has the game's sound.
class AlMixedDevice final : public MixedAudioDevice {
public:
    /// `output` may be null.
    explicit AlMixedDevice(std::shared_ptr<const Context> output) : m_output(std::move(output)) {}

    std::unique_ptr<Voice> Play(const std::shared_ptr<const AudioClip>& clip, VoiceSettings settings) override
    {
        return m_mixer.Play(clip, settings);
    }

private:
    /// About 23 ms each; the output holds four, so the mix is heard a tenth of a second after it is made.
    static constexpr int BlockFrames = 1024, BlockCount = 4;

    void Run(const std::stop_token& stop)
    {
        if (m_output)
            Stream(stop);
        else
            Pace(stop);
    }

    void Stream(const std::stop_token& stop)
    {
        alcSetThreadContext(m_output->Handle());
        ALuint source = 0;
        std::array<ALuint, BlockCount> buffers{};
        alGenSources(1, &source);
        alGenBuffers(BlockCount, buffers.data());
        for (const ALuint buffer : buffers)
            Fill(buffer);
        alSourceQueueBuffers(source, BlockCount, buffers.data());
        while (!stop.stop_requested()) {
            ALint processed = 0, state = AL_PLAYING;
            alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
            for (; processed > 0; --processed) {
                ALuint buffer = 0;
                alSourceUnqueueBuffers(source, 1, &buffer);
                Fill(buffer);
                alSourceQueueBuffers(source, 1, &buffer);
            }
            // Started at first, and again after the output ran dry.
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING)
                alSourcePlay(source);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        alSourceStop(source);
        alDeleteSources(1, &source);
        alDeleteBuffers(BlockCount, buffers.data());
        alcSetThreadContext(nullptr);
    }

    /// Mixes a block whenever an output would have played one. Real time, as a sound card keeps it, not the game's
    /// clock, which a headless run steers.
    void Pace(const std::stop_token& stop)
    {
        using Time = std::chrono::steady_clock;
        const auto block = std::chrono::duration_cast<Time::duration>(
            std::chrono::duration<double>(static_cast<double>(BlockFrames) / LoopbackAudioDevice::SampleRate));
        Time::time_point due = Time::now();
        while (!stop.stop_requested()) {
            const Time::time_point now = Time::now();
            // A thread held up for a moment catches up, so that a recording keeps in step with the pictures; after a
            // long stop, such as the machine's sleep, it goes on from now.
            if (now - due > std::chrono::seconds(1))
                due = now;
            for (; due <= now; due += block)
                Mix();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    /// The next block of the mix, which the listeners get too.
    void Mix()
    {
        m_block.resize(BlockFrames * 2);
        alcRenderSamplesSOFT(m_mixer.Handle(), m_block.data(), BlockFrames);
        Publish(m_block);
    }

    void Fill(ALuint buffer)
    {
        Mix();
        m_samples.resize(m_block.size());
        std::ranges::transform(m_block, m_samples.begin(), [](float sample) {
            return static_cast<std::int16_t>(std::clamp(sample, -1.0f, 1.0f) * 32767);
        });
        alBufferData(buffer, AL_FORMAT_STEREO16, m_samples.data(),
                     static_cast<ALsizei>(std::span(m_samples).size_bytes()), LoopbackAudioDevice::SampleRate);
    }

    AlDevice m_mixer{alcLoopbackOpenDeviceSOFT(nullptr), LoopbackAttributes};
    std::shared_ptr<const Context> m_output;
    std::vector<float> m_block;
    std::vector<std::int16_t> m_samples;
    /// Last, so that it starts after all else and stops before.
    std::jthread m_streaming{[this](const std::stop_token& stop) { Run(stop); }};
};

class AlLoopbackDevice final : public LoopbackAudioDevice {
public:
    std::unique_ptr<Voice> Play(const std::shared_ptr<const AudioClip>& clip, VoiceSettings settings) override
    {
        return m_device.Play(clip, settings);
    }

    std::vector<float> Render(int frames) override
    {
        std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
        alcRenderSamplesSOFT(m_device.Handle(), samples.data(), frames);
        return samples;
    }

private:
    AlDevice m_device{alcLoopbackOpenDeviceSOFT(nullptr), LoopbackAttributes};
};

} // namespace

std::unique_ptr<AudioDevice> OpenAudioDevice(const Clock& clock)
{
    std::shared_ptr<const Context> output;
    try {
        output = std::make_shared<const Context>(alcOpenDevice(nullptr), nullptr);
    } catch (const std::runtime_error& error) {
        Log::Info("{} The game will be silent.", error.what());
    }
    try {
        return std::make_unique<AlMixedDevice>(std::move(output));
    } catch (const std::runtime_error& error) {
        Log::Info("{} Nothing will be mixed, not even for a movie.", error.what());
        return std::make_unique<SilentAudioDevice>(clock);
    }
}

std::unique_ptr<LoopbackAudioDevice> OpenLoopbackAudioDevice()
{
    return std::make_unique<AlLoopbackDevice>();
}

} // namespace ZEVO::Platform
