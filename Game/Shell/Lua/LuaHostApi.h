#pragma once

namespace ZEVO::Platform {
class Scene;
}

namespace ZEVO::Tolvane {

class LuaHostEnvironment;

/// The player's graphics settings, kept in the scene's preferences. The game's Lua code and the level scripts read and
/// change the same ones; missing preferences read as their defaults.
class PlayerSettings {
public:
    explicit PlayerSettings(Platform::Scene& scene) : m_scene(scene) {}

    /// 1 on a machine with little memory, else 2.
    int MaximumResolutionLevel() const;
    int ResolutionLevel() const;
    /// Lowered to the maximum.
    void SetResolutionLevel(int level) const;
    /// Whether the device can draw real-time shadows.
    bool AbleUseDynamicShadow() const;
    bool IsUsingDynamicShadow() const;
    void SetUsingDynamicShadow(bool use) const;
    bool IsFps30() const;
    /// Caps the frame rate at 30 through `environment`, or lets it run as fast as it may.
    void SetFps30(bool cap, LuaHostEnvironment& environment) const;

private:
    Platform::Scene& m_scene;
};

} // namespace ZEVO::Tolvane
