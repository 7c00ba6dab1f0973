// Decides the limits of a side's calls (registrations, UI frames, queued command bytes, opened addresses), the delayed
// calls and simulated answers, the presentation's own seed, the simulation's untranslated texts and the replay's check
// of each recorded call; see ScriptingApi.h.
#include "Engine/Scripting/ScriptingApi.h"

#include "Engine/Common/Build.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Scripting/Api/Ui/ScriptedUi.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/Translations.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Scene/Scene.h"

#include <fmt/core.h>

namespace ZEVO::Engine::Scripting {
namespace {

// Hands back the catalogue's own item by reference rather than a copy. A failed lookup becomes an
// exception whose text is the reason that the lookup wrote into `error`, so callers need no null
// check.
template <typename Item>
const Item& Named(const GameData<Item>& catalogue, std::string_view name, std::string_view typeWord)
{
    std::string error;
    if (const Item* const item = catalogue.TryGetDataByNameWithValidate(name, typeWord, error))
        return *item;
    throw std::invalid_argument("Script: " + error);
}

} // namespace

// The owner is still being constructed here, yet `InGameUi` and `IsPresentation` are asked of it:
// whatever they read must be initialised before its `m_api`. The address count starts full, and
// both pointers to it stay equal until `ShareAddressesWith` replaces one.
ScriptingApi::ScriptingApi(ScriptingSystem& owner, Simulation::SimContext& sim, const ScriptingOptions& options)
    : ScriptContext(options.Clock ? *options.Clock : static_cast<const Platform::Clock&>(Platform::SystemClock())),
      Owner(owner), Sim(sim), m_throwErrors(options.ThrowTriggerErrorAsException),
      m_addresses(std::make_shared<Addresses>(Simulation::AddressesAtOnce)), m_ownAddresses(m_addresses),
      // Found once: the check runs after every call of a script function.
      m_ui(dynamic_cast<const ScriptedUi*>(owner.InGameUi()))
{
    // Another seed than the game's, or the presentation would foretell its draws.
    if (IsPresentation())
        m_ownRandom = std::make_unique<FRandom>(~sim.Data.RandomSeed);
}

ScriptingApi::~ScriptingApi()
{
    // Runs in the order of registration, while the members still exist, so `Alive` has not expired
    // yet. An undo must neither throw, since a destructor is noexcept, nor call `OnEnd`, which
    // would grow the vector being walked. Calls still delayed are dropped without running.
    for (const std::function<void()>& undo : m_onEnd)
        undo();
}

UI::Translations& ScriptingApi::UntranslatedTexts()
{
    if (!m_untranslated) {
        // The scene may be null; the texts are then built without a localization service.
        const Platform::Scene* scene = Owner.Options().Scene;
        m_untranslated = std::make_unique<UI::Translations>(
            scene ? scene->FindService<Platform::Localization>() : nullptr, UI::Translations::Language::Untranslated);
        m_untranslated->SetDataTranslationEntries(Sim.Data.ProtoData());
    }
    return *m_untranslated;
}

bool ScriptingApi::IsPresentation() const
{
    return Owner.IsPresentation();
}

const UnitInfo& ScriptingApi::UnitTypeNamed(std::string_view name) const
{
    return Named(Sim.Data.UnitTypeData, name, "Unit");
}

const EffectBase& ScriptingApi::EffectNamed(std::string_view name) const
{
    return Named(Sim.Data.EffectData, name, "Effect");
}

const BehaviorInfo& ScriptingApi::BehaviorNamed(std::string_view name) const
{
    return Named(Sim.Data.BehaviorData, name, "Behavior");
}

const WeaponInfo& ScriptingApi::WeaponNamed(std::string_view name) const
{
    return Named(Sim.Data.WeaponData, name, "Weapon");
}

const AbilityInfo& ScriptingApi::AbilityNamed(std::string_view name) const
{
    return Named(Sim.Data.AbilityData, name, "Ability");
}

void ScriptingApi::Delay(float seconds, std::function<void()> callback, std::size_t keptText)
{
    // Stored with the call, so that exactly what is added to `m_delayedEntries` here is taken off
    // again when the call runs.
    const std::size_t entries = 1 + Simulation::EntriesOfText(keptText);
    // The due time is fixed now: at scaled time 10, a delay of 2 is due at 12. Zero, a negative
    // number or NaN is due at 10, but still waits for the next `RunDueDelayedCalls` and never runs
    // inside this call.
    m_delayed.push_back({ScaledGameTime() + FP::FromFloat(seconds > 0 ? seconds : 0), std::move(callback), entries});
    m_delayedEntries += entries;
}

void ScriptingApi::RunDelayed(float seconds, std::function<void()> callback)
{
    Delay(seconds, std::move(callback), 0);
}

float ScriptingApi::Latency() const
{
    // A setting of zero or less means one second; 0.25 stays 0.25.
    const auto latency = static_cast<float>(Sim.Data.SimulateNetworkLatency);
    return latency > 0 ? latency : 1;
}

void ScriptingApi::CallAfterDelay(std::function<void()> callback)
{
    RunDelayed(Latency(), std::move(callback));
}

void ScriptingApi::EnqueueSimulatedTriggerCallback(int instanceId, TriggerCallbackData data)
{
    // Measured before the capture below moves `data` away.
    const std::size_t text = AnswerText(data);
    Delay(
        Latency(), [this, instanceId, data = std::move(data)] { Owner.Callbacks.Answer(instanceId, data); }, text);
}

void ScriptingApi::RunDueDelayedCalls()
{
    // Read once, so that one pass judges every call by the same time. The partition is stable:
    // calls run in the order they were queued, not by due time. At 10, a queue due at 12, 9.5 and
    // 9 runs the 9.5 call, then the 9 call, and keeps the 12 one.
    const FP now = ScaledGameTime();
    const auto waiting =
        std::ranges::stable_partition(m_delayed, [&](const Delayed& delayed) { return delayed.Due <= now; });
    // Taken out first, since a callback may delay another.
    const std::vector<Delayed> due(std::move_iterator(m_delayed.begin()), std::move_iterator(waiting.begin()));
    m_delayed.erase(m_delayed.begin(), waiting.begin());
    // Taken off for all of them before the first callback runs: limits checked during a callback
    // no longer count this batch, and the total stays right if a callback throws.
    for (const Delayed& delayed : due)
        m_delayedEntries -= delayed.Entries;
    // A callback that delays another with 0 seconds adds to `m_delayed`, not to `due`, so the new
    // call waits for the next pass and cannot keep this loop going.
    for (const Delayed& delayed : due)
        delayed.Callback();
}

bool ScriptingApi::TakeAddress(std::string_view url)
{
    // `Left` has fractions, and only a whole address can be spent: 1.5 grants one and leaves 0.5,
    // which refuses until another half has been given back.
    if (m_addresses->Left >= 1) {
        m_addresses->Left -= 1;
        m_addresses->RefusalLogged = false;
        return true;
    }
    if (!std::exchange(m_addresses->RefusalLogged, true))
        Platform::Log::Warning("OpenUrl refused {} and refuses more: a level may open {} addresses at once, and one "
                               "more each {} seconds.",
                               Platform::AddressForTheLog(url), Simulation::AddressesAtOnce,
                               Simulation::SecondsPerAddress);
    return false;
}

void ScriptingApi::LetRealTimePass(float seconds)
{
    // Half of `SecondsPerAddress` gives back half an address. The cap keeps a long quiet time from
    // saving up more than `AddressesAtOnce`.
    if (seconds > 0 && m_addresses == m_ownAddresses)
        m_addresses->Left =
            std::min<double>(Simulation::AddressesAtOnce, m_addresses->Left + seconds / Simulation::SecondsPerAddress);
}

void ScriptingApi::CountQueuedCommand(std::string_view command)
{
    using namespace Simulation;
    const std::int64_t frame = IsPresentation() ? m_presentationFrame : Sim.Input->Clock().FrameCount;
    // Any change of frame starts a new count, also a step back to a lower number. The initial -1
    // matches neither side's first frame unless the clock itself reads -1.
    if (std::exchange(m_commandFrame, frame) != frame)
        m_commandBytes = 0;
    // Compared with the room left, as a sum could overflow; the count never passes the maximum, so
    // the subtraction cannot wrap. With 10 bytes left, a command of 10 fits and one of 11 throws.
    // A refused command is not counted, so a shorter one may still fit in the same frame.
    if (command.size() > MaxQueuedCommandBytes - m_commandBytes)
        throw LevelLimitError(fmt::format("The level's scripts would queue more than {} bytes of commands on one side "
                                          "in one frame, the most that a level may queue.",
                                          MaxQueuedCommandBytes));
    m_commandBytes += command.size();
}

std::string UiFramesLimitMessage()
{
    using namespace Simulation;
    return fmt::format("The level's scripts would make more than {} UI frames on one side (each {} bytes of their text "
                       "counted as one more), the most that a level may hold.",
                       MaxUiFrames, UiTextBytesPerEntry);
}

void ScriptingApi::RequireWithinLimits() const
{
    using namespace Simulation;
    // Checks what already exists, so the call that went too far has made its registration by the
    // time this throws. Exactly the maximum is allowed.
    if (Owner.Registrations() > MaxRegistrations)
        throw LevelLimitError(fmt::format("The level's scripts would register more than {} triggers and callbacks on "
                                          "one side (each KiB of the text that they keep counted as one more), the "
                                          "most that a level may register.",
                                          MaxRegistrations));
    // Frames and text share one limit: 10 frames with text worth 3 entries count as 13. A side
    // without a UI skips this.
    if (m_ui && static_cast<std::size_t>(m_ui->Host().LiveFrames()) + EntriesOfUiText(m_ui->Host().TextBytes()) >
                    static_cast<std::size_t>(MaxUiFrames))
        throw LevelLimitError(UiFramesLimitMessage());
}

FP ScriptingApi::ScaledGameTime() const
{
    // Both sides read the simulation's clock, so the presentation's delayed calls also stand still
    // while scaled game time does.
    return Sim.Input->Clock().ScaledGameTime;
}

bool ScriptingApi::OutputDebugLog() const
{
    return Build::OutputDebugLog;
}

void ScriptingApi::RecordOrCheckTriggerFunctionCall(std::string_view name, std::string_view text)
{
    Sim.Input->Proxy().RecordOrCheckTriggerFunctionCall(name, text);
}

} // namespace ZEVO::Engine::Scripting
