/*
 * Test double for the scripting port, so that a test can see what the simulation tells a level's
 * scripts and can answer in their place. The overrides turn their arguments into a ScriptCall, and
 * the finished calls lie in Calls, from which the query methods select by name. What a test puts
 * into the public sets, maps and pointer decides the replies to the simulation's own questions
 * about effects. Reactions run in the middle of a call, so a test can check or change the game at
 * that very moment.
 */
#pragma once

#include "Engine/Simulation/Ports/Scripts.h"

#include <functional>
#include <map>
#include <set>

namespace ZEVO::Testing {

using namespace Engine;
using namespace Engine::Simulation;

/// One call of the scripts. Its arguments are sorted by kind, each kind in the order of the parameters.
struct ScriptCall {
    // The method's name alone, and the key by which Named and the reactions select a call.
    std::string Name;
    // The parameter order matters to tests that index here: region events hold the region at 0 and
    // the unit at 1, and OnUnitDied holds the dead unit before its killer.
    std::vector<Entity> Entities;
    /// Flags and enumerations too.
    std::vector<double> Numbers;
    // Owning copies, because several calls pass a string_view that need not outlive the call,
    // while a record is read after the frame.
    std::vector<std::string> Texts;
    std::vector<FVector> Points;
    /// With the entities' indices: "OnUnitDied(#2, #3)", "OnGoldChanged(1, 2.5)", "OnUnitMoveCommand(#2, (1 0 4))".
    std::string Text;
};

/// Stands in for a level's scripts: notes every call but `Update`, and lets a test act where a script would.
class RecordingScripts final : public IScriptingSystem {
public:
    using Reaction = std::function<void(const ScriptCall&)>;

    /// The calls of one name, such as "OnUnitDied".
    std::vector<ScriptCall> Named(std::string_view name) const;
    // Copies every matching call just to count them, which is fine for a test but not for a hot
    // loop. The count goes back to the last time Calls was emptied.
    int Count(std::string_view name) const { return static_cast<int>(Named(name).size()); }
    /// The names, or the whole texts, of all calls.
    std::vector<std::string> Names() const;
    std::vector<std::string> Texts() const;

    /// Runs `reaction` inside every later call of that name, "Update" included.
    void On(std::string name, Reaction reaction) { m_reactions.emplace(std::move(name), std::move(reaction)); }

    // In order of arrival, and growing until the test empties it. A reference into it can dangle
    // after the next recorded call, whereas the copies from Named stay valid.
    std::vector<ScriptCall> Calls;
    // Kept apart from Calls, where one entry a frame would break tests that expect an exact list
    // of names.
    int Updates = 0;
    /// The effects for which `OnEffect` is wanted.
    std::set<int> ListenedEffects;
    // Keyed by effect id. The mere presence of a key makes HasEffectHook true.
    std::map<int, std::function<void(EffectHookContext&)>> EffectHooks;
    // Not owned, and null until a test sets it. The pointee must live as long as the game may ask
    // for it.
    const EffectFieldOverwriteSystem* Overwrites = nullptr;

    // False for every effect until a test lists its id, so a test that expects OnEffect has to
    // fill ListenedEffects first.
    bool HasEffect(int effectId) const override { return ListenedEffects.contains(effectId); }
    bool HasEffectHook(int effectId) const override { return EffectHooks.contains(effectId); }
    const EffectFieldOverwriteSystem* EffectOverwrites() const override { return Overwrites; }

    void Update() override;
    void Initialize() override;
    void OnUnitSpawn(Entity unit) override;
    void OnUnitDamage(int effectId, const EffectParties& parties, EffectDamageSource damageSourceType,
                      int damageSourceId, float amount, bool critical) override;
    void OnUnitHeal(const EffectParties& parties, float amount) override;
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
    void OnUnitBehaviorAdd(const EffectParties& parties, int behaviorId, Name name) override;
    void OnUnitBehaviorStackIncrease(const EffectParties& parties, int behaviorId, Name name, int delta) override;
    void OnUnitBehaviorStackDecrease(const EffectParties& parties, int behaviorId, Name name, int delta) override;
    void OnUnitBehaviorRemoved(Entity unit, int behaviorId, Name name) override;
    void OnUnitBehaviorExpire(Entity unit, int behaviorId, Name name) override;
    void OnUnitBehaviorEnabledDisabled(bool enabled, Entity unit, int behaviorId, Name name) override;
    void OnEffect(int effectId, const EffectParties& parties) override;
    void OnGoldChanged(int playerId, float amountChanged) override;
    void OnWaveStatusChange(int waveId, Name status) override;
    void OnWaveCalled(float remainingSeconds) override;
    void OnGenerateNextWave(int waveId) override;
    void OnGameEnd(bool victory) override;
    void OnTimer(Entity timer, bool done) override;
    // The context comes by mutable reference, so what a hook function writes into it is seen by
    // the caller.
    void OnEffectHook(int effectId, EffectHookContext& context) override;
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
    void RunTriggerCallback(int instanceId, const TriggerCallbackData& data) override;
    void RunUiCallback(int id) override;
    void EnqueuePresentationCommand(std::string_view command) override;

private:
    void Record(const ScriptCall& call);
    // A reaction may act on the simulation and so cause further script calls before it returns, as
    // when a test removes a unit inside OnUnitRemoved.
    void React(const ScriptCall& call);

    // A multimap, so a second reaction to the same name joins the first instead of replacing it,
    // and equal names keep their order of insertion. No method takes one out again.
    std::multimap<std::string, Reaction> m_reactions;
};

} // namespace ZEVO::Testing
