// Decides how a side loads its scripts, runs a trigger, its timers and update callbacks, counts its registrations and
// runs the destroy callbacks as the level ends; see ScriptingSystem.h.
#include "Engine/Scripting/ScriptingSystem.h"

#include "Engine/Common/DebugFlag.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Scripting/Api/ScriptFunctions.h"
#include "Engine/Scripting/Compiler/UserDataCompiler.h"
#include "Engine/Scripting/Events/Raise.h"
#include "Engine/Simulation/Effects/Overrides.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/Simulation/Rules/TimerSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/ScopeExit.h"

#include <new>

namespace ZEVO::Engine::Scripting {
namespace {

Common::EngineUtil::DebugFlag EnableTriggerProfiling("trigger_profiling");

ScriptList ToScriptList(const std::vector<NamedText>& texts)
{
    ScriptList list;
    for (const auto& [name, text] : texts)
        list.emplace_back(name, text);
    return list;
}

LevelScripts ScriptsOf(const SharedData& data)
{
    LevelScripts level{.Scripts = ToScriptList(data.ScriptData),
                       .GeneratedScripts = ToScriptList(data.GeneratedScriptData),
                       .RandomSeed = data.RandomSeed};
    for (const auto& [module, scripts] : data.AdditionalScriptData)
        level.AdditionalScriptData[module] = ToScriptList(scripts);
    level.RegistryModuleEntryMap.insert(data.RegistryModuleEntryMap.begin(), data.RegistryModuleEntryMap.end());
    if (!data.GeneratedUserData.empty())
        level.GeneratedUserData = ScriptList{{std::string(UserDataChunkName), data.GeneratedUserData}};
    return level;
}

} // namespace

ScriptingSystem::ScriptingSystem(Simulation::GameWorld& worlds, ScriptingEngineProvider& provider, Side side,
                                 const ScriptingOptions& options)
    : m_side(side), m_options(options), Worlds(worlds), m_api(*this, worlds.Sim(), options),
      m_effectFieldOverwrites(std::make_unique<Simulation::EffectFieldOverwriteSystem>()), m_provider(provider),
      m_engine(provider.New(
          {.EnableTriggerProfiling = EnableTriggerProfiling.Value(),
           .RecordTriggerFunctionCalls = options.RecordFunctionCalls || m_api.Sim.Data.SaveSnapshotInReplayFile,
           .PresentationScripting = IsPresentation(),
           .Deterministic = m_api.Sim.Data.IsMultiplayer,
           .CustomLuaLoader = options.CustomLuaLoader}))
{
    if (SideUi* const ui = InGameUi())
        ui->SetScriptingEngine(&m_api);
}

ScriptingSystem::~ScriptingSystem()
{
    // Nothing may leave a destructor: a callback that runs past its budget is only logged, and the others still run.
    const std::vector<Trigger>& onDestroy = Triggers.OnDestroy;
    for (std::size_t i = 0, count = onDestroy.size(); i < count; ++i) {
        try {
            RunTrigger(Trigger(onDestroy[i]), {});
        } catch (const Lua::LimitError& error) {
            Platform::Log::Error("A destroy callback of the level failed: {}", error.what());
        } catch (const Simulation::LevelLimitError& error) {
            // A limit of the game's met outside a script call ends the callback as well.
            Platform::Log::Error("A destroy callback of the level failed: {}", error.what());
        } catch (const std::bad_alloc&) {
            // So does the machine's memory, which what the callback held has given back by now; the run ends with its
            // own closing line. Should the line itself find no memory, it goes unsaid rather than leave the destructor.
            try {
                Platform::Log::Error(
                    "A destroy callback of the level failed: The machine has no memory left for the game.");
            } catch (const std::bad_alloc&) {
            }
        }
    }
    if (SideUi* const ui = InGameUi())
        ui->SetScriptingEngine(nullptr);
    m_provider.Dispose(m_engine);
}

void ScriptingSystem::Initialize()
{
    m_engine.Initialize(ScriptFunctions(), m_api, ScriptsOf(m_api.Sim.Data));
    m_initialized = true;
}

void ScriptingSystem::RunTrigger(const Trigger& trigger, Lua::Arguments arguments)
{
    const auto slice = m_runTriggerMarker.Auto();
    ++m_runningTriggers;
    const Platform::ScopeExit leave([this] { --m_runningTriggers; });
    if (trigger.Simple)
        m_engine.CallDirect(trigger, arguments);
    else if (std::optional<WaitingTrigger> waiting = m_engine.Call(trigger, arguments))
        KeepWaiting(std::move(*waiting));
}

void ScriptingSystem::KeepWaiting(WaitingTrigger waiting)
{
    const TriggerTimer timer{.Period = FP::FromFloat(waiting.Seconds), .UseRealTime = waiting.UseRealTime};
    // Inside another trigger of this side, a script function is running, which counts what its call made (the
    // dispatcher's `RequireWithinLimits`) and ends the call, with its place, if the timer is one too many.
    if (m_runningTriggers > 1)
        return StartTimer({waiting.Continuation}, timer);
    // Otherwise no script function comes after the wait: its timer, a registration and in the simulation an entity, is
    // counted here, and one past a limit ends the trigger as a call past it would, at the line that waits.
    try {
        StartTimer({waiting.Continuation}, timer);
        m_api.RequireWithinLimits();
    } catch (const Simulation::LevelLimitError& error) {
        const std::string place = m_engine.WaitingPlace(waiting);
        throw Lua::LimitError(place.empty() ? std::string(error.what()) : place + ": " + error.what());
    }
}

void ScriptingSystem::StartTimer(Trigger trigger, const TriggerTimer& timer)
{
    if (IsPresentation())
        return m_presentationTimers.Start(std::move(trigger), timer, m_api.ScaledGameTime());
    const Entity entity = Simulation::CreateTriggerTimer(m_api.Sim.World, timer.Period, timer.Indefinite,
                                                         timer.LifeCount, timer.UseRealTime);
    // One without a run is never reported as done, so its trigger would be kept for good.
    if (timer.Indefinite || timer.LifeCount > 0)
        Triggers.RegisterTimer(entity, std::move(trigger));
}

std::size_t ScriptingSystem::Registrations() const
{
    // This runs after every call of a script function. Walking every table of triggers costs several times a call that
    // makes nothing, so it is walked again only after a trigger was made, copied or let go; the other counts are kept.
    if (const std::uint64_t changes = ValidatedCallback::Changes(); changes != m_triggersCountedAt) {
        m_triggerEntries = Triggers.Count();
        m_triggersCountedAt = changes;
    }
    return m_triggerEntries + Callbacks.Count() + static_cast<std::size_t>(Ui.Count()) + m_presentationTimers.Count() +
           m_api.DelayedCalls();
}

void ScriptingSystem::OnTimer(Entity timer, bool done)
{
    RunTriggers(*this, Triggers.Timers, timer);
    if (done)
        Triggers.RemoveAllTriggersFromEntity(timer);
}

void ScriptingSystem::Update()
{
    // The simulation's delayed calls are due in its own time, and count toward its registrations until they run: they
    // run in its frame, so that how many frames are rendered never decides what it holds.
    m_api.RunDueDelayedCalls();
    RunUpdatePass(m_api.Sim.Input->Clock().ScaledDeltaTime.AsFloat());
}

void ScriptingSystem::OnRenderedFrame(float seconds)
{
    m_api.LetRealTimePass(seconds);
    if (!IsPresentation())
        return;
    m_api.RunDueDelayedCalls();
    if (m_initialized) {
        m_presentationTimers.Update(m_api.ScaledGameTime(), FP::FromFloat(seconds),
                                    [this](const Trigger& trigger) { RunTrigger(trigger); });
        Callbacks.RunLocalAnswers();
        RunUpdatePass(seconds);
    }
    m_api.EndPresentationFrame();
}

void ScriptingSystem::RunUpdatePass(float seconds)
{
    // By index, and by copy: a trigger may queue more commands.
    for (std::size_t i = 0; i < m_presentationCommands.size(); ++i)
        RunSlot(*this, Triggers.PresentationCommand, {std::string(m_presentationCommands[i])});
    m_presentationCommands.clear();

    RunEach(Triggers.Update, {seconds});
    if (SideUi* const ui = InGameUi(); ui && m_initialized)
        ui->UpdateUiState();
}

void ScriptingSystem::RunEach(const std::vector<Trigger>& triggers, Lua::Arguments arguments)
{
    for (std::size_t i = 0, count = triggers.size(); i < count; ++i)
        RunTrigger(Trigger(triggers[i]), arguments);
}

void ScriptingSystem::EnqueuePresentationCommand(std::string_view command)
{
    if (Triggers.PresentationCommand)
        m_presentationCommands.emplace_back(command);
}

} // namespace ZEVO::Engine::Scripting
