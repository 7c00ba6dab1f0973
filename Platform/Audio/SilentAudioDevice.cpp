// A device that plays nothing but keeps each voice's time, for runs without sound.

#include "Platform/Audio/AudioDevice.h"
#include "Platform/Core/Clock.h"

#include <cmath>

namespace ZEVO::Platform {

namespace {

// Works out a voice's position from the clock whenever it is asked. The position is a stored point
// plus the time since, and `CatchUp` moves that point to now before looping or pausing changes how
// time counts.
class SilentVoice final : public Voice {
public:
    SilentVoice(const Clock& clock, float length, VoiceSettings settings)
        : m_clock(clock), m_length(length), m_position(settings.Position), m_since(clock.Seconds()),
          m_loop(settings.Loop)
    {}

    void SetGain(float) override {}

    void SetLoop(bool loop) override
    {
        // A 3-second loop that has run for 7 seconds stands at 1 and plays on to its end; without
        // this step it would be over at once.
        CatchUp();
        m_loop = loop;
    }

    void SetPaused(bool paused) override
    {
        CatchUp();
        m_paused = paused;
    }

    bool HasEnded() const override { return Position() >= m_length; }

    float Position() const override
    {
        const double position = m_position + (m_paused ? 0 : m_clock.Seconds() - m_since);
        // A voice that ended before looping was turned on stays ended, as its stored position is
        // not below the length.
        return static_cast<float>(m_loop && m_position < m_length ? std::fmod(position, m_length) : position);
    }

private:
    void CatchUp()
    {
        m_position = Position();
        m_since = m_clock.Seconds();
    }

    const Clock& m_clock;
    float m_length;
    /// Where it stood at the time `m_since`.
    float m_position;
    double m_since;
    bool m_loop;
    bool m_paused = false;
};

} // namespace

std::unique_ptr<Voice> SilentAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, VoiceSettings settings)
{
    return std::make_unique<SilentVoice>(m_clock, clip->Length(), settings);
}

} // namespace ZEVO::Platform
