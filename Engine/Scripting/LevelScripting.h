#pragma once

// The scripts of a level: one side for the simulation and, where someone watches, one for the presentation. Each side
// is a `ScriptingSystem` (ScriptingSystem.cpp), which runs its triggers.

#include "Engine/Scripting/ScriptingOptions.h"

#include <memory>

namespace ZEVO::Engine::Simulation {
class GameWorld;
}

namespace ZEVO::Engine::Scripting {

class ScriptingEngineProvider;
class ScriptingSystem;

/// The scripts of one level, connected to its game for as long as this lives. They load in the game's next frame, from
/// the files in its shared data. The worlds and the provider must outlive this.
class LevelScripting {
public:
    /// The editor's simple world has no presentation side.
    LevelScripting(Simulation::GameWorld& worlds, ScriptingEngineProvider& provider,
                   const ScriptingOptions& options = {}, bool withPresentationSide = true);
    /// Runs the scripts' destroy callbacks.
    ~LevelScripting();

    /// Call once in every rendered frame, before the presentation's systems, with the frame's real duration.
    void OnRenderedFrame(float seconds);

    ScriptingSystem& SimulationSide() const { return *m_simulation; }
    ScriptingSystem* PresentationSide() const { return m_presentation.get(); }

private:
    Simulation::GameWorld& m_worlds;
    std::unique_ptr<ScriptingSystem> m_simulation;
    std::unique_ptr<ScriptingSystem> m_presentation;
};

} // namespace ZEVO::Engine::Scripting
