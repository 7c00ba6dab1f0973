// Decides what music plays: one piece looped, those it interrupted remembered, fades between them, silent while the
// music switch is off (which Engine/Common/SoundSwitches.cpp decides); and how any sound's volume above 1 reaches its
// source as amplification (`SetSoundVolume`).

#include "Engine/Presentation/Sound/MusicPlayer.h"

#include "Engine/Common/SoundSwitches.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

// The parent owns the source; callers keep a pointer or reference to it and nothing here removes
// the child again.
AudioSource& AddSoundSource(SceneObject& parent, std::string_view nameOrAddress)
{
    // Without a slash `rfind` gives `npos`, and `npos + 1` wraps to 0, so the whole name is kept.
    // "a/b/hit" becomes "hit".
    const std::string_view shortName = nameOrAddress.substr(nameOrAddress.rfind('/') + 1);
    return parent.CreateChild("Sound_" + std::string(shortName)).Add<AudioSource>();
}

void SetSoundVolume(AudioSource& source, float volume)
{
    // 1.5 becomes volume 1 with amplification 1.5, and 0.4 becomes volume 0.4 with amplification
    // 1. Both are set on each call, so an earlier amplification does not linger.
    source.SetVolume(std::min(volume, 1.0f));
    source.SetAmplification(std::max(volume, 1.0f));
}

bool MusicPlayer::IsPlayMusic() const
{
    return IsSwitchedOn(SoundSwitch::Music, &GetScene().Service<Preferences>());
}

void MusicPlayer::PlayMusicByAudioClip(Clip clip, std::string_view name, bool push, bool smoothTransition)
{
    // Takes the pointer by reference, so a source made here is stored in the member and used again
    // for the next piece.
    const auto load = [&](AudioSource*& source) {
        if (!source)
            source = &AddSoundSource(Object(), name);
        source->Stop();
        source->SetLoop(true);
        source->SetClip(clip);
    };

    // This has to precede reading the clip: it swaps the sources, so `present` is the piece that
    // was fading in and not the one on its way out.
    FinishTransition();
    const Clip present = m_musicSource ? m_musicSource->Clip() : nullptr;
    if (push && present)
        m_musicStack.push_back(present);

    // The piece that is already loaded takes the other branch and starts again from the beginning.
    // With music off, that branch still loads the clip, so a later push finds it.
    if (IsPlayMusic() && smoothTransition && clip != present) {
        if (!m_musicSource)
            m_musicSource = &AddSoundSource(Object(), name);
        load(m_secondMusicSource);
        m_secondMusicSource->SetVolume(0);
        m_secondMusicSource->SetPosition(m_musicSource->Position());
        m_secondMusicSource->Play();
        m_transition = StartRoutine(SmoothTransition(1));
    } else {
        load(m_musicSource);
        if (IsPlayMusic())
            m_musicSource->Play();
    }
}

Routine MusicPlayer::SmoothTransition(float seconds)
{
    // A frame of 0.02 s in a fade of 1 s moves each volume by 0.02. The loop ends when the old
    // source is silent, wherever the new one has got to; `FinishTransition` then sets the new one
    // to 1.
    do {
        co_await NextFrame();
        const float step = GetScene().Time().Delta / seconds;
        m_musicSource->SetVolume(std::max(m_musicSource->Volume() - step, 0.0f));
        m_secondMusicSource->SetVolume(std::min(m_secondMusicSource->Volume() + step, 1.0f));
    } while (m_musicSource->Volume() > 0);
    FinishTransition();
}

void MusicPlayer::FinishTransition()
{
    if (!m_transition)
        return;
    // The ticket is cleared as it is taken, so a second call returns at the check above.
    StopRoutine(*std::exchange(m_transition, std::nullopt));
    // From here `m_musicSource` is the new piece. The old source is stopped but kept, and the next
    // smooth transition loads its clip into it.
    std::swap(m_musicSource, m_secondMusicSource);
    m_secondMusicSource->Stop();
    m_musicSource->SetLoop(true);
    m_musicSource->SetVolume(1);
}

bool MusicPlayer::StopMusic(bool pop)
{
    if (!m_musicSource)
        return false;
    // Leaves one source to stop; otherwise the second would play on.
    FinishTransition();
    m_musicSource->Stop();
    if (!pop || m_musicStack.empty())
        return false;

    // The clip goes back even with music off, to keep track of the present piece. Looping is still
    // on from when the source was loaded.
    m_musicSource->SetClip(std::move(m_musicStack.back()));
    m_musicStack.pop_back();
    if (IsPlayMusic())
        m_musicSource->Play();
    return true;
}

void MusicPlayer::Pause()
{
    m_pauseMusicCalled = true;
    FinishTransition();
    if (m_musicSource)
        m_musicSource->Pause();
}

void MusicPlayer::Resume()
{
    if (m_musicSource && !m_musicSource->IsPlaying())
        m_musicSource->Play();
}

void MusicPlayer::SetMusicVolume(float volume)
{
    if (m_musicSource)
        SetSoundVolume(*m_musicSource, volume);
}

Routine MusicPlayer::FadeMusicVolume(float volume, float seconds)
{
    if (!m_musicSource)
        co_return;
    const float start = m_musicSource->Volume();
    for (float progress = 0; progress < 1; co_await NextFrame()) {
        const SceneTime& time = GetScene().Time();
        // A length of 0 or less jumps to the target in the first step, which also avoids the
        // division.
        progress = seconds > 0 ? progress + time.Delta * time.Scale / seconds : 1;
        // Progress may overshoot in the last frame, and `lerp` would then go past the target. From
        // 1 to 0.15, half way gives 0.575.
        m_musicSource->SetVolume(std::lerp(start, volume, std::min(progress, 1.0f)));
    }
}

} // namespace ZEVO::Engine::Presentation
