// The system's sound device: where the game's voices are mixed, and the mix goes to the output and to the listeners.

#include "Platform/Audio/Internal/OpenAl.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

namespace ZEVO::Platform::OpenAl {

namespace {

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

    /// The next block of the mix, which the listeners get too. This is where the game's sound is mixed: each voice at
    /// the gain that its `AudioSource` set (AudioSource.cpp), a one-shot's included.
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

} // namespace

std::unique_ptr<MixedAudioDevice> OpenMixedDevice(std::shared_ptr<const Context> output)
{
    return std::make_unique<AlMixedDevice>(std::move(output));
}

} // namespace ZEVO::Platform::OpenAl
