// Decides the course of the waves: start delay, countdown, spawning, early calls and the waves of scripts; see
// SpawnSystem.h. An early call's bonus (`AwardEarlyCall`) is drawn on the call-wave ring by
// `WaveIndicatorController::Place` (Engine/UI/HudManager).

#include "Engine/Simulation/Waves/SpawnSystem.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Waves/Wave.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/Simulation/Ports/Host.h"
#include "Engine/Simulation/Ports/Outbox.h"
#include "Engine/Simulation/Rules/SharedDataSystem.h"
#include "Engine/Simulation/Waves/LevelEntities.h"

#include <fmt/format.h>

namespace ZEVO::Engine::Simulation {
namespace {

// Runs the waves as a state machine that takes one step per update: start delay, countdown,
// spawning, then the next wave in the queue. Two timers choose the step. `m_waveStartDelay` goes
// first while positive; after it `m_callWaveCountdown` counts down while positive, waits for a
// call while negative, and lets the wave spawn at zero. The level's own waves join the queue in
// the first update, and scripts append theirs. While spawning, sub-waves turn into group tasks,
// and the next wave starts when neither is left.
constexpr int FirstWaveId = 1;
constexpr int BonusPlayerId = 1;
// Only the sign matters: any negative countdown waits.
constexpr FP WaitForCall = -1;

/// What `MaxScriptWaveParts` counts: the parts, and the text of every name in the wave (`TextBytesPerEntry`).
std::size_t PartsOf(const Data::SpawnWaveOptions& wave)
{
    std::size_t parts = wave.Groups.size() + wave.Behaviors.size();
    std::size_t text = 0;
    for (const Data::SpawnGroupOptions& group : wave.Groups) {
        parts += group.YieldGroup.size();
        text += group.Name.size() + group.RouteName.size() + group.GroupPattern.size() + group.Unit.size() +
                group.Pattern.size();
        for (const std::string& awaited : group.YieldGroup)
            text += awaited.size();
    }
    for (const Data::SpawnWaveInitialBehavior& behavior : wave.Behaviors)
        text += behavior.Name.size();
    return parts + EntriesOfText(text);
}

} // namespace

SpawnSystem::SpawnSystem(SimContext& sim) : SimSystem(sim, "SpawnSystem") {}

SpawnSystem::~SpawnSystem() = default;

int SpawnSystem::CurrentWaveId() const
{
    return m_currentWave ? m_currentWave->Id : 0;
}

int SpawnSystem::GetCurrentWaveId() const
{
    return CurrentWaveId() != 0 ? CurrentWaveId() : AnnouncedWaveCount();
}

int SpawnSystem::AnnouncedWaveCount() const
{
    // Added in 64 bits so that the sum itself cannot overflow.
    return static_cast<int>(std::int64_t{m_staticWaveCount} + m_dynamicWaveCount);
}

FP SpawnSystem::CallWaveCountdownPeriod() const
{
    return m_currentWave ? m_currentWave->CallWaveCountdown : FP();
}

void SpawnSystem::AddDynamicSpawnWave(int waveId, const Data::SpawnWaveOptions& options)
{
    if (m_dynamicWaves.size() >= MaxScriptWaves)
        throw LevelLimitError(fmt::format(
            "The level's scripts would add more than {} waves, the most that a level may add.", MaxScriptWaves));
    const std::size_t parts = PartsOf(options);
    // Subtracting avoids an overflowing sum, and works because this check keeps the running total
    // within the limit. With 90 of 100 parts used, 10 more pass and 11 throw.
    if (parts > MaxScriptWaveParts - m_dynamicWaveParts)
        throw LevelLimitError(fmt::format("The level's scripts would add waves of more than {} parts (groups, the "
                                          "groups that they wait for, behaviours, each KiB of their names counted as "
                                          "one more), the most that a level may add.",
                                          MaxScriptWaveParts));
    m_dynamicWaves.push_back(Data::Wave::NewWave(m_sim.Data, waveId, options));
    m_dynamicWaveParts += parts;
    // The queue holds bare pointers, so `m_dynamicWaves` must keep the wave for as long as it is
    // queued or current.
    m_currWavesQueue.push_back(m_dynamicWaves.back().get());
    // If no wave is running, the new one starts at once. After `Finished` it stays queued until
    // `CallNextWave` takes it.
    if (!m_currentWave && m_status != SpawnStatus::Finished)
        StartNextWave();
}

void SpawnSystem::CountScriptSpawnDefinitions(std::size_t count)
{
    m_scriptSpawnDefinitions += count;
    // The count is raised before the test, so once the limit is passed later registrations fail
    // too.
    if (m_scriptSpawnDefinitions > MaxScriptSpawnDefinitions)
        throw LevelLimitError(fmt::format("The level's scripts would register more than {} spawn groups, their units "
                                          "and spawn patterns (each KiB of their names counted as one more), the most "
                                          "that a level may register.",
                                          MaxScriptSpawnDefinitions));
}

bool SpawnSystem::CallNextWave()
{
    // Must be read before `StartNextWave`, which takes the wave off the queue. An empty queue
    // makes that call finish the waves.
    const bool hasNext = !m_currWavesQueue.empty();
    StartNextWave();
    return hasNext;
}

std::optional<FP> SpawnSystem::SkipStartDelay()
{
    if (!m_currentWave || m_callWaveCountdown == 0)
        return std::nullopt;
    // The first wave waits with a negative timer, which says nothing about time, so its full
    // period is reported instead.
    const FP remainingTime = GetCurrentWaveId() <= FirstWaveId ? CallWaveCountdownPeriod() : m_callWaveCountdown;
    // Must run before the timer is cleared, as the bonus depends on it. A wave that was waiting
    // for a call earns nothing.
    if (m_callWaveCountdown > 0)
        AwardEarlyCall();
    m_isStartByCallWave = true;
    m_callWaveCountdown = 0;
    return remainingTime;
}

void SpawnSystem::AwardEarlyCall()
{
    const FP period = m_currentWave->CallWaveCountdown;
    const FP elapsed = period - m_callWaveCountdown;
    // If `AwardGoldBuffer` were 5, a bonus of 100 over a period of 25 would be 100 up to 5
    // seconds, 75 after 10 and 0 at 25. The divisor below cannot be 0: time remains, so the period
    // is longer than `elapsed`, which exceeds the buffer.
    FP gold = m_currentWave->BonusGold;
    // After the first seconds the bonus falls in a straight line, to nothing at the end of the countdown.
    if (elapsed > AwardGoldBuffer)
        gold += gold * (elapsed - AwardGoldBuffer) / (AwardGoldBuffer - period);
    ApplyAddGold(m_sim, BonusPlayerId, gold);
    EnqueueRestoreShip(m_sim, m_callWaveCountdown);
    m_sim.Outbox.AddUiMessage(CallWaveMessage{.AddedGold = gold.AsInt()});
}

void SpawnSystem::UpdateWaveIndicators()
{
    m_waveIndicators.clear();
    if (m_currentWave)
        m_waveIndicators = FindWaveIndicators(m_sim, *m_currentWave);
}

void SpawnSystem::OnDeterministicUpdate()
{
    // The flag is set before the call, so the level is not loaded a second time even if loading
    // throws.
    if (!std::exchange(m_gameWorldCreated, true))
        StartLevel();
    if (!m_currentWave)
        return;

    // Tested first because a new wave sets both timers. A timer that runs out here takes effect in
    // the next update.
    if (m_waveStartDelay > 0)
        UpdateStartDelay(m_clock.ScaledDeltaTime);
    else if (m_callWaveCountdown > 0)
        UpdateCountdown(m_clock.ScaledDeltaTime);
    else if (m_callWaveCountdown < 0)
        m_status = SpawnStatus::NotStarted;
    else
        UpdateSpawning(m_clock.ScaledDeltaTime);
}

void SpawnSystem::StartLevel()
{
    LoadGameEntities(m_sim);
    m_status = SpawnStatus::NotStarted;
    const std::vector<Data::Wave*> waves = m_sim.Data.SpawnWaveData.Items();
    m_currWavesQueue.insert(m_currWavesQueue.end(), waves.begin(), waves.end());
    m_staticWaveCount = static_cast<int>(waves.size());
    // Starting from an empty queue would report `Finished`; without that, a script can still add
    // the first wave and have it start.
    if (!waves.empty())
        StartNextWave();
}

void SpawnSystem::StartNextWave()
{
    if (m_currWavesQueue.empty()) {
        m_currentWave = nullptr;
        m_status = SpawnStatus::Finished;
        EnqueueWaveStatusChange(m_sim, 0, SpawnStatus::Finished);
        return;
    }

    Data::Wave& wave = *m_currWavesQueue.front();
    m_currWavesQueue.pop_front();
    m_currentWave = &wave;
    m_waveStartDelay = wave.StartDelay;
    ResetCountdown();
    // A wave that has no countdown cannot be called early, so it pays in advance.
    if (m_callWaveCountdown < 0)
        ApplyAddGold(m_sim, BonusPlayerId, wave.BonusGold);
    // Listed now, but their cooldowns do not run until the wave spawns. Those of a wave that was
    // cut short stay in the list beside them.
    for (Data::SubWave& subWave : wave.SubWaves)
        m_spawningSubwaves.push_back({&wave, &subWave});
    m_status = SpawnStatus::Delay;
    UpdateWaveIndicators();

    // With a delay, `UpdateStartDelay` announces the countdown when the delay ends; without one,
    // that function never runs for this wave.
    if (m_waveStartDelay <= 0)
        EnqueueWaveStatusChange(m_sim, wave.Id, SpawnStatus::CountDown);
    // Asks for a wave one ahead when the queue has run dry; a negative count sets no end. With 10
    // level waves and 5 more announced, waves 10 to 14 ask for 11 to 15, and wave 15 asks for
    // none.
    if (m_currWavesQueue.empty() && (m_dynamicWaveCount < 0 || wave.Id < AnnouncedWaveCount()))
        EnqueueGenerateNextWave(m_sim, static_cast<int>(std::int64_t{wave.Id} + 1));
}

void SpawnSystem::ResetCountdown()
{
    m_callWaveCountdown = m_currentWave->Id <= FirstWaveId ? WaitForCall : m_currentWave->CallWaveCountdown;
}

void SpawnSystem::UpdateStartDelay(FP deltaTime)
{
    if (!TimerPaused)
        m_waveStartDelay -= deltaTime;
    if (m_waveStartDelay > 0) {
        m_status = SpawnStatus::Delay;
        return;
    }
    // Starts the countdown afresh, so that its full period follows the delay.
    ResetCountdown();
    EnqueueWaveStatusChange(m_sim, m_currentWave->Id, SpawnStatus::CountDown);
}

void SpawnSystem::UpdateCountdown(FP deltaTime)
{
    m_status = SpawnStatus::CountDown;
    // Stops at exactly 0, which means spawn; with 0.1 left and a step of 0.3, a result of -0.2
    // would mean waiting for a call.
    if (!TimerPaused)
        m_callWaveCountdown = FMath::Max(m_callWaveCountdown - deltaTime, 0);
    // Turns a countdown that ran out into waiting. A player's call sets 0 outside this function,
    // and so still starts the wave.
    if (DisableAutoSpawn && m_callWaveCountdown == 0)
        m_callWaveCountdown = WaitForCall;
}

void SpawnSystem::AnnounceSpawning()
{
    EnqueueWaveStatusChange(m_sim, m_currentWave->Id, SpawnStatus::Spawning);
    m_status = SpawnStatus::Spawning;
    // Reads the mark of an early call and clears it, so that it does not carry over to the next
    // wave.
    m_sim.Outbox.AddUiMessage(WaveStartMessage{GetCurrentWaveId(), std::exchange(m_isStartByCallWave, false)});
    if (m_currentWave->Id == FirstWaveId)
        m_sim.Host.SendCommand("ConsumeEnergy");
}

void SpawnSystem::UpdateSpawning(FP deltaTime)
{
    // True once per wave, since `StartNextWave` puts the status back to `Delay`.
    if (m_status != SpawnStatus::Spawning)
        AnnounceSpawning();

    for (const SpawnSource& source : m_spawningSubwaves) {
        if (source.SubWave->Alive() && source.SubWave->UpdateCooldown(deltaTime, m_sim.Random)) {
            const Common::FRangeInterval range = source.SubWave->Pattern->Dispersal;
            m_currentSpawnTasks.emplace_back(m_sim, source, m_sim.Random.Next(range.Min, range.Max));
        }
    }
    // Tasks made just above are included, so a member without a delay appears in the same update
    // as its group.
    for (SpawnGroupTask& task : m_currentSpawnTasks)
        task.Update(m_sim, *m_currentWave, deltaTime);

    std::erase_if(m_currentSpawnTasks, [](const SpawnGroupTask& task) { return task.Finished(); });
    // Tasks keep their own copy of the source, so a sub-wave may leave this list while its last
    // group is still coming out.
    std::erase_if(m_spawningSubwaves, [](const SpawnSource& source) { return !source.SubWave->Alive(); });
    if (m_spawningSubwaves.empty() && m_currentSpawnTasks.empty())
        StartNextWave();
}

void ApplyStartWaves(SimContext& sim)
{
    // Scripts hear of the call only if there was something to skip.
    if (const std::optional<FP> remainingTime = sim.Spawn ? sim.Spawn->SkipStartDelay() : std::nullopt)
        sim.Scripts.Raise(&IScriptingSystem::OnWaveCalled, remainingTime->AsFloat());
}

} // namespace ZEVO::Engine::Simulation
