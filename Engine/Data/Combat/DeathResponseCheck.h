#pragma once

#include <string>

namespace ZEVO::Engine::Data {

class EffectBase;
class EffectData;

/// A death response's caster is the dying unit, which is gone by the time anything delayed runs. False if an effect
/// that `effect` sets off later still relies on it; `trail` then leads to that effect. Throws if an effect is missing.
bool ValidateDeathResponseEffects(const EffectData& effects, const EffectBase& effect, std::string& trail);

} // namespace ZEVO::Engine::Data
