#include "Engine/Assets/DeviceProfile.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Host.h"
#include "Platform/Scene/Scene.h"

#include <unistd.h>

#include <algorithm>

namespace ZEVO::Engine::Assets {

using namespace Platform;

DeviceProfile::DeviceProfile(Preferences& preferences, DeviceInfo device)
    : m_preferences(preferences), m_device(std::move(device)),
      m_lowMemoryMode(preferences.GetInt(EnableLowMemoryModeKey) == 1)
{}

DeviceProfile& DeviceProfile::Of(Scene& scene)
{
    if (DeviceProfile* profile = scene.FindService<DeviceProfile>())
        return *profile;
    const Graphics* const graphics = scene.FindService<Graphics>();
    const std::int64_t memory = std::int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGESIZE);
    return scene.AddService<DeviceProfile>(scene.Service<Preferences>(),
                                           DeviceInfo{memory >> 20, graphics ? graphics->Device().Name() : ""});
}

bool DeviceProfile::IsLowMemoryMachine() const
{
    constexpr std::int64_t EnoughMb = 1536;
    return (m_device.SystemMemoryMb < EnoughMb || m_lowMemoryMode) && !m_device.IsWebBrowser;
}

bool DeviceProfile::IsBuggedGpu() const
{
    constexpr std::string_view Bugged[] = {"Adreno (TM) 506", "Adreno (TM) 505", "Adreno (TM) 504", "Adreno (TM) 308"};
    return std::ranges::count(Bugged, m_device.GraphicsDeviceName) > 0;
}

void DeviceProfile::SetEnableLowMemoryMode(bool enabled)
{
    m_lowMemoryMode = enabled;
    m_preferences.SetInt(EnableLowMemoryModeKey, enabled);
}

void OpenUrl(const Scene& scene, const std::string& url)
{
    // The query is left out of the log, since it may carry a token.
    if (Host* host = scene.FindService<Host>())
        host->OpenUrl(url);
    else
        Log::Info("There is no desktop to open {} on.", url.substr(0, url.find('?')));
}

} // namespace ZEVO::Engine::Assets
