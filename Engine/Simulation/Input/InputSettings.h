#pragma once

namespace ZEVO::Engine::Simulation {

/// What the input system and the check points need to know of the game.
struct InputSystemSettings {
    /// The project's rate, 16 or 32. Replays and matches have their own.
    int SimulationFrameRate = 16;
    /// The player at this machine.
    int CurrentPlayerId = 1;
    /// Scripts switch this on to hear where the pointer is.
    bool EnabledMouseTracking = false;
    /// Check points keep the data that they hash, so that a difference can be shown field by field.
    bool SaveSnapshotInReplayFile = false;

    // The level's switches that change the simulation. The first frame records them, and a replay compares them.
    bool NoTolvane = false;
    bool DisableNavmeshObstaclesInRvo = false;
    float OverrideUpdateFrequency = 0;
};

} // namespace ZEVO::Engine::Simulation
