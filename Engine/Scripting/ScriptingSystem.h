#pragma once

// The trigger runtime of one side: its engine, its registrations and the game's events turned into runs of triggers.
// The events' bodies are in Events/GameEvents.cpp and Events/InputEvents.cpp.

#include "Engine/Common/Tracing.h"
#include "Engine/Scripting/Events/PresentationTimers.h"
#include "Engine/Scripting/Events/TriggerCallbackManager.h"
#include "Engine/Scripting/Events/TriggerTables.h"
#include "Engine/Scripting/Events/UiCallbacks.h"
#include "Engine/Scripting/ScriptingApi.h"
#include "Engine/Scripting/ScriptingOptions.h"

namespace ZEVO::Engine::Simulation {
class GameWorld;
}

namespace ZEVO::Engine::Scripting {

enum class Side { Simulation, Presentation };

/// The trigger runtime of one side of a level: it owns the side's engine, keeps what the scripts register, and turns
/// the game's events into runs of triggers. A trigger may cause another to run before it returns.
class ScriptingSystem final : public Simulation::IScriptingSystem {
    // The public members are built from these.
    Side m_side;
    ScriptingOptions m_options;

public:
    using Parties = Simulation::EffectParties;
    using ButtonEventType = Simulation::ButtonEventType;

    ScriptingSystem(Simulation::GameWorld& worlds, ScriptingEngineProvider& provider, Side side,
                    const ScriptingOptions& options);
    /// Runs the destroy callbacks, then closes the engine.
    ~ScriptingSystem() override;

    Simulation::GameWorld& Worlds;
    TriggerTables Triggers;
    TriggerCallbackManager Callbacks{*this};
    UiCallbacks Ui{*this};

    bool IsPresentation() const { return m_side == Side::Presentation; }
    const ScriptingOptions& Options() const { return m_options; }
    /// Null if the level has no user interface.
    SideUi* InGameUi() const { return IsPresentation() ? m_options.PresentationUi : m_options.SimulationUi; }
    ScriptingApi& GetScriptingApi() { return m_api; }
    ScriptingEngine& Scripts() const { return m_engine; }

    /// Runs it to its end or its first wait. Its errors are logged.
    void RunTrigger(const Trigger& trigger, Lua::Arguments arguments = {});
    void StartTimer(Trigger trigger, const TriggerTimer& timer);
    /// The side's triggers, callbacks, presentation timers and delayed calls, for `MaxRegistrations` (LevelLimits.h).
    std::size_t Registrations() const;

    Simulation::EffectFieldOverwriteSystem& FieldOverwrites() { return *m_effectFieldOverwrites; }
    /// The application that the innermost running hook may change; null outside hooks.
    Simulation::EffectHookContext* CurrentEffectHook() const { return m_currentEffectHook; }

    /// Lets the host's time pass. On the presentation side, this is what updates, and the end of the side's frame.
    void OnRenderedFrame(float seconds);

    // The simulation's port.
    void Initialize() override;
    void Update() override;
    void OnTimer(Entity timer, bool done) override;
    void EnqueuePresentationCommand(std::string_view command) override;
    void RunTriggerCallback(int id, const TriggerCallbackData& data) override { Callbacks.RunTrigger(id, data); }
    void RunUiCallback(int id) override { Ui.RunUiCallback(id); }
    int GetLuaMemorySize() const override { return m_engine.GetMemorySize(); }

    // Events/GameEvents.cpp
    void OnUnitSpawn(Entity unit) override;
    void OnUnitDamage(int effectId, const Parties& parties, EffectDamageSource damageSourceType, int damageSourceId,
                      float amount, bool critical) override;
    void OnUnitHeal(const Parties& parties, float amount) override;
    void OnUnitDied(Entity unit, Entity killingUnit) override;
    void OnUnitRemoved(Entity unit) override;
    void OnUnitSelected(Entity unit) override;
    void OnUnitDeselected(Entity unit) override;
    void OnUnitMoveCommand(Entity unit, const FVector& targetPosition) override;
    void OnUnitIdle(Entity unit) override;
    void OnUnitEnterRegion(Entity region, Entity unit) override;
    void OnUnitLeaveRegion(Entity region, Entity unit) override;
    void OnUnitUseWeapon(Entity unit, int weaponId, Entity target, const FVector& targetPosition) override;
    void OnUnitAbilityOnOff(Entity unit, int abilityId, Name name, bool isOn) override;
    void OnUnitAbilityOn(Entity unit, int abilityId, Name name) override;
    void OnUnitAbilityOff(Entity unit, int abilityId, Name name) override;
    void OnUnitActivateAbility(Entity unit, int abilityId, Name name) override;
    void OnUnitDeactivateAbility(Entity unit, int abilityId, Name name) override;
    void OnUnitCastAbility(Entity unit, int abilityId, Name name, Entity target, const FVector& position) override;
    void OnUnitUseAbility(Entity unit, int abilityId, Name name, Entity target, const FVector& position) override;
    void OnUnitBehaviorAdd(const Parties& parties, int behaviorId, Name name) override;
    void OnUnitBehaviorStackIncrease(const Parties& parties, int behaviorId, Name name, int delta) override;
    void OnUnitBehaviorStackDecrease(const Parties& parties, int behaviorId, Name name, int delta) override;
    void OnUnitBehaviorRemoved(Entity unit, int behaviorId, Name name) override;
    void OnUnitBehaviorExpire(Entity unit, int behaviorId, Name name) override;
    void OnUnitBehaviorEnabledDisabled(bool enabled, Entity unit, int behaviorId, Name name) override;
    bool HasEffect(int effectId) const override { return Triggers.Effects.HasTriggers(effectId); }
    void OnEffect(int effectId, const Parties& parties) override;
    const Simulation::EffectFieldOverwriteSystem* EffectOverwrites() const override;
    bool HasEffectHook(int effectId) const override { return Triggers.EffectHooks.HasTriggers(effectId); }
    void OnEffectHook(int effectId, Simulation::EffectHookContext& hook) override;
    void OnGoldChanged(int playerId, float amountChanged) override;
    void OnWaveStatusChange(int waveId, Name status) override;
    void OnWaveCalled(float remainingSeconds) override;
    void OnGenerateNextWave(int waveId) override;
    void OnGameEnd(bool victory) override;

    // Events/InputEvents.cpp
    void OnMouseButton(int button, ButtonEventType type, Entity target, const FVector& position, int player) override;
    void OnMouseTrackingEvent(int player, const FVector& position) override;
    void OnTouchDown(Entity target, const FVector& position, int player) override;
    void OnTouchUp(Entity target, const FVector& position, int player) override;
    void OnSwipeTouchDown(float x, float y, int player) override;
    void OnSwipeTouchUp(float x, float y, int player) override;
    void OnJoystick(int id, float horizontal, float vertical, int player) override;
    void OnJoystickSwipe(int id, float horizontal, float vertical, int player) override;
    void OnJoystickRelease(int id, int player) override;
    void OnJoystickTap(int id, int player) override;
    void OnJoystickButton(int buttonId, ButtonEventType type, int player) override;
    void OnKeyMappedEvent(std::span<const MappedKeyEvent> events, int player) override;
    void OnSetFastForward(bool enabled) override;
    void OnTextCommand(std::string_view command, int player) override;
    void OnSimulationCommand(int player, std::string_view command) override;

private:
    void RunUpdatePass(float seconds);
    /// Registers the timer that resumes it. Throws `Lua::LimitError` if the side would hold more than its limits.
    void KeepWaiting(WaitingTrigger waiting);
    void RunEach(const std::vector<Trigger>& triggers, Lua::Arguments arguments);

    ScriptingApi m_api;
    std::unique_ptr<Simulation::EffectFieldOverwriteSystem> m_effectFieldOverwrites;
    Simulation::EffectHookContext* m_currentEffectHook = nullptr;
    PresentationTimers m_presentationTimers;
    std::vector<std::string> m_presentationCommands;
    Perfetto::PerfettoSimulationMarker m_runTriggerMarker{"RunTrigger"};
    bool m_initialized = false;
    /// Runs of `RunTrigger` under way, the innermost included.
    int m_runningTriggers = 0;
    /// `Triggers.Count()`, as it was when `ValidatedCallback::Changes()` was this.
    mutable std::size_t m_triggerEntries = 0;
    mutable std::uint64_t m_triggersCountedAt = ~std::uint64_t{0};
    ScriptingEngineProvider& m_provider;
    ScriptingEngine& m_engine;
};

} // namespace ZEVO::Engine::Scripting
