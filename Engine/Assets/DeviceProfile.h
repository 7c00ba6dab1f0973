#pragma once

// The machine's description and the settings that follow from it.

#include <cstdint>
#include <string>
#include <string_view>

namespace ZEVO::Platform {
class Preferences;
class Scene;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::Assets {

struct DeviceInfo {
    std::int64_t SystemMemoryMb = 0;
    std::string GraphicsDeviceName;
    bool IsWebBrowser = false;
    /// As the system names them: the machine's name on the network, its maker's model name, the processor's model,
    /// and the operating system with its version. Empty where the system does not tell.
    std::string DeviceName;
    std::string DeviceModel;
    std::string ProcessorType;
    std::string OperatingSystem;

    /// What the system tells of this machine, but for the graphics device.
    static DeviceInfo OfThisMachine();
};

/// Decides how much the engine asks of the machine that it runs on.
class DeviceProfile {
public:
    static constexpr std::string_view EnableLowMemoryModeKey = "EngineUtil.EnableLowMemoryMode";

    DeviceProfile(Platform::Preferences& preferences, DeviceInfo device);
    /// The scene's profile; one of this machine is added if it has none. The scene needs `Preferences`.
    static DeviceProfile& Of(Platform::Scene& scene);

    /// What is known of the machine.
    const DeviceInfo& Device() const { return m_device; }
    bool IsLowMemoryMachine() const;
    bool IsBuggedGpu() const;
    static constexpr bool ForceLegacyLighting() { return true; }

    /// A developer's stored switch that makes any machine count as low on memory.
    bool EnableLowMemoryMode() const { return m_lowMemoryMode; }
    void SetEnableLowMemoryMode(bool enabled);

private:
    Platform::Preferences& m_preferences;
    DeviceInfo m_device;
    bool m_lowMemoryMode;
};

/// Asks the system to open an address. A run without a window only logs the request.
void OpenUrl(const Platform::Scene& scene, const std::string& url);

} // namespace ZEVO::Engine::Assets
