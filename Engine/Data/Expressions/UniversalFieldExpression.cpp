// Replaces a field of an effect by the value of an expression, anew for each application; see
// UniversalFieldExpression.h.

#include "Engine/Data/Expressions/UniversalFieldExpression.h"

#include "Engine/Data/Expressions/Evaluator.h"
#include "Engine/Definitions/effect.view.h"

#include <stdexcept>

namespace ZEVO::Engine::Data {

// Settles once what `Apply` would otherwise have to ask each time: a field that gets through both
// checks is a single flag, enum or number, so the last branch of `Apply` can take whatever is left
// to be a number.
UniversalFieldExpression UniversalFieldExpression::Build(const Native::NativeMessageDescriptor& descriptor,
                                                         Views::UniversalFieldExpression definition)
{
    std::vector<std::string> path;
    for (const Native::NativeStringView step : definition.FieldPath())
        path.push_back(step.ToString());
    Native::NativeProtoModifier modifier = Native::BuildModifier(descriptor, path);
    if (modifier.IsMap() || modifier.IsRepeated())
        throw std::runtime_error("Universal field expression can only be applied to primitive fields.");
    if (!modifier.IsNumber() && !modifier.IsBool() && !modifier.IsEnum()) {
        throw std::runtime_error("Universal field expression doesn't support field type: " +
                                 std::string(ToString(modifier.FieldType())));
    }
    return {std::move(modifier), definition.Expression()};
}

void UniversalFieldExpression::Apply(Native::MessageView target, Evaluator& evaluator,
                                     const ExpressionContext& context) const
{
    // Evaluated once, then converted by the kind of the field. A result of 2.5 sets a flag to
    // true, an enum to 2 and a number to 2.5; -0.5 still sets a flag, but gives an enum -1, since
    // `AsInt` rounds down.
    const ExpressionValue value = evaluator.Evaluate(m_expression, context);
    if (m_modifier.IsBool())
        m_modifier.SetBool(target, value.AsBool());
    else if (m_modifier.IsEnum())
        m_modifier.Set(target, value.AsInt());
    else
        m_modifier.SetNumber(target, value.AsDouble());
}

} // namespace ZEVO::Engine::Data
