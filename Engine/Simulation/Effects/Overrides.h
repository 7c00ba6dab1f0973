#pragma once

// The three ways in which one application of an effect can differ from its definition, kept by
// `EffectFieldOverwriteSystem`.

#include "Engine/Native/Reflection/NativeProtoModifier.h"
#include "Engine/Simulation/Effects/EffectCall.h"

#include <map>

namespace ZEVO::Engine::Simulation {

/// Fields of effects that scripts have set for one player, for the rest of the level.
class EffectFieldOverwriteSystem {
public:
    /// A flag is 1 or 0 and an enum its number. A path that is set again keeps its place in the order of writing.
    /// Only numbers, flags and enums are ever written.
    void RegisterOverwrite(int playerId, int effectId, Native::NativeProtoModifier modifier,
                           std::vector<std::string> path, double value);

    bool HasCache(int playerId, int effectId) const { return m_modifiers.contains({playerId, effectId}); }
    void ApplyOverwrites(int playerId, int effectId, Views::Effect modified) const;

private:
    struct EntryValue {
        std::vector<std::string> Path;
        Native::NativeProtoModifier Modifier;
        double Value = 0;
    };

    std::map<std::pair<int, int>, std::vector<EntryValue>> m_modifiers;
};

/// What a script's hook is given. It is valid only during the call.
struct EffectHookContext {
    const EffectCall& Call;
    /// This application's own layer, for the hook to write to.
    Views::Effect Modified;
};

/// A layer in `storage` with the player's overwrites, then the effect's field expressions, then the scripts' hooks.
/// Null, as for most applications, if there are none of these.
Views::Effect BuildOverrides(const EffectCall& call, Native::NativeArena& storage);

} // namespace ZEVO::Engine::Simulation
