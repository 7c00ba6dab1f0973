// Resolves the names of one effect while its kind builds its fields, and gathers the faults; see EffectBuilder.h.

#include "Engine/Data/Effects/EffectBuilder.h"

#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Data/Validators/ValidatorData.h"

namespace ZEVO::Engine::Data {

// Keeps references to the catalogues and to `output`, so both must outlive the builder; the debug
// name is a copy of its own.
EffectBuilder::EffectBuilder(const EffectBase& effect, SharedData& sharedData, std::string& output)
    : m_debugName(effect.DebugName()), m_sharedData(sharedData), m_output(output)
{}

// `Fail` ends here too. An empty text adds nothing to the output but still marks the effect
// invalid, which `EffectForce` relies on.
void EffectBuilder::FailWith(std::string_view text)
{
    m_output += text;
    m_valid = false;
}

const EffectBase* EffectBuilder::Effect(Native::NativeStringView name)
{
    const EffectBase* effect = m_sharedData.EffectData.ResolveEffect(name.ToString(), m_debugName, m_output);
    // `&=` keeps an earlier fault: a later name that resolves cannot make the effect valid again.
    m_valid &= effect != nullptr;
    return effect;
}

void EffectBuilder::OptionalEffect(Native::NativeStringView name, const EffectBase*& field)
{
    // An empty name means "no effect" here, whereas `Effect` would count it as a fault.
    if (!name.Empty())
        field = Effect(name);
}

std::vector<const EffectBase*> EffectBuilder::Effects(Native::NativeStringListView names)
{
    std::vector<const EffectBase*> effects;
    for (const Native::NativeStringView name : names) {
        // The result may be shorter than `names`, so its indices need not match those of the
        // definition.
        if (const EffectBase* effect = Effect(name))
            effects.push_back(effect);
    }
    return effects;
}

StrongDataReference<UnitInfo> EffectBuilder::Unit(Native::NativeStringView name)
{
    auto unit = ReferenceTo<UnitInfo>(name);
    // A failed reference is still returned, and still carries its name.
    if (!unit.Resolve(m_sharedData.UnitTypeData))
        FailWith(fmt::format("{}: invalid unit name \"{}\".\n", m_debugName, Platform::Escaped(unit.Name())));
    return unit;
}

void EffectBuilder::CheckValidators(Native::NativeStringListView names, std::string_view where)
{
    for (const std::string& name : ToVector(names)) {
        // An empty name is a fault as well. The loop goes on after one, so a single run reports
        // each bad name.
        if (name.empty() || !m_sharedData.ValidatorData.Exists(name))
            Fail("Invalid validator reference in {} <{}>.\n", where, name);
    }
}

} // namespace ZEVO::Engine::Data
