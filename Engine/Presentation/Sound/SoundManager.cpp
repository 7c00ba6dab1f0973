// Decides which sounds play: by name or path, only while the sound switch is on (what the stored "PlaySound" means
// Engine/Common/SoundSwitches.cpp decides), a few of one clip a frame, from a pool of sources; no held sound while
// `SuppressSound` holds, which the load sets for the start-up frames (`LevelLoad::RunStartUpFrames`).

#include "Engine/Presentation/Sound/SoundManager.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Common/SoundSwitches.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/Text.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace ZEVO::Engine::Presentation {
namespace {

using namespace Platform;

/// A service of the scene, so that a clip is loaded once for all levels.
struct SoundCache {
    // A null entry is an address whose loading failed; it counts as present, so it is not loaded
    // again.
    std::map<std::string, std::shared_ptr<AudioClip>> ByAddress;

    static SoundCache& Of(Scene& scene)
    {
        SoundCache* const cache = scene.FindService<SoundCache>();
        return cache ? *cache : scene.AddService<SoundCache>();
    }
};

} // namespace

// The names are taken by value because the routine goes on after the caller's statement has ended.
Routine SoundManager::AsyncLoadAssets(std::vector<std::string> names, ClipTable& usedSoundClips)
{
    auto& cache = SoundCache::Of(GetScene()).ByAddress;
    // The id is the index that the clip is about to get, so it must be read before the clip is
    // appended: the first sound gets 0. The address must be in the cache already, or `at` throws.
    const auto registerSound = [&](const std::string& name, const std::string& address) {
        m_nameToAudioClipDictionary[name] = static_cast<int>(m_audioClips.size());
        usedSoundClips[address] = m_audioClips.emplace_back(cache.at(address));
    };

    // Parallel lists: the same index is one sound in both. A name without an address enters
    // neither and gets no id.
    std::vector<std::string> namesToLoad, addressesToLoad;
    for (const std::string& name : names) {
        const std::string* const address = m_nameToAddressDictionary.Find(name);
        if (address && cache.contains(*address)) {
            registerSound(name, *address);
        } else if (address) {
            namesToLoad.push_back(name);
            addressesToLoad.push_back(*address);
        }
    }
    if (namesToLoad.empty())
        co_return;

    // Pairs each delivered clip with its address. This relies on one call for each address, in the
    // order of the list, with null for a failure; a skipped call would give later clips the wrong
    // names.
    std::size_t next = 0;
    Routine load =
        Assets::AssetLoader::Of(GetScene()).LoadAssetsFromCatalogue<AudioClip>(addressesToLoad, [&](Clip clip) {
            const std::string& address = addressesToLoad[next];
            if (!clip)
                Log::Error("Loading sound clip {} returns null", address);
            // `emplace` keeps an entry that is already there, for instance when a name is listed
            // twice. Registering then reads the cache and not the clip just delivered, so both ids
            // share one clip.
            cache.emplace(address, std::move(clip));
            registerSound(namesToLoad[next++], address);
        });
    // The callback refers to this routine's locals, so the routine must stay suspended here until
    // the loading is over.
    co_await load;
}

bool SoundManager::IsPlaySound() const
{
    return IsSwitchedOn(SoundSwitch::Sound, &GetScene().Service<Preferences>());
}

std::optional<int> SoundManager::GetSoundId(std::string_view name) const
{
    const auto found = m_nameToAudioClipDictionary.find(name);
    return found == m_nameToAudioClipDictionary.end() ? std::nullopt : std::optional(found->second);
}

std::string SoundManager::MaybeToSoundPath(std::string_view name) const
{
    const std::string* const address = m_nameToAddressDictionary.Find(name);
    return address ? *address : std::string(name);
}

std::vector<std::string> SoundManager::ResolveSoundPath(std::span<const std::string> namesOrPaths) const
{
    std::vector<std::string> paths;
    for (const std::string& name : namesOrPaths) {
        // A name and its own address resolve to the same path and leave one entry. The order of
        // first appearance is kept.
        if (std::string path = MaybeToSoundPath(name); std::ranges::count(paths, path) == 0)
            paths.push_back(std::move(path));
    }
    return paths;
}

auto SoundManager::TryGetUsedSoundClip(const ClipTable& usedSoundClips, std::string_view nameOrPath) const -> Clip
{
    // The table is keyed by address, so a name must be resolved before the search; an unknown name
    // is searched for as it stands.
    const std::string path = MaybeToSoundPath(nameOrPath);
    // An entry whose loading failed gives null here without a further message.
    if (const Clip* const clip = usedSoundClips.Find(path))
        return *clip;
    if (m_missingSounds.Take())
        Log::Error(R"(Cannot find sound "{0}". Please declare this asset in your code with ZEVO.Sound("{0}").)",
                   Log::Name(path));
    return nullptr;
}

bool SoundManager::TryPlaySoundByNameOrPath(const ClipTable& usedSoundClips, std::string_view nameOrPath, float volume)
{
    const Clip clip = TryGetUsedSoundClip(usedSoundClips, nameOrPath);
    if (!clip)
        return false;
    if (!m_oneShotSource)
        m_oneShotSource = &Object().Add<AudioSource>();
    if (IsPlaySound())
        PlayOneShotByLimit(*m_oneShotSource, clip, volume > 0 ? volume : 1);
    // True means that the sound exists, not that it was heard: the switch may be off, or the limit
    // for this frame may have dropped it.
    return true;
}

bool SoundManager::PlayMusic(const ClipTable& usedSoundClips, std::string_view name, bool push, bool smoothTransition)
{
    if (const std::string* const address = m_nameToAddressDictionary.Find(name)) {
        // The music starts in a later call, when the `name` view may no longer be valid, so the
        // path is copied into the callback. True is returned before the loading has ended.
        StartRoutine(
            Assets::AssetLoader::Of(GetScene()).LoadAsset<AudioClip>(*address, [=, this, path = *address](Clip clip) {
                PlayMusicByAudioClip(std::move(clip), path, push, smoothTransition);
            }));
    } else if (Clip clip = TryGetUsedSoundClip(usedSoundClips, name)) {
        PlayMusicByAudioClip(std::move(clip), name, push, smoothTransition);
    } else {
        return false;
    }
    m_playMusicCalled = true;
    return true;
}

int SoundManager::Create(int soundId, float volume)
{
    // `at` comes last, so a bad id throws only while sounds are allowed; otherwise it gives
    // `NoInstance`. It also covers the unchecked index below. A null clip is one that failed to
    // load.
    if (SuppressSound || !IsPlaySound() || !m_audioClips.at(soundId))
        return NoInstance;
    const Clip& clip = m_audioClips[soundId];
    AudioSource& source = AllocateAudioSource(clip->Name);
    source.SetClip(clip);
    SetSoundVolume(source, volume);
    PlayOneShotByLimit(source, clip, volume);
    // Ids start at 1 and count up, so the id of a removed instance does not come to mean a newer
    // one.
    m_playingSources[++m_lastInstanceId] = &source;
    return m_lastInstanceId;
}

void SoundManager::PlayClip(int instanceId, int clipId)
{
    AudioSource* const source = SourceOf(instanceId);
    if (!source)
        return;
    // Cuts off what the instance still plays, so that the restart does not overlap it.
    source->Stop();
    source->SetLoop(clipId == LoopClipId);
    // A loop needs the source's own clip and `Play`. Any other clip id is a one-shot, and counts
    // towards the limit for this frame.
    if (clipId == LoopClipId)
        source->Play();
    else
        PlayOneShotByLimit(*source, source->Clip(), source->Volume());
}

bool SoundManager::IsPlaying(int instanceId) const
{
    const AudioSource* const source = SourceOf(instanceId);
    return source && source->IsPlaying();
}

void SoundManager::UpdateVolume(int instanceId, float volume)
{
    if (AudioSource* const source = SourceOf(instanceId))
        SetSoundVolume(*source, volume);
}

void SoundManager::Stop(int instanceId)
{
    if (AudioSource* const source = SourceOf(instanceId)) {
        source->Stop();
        source->SetLoop(false);
    }
}

void SoundManager::Remove(int instanceId)
{
    // `Stop` looks the instance up, so it must come before the entry is taken out. For an unknown
    // id `extract` gives an empty node, so removing twice does not put a source into the pool
    // twice.
    Stop(instanceId);
    if (const auto instance = m_playingSources.extract(instanceId))
        m_soundPool.push_back(instance.mapped());
}

void SoundManager::PlayOneShotByLimit(AudioSource& source, const Clip& clip, float volume)
{
    // The count belongs to the clip, whichever source plays it, and starts at 0. The first start
    // in a frame keeps its volume, the second gets 0.8 of it and the third 0.64.
    if (int& starts = m_oneShotClipNumber[clip.get()]; starts <= OneShotMaxPerFrame)
        source.PlayOneShot(clip, volume * std::pow(OneShotDecreaseRate, static_cast<float>(starts++)));
}

AudioSource& SoundManager::AllocateAudioSource(std::string_view name)
{
    if (m_soundPool.empty())
        return AddSoundSource(Object(), name);
    // The source that has been free longest comes first. It keeps the object name of the sound it
    // was made for, while `Create` replaces its clip and volume.
    AudioSource& source = *m_soundPool.front();
    m_soundPool.pop_front();
    return source;
}

AudioSource* SoundManager::SourceOf(int instanceId) const
{
    const auto found = m_playingSources.find(instanceId);
    return found == m_playingSources.end() ? nullptr : found->second;
}

} // namespace ZEVO::Engine::Presentation
