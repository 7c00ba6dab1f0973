#pragma once

#include "Game/Shell/Kernel/MonoSingleton.h"
#include "Platform/Core/Json.h"

namespace ZEVO::Engine::Player {
class ZEVOPlayer;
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
};

/// Runs the developer console's one-line commands, which switch logging, cheats, the low-memory mode and the limits of
/// asset uploads. Each switch is stored and survives restarts.
namespace CommandLineInterpreter {

/// True for a known command with acceptable arguments. A number that does not parse throws, and changes nothing.
bool Run(Platform::Scene& scene, std::string_view command);

} // namespace CommandLineInterpreter

} // namespace ZEVO::Tolvane
