#pragma once

// `PlayerSettings`: the player's sound and graphics settings, kept in the scene's preferences.

namespace ZEVO::Platform {
class Scene;
}

namespace ZEVO::Tolvane {

/// The player's sound and graphics settings, kept as integers in the scene's preferences and read on every use, so
/// that the kernel, the game's Lua code and the level scripts all see the same ones. Missing preferences read as their
/// defaults. The scene needs `Preferences`.
class PlayerSettings {
public:
    explicit PlayerSettings(Platform::Scene& scene) : m_scene(scene) {}

    bool IsPlayMusic() const;
    void SetPlayMusic(bool play) const;
    bool IsPlaySound() const;
    void SetPlaySound(bool play) const;
    bool IsUsingSpotlight() const;
    void SetUsingSpotlight(bool use) const;

    /// 1 on a device that cannot draw instanced or has little memory, else 2.
    int MaximumResolutionLevel() const;
    /// Never above the maximum, whatever was stored on another machine.
    int ResolutionLevel() const;
    /// Lowered to the maximum.
    void SetResolutionLevel(int level) const;

    /// Whether the device can draw real-time shadows.
    bool AbleUseDynamicShadow() const;
    bool IsUsingDynamicShadow() const;
    void SetUsingDynamicShadow(bool use) const;

    bool IsFps30() const;
    /// Stores the cap and gives the frame rate to aim at: 30 with it, else -1, as fast as the desktop goes.
    [[nodiscard]] int SetFps30(bool cap) const;

private:
    Platform::Scene& m_scene;
};

} // namespace ZEVO::Tolvane
