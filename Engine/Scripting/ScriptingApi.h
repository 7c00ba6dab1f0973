#pragma once

#include "Engine/Scripting/Events/TriggerContext.h"
#include "Engine/Scripting/Runtime/ScriptContext.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Data {
struct AbilityInfo;
struct BehaviorInfo;
class EffectBase;
struct UnitInfo;
struct WeaponInfo;
} // namespace ZEVO::Engine::Data

namespace ZEVO::Engine::Scripting {

class ScriptingSystem;
struct ScriptingOptions;

/// One side of a level as its script functions see it: their first parameter.
class ScriptingApi final : public ScriptContext {
public:
    ScriptingApi(ScriptingSystem& owner, Simulation::SimContext& sim, const ScriptingOptions& options);

    /// Has the triggers, the engine and the ports.
    ScriptingSystem& Owner;
    Simulation::SimContext& Sim;
    TriggerContext Context;

    bool IsPresentation() const;
    /// The game's generator, or the presentation side's own.
    FRandom& Random() { return m_ownRandom ? *m_ownRandom : Sim.Random; }

    /// Each throws if the level has no such definition, and says whether it only lacks a declaration.
    const Data::UnitInfo& UnitTypeNamed(std::string_view name) const;
    const Data::EffectBase& EffectNamed(std::string_view name) const;
    const Data::BehaviorInfo& BehaviorNamed(std::string_view name) const;
    const Data::WeaponInfo& WeaponNamed(std::string_view name) const;
    const Data::AbilityInfo& AbilityNamed(std::string_view name) const;

    /// Calls back once, outside the simulation's frames, after that much of the host's time.
    void RunDelayed(float seconds, std::function<void()> callback);
    /// The same after the time that a simulated server takes to answer.
    void CallAfterDelay(std::function<void()> callback);
    /// Answers a callback of `Owner.Callbacks` after that time.
    void EnqueueSimulatedTriggerCallback(int instanceId, TriggerCallbackData data);
    /// Runs the delayed callbacks that are due.
    void AdvanceHostTime(float seconds);

    FP ScaledGameTime() const override;
    bool OutputDebugLog() const override;
    bool ThrowTriggerErrorAsException() const override { return m_throwErrors; }
    void RecordOrCheckTriggerFunctionCall(std::string_view name, std::string_view text) override;

private:
    struct Delayed {
        double Due;
        std::function<void()> Callback;
    };

    bool m_throwErrors;
    std::unique_ptr<FRandom> m_ownRandom;
    double m_hostTime = 0;
    std::vector<Delayed> m_delayed;
};

} // namespace ZEVO::Engine::Scripting
