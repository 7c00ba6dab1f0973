// The script functions of the runtime: delayed calls, answers to oneself, logged texts and `ZEVO.Random`. The delays
// are kept by `ScriptingApi` (ScriptingApi.cpp).
#include "Engine/Scripting/Api/LoggedValues.h"
#include "Engine/Scripting/Api/ScriptFunctions.h"
#include "Engine/Scripting/ScriptingSystem.h"

namespace ZEVO::Engine::Scripting {
namespace {

// The returned function keeps `side` by reference, so it must not outlive it. The trigger is made
// once, when the delay is asked for, and a run hands that same trigger to `RunTrigger`.
std::function<void()> CallbackTo(ScriptingApi& side, Lua::Value callback)
{
    return [&side, trigger = MakeTrigger(std::move(callback), /*simple=*/true)] { side.Owner.RunTrigger(trigger); };
}

void RunDelayed(ScriptingApi& side, float seconds, Lua::Value callback)
{
    side.RunDelayed(seconds, CallbackTo(side, std::move(callback)));
}

void CallAfterDelay(ScriptingApi& side, Lua::Value callback)
{
    side.CallAfterDelay(CallbackTo(side, std::move(callback)));
}

void AnswerWithNumber(ScriptingApi& side, int instanceId, int value)
{
    side.EnqueueSimulatedTriggerCallback(instanceId, value);
}

// `TableJson` marks the text as a table, so that its type tells this answer from the plain number
// above.
void AnswerWithTable(ScriptingApi& side, int instanceId, std::string json)
{
    side.EnqueueSimulatedTriggerCallback(instanceId, TableJson{std::move(json)});
}

// On the simulation side the script function is called only when no text is queued under `key`, so
// a script must not rely on its other effects. The lambda may capture by reference because it is
// used before this function returns.
std::string GetLoggedText(ScriptingApi& side, std::string_view key, const Lua::Value& function)
{
    return GetLoggedTriggerValue(
        side, key, [&] { return side.Owner.Scripts().GetLuaEnv().FromLua<std::string>(function.Call()); });
}

FP Random(ScriptingApi& side, float min, float max)
{
    return side.Random().Next(min, max);
}

} // namespace

void DeclareRuntimeFunctions(Api api)
{
    const Api host = api.Unrecorded();
    host.Add("DebugPause", [](ScriptingApi& side) { side.Sim.Input->Time().DebugPause(); })
        .Editor("Debug", "Pause Game", "Pause Game For Debug Purpose");
    host.Add("SetScreenSleep", [](ScriptingApi& side, bool flag) { side.Owner.Scripts().Host().SetScreenSleep(flag); },
             {"flag"})
        .Editor("General", "Enable/Disable Screen Auto Sleep", "Set Screen Auto Sleep to %1");
    // `Random` is the one function here declared on `api` itself. The others go through `host`.
    api.Add("Random", Random, {"min", "max"}).Editor("Math", "Get Random Number", "Random number between %1 and %2");

    host.Add("RunDelayed", RunDelayed, {"seconds", "callback"});
    host.Add("CallAfterDelay", CallAfterDelay, {"callback"});
    host.Add("EnqueueSimulatedTriggerCallback", AnswerWithNumber, {"instanceId", "value"});
    // An overload of the declaration above, told apart by the type of `value`. Their order takes
    // part in that choice.
    host.Add("EnqueueSimulatedTriggerCallback", AnswerWithTable, {"instanceId", "value"});
    host.Add("GetLoggedTriggerValue", GetLoggedText, {"key", "function"});
}

} // namespace ZEVO::Engine::Scripting
