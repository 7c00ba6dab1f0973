#pragma once

/// The developer's switches of the whole process, set once at start-up.
namespace ZEVO::Engine::Build {

/// Enables the keyboard cheats.
inline bool EnableCheat = false;
/// Enables extra diagnostic lines. It decides what is logged, never what happens in a game.
inline bool OutputDebugLog = false;

} // namespace ZEVO::Engine::Build
