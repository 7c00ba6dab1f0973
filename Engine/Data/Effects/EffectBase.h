#pragma once

#include "Engine/Data/Catalogue/DataReference.h"
#include "Engine/Data/Effects/EffectType.h"
#include "Engine/Definitions/effect.view.h"

namespace ZEVO::Engine::Data {

class EffectBuilder;
class EffectUpgrade;
class Evaluator;
class UniversalFieldExpression;
struct ExpressionContext;

/// A definition together with the memory that it lies in. Whoever keeps a view of an effect beyond the current
/// application keeps its layer too, since an upgrade replaces the catalogue's.
struct EffectLayer {
    Views::Effect Proto;
    std::shared_ptr<Native::NativeArena> Arena;
};

/// An effect of the catalogue. Its definition has three layers, each inheriting what it does not set: the origin from
/// the data file, the upgraded one, and a modified one that lasts for a single application.
///
/// The fields of the kinds (EffectKinds.h) describe the upgraded definition; a modified one shows only in `Proto`.
class EffectBase : public DataObject {
public:
    virtual ~EffectBase();

    Data::EffectType EffectType() const { return m_type; }

    /// The definition in force. Null for id 0.
    Views::Effect Proto() const { return m_modified.IsNull() ? m_upgraded.Proto : m_modified; }
    Views::Effect OriginProto() const { return m_origin; }
    const EffectLayer& UpgradedLayer() const { return m_upgraded; }

    /// As in: Damage "Fireball".
    std::string DebugName() const;

    /// Throws for an effect of another kind.
    template <typename Kind>
    const Kind& As() const
    {
        if (m_type != Kind::Type)
            ThrowWrongKind(Kind::Type);
        return static_cast<const Kind&>(*this);
    }

    /// Builds the field expressions and the kind's fields. Faults are appended to `output`.
    bool Validate(SharedData& sharedData, std::string& output);

    /// An upgrade pass starts again from the origin, takes any number of steps, and changes nothing until it ends.
    void BeginUpgrade();
    /// A null `range` counts the step once for each level.
    void ApplyUpgrade(int level, Views::EffectModificationRange_Range range, const EffectUpgrade& upgrade);
    /// Installs the new definition here and in the catalogue's table, with its names resolved, even if it is faulty.
    bool EndUpgrade(SharedData& sharedData, std::string& output);

    /// An empty layer over the upgraded definition, for one application. `ModifiedProtoScope` installs it.
    Views::Effect CreateModifiedProto(Native::NativeArena& arena) const;
    bool HasUniversalFieldExpressions() const { return m_hasFieldExpressions; }
    void ApplyUniversalFieldExpressions(Evaluator& evaluator, const ExpressionContext& context,
                                        Views::Effect modified) const;

protected:
    explicit EffectBase(Data::EffectType type);

    /// Runs after loading and after each upgrade pass. A field that a run does not reach keeps its earlier value, so
    /// one that holds a view must be set by every run.
    virtual void BuildDataAndReferences(Views::Effect /*proto*/, EffectBuilder& /*builder*/) {}

private:
    friend class EffectData;
    friend class ModifiedProtoScope;

    [[noreturn]] void ThrowWrongKind(Data::EffectType wanted) const;
    void SetOrigin(Views::Effect origin);
    EffectLayer NewLayer() const;
    void BuildFieldExpressions();

    Data::EffectType m_type;
    Views::Effect m_origin;
    EffectLayer m_upgraded;
    EffectLayer m_upgrading;
    Views::Effect m_modified;
    std::vector<UniversalFieldExpression> m_universalFieldExpressions;
    bool m_hasFieldExpressions = false;
};

/// Makes `modified` an effect's definition, in `Proto` and in the catalogue's table, for as long as it lives. A null
/// view stands for the plain upgraded definition, and so hides the changes of an outer application of the same effect.
class [[nodiscard]] ModifiedProtoScope {
public:
    ModifiedProtoScope(SharedData& sharedData, EffectBase& effect, Views::Effect modified);
    ~ModifiedProtoScope();
    ModifiedProtoScope(const ModifiedProtoScope&) = delete;
    ModifiedProtoScope& operator=(const ModifiedProtoScope&) = delete;

private:
    void Install(Views::Effect modified);

    EffectBase& m_effect;
    Views::Effect& m_tableEntry;
    Views::Effect m_previous;
    /// What the application reads through stays alive even if the effect is upgraded in the meantime.
    EffectLayer m_parent;
};

} // namespace ZEVO::Engine::Data
