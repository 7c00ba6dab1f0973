// Walks effect trees: sets, switches and their tails, parameters and overrides; see EffectInterpreter.h.

#include "Engine/Simulation/Effects/EffectInterpreter.h"

#include "Engine/Common/Build.h"
#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Validators/ValidatorData.h"
#include "Engine/Simulation/Effects/EffectHandlers.h"
#include "Engine/Simulation/Effects/EffectLog.h"
#include "Engine/Simulation/Effects/Overrides.h"
#include "Engine/Simulation/Effects/PersistentEffects.h"
#include "Engine/Simulation/Effects/SearchEffects.h"
#include "Engine/Simulation/Evaluation.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/ScopeExit.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

namespace Log = Platform::Log;

// Applies an effect by finding its definition, putting its overrides in force and dispatching on
// its kind, then loops on the id that comes back until that is 0. Nested children enter again
// through `Apply`, so one stack of names, one depth counter and one abandon flag serve the whole
// tree. The stack catches simple recursion, while the counters catch cycles that escape it.
// `BeginFrame` must run between effects, never within one, because it clears the stack and the
// storage of the overrides.
const EffectBase* FindEffect(const SimContext& sim, int effectId)
{
    if (sim.Data.EffectData.Exists(effectId))
        return sim.Data.EffectData.GetEffect(effectId);
    Log::Error("Effect System Error: There is no effect with the id {} to apply.", effectId);
    return nullptr;
}

void Notify(const EffectCall& call)
{
    const Entity target = call.Target.Entity;
    // A unit that still exists reports where it is after the effect; otherwise the location stored
    // in the call is used.
    const FVector position = UnitExists(call.Sim.World, target) ? Target::FromEntity(target).GetLocation(call.Sim.World)
                                                                : call.Target.Location;
    call.Sim.Scripts.Raise(&IScriptingSystem::OnEffect, call.Effect.Id,
                           {call.Caster.Entity, call.Source.Entity, target, position});
}

int ApplySet(const EffectCall& call)
{
    call.Show(call.Target);
    const std::vector<const EffectBase*>& children = call.Effect.As<EffectSet>().EffectList;
    // Written as `i + 1 < size` because `size - 1` would wrap round for an empty list. Of the
    // children A, B and C, A and B are applied here and C is returned as the tail.
    for (std::size_t i = 0; i + 1 < children.size(); ++i)
        call.Apply(children[i]->Id, call.Target);
    return children.empty() ? 0 : children.back()->Id;
}

int ApplyEffectSwitch(const EffectCall& call)
{
    call.Show(call.Target);
    for (const EffectSwitch::EffectCase& option : call.Effect.As<EffectSwitch>().Cases) {
        const int validator = option.Validator.Id();
        // A validator id of 0 means no condition, so the case is taken.
        if (validator != 0 &&
            !Data::Validate(ViewOf(call.Sim), call.Sim.Random, validator, {call.Caster, call.Source, call.Target}))
            continue;
        // The first passing case that does not fall through ends the search and becomes the tail.
        // If case 1 passes and falls through, case 2 fails and case 3 passes, then 1 is applied
        // here, 3 is returned and a case 4 is never tested. Validators after a fall-through see
        // the world as that effect left it.
        if (!option.Proto.FallThrough())
            return option.Effect.Id();
        call.Apply(option.Effect.Id(), call.Target);
    }
    return 0;
}

} // namespace

EffectInterpreter::EffectInterpreter(SimContext& sim) : m_sim(sim)
{
    // `Step` indexes this list by the value of the kind, so there must be one marker for each
    // value, in order.
    for (int type = 0; type < EffectTypeCount; ++type)
        m_effectProfilerMarkers.emplace_back(fmt::format("EffectType.{}", ToString(static_cast<EffectType>(type))));
}

void EffectInterpreter::BeginFrame()
{
    static const Perfetto::NameId counter = Perfetto::RegisterName("NativeArenaSize");
    m_effectChainStack.clear();
    // Overridden definitions built in the last frame end here, so no view of one may be kept
    // across frames.
    m_effectStorage.Reset();
    Perfetto::SimulationCounter(counter, m_effectStorage.GetTotalSize());
}

void EffectInterpreter::Apply(int effectId, const EffectCaster& caster, const EffectSource& source,
                              const Target& target)
{
    // In `RunTails` 0 means that nothing is left to do, so it would pass silently; the lookup is
    // made only for its error message.
    if (effectId == 0)
        FindEffect(m_sim, effectId);
    RunTails(effectId, caster, source, target, &EffectInterpreter::ApplyWithOverrides);
}

void EffectInterpreter::RunTails(int effectId, const EffectCaster& caster, const EffectSource& source,
                                 const Target& target, int (EffectInterpreter::*apply)(const EffectCall&))
{
    ++m_trueDepth;
    // The flag survives while an outer run remains and is cleared by the outermost. After a cut at
    // depth 201 it stays set as the depth falls to 1, which ends every enclosing loop, and at 0
    // the next effect starts afresh.
    const Platform::ScopeExit leave([this] { m_abandoned &= --m_trueDepth > 0; });
    TailRun run;
    for (int count = 0; effectId != 0 && !m_abandoned; ++count) {
        const EffectBase* const effect = FindEffect(m_sim, effectId);
        if (!effect)
            return;
        // Depth 200 still runs and 201 is cut. `count` starts at 0, so 1001 effects may follow one
        // another before the next is cut.
        if (m_trueDepth > MaxTrueDepth || count > MaxTailsInARow) {
            // The run's effects followed one another: each is named once, in the order that they ran.
            const auto ran = [&](std::size_t before, const EffectBase* which) {
                return std::find(run.First.begin(), run.First.begin() + before, which) != run.First.begin() + before;
            };
            for (std::size_t i = 0; i < run.Count; ++i) {
                // A run of A, B, A, B adds just A and B to the report.
                if (!ran(i, run.First[i]))
                    m_effectChainStack.push_back(run.First[i]);
            }
            if (!ran(run.Count, effect))
                m_effectChainStack.push_back(effect);
            ReportChain();
            m_abandoned = true;
            return;
        }
        run.Add(effect);
        effectId = (this->*apply)({m_sim, *effect, caster, source, target});
    }
}

int EffectInterpreter::ApplyWithOverrides(const EffectCall& call)
{
    const Views::Effect modified = BuildOverrides(call, m_effectStorage);
    // Holds for the step and for what nests inside it. A tail returned from here starts after this
    // scope has ended and gets overrides of its own.
    const ModifiedProtoScope scope(m_sim.Data, *m_sim.Data.EffectData.GetEffect(call.Effect.Id), modified);
    return Step(call);
}

int EffectInterpreter::Step(const EffectCall& call)
{
    m_effectChainStack.push_back(&call.Effect);
    // The check follows the push so that the refused effect appears in the report: 33 effects may
    // be on the stack, and the 34th is named but not run. `ReportChain` empties the stack, so
    // nothing needs popping on this path.
    if (m_effectChainStack.size() >= EffectChainDepthLimitPerFrame) {
        ReportChain();
        return 0;
    }
    const Platform::ScopeExit pop([this] {
        // A cut further down has already emptied the stack, so the effects above it may find
        // nothing of theirs to pop.
        if (!m_effectChainStack.empty())
            m_effectChainStack.pop_back();
    });
    if (call.Proto().DebugLogContext())
        DebugLogContext(call);

    const auto slice = m_effectProfilerMarkers[static_cast<int>(call.Effect.EffectType())].Auto();
    const int tail = Dispatch(call);
    // Without a listener the tail goes back to the loop and costs no depth; with one it has to run
    // inside this call.
    if (!m_sim.Scripts.HasEffect(call.Effect.Id))
        return tail;
    // A listener hears of the effect once all of it has happened.
    RunTails(tail, call.Caster, call.Source, call.Target, &EffectInterpreter::Step);
    Notify(call);
    return 0;
}

int EffectInterpreter::Dispatch(const EffectCall& call)
{
    const EffectType type = call.Effect.EffectType();
    if (type == EffectType::Set)
        return ApplySet(call);
    if (type == EffectType::SwitchEffect)
        return ApplyEffectSwitch(call);

    // `EffectFailure` is the course of the game, as when a target has died; the rest point to faults in the data.
    const ApplyEffectResult result = HandlerOf(type)(m_sim, call);
    // Relies on the order of the enumeration, in which `Success` and `EffectFailure` come before
    // the invalid results.
    if (result > ApplyEffectResult::EffectFailure && Build::OutputDebugLog)
        Log::Warning("Apply effect <{}> with type <{}> failed: <{}>. ", call.Effect.Name, ToString(type),
                     NameOf(result));
    return 0;
}

void EffectInterpreter::ReportChain()
{
    if (!m_chainReports.Take()) {
        // The stack must be emptied even when the report is withheld, or the names would count
        // against later effects.
        m_effectChainStack.clear();
        return;
    }
    std::string chain;
    // Taken from the top, so the effect that was refused is listed first and the outermost last.
    for (; !m_effectChainStack.empty(); m_effectChainStack.pop_back())
        chain += "Effect => " + Platform::Escaped(m_effectChainStack.back()->Name) + '\n';
    Log::Error(
        "Effects chain depth exceed per-frame limit (depth >= {}). There are likely an infinite chain of effects "
        "in the data or trigger. \nThe whole effect chain stack:\n{}",
        EffectChainDepthLimitPerFrame, Log::Lines{chain});
}

void ApplyEffectWithParameter(SimContext& sim, const Action& action)
{
    const EffectBase* const effect = FindEffect(sim, action.EffectId);
    if (!effect)
        return;
    // The handlers are called directly, without going through `Apply`, so this effect is not
    // itself on the chain stack. Other kinds do nothing here except raise the script event, which
    // each continuation of an enumeration raises again.
    const EffectCall call{sim, *effect, action.Caster, action.EffectSource, action.Target};
    if (effect->EffectType() == EffectType::Persistent)
        ApplyEffectPersistent(sim, call, action.ChanneledWeaponId);
    else if (effect->EffectType() == EffectType::EnumerateUnitList)
        ApplyEffectEnumerateUnitList(sim, call, action.StepCount);
    Notify(call);
}

} // namespace ZEVO::Engine::Simulation
