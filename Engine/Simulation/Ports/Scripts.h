#pragma once

// The scripts' port (`IScriptingSystem`): the events, effect hooks and updates that the simulation raises in the
// level's scripts.

#include "Engine/Components/EffectCaster.h"
#include "Engine/Components/InputValues.h"

#include <span>
#include <string_view>

namespace ZEVO::Engine::Simulation {

class EffectFieldOverwriteSystem;
/// One application of an effect, with the copy of its definition that a hook may change.
struct EffectHookContext;

/// Who did something to whom, and where.
struct EffectParties {
    Entity Caster;
    Entity Source;
    Entity Target;
    FVector TargetLocation;
};

enum class ButtonEventType : std::int32_t { Down, Up };

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

/// The level's scripts on one side, simulation or presentation. This base has no scripts.
///
/// Calls are synchronous and re-entrant: a script may change anything before one returns. Hold no reference into a
/// buffer across a call, and do not assume that a unit is as it was.
class IScriptingSystem {
public:
    using Name = std::string_view;

    virtual ~IScriptingSystem() = default;

    // Both sides hear these, through `ScriptingProxy::Raise`.

    /// Runs the scripts' top level. It is the first action of a game.
    virtual void Initialize() {}

    virtual void OnUnitSpawn(Entity unit) {}
    virtual void OnUnitDamage(int effectId, const EffectParties& parties, EffectDamageSource damageSourceType,
                              int damageSourceId, float amount, bool critical)
    {}
    virtual void OnUnitHeal(const EffectParties& parties, float amount) {}
    virtual void OnUnitDied(Entity unit, Entity killingUnit) {}
    virtual void OnUnitRemoved(Entity unit) {}
    virtual void OnUnitSelected(Entity unit) {}
    virtual void OnUnitDeselected(Entity unit) {}
    virtual void OnUnitMoveCommand(Entity unit, const FVector& targetPosition) {}
    virtual void OnUnitIdle(Entity unit) {}
    virtual void OnUnitEnterRegion(Entity region, Entity unit) {}
    virtual void OnUnitLeaveRegion(Entity region, Entity unit) {}
    virtual void OnUnitUseWeapon(Entity unit, int weaponId, Entity target, const FVector& targetPosition) {}

    virtual void OnUnitAbilityOnOff(Entity unit, int abilityId, Name name, bool isOn) {}
    virtual void OnUnitAbilityOn(Entity unit, int abilityId, Name name) {}
    virtual void OnUnitAbilityOff(Entity unit, int abilityId, Name name) {}
    /// The player begins to aim the ability, and stops.
    virtual void OnUnitActivateAbility(Entity unit, int abilityId, Name name) {}
    virtual void OnUnitDeactivateAbility(Entity unit, int abilityId, Name name) {}
    /// The cast begins, and takes effect.
    virtual void OnUnitCastAbility(Entity unit, int abilityId, Name name, Entity target, const FVector& position) {}
    virtual void OnUnitUseAbility(Entity unit, int abilityId, Name name, Entity target, const FVector& position) {}

    virtual void OnUnitBehaviorAdd(const EffectParties& parties, int behaviorId, Name name) {}
    virtual void OnUnitBehaviorStackIncrease(const EffectParties& parties, int behaviorId, Name name, int delta) {}
    virtual void OnUnitBehaviorStackDecrease(const EffectParties& parties, int behaviorId, Name name, int delta) {}
    virtual void OnUnitBehaviorRemoved(Entity unit, int behaviorId, Name name) {}
    virtual void OnUnitBehaviorExpire(Entity unit, int behaviorId, Name name) {}
    virtual void OnUnitBehaviorEnabledDisabled(bool enabled, Entity unit, int behaviorId, Name name) {}

    /// Whether anybody listens to `OnEffect` for it.
    virtual bool HasEffect(int effectId) const { return false; }
    virtual void OnEffect(int effectId, const EffectParties& parties) {}

    virtual void OnGoldChanged(int playerId, float amountChanged) {}
    virtual void OnWaveStatusChange(int waveId, Name status) {}
    virtual void OnWaveCalled(float remainingSeconds) {}
    virtual void OnGenerateNextWave(int waveId) {}
    virtual void OnGameEnd(bool victory) {}

    // Only the simulation side hears these.

    /// Once a frame, after its actions.
    virtual void Update() {}
    /// `done` is set at the timer's last run.
    virtual void OnTimer(Entity timer, bool done) {}

    /// The fields of effects that scripts have overwritten for a player; null if there can be none.
    virtual const EffectFieldOverwriteSystem* EffectOverwrites() const { return nullptr; }
    virtual bool HasEffectHook(int effectId) const { return false; }
    virtual void OnEffectHook(int effectId, EffectHookContext& context) {}

    virtual void OnMouseButton(int button, ButtonEventType type, Entity target, const FVector& position, int player) {}
    virtual void OnMouseTrackingEvent(int player, const FVector& position) {}
    virtual void OnTouchDown(Entity target, const FVector& position, int player) {}
    virtual void OnTouchUp(Entity target, const FVector& position, int player) {}
    virtual void OnSwipeTouchDown(float x, float y, int player) {}
    virtual void OnSwipeTouchUp(float x, float y, int player) {}
    virtual void OnJoystick(int id, float horizontal, float vertical, int player) {}
    virtual void OnJoystickSwipe(int id, float horizontal, float vertical, int player) {}
    virtual void OnJoystickRelease(int id, int player) {}
    virtual void OnJoystickTap(int id, int player) {}
    virtual void OnJoystickButton(int buttonId, ButtonEventType type, int player) {}
    virtual void OnKeyMappedEvent(std::span<const MappedKeyEvent> events, int player) {}
    virtual void OnSetFastForward(bool enabled) {}
    virtual void OnTextCommand(std::string_view command, int player) {}
    virtual void OnSimulationCommand(int player, std::string_view command) {}
    virtual void RunTriggerCallback(int instanceId, const TriggerCallbackData& data) {}
    virtual void RunUiCallback(int id) {}

    // Only the presentation side hears this.
    virtual void EnqueuePresentationCommand(std::string_view command) {}

    virtual int GetLuaMemorySize() const { return 0; }
};

#pragma GCC diagnostic pop

/// The scripts of both sides. A side that is not set has none.
class ScriptingProxy {
public:
    ScriptingProxy() = default;
    ScriptingProxy(const ScriptingProxy&) = delete;
    ScriptingProxy& operator=(const ScriptingProxy&) = delete;

    /// Either may be null. They are the caller's, who takes them out again before destroying them.
    void Set(IScriptingSystem* simulation, IScriptingSystem* presentation)
    {
        m_simulation = simulation ? simulation : &m_none;
        m_presentation = presentation ? presentation : &m_none;
    }

    /// Tells the simulation side, then the presentation side: `Raise(&IScriptingSystem::OnUnitDied, unit, killer)`.
    /// The arguments are copied first, so that both hear the same whatever the first does.
    template <typename... Parameters>
    void Raise(void (IScriptingSystem::*event)(Parameters...), std::decay_t<Parameters>... arguments)
    {
        (m_simulation->*event)(arguments...);
        (m_presentation->*event)(arguments...);
    }

    bool HasEffect(int effectId) const
    {
        return m_simulation->HasEffect(effectId) || m_presentation->HasEffect(effectId);
    }

    int GetLuaMemorySize() const { return m_simulation->GetLuaMemorySize() + m_presentation->GetLuaMemorySize(); }

    IScriptingSystem& SimulationSide() { return *m_simulation; }
    IScriptingSystem& PresentationSide() { return *m_presentation; }

private:
    IScriptingSystem m_none;
    IScriptingSystem* m_simulation = &m_none;
    IScriptingSystem* m_presentation = &m_none;
};

} // namespace ZEVO::Engine::Simulation
