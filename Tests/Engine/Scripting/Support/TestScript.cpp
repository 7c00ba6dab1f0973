/*
 * Builds one script engine on a manual clock, so that the time does not move by itself during a
 * test, and keeps reported trigger calls as text.
 */
#include "Tests/Engine/Scripting/Support/TestScript.h"

#include "Engine/Scripting/Runtime/ScriptTypes.h"
#include "Platform/Core/Clock.h"

namespace ZEVO::Testing {

using namespace Engine::Scripting;
using namespace std::chrono_literals;

TestScript::TestScript(ScriptingEngineOptions options, ScriptHost* host)
    : ScriptContext(Platform::ManualClock(std::chrono::sys_days(2023y / 3 / 13)), /*countsLimits=*/false),
      Provider(host ? *host : NullHost), Scripts(Provider.New(std::move(options)))
{
    // `Start` hands the registry to the engine, so a test adds its own declarations before that.
    DeclareGeneralFunctions(Registry);
    DeclareValueTypes(Registry);
}

void TestScript::RecordOrCheckTriggerFunctionCall(std::string_view name, std::string_view text)
{
    Calls.push_back(std::string(name) + " " + std::string(text));
}

} // namespace ZEVO::Testing
