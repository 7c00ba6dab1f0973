#pragma once

#include "Engine/Definitions/Forward.h"
#include "Engine/Definitions/validator_expression.view.h"
#include "Engine/Native/Reflection/NativeProtoModifier.h"

namespace ZEVO::Engine::Data {

class Evaluator;
struct ExpressionContext;

/// Replaces one number, flag or enum of an effect by the value of an expression, anew for each application.
class UniversalFieldExpression {
public:
    /// Throws if the path does not lead to such a field.
    static UniversalFieldExpression Build(const Native::NativeMessageDescriptor& descriptor,
                                          Views::UniversalFieldExpression definition);

    /// `target` must be a layer of the application's own, never the shared definition.
    void Apply(Native::MessageView target, Evaluator& evaluator, const ExpressionContext& context) const;

private:
    UniversalFieldExpression(Native::NativeProtoModifier modifier,
                             Views::ValidatorExpressions::Types::Expression expression)
        : m_modifier(std::move(modifier)), m_expression(expression)
    {}

    Native::NativeProtoModifier m_modifier;
    Views::ValidatorExpressions::Types::Expression m_expression;
};

} // namespace ZEVO::Engine::Data
