#pragma once

// `SimulationManager`: level starts for the Lua game code, and the hand-over of a level's data to its upgrades.

#include "Game/Shell/Kernel/MonoSingleton.h"
#include "Platform/Core/Json.h"
#include "Platform/Core/Routine.h"

namespace ZEVO::Engine::Player {
class ZEVOPlayer;
}

namespace ZEVO::Engine::Native {
class NativeDataFile;
}

namespace ZEVO::Tolvane {

/// Prepares a level start for the Lua game code, which then loads the level scene itself: the scene's level player
/// takes the prepared description when it starts.
class SimulationManager final : public MonoSingleton<SimulationManager> {
public:
    static constexpr std::string_view Name = "SimulationManager";

    void Initialize() override {}

    /// Where this build's packed levels lie, when they are files rather than assets of the catalogue; empty for the
    /// catalogue. Set by the program.
    static inline std::string LevelFolder;

    /// Stores the level's description as the level player's pending one, in place of any earlier. Loads no scene.
    void PlayLevel(const std::string& level, const std::string& levelName, Platform::Json dataContext,
                   const std::string& baseLevelEntry);
    /// Stops the frame loop of the level player on `player`, if it has one.
    static void StopPlayerLoop(Platform::SceneObject& player);
    /// Both switch the scene's distance fog off: the game code calls them around the editing of a level, where the
    /// fog would hide what is edited.
    void EnterPlayMode() { SwitchFogOff(); }
    void ExitPlayMode() { SwitchFogOff(); }

    // The level player's hooks on a level's merged game data, for a level of this game's own: the Lua game code's
    // `SimulationManager:ApplyUpgradeToHost(data)`, and `ApplyUpgradeInPreload(data)`, whose routine is waited for.
    // Without the Lua host they do nothing. A Lua error reaches the caller. `data` must outlive the call or routine.
    static void ApplyUpgradeToHost(Engine::Native::NativeDataFile& data);
    static Platform::Routine ApplyUpgradeInPreload(Engine::Native::NativeDataFile& data);

private:
    void SwitchFogOff();
};

} // namespace ZEVO::Tolvane
