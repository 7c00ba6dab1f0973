// Decides an effect's layers: the origin, the upgraded one, and the one that `ModifiedProtoScope` installs for one
// application.

#include "Engine/Data/Effects/EffectBase.h"

#include "Engine/Data/Effects/EffectBuilder.h"
#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Expressions/UniversalFieldExpression.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Upgrades/EffectUpgrade.h"
#include "Engine/Native/Memory/NativeArena.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Engine::Data {
namespace {

/// How many times a step counts at a level; nothing if the level has not reached it.
std::optional<int> CountInRange(int level, Views::EffectModificationRange_Range range)
{
    // Without a range each level counts once, so level 3 gives 3.
    if (range.IsNull())
        return level;
    // Levels count from 1, so a start of 0 or less is read as 1.
    const int from = std::max(range.From(), 1);
    // An end of 0 leaves the range open, and any other end is capped at the level reached.
    const int to = range.To() == 0 ? level : std::min(range.To(), level);
    if (to < from)
        return std::nullopt;
    // Counts the start and each full step after it. From 2 to 8 in steps of 3, level 6 gives (6 -
    // 2) / 3 + 1 = 2, for levels 2 and 5. A step below 1 is read as 1, which also avoids dividing
    // by zero.
    return (to - from) / std::max(range.Step(), 1) + 1;
}

} // namespace

EffectBase::EffectBase(Data::EffectType type) : m_type(type) {}

EffectBase::~EffectBase() = default;

std::string EffectBase::DebugName() const
{
    return fmt::format("{} \"{}\"", ToString(m_type), Platform::Escaped(Name));
}

void EffectBase::ThrowWrongKind(Data::EffectType wanted) const
{
    throw std::logic_error(fmt::format("{} is not an effect of the kind {}.", DebugName(), ToString(wanted)));
}

void EffectBase::SetOrigin(Views::Effect origin)
{
    m_origin = origin;
    m_upgraded = NewLayer();
}

// Starts a layer on top of the origin, not on the current upgraded one. The arena is returned with
// the view because the view is built in it and must not outlive it.
EffectLayer EffectBase::NewLayer() const
{
    auto arena = std::make_shared<Native::NativeArena>();
    return {Views::Effect(*arena, {}, m_origin), arena};
}

// Runs again after each upgrade, so a kind's `BuildDataAndReferences` must cope with fields that
// an earlier run has filled. It reads the upgraded layer.
bool EffectBase::Validate(SharedData& sharedData, std::string& output)
{
    BuildFieldExpressions();
    EffectBuilder builder(*this, sharedData, output);
    BuildDataAndReferences(m_upgraded.Proto, builder);
    return builder.IsValid();
}

void EffectBase::BuildFieldExpressions()
{
    m_universalFieldExpressions.clear();
    for (const Views::UniversalFieldExpression definition : m_upgraded.Proto.UniversalFieldExpressions()) {
        // Caught per expression: a bad one is logged and left out, the rest are still built, and
        // the effect can still pass.
        try {
            m_universalFieldExpressions.push_back(
                UniversalFieldExpression::Build(Views::Effect::Descriptor, definition));
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& error) {
            Platform::Log::Error("Failed to build universal field expression for effect \"{}\": {}", Name,
                                 error.what());
        }
    }
    m_hasFieldExpressions = !m_universalFieldExpressions.empty();
}

void EffectBase::BeginUpgrade()
{
    // Upgrades are replayed from the origin each time, so levels applied before are not counted
    // twice. Call this before `ApplyUpgrade`, and `EndUpgrade` after the last one.
    m_upgrading = NewLayer();
}

// How many of an upgrade's levels count for a step is decided here, and what the step does in EffectUpgrade.cpp; the
// simulation's `UpgradeSystem` (Engine/Simulation/Effects/UpgradeSystem.cpp) keeps the levels and calls this.
void EffectBase::ApplyUpgrade(int level, Views::EffectModificationRange_Range range, const EffectUpgrade& upgrade)
{
    // Writes to the layer in the making, so the effect keeps its current values until `EndUpgrade`
    // swaps the layers.
    if (const std::optional<int> count = CountInRange(level, range))
        upgrade.Apply(*count, m_upgrading.Proto);
}

bool EffectBase::EndUpgrade(SharedData& sharedData, std::string& output)
{
    m_upgrading.Proto.ResolveReferences(sharedData);
    // The old layer lives until the fields that point into it are rebuilt.
    const EffectLayer replaced = std::exchange(m_upgraded, std::exchange(m_upgrading, {}));
    // The table must get the new view now, as the replaced layer is released when this method
    // returns.
    sharedData.EffectData.NativeData[Id] = Proto();
    return Validate(sharedData, output);
}

Views::Effect EffectBase::CreateModifiedProto(Native::NativeArena& arena) const
{
    // The new view sits on the upgraded layer and is built in the caller's arena, which has to
    // outlive it.
    return Views::Effect(arena, {}, m_upgraded.Proto);
}

void EffectBase::ApplyUniversalFieldExpressions(Evaluator& evaluator, const ExpressionContext& context,
                                                Views::Effect modified) const
{
    for (const UniversalFieldExpression& expression : m_universalFieldExpressions)
        expression.Apply(modified, evaluator, context);
}

// Scopes on one effect can nest: each remembers the view it found and puts it back, so they must
// end in the reverse order of their start.
ModifiedProtoScope::ModifiedProtoScope(SharedData& sharedData, EffectBase& effect, Views::Effect modified)
    : m_effect(effect), m_tableEntry(sharedData.EffectData.NativeData[effect.Id]), m_previous(effect.m_modified),
      m_parent(effect.m_upgraded)
{
    if (!modified.IsNull())
        modified.ResolveReferences(sharedData);
    Install(modified);
}

ModifiedProtoScope::~ModifiedProtoScope()
{
    Install(m_previous);
}

void ModifiedProtoScope::Install(Views::Effect modified)
{
    m_effect.m_modified = modified;
    // Must follow the assignment above, so that the table entry shows the view just installed.
    m_tableEntry = m_effect.Proto();
}

} // namespace ZEVO::Engine::Data
