#pragma once

#include "Engine/Assets/AssetCollection.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Sound/MusicPlayer.h"
#include "Platform/Core/LogBudget.h"

#include <deque>
#include <map>

namespace ZEVO::Engine::Presentation {

/// The sounds and the music of one level. Effects are heard only while the preference "PlaySound" is on.
///
/// A sound is named by its baked name or by its address. Those that a level plays must be among its `UsedSoundClips`.
class SoundManager final : public MusicPlayer {
public:
    using ClipTable = decltype(Data::SharedData::UsedSoundClips);

    static constexpr int NoInstance = -1;
    /// The animation clip that makes an instance loop.
    static constexpr int LoopClipId = 99;
    /// A script may play a missing sound in every frame: so many are logged.
    static constexpr int ReportedMissingSounds = 10;

    /// Refuses instances, though not one-shots or music.
    bool SuppressSound = false;

    void Init(Assets::NameMap soundAddresses) { m_nameToAddressDictionary = std::move(soundAddresses); }
    /// Gives each name a sound id, and adds its clip to the table, which must outlive the routine.
    Platform::Routine AsyncLoadAssets(std::vector<std::string> names, ClipTable& usedSoundClips);

    bool IsPlaySound() const;
    std::optional<int> GetSoundId(std::string_view name) const;
    std::string MaybeToSoundPath(std::string_view name) const;
    /// Each address once.
    std::vector<std::string> ResolveSoundPath(std::span<const std::string> namesOrPaths) const;
    /// Logs a sound that the table lacks, the first `ReportedMissingSounds` times, and then once that the others are
    /// not.
    Clip TryGetUsedSoundClip(const ClipTable& usedSoundClips, std::string_view nameOrPath) const;

    /// A volume of 0 or less counts as 1. False if there is no such sound.
    bool TryPlaySoundByNameOrPath(const ClipTable& usedSoundClips, std::string_view nameOrPath, float volume);

    /// Baked music need not be in the table: it is loaded now, and starts when it is there.
    bool PlayMusic(const ClipTable& usedSoundClips, std::string_view name, bool push, bool smoothTransition);
    bool IsPlayMusicCalled() const { return m_playMusicCalled; }

    // An instance is the sound of one actor. An unknown instance id is ignored.

    /// Plays the sound once, and gives the id of its instance, or `NoInstance`. Throws for a bad sound id.
    int Create(int soundId, float volume);
    /// Starts the instance again.
    void PlayClip(int instanceId, int clipId);
    bool IsPlaying(int instanceId) const;
    void UpdateVolume(int instanceId, float volume);
    void Stop(int instanceId);
    void Remove(int instanceId);

private:
    // A volley of arrows would be deafening: within a frame each further start of a clip is softer, and then dropped.
    static constexpr int OneShotMaxPerFrame = 10;
    static constexpr float OneShotDecreaseRate = 0.8f;

    void OnUpdate() override { m_oneShotClipNumber.clear(); }
    void PlayOneShotByLimit(Platform::AudioSource& source, const Clip& clip, float volume);
    Platform::AudioSource& AllocateAudioSource(std::string_view name);
    Platform::AudioSource* SourceOf(int instanceId) const;

    Assets::NameMap m_nameToAddressDictionary;
    /// By sound id.
    std::vector<Clip> m_audioClips;
    std::map<std::string, int, std::less<>> m_nameToAudioClipDictionary;
    std::map<int, Platform::AudioSource*> m_playingSources;
    std::deque<Platform::AudioSource*> m_soundPool;
    int m_lastInstanceId = 0;
    Platform::AudioSource* m_oneShotSource = nullptr;
    std::map<const Platform::AudioClip*, int> m_oneShotClipNumber;
    bool m_playMusicCalled = false;
    mutable Platform::LogBudget m_missingSounds{
        ReportedMissingSounds, Platform::LogLevel::Warning,
        fmt::format("More than {} sounds that were asked for were missing; the others are not reported.",
                    ReportedMissingSounds)};
};

} // namespace ZEVO::Engine::Presentation
