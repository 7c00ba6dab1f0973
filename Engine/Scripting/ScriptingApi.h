#pragma once

// What every script function gets first: one side of the level, its game and the limits that the side's calls are held
// to (`RequireWithinLimits`, `CountQueuedCommand`).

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

namespace ZEVO::Engine::UI {
class Translations;
}

namespace ZEVO::Engine::Scripting {

class ScriptedUi;
class ScriptingSystem;
struct ScriptingOptions;

/// One side of a level as its script functions see it: their first parameter.
class ScriptingApi final : public ScriptContext {
public:
    ScriptingApi(ScriptingSystem& owner, Simulation::SimContext& sim, const ScriptingOptions& options);
    /// Undoes what the scripts left with this machine's host.
    ~ScriptingApi() override;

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

    /// Calls back once after that much scaled game time, in the side's frame (`RunDueDelayedCalls`): a paused game
    /// waits, a fast one hurries.
    void RunDelayed(float seconds, std::function<void()> callback);
    /// The same after the time that a simulated server takes to answer.
    void CallAfterDelay(std::function<void()> callback);
    /// Answers a callback of `Owner.Callbacks` after that time.
    void EnqueueSimulatedTriggerCallback(int instanceId, TriggerCallbackData data);
    /// Runs the delayed callbacks that are due: in each simulation frame on the simulation side, in each rendered
    /// frame on the presentation side.
    void RunDueDelayedCalls();
    /// What `MaxRegistrations` (LevelLimits.h) counts of the delayed callbacks: each, and each KiB of the answer text
    /// that it keeps.
    std::size_t DelayedCalls() const { return m_delayedEntries; }
    /// Whether the level may hand one more address to the desktop's opener now, which this counts (`AddressesAtOnce`
    /// in LevelLimits.h). The first refusal after an address was opened is logged.
    bool TakeAddress(std::string_view url);
    /// Gives back addresses as real time passes, unless the count is another side's.
    void LetRealTimePass(float seconds);
    /// Both sides of a level open addresses from one count, `other`'s.
    void ShareAddressesWith(const ScriptingApi& other) { m_addresses = other.m_addresses; }
    /// Counts the bytes of a command that a script queues. Throws `Simulation::LevelLimitError` if the side's commands
    /// of this frame would go past `MaxQueuedCommandBytes` (LevelLimits.h). The simulation side's frame is the
    /// simulation's; the presentation side's is its own, which `EndPresentationFrame` ends, so that its scripts, which
    /// update once in each rendered frame, have a frame's bytes in each.
    void CountQueuedCommand(std::string_view command);
    /// Ends the presentation side's frame: what its scripts ran in the rendered frame and in the simulation frames
    /// before it.
    void EndPresentationFrame() { ++m_presentationFrame; }
    /// Runs when the side ends, for what its scripts left with a host that may outlive it, such as listeners.
    void OnEnd(std::function<void()> undo) { m_onEnd.push_back(std::move(undo)); }
    /// Expires when the side ends, for what a host may call later.
    std::weak_ptr<const void> Alive() const { return m_alive; }
    /// The level's texts untranslated, with the game's in its default language, as the level's data and the game give
    /// them: what the simulation side reads, which no player's choice of language changes. Made when first asked for.
    UI::Translations& UntranslatedTexts();

    /// The player's entry of the leaderboard that a level simulates in place of the game's. It lasts for the level.
    struct SimulatedLeaderBoard {
        double Score = 0;
        std::string Payload;
        /// Seconds since 1970, UTC, of the last post.
        std::int64_t Time = 0;
        /// What the scripts set as the player's name.
        std::optional<std::string> Name;
    };
    SimulatedLeaderBoard LeaderBoard;

    FP ScaledGameTime() const override;
    bool OutputDebugLog() const override;
    bool ThrowTriggerErrorAsException() const override { return m_throwErrors; }
    void RecordOrCheckTriggerFunctionCall(std::string_view name, std::string_view text) override;
    void RequireWithinLimits() const override;

private:
    struct Delayed {
        /// In scaled game time.
        FP Due;
        std::function<void()> Callback;
        /// Its share of `m_delayedEntries`.
        std::size_t Entries = 1;
    };

    void Delay(float seconds, std::function<void()> callback, std::size_t keptText);
    /// Of a simulated server's answer, in seconds.
    float Latency() const;

    struct Addresses {
        double Left;
        bool RefusalLogged = false;
    };

    bool m_throwErrors;
    std::shared_ptr<Addresses> m_addresses;
    /// Only the side whose count it is lets time pass, or the level would get it back twice as fast.
    const std::shared_ptr<Addresses> m_ownAddresses;
    std::unique_ptr<FRandom> m_ownRandom;
    std::vector<Delayed> m_delayed;
    std::size_t m_delayedEntries = 0;
    /// The frame of the commands that `CountQueuedCommand` counts, and their bytes.
    std::int64_t m_commandFrame = -1;
    std::int64_t m_presentationFrame = 0;
    std::size_t m_commandBytes = 0;
    std::vector<std::function<void()>> m_onEnd;
    /// The side's UI frames, whose count `RequireWithinLimits` checks; null without a UI.
    const ScriptedUi* m_ui;
    std::unique_ptr<UI::Translations> m_untranslated;
    std::shared_ptr<const void> m_alive = std::make_shared<int>(0);
};

/// What a level is told when its UI frames, with their text, go past `MaxUiFrames`.
std::string UiFramesLimitMessage();

} // namespace ZEVO::Engine::Scripting
