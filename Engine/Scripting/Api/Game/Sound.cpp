// Script functions of music, sound effects and screenshots, and the player's sound switches, which
// Engine/Common/SoundSwitches.cpp decides. `SnapshotsCapturer` (Engine/Presentation/Video) writes the screenshots and
// holds their limits; `SoundManager` (Engine/Presentation/Sound/SoundManager.cpp) decides which clip plays, and at what
// volume.
#include "Engine/Common/SoundSwitches.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Sound/SoundManager.h"
#include "Engine/Presentation/Video/SnapshotsCapturer.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/Api/Game/SceneParts.h"
#include "Engine/Scripting/Api/LoggedValues.h"
#include "Platform/Core/Preferences.h"

namespace ZEVO::Engine::Scripting {
namespace {

using Presentation::SnapshotsCapturer;
using Presentation::SoundManager;

constexpr int HighestScreenShotQuality = 4;

/// A player's switch, which may differ between machines. It is logged under its stored key as a number, 1 for on and
/// 0 for off, the form in which replays hold it.
bool IsLoggedSwitchOn(ScriptingApi& side, SoundSwitch which)
{
    return GetLoggedTriggerValueOrOwn(side, StoredKey(which), [&] {
               const Platform::Scene* const scene = side.Owner.Options().Scene;
               return IsSwitchedOn(which, scene ? scene->FindService<Platform::Preferences>() : nullptr) ? 1 : 0;
           }) == 1;
}

bool IsMusicEnabled(ScriptingApi& side)
{
    return IsLoggedSwitchOn(side, SoundSwitch::Music);
}

bool IsSoundEnabled(ScriptingApi& side)
{
    return IsLoggedSwitchOn(side, SoundSwitch::Sound);
}

void PlayMusic(ScriptingApi& side, const std::string& name, bool smoothTransition)
{
    if (SoundManager* const sound = FindInScene<SoundManager>(side))
        sound->PlayMusic(side.Sim.Data.UsedSoundClips, name, false, smoothTransition);
}

void SetMusicVolume(ScriptingApi& side, float volume)
{
    if (SoundManager* const sound = FindInScene<SoundManager>(side))
        sound->SetMusicVolume(volume);
}

void PauseMusic(ScriptingApi& side)
{
    if (SoundManager* const sound = FindInScene<SoundManager>(side))
        sound->Pause();
}

void ResumeMusic(ScriptingApi& side)
{
    // With the player's music off, the music that a script chose only waits for the pause menu's music switch.
    SoundManager* const sound = FindInScene<SoundManager>(side);
    if (sound && sound->IsPlayMusic())
        sound->Resume();
}

void PlaySound(ScriptingApi& side, const std::string& nameOrPath, float volume)
{
    if (SoundManager* const sound = FindInScene<SoundManager>(side))
        sound->TryPlaySoundByNameOrPath(side.Sim.Data.UsedSoundClips, nameOrPath, volume);
}

void PlaySoundForPlayer(ScriptingApi& side, const std::string& nameOrPath, int playerId, float volume)
{
    if (IsLocalPlayer(side, playerId))
        PlaySound(side, nameOrPath, volume);
}

void TakeScreenShot(ScriptingApi& side, const std::string& fileName, float delay, int quality)
{
    SnapshotsCapturer* const capturer = FindInScene<SnapshotsCapturer>(side);
    if (!capturer)
        return;
    try {
        capturer->RecordAndDumpToFile(fileName.empty() ? "default" : fileName, delay,
                                      std::clamp(quality, 1, HighestScreenShotQuality));
    } catch (const std::invalid_argument& error) {
        side.ReportError(std::string("TakeScreenShot: ") + error.what());
    }
}

// Whether a shot is kept depends on this player's settings, so its key, and whether it could be deleted, are logged
// like any value of the machine. A replay asks the capturer for neither: it holds no shot there.

int TakeScreenShotTolvane(ScriptingApi& side, float delay)
{
    return GetLoggedTriggerValueOrOwn(side, "TakeScreenShotTolvane", [&] {
        SnapshotsCapturer* const capturer = FindInScene<SnapshotsCapturer>(side);
        return capturer ? capturer->Record(delay) : -1;
    });
}

bool DeleteScreenShot(ScriptingApi& side, int key)
{
    return GetLoggedTriggerValueOrOwn(side, "DeleteScreenShot", [&] {
        SnapshotsCapturer* const capturer = FindInScene<SnapshotsCapturer>(side);
        return capturer && capturer->Delete(key);
    });
}

} // namespace

void DeclareSound(Api api)
{
    // Sound and screenshots belong to this machine; a replay need not make them again.
    api = api.Unrecorded();
    api.Add("IsMusicEnabled", IsMusicEnabled).Editor("Sound", "Is Music Enabled", "Get music enable state");
    api.Add("IsSoundEnabled", IsSoundEnabled).Editor("Sound", "Is Sound Enabled", "Get sound enable state");
    api.Add("PlayMusic", PlayMusic, {Arg("name", TriggerDataType::Music), Arg("smoothTransition") = false})
        .Editor("Sound", "Play Music", "Play music %1 starts with smooth transition %2");
    api.Add("SetMusicVolume", SetMusicVolume, {"volume"}).Editor("Sound", "Set Music Volume", "Set music volume to %1");
    api.Add("PauseMusic", PauseMusic).Editor("Sound", "Pause Music", "Pause music");
    api.Add("ResumeMusic", ResumeMusic).Editor("Sound", "Resume Music", "Resume music");
    api.Add("PlaySound", PlaySound, {Arg("nameOrPath", TriggerDataType::Sound), Arg("volume") = 1.0})
        .Editor("Sound", "Play Sound", "Play sound %1 volume %2");
    api.Add("PlaySoundForPlayer", PlaySoundForPlayer,
            {Arg("nameOrPath", TriggerDataType::Sound), "playerId", Arg("volume") = 1.0})
        .Editor("Sound", "Play Sound", "Play sound %1 to player %2 with volume %3");

    api.Add("TakeScreenShot", TakeScreenShot, {"fileName", Arg("delay") = 0.0, Arg("quality") = 1}).Doc("UI");
    api.Add("TakeScreenShotTolvane", TakeScreenShotTolvane, {Arg("delay") = 0.0}).Doc("UI").HideInWiki();
    api.Add("DeleteScreenShot", DeleteScreenShot, {"key"}).Doc("UI").HideInWiki();
}

} // namespace ZEVO::Engine::Scripting
