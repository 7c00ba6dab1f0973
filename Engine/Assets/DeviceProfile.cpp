// Decides what the machine is and whether it has little memory (`DeviceProfile::IsLowMemoryMachine`), and opens an
// address through the scene's `Host`.

#include "Engine/Assets/DeviceProfile.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Host.h"
#include "Platform/Scene/Scene.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace ZEVO::Engine::Assets {

using namespace Platform;

// The stored switch is read once, here. Only the value 1 turns it on, which is what
// `SetEnableLowMemoryMode` stores for true.
DeviceProfile::DeviceProfile(Preferences& preferences, DeviceInfo device)
    : m_preferences(preferences), m_device(std::move(device)),
      m_lowMemoryMode(preferences.GetInt(EnableLowMemoryModeKey) == 1)
{}

DeviceProfile& DeviceProfile::Of(Scene& scene)
{
    if (DeviceProfile* profile = scene.FindService<DeviceProfile>())
        return *profile;
    // The name is copied once, when the profile is added. Without `Graphics` at that moment it
    // stays empty, and `IsBuggedGpu` then answers false for good.
    const Graphics* const graphics = scene.FindService<Graphics>();
    DeviceInfo device = DeviceInfo::OfThisMachine();
    device.GraphicsDeviceName = graphics ? graphics->Device().Name() : "";
    return scene.AddService<DeviceProfile>(scene.Service<Preferences>(), std::move(device));
}

namespace {

/// The first line of a small file of the system's, trimmed; empty when it cannot be read.
std::string FirstLine(const char* path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    // The cast matters because `std::isspace` is undefined for negative values, which a plain
    // `char` may hold.
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.pop_back();
    return line;
}

/// The value of the first "key : value" line of a system file whose key is `key`.
std::string FieldOf(const char* path, std::string_view key)
{
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        const std::size_t colon = line.find(':');
        // Comparing only the start of the line allows for the padding between key and colon:
        // "model name\t: Foo 3" gives "Foo 3". The first colon ends the key, so the value may
        // contain others.
        if (colon == std::string::npos || !line.starts_with(key))
            continue;
        const std::size_t start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

} // namespace

DeviceInfo DeviceInfo::OfThisMachine()
{
    DeviceInfo device;
    // Widened to 64 bits before multiplying, then turned from bytes into mebibytes: 2097152 pages
    // of 4096 bytes give 8192.
    device.SystemMemoryMb = (std::int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGESIZE)) >> 20;
    // The zeroed buffer and the size of one less keep the name terminated even if it is cut short.
    if (char name[256] = {}; gethostname(name, sizeof name - 1) == 0)
        device.DeviceName = name;
    device.DeviceModel = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    device.ProcessorType = FieldOf("/proc/cpuinfo", "model name");
    if (utsname system{}; uname(&system) == 0)
        device.OperatingSystem = std::string(system.sysname) + " " + system.release;
    return device;
}

// 1535 MB counts as low and 1536 does not, unless the switch is on. A web browser is never low,
// whatever its memory or the switch.
bool DeviceProfile::IsLowMemoryMachine() const
{
    constexpr std::int64_t EnoughMb = 1536;
    return (m_device.SystemMemoryMb < EnoughMb || m_lowMemoryMode) && !m_device.IsWebBrowser;
}

// The whole name must match exactly, so an empty or longer name is not found.
bool DeviceProfile::IsBuggedGpu() const
{
    constexpr std::string_view Bugged[] = {"Adreno (TM) 506", "Adreno (TM) 505", "Adreno (TM) 504", "Adreno (TM) 308"};
    return std::ranges::count(Bugged, m_device.GraphicsDeviceName) > 0;
}

void DeviceProfile::SetEnableLowMemoryMode(bool enabled)
{
    // The member makes the change count at once in `IsLowMemoryMachine`; the preference carries it
    // to profiles built later.
    m_lowMemoryMode = enabled;
    m_preferences.SetInt(EnableLowMemoryModeKey, enabled);
}

void OpenUrl(const Scene& scene, const std::string& url)
{
    if (Host* host = scene.FindService<Host>())
        host->OpenUrl(url);
    else
        Log::Info("There is no desktop to open {} on.", AddressForTheLog(url));
}

} // namespace ZEVO::Engine::Assets
