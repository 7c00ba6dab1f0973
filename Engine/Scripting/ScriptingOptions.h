#pragma once

// What a level's scripts are given by the program that plays it: the UI of each side, the clock, the scene and the HUD.

#include <functional>
#include <optional>
#include <string>

namespace ZEVO::Platform {
class Clock;
class Scene;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::Scripting {

class ScriptHud;
class ScriptingApi;

/// The user interface that one side's scripts build.
class SideUi {
public:
    virtual ~SideUi() = default;

    /// Called before the side's scripts load, and with null before its engine closes.
    virtual void SetScriptingEngine(ScriptingApi* side) = 0;
    /// Ends each of the side's updates: frames catch up with their scripts' state.
    virtual void UpdateUiState() = 0;
};

/// How a level's scripts are run, and what they are connected to. What is pointed at must outlive them, and any of it
/// may be null.
struct ScriptingOptions {
    /// Makes a script error of misuse that is otherwise only logged.
    bool ThrowTriggerErrorAsException = false;
    /// Hands every call of a script function to the input source. A game that keeps snapshots always does.
    bool RecordFunctionCalls = false;
    /// If set, it alone answers `require`.
    std::function<std::optional<std::string>(const std::string& name)> CustomLuaLoader;
    /// The system's unless given.
    const Platform::Clock* Clock = nullptr;

    ScriptHud* Hud = nullptr;
    /// Shows the level: its terrain, sky, lines, sound and screenshots are what the local script functions change.
    Platform::Scene* Scene = nullptr;
    SideUi* SimulationUi = nullptr;
    SideUi* PresentationUi = nullptr;
};

} // namespace ZEVO::Engine::Scripting
