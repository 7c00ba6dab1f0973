// Decides how one application of an effect differs from its definition; see Overrides.h.

#include "Engine/Simulation/Effects/Overrides.h"

#include "Engine/Simulation/Evaluation.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {

void EffectFieldOverwriteSystem::RegisterOverwrite(int playerId, int effectId, Native::NativeProtoModifier modifier,
                                                   std::vector<std::string> path, double value)
{
    // Indexing creates the list on the first overwrite, and the presence of this key is what
    // HasCache tests.
    std::vector<EntryValue>& entries = m_modifiers[{playerId, effectId}];
    // The path alone identifies a field. Setting it again replaces the value and keeps the
    // modifier of the first call.
    if (const auto known = std::ranges::find(entries, path, &EntryValue::Path); known != entries.end())
        known->Value = value;
    else
        entries.push_back({std::move(path), std::move(modifier), value});
}

void EffectFieldOverwriteSystem::ApplyOverwrites(int playerId, int effectId, Views::Effect modified) const
{
    const auto entries = m_modifiers.find({playerId, effectId});
    if (entries == m_modifiers.end())
        return;
    for (const auto& [path, modifier, value] : entries->second) {
        // Values are stored as doubles whatever the field's type: a flag is set by anything but 0,
        // and a single enum loses its fraction, so 2.0 becomes 2. A repeated enum takes the number
        // branch.
        if (modifier.IsBool())
            modifier.SetBool(modified, value != 0);
        else if (modifier.IsEnum() && !modifier.IsRepeated())
            modifier.Set(modified, Platform::TruncateToInt32(value));
        else
            modifier.SetNumber(modified, value);
    }
}

Views::Effect BuildOverrides(const EffectCall& call, Native::NativeArena& storage)
{
    const EffectBase& effect = call.Effect;
    IScriptingSystem& scripts = call.Sim.Scripts.SimulationSide();
    const EffectFieldOverwriteSystem* const overwrites = scripts.EffectOverwrites();
    const bool overwritten = overwrites && overwrites->HasCache(call.Caster.PlayerId, effect.Id);
    const bool hooked = scripts.HasEffectHook(effect.Id);
    // Checked before the layer is created, so that an unchanged application costs no storage.
    if (!overwritten && !hooked && !effect.HasUniversalFieldExpressions())
        return {};

    // All three steps write to this one layer, so their order matters: where they set the same
    // field, an expression replaces an overwrite and the hook, coming last, has the final word.
    const Views::Effect modified = effect.CreateModifiedProto(storage);
    if (overwritten)
        overwrites->ApplyOverwrites(call.Caster.PlayerId, effect.Id, modified);
    if (effect.HasUniversalFieldExpressions()) {
        ManagedEvaluator evaluator = MakeManagedEvaluator(call.Sim);
        effect.ApplyUniversalFieldExpressions(evaluator, call.ManagedContext(), modified);
    }
    if (hooked) {
        EffectHookContext context{call, modified};
        scripts.OnEffectHook(effect.Id, context);
    }
    return modified;
}

} // namespace ZEVO::Engine::Simulation
