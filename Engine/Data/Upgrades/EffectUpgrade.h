#pragma once

#include "Engine/Definitions/upgrade.view.h"

#include <functional>
#include <vector>

namespace ZEVO::Engine::Data {

/// One change that an upgrade makes to a field of an effect's definition.
class EffectUpgrade {
public:
    using ModificationType = Views::Modification::Types::ModificationType;
    using ModificationValue = Views::Modification::Types::ModificationValue;

    /// Throws for a path that leads to no field that can be upgraded, and for a value of another type than the field's.
    static EffectUpgrade Build(const std::vector<std::string>& path, ModificationType type, ModificationValue value);

    /// Only the addition to a number depends on `count`.
    void Apply(int count, Native::MessageView definition) const { m_functor(count, definition); }

private:
    using Functor = std::function<void(int count, Native::MessageView definition)>;

    explicit EffectUpgrade(Functor functor) : m_functor(std::move(functor)) {}

    Functor m_functor;
};

} // namespace ZEVO::Engine::Data
