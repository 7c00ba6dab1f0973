// Decides each setting's stored key and default; see PlayerSettings.h. The sound switches are asked of
// Engine/Common/SoundSwitches.cpp, and the resolution level kept here is read when a level starts by
// `PostEffects::OnStart` (Engine/Presentation/Renderers/Screen/PostEffects.cpp).
#include "Game/Shell/Kernel/PlayerSettings.h"

#include "Engine/Assets/DeviceProfile.h"
#include "Engine/Common/SoundSwitches.h"
#include "Engine/Presentation/Renderers/Framework/MasterMesh.h"
#include "Engine/Presentation/Renderers/Models/GpuAnimationManager.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Tolvane {

namespace {

using Engine::SoundSwitch;
using Engine::Presentation::GpuAnimationManager;

// Saved choices are found by these exact strings, so changing one makes an earlier choice read as
// its default.
constexpr const char* SpotlightKey = "settings_spot_light";
constexpr const char* ResolutionLevelKey = "settings_resolution_level";
constexpr const char* Fps30Key = "settings_max_fps_30";

Platform::Preferences& Stored(Platform::Scene& scene)
{
    return scene.Service<Platform::Preferences>();
}

// Only a stored 1 counts as on; 0, 2 or a negative number reads as off. `fallback` is on the same
// scale, so a setting that starts switched on needs 1 here.
bool Switch(Platform::Scene& scene, const char* key, int fallback)
{
    return Stored(scene).GetInt(key, fallback) == 1;
}

void SetSwitch(Platform::Scene& scene, const char* key, bool on)
{
    Stored(scene).SetInt(key, on ? 1 : 0);
}

} // namespace

// The sound switches' keys and default are decided with the engine's, in Engine/Common/SoundSwitches.cpp.

bool PlayerSettings::IsPlayMusic() const
{
    return Engine::IsSwitchedOn(SoundSwitch::Music, &Stored(m_scene));
}

void PlayerSettings::SetPlayMusic(bool play) const
{
    Engine::SetSwitch(SoundSwitch::Music, Stored(m_scene), play);
}

bool PlayerSettings::IsPlaySound() const
{
    return Engine::IsSwitchedOn(SoundSwitch::Sound, &Stored(m_scene));
}

void PlayerSettings::SetPlaySound(bool play) const
{
    Engine::SetSwitch(SoundSwitch::Sound, Stored(m_scene), play);
}

bool PlayerSettings::IsUsingSpotlight() const
{
    return Switch(m_scene, SpotlightKey, 0);
}

void PlayerSettings::SetUsingSpotlight(bool use) const
{
    SetSwitch(m_scene, SpotlightKey, use);
}

int PlayerSettings::MaximumResolutionLevel() const
{
    // Either limit alone brings the level down to 1. The answer is worked out anew on each call
    // and is not stored.
    return !Engine::Presentation::UseInstancing(m_scene) ||
                   Engine::Assets::DeviceProfile::Of(m_scene).IsLowMemoryMachine()
               ? 1
               : 2;
}

int PlayerSettings::ResolutionLevel() const
{
    // The maximum serves twice, as the default when nothing is stored and as the cap on what is.
    // With a maximum of 1, a stored 2 reads as 1. The stored number is left as it was, so it
    // counts again where the maximum is 2.
    const int maximum = MaximumResolutionLevel();
    return std::min(Stored(m_scene).GetInt(ResolutionLevelKey, maximum), maximum);
}

void PlayerSettings::SetResolutionLevel(int level) const
{
    // The cap comes before the write, so asking for 2 where the maximum is 1 stores 1, and the
    // higher wish is not remembered.
    Stored(m_scene).SetInt(ResolutionLevelKey, std::min(level, MaximumResolutionLevel()));
}

bool PlayerSettings::AbleUseDynamicShadow() const
{
    return GpuAnimationManager::HardwareSupportsDynamicShadow(m_scene) &&
           !Engine::Assets::DeviceProfile::Of(m_scene).IsLowMemoryMachine();
}

// The choice is kept by `GpuAnimationManager`, under no key of this file. `AbleUseDynamicShadow`
// is not consulted here, so a caller that needs both must ask both.
bool PlayerSettings::IsUsingDynamicShadow() const
{
    return GpuAnimationManager::SettingsUseDynamicShadow(m_scene);
}

void PlayerSettings::SetUsingDynamicShadow(bool use) const
{
    GpuAnimationManager::SetSettingsUseDynamicShadow(m_scene, use);
}

bool PlayerSettings::IsFps30() const
{
    return Switch(m_scene, Fps30Key, 0);
}

// Nothing here touches the running frame rate: the caller has to apply the number returned.
int PlayerSettings::SetFps30(bool cap) const
{
    SetSwitch(m_scene, Fps30Key, cap);
    return cap ? 30 : -1;
}

} // namespace ZEVO::Tolvane
