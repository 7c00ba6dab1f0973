#pragma once

#include "Engine/Scripting/Runtime/ScriptContext.h"
#include "Engine/Scripting/Runtime/ScriptingEngine.h"
#include "Tests/Platform/Lua/Support/LuaChecks.h"

namespace ZEVO::Testing {

/// A script engine without a world, on 2023-03-13 at game time 1.5. Declare into `Registry`, then `Start`.
class TestScript : public Engine::Scripting::ScriptContext {
public:
    explicit TestScript(Engine::Scripting::ScriptingEngineOptions options = {},
                        Engine::Scripting::ScriptHost* host = nullptr);

    void Start(const Engine::Scripting::LevelScripts& level = {}) { Scripts.Initialize(Registry, *this, level); }
    /// The value of a Lua expression.
    Platform::Lua::Value Get(const std::string& expression) { return Scripts.GetLuaEnv().Run("return " + expression); }
    void Expect(std::initializer_list<LuaCase> cases) { ExpectLua(Scripts.GetLuaEnv(), cases); }

    Engine::FP ScaledGameTime() const override { return Engine::FP(3) / 2; }
    bool OutputDebugLog() const override { return Logging; }
    bool ThrowTriggerErrorAsException() const override { return Throwing; }
    void RecordOrCheckTriggerFunctionCall(std::string_view name, std::string_view text) override;
    /// An engine without a world holds nothing for its scripts but what they pass, and counts no limits.
    void RequireWithinLimits() const override {}

    bool Logging = true;
    bool Throwing = false;
    /// Each as "name text".
    std::vector<std::string> Calls;

    /// Starts with the general functions and the value types.
    Engine::Scripting::ApiRegistry Registry;
    Engine::Scripting::ScriptHost NullHost;
    Engine::Scripting::ScriptingEngineProvider Provider;
    Engine::Scripting::ScriptingEngine& Scripts;
};

} // namespace ZEVO::Testing
