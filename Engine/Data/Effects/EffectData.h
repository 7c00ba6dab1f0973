#pragma once

// The effect catalogue (`EffectData`). What each kind of effect does is decided in Engine/Simulation/Effects.

#include "Engine/Data/Effects/EffectBase.h"

namespace ZEVO::Engine::Data {

class EffectData : public GameData<EffectBase> {
public:
    EffectData();

    void Load(const Native::NativeDataFile& file, const NameSet* used = nullptr);
    bool Validate(SharedData& sharedData);
    void BuildNativeData(SharedData& sharedData);

    /// Null for an effect that the level does not use; id 0 is an effect of kind `None`. Throws for an id out of range.
    EffectBase* GetEffect(int effectId) { return At(effectId); }
    const EffectBase* GetEffect(int effectId) const { return At(effectId); }

    /// These two log an unknown name, and give null or 0 if there is no effect.
    const EffectBase* GetEffect(std::string_view effectName) const;
    int GetEffectId(std::string_view name) const;

    /// By id or by name. Throws for an effect of another kind.
    template <typename Kind, typename Key>
    const Kind* GetEffect(const Key& key) const
    {
        const EffectBase* effect = GetEffect(key);
        return effect ? &effect->template As<Kind>() : nullptr;
    }

    /// Null if there is no such effect, the empty name included. A line headed by `context`, which the caller has
    /// escaped (`Escaped`) for the log, is then appended to `error`.
    const EffectBase* ResolveEffect(std::string_view name, std::string_view context, std::string& error) const;

    /// Each effect's definition in force: upgrades and modified definitions replace entries.
    UnsafeListHandle<Views::Effect> NativeData;
    /// The tags that effects apply.
    NameSet UsedTags;
};

} // namespace ZEVO::Engine::Data
