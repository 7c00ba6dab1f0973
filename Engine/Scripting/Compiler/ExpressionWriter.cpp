// Decides the Lua of each expression of a visual trigger, and makes a faulty one nil; see ExpressionWriter.h.
#include "Engine/Scripting/Compiler/ExpressionWriter.h"

#include "Engine/Scripting/Compiler/LuaText.h"
#include "Engine/Scripting/Compiler/TriggerTables.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"

#include <algorithm>

namespace ZEVO::Engine::Scripting {
namespace {

using namespace TriggerViews;
using Kind = Expression::ExpressionTypeOneofCase;

// Logs the problem and hands back Lua's own `nil`, so that the expression around a faulty part can
// still be written. An addition whose right side is malformed becomes `(1) + (nil)`, which parses
// and raises an error only if that code runs.
std::string Nil(std::string_view problem, std::string_view detail)
{
    Platform::Log::Error("{}: {}", problem, detail);
    return "nil";
}

// A template because each oneof case and value type is an enum of its own. The zero value is
// logged as "None" and any other by its number, so an unlisted case 42 is logged as "42".
template <typename Case>
std::string Unhandled(std::string_view problem, Case kind)
{
    return Nil(problem, kind == Case{} ? "None" : std::to_string(static_cast<int>(kind)));
}

// A number or boolean is checked in its trimmed form but written with the text as it came, since
// blanks around a token mean nothing to Lua. A string isn't trimmed, because its blanks are part
// of the value.
std::string LiteralToString(Literal literal)
{
    using TriggerNative::ValueType;
    const std::string text = literal.StringValue().ToString();
    const std::string_view word = Platform::Trim(text);
    switch (literal.Type()) {
    case ValueType::Number:
        return IsLuaNumber(word) ? text : Nil("Malformed number literal", text);
    case ValueType::Boolean:
        return word == "true" || word == "false" ? text : Nil("Malformed boolean literal", text);
    case ValueType::String:
        return ToLuaQuotedString(text);
    case ValueType::Void:
        return Nil("Unhandled literal type", "Void");
    case ValueType::Struct:
        return Nil("Unhandled literal type", "Struct");
    }
    // The switch has no default, so a type value outside the listed ones arrives here.
    return Unhandled("Unhandled literal type", literal.Type());
}

std::string_view SymbolOf(ArithmeticExpression expression)
{
    using Operator = decltype(expression.OperatorType());
    switch (expression.OperatorType()) {
    case Operator::Subtract:
        return "-";
    case Operator::Multiply:
        return "*";
    case Operator::Divide:
        return "/";
    default:
        return "+";
    }
}

std::string_view SymbolOf(ComparisonExpression expression)
{
    using Operator = decltype(expression.OperatorType());
    switch (expression.OperatorType()) {
    case Operator::NotEuqal:
        return "~=";
    case Operator::LessThan:
        return "<";
    case Operator::LessThanEqual:
        return "<=";
    case Operator::GreaterThan:
        return ">";
    case Operator::GreaterThanEqual:
        return ">=";
    default:
        return "==";
    }
}

} // namespace

// Brackets around both operands keep the grouping of the expression tree whatever Lua's precedence
// is: a product of the sum 1 + 2 and 3 becomes `((1) + (2)) * (3)`. The result has no brackets of
// its own, so code that embeds it has to add them where they matter.
template <typename Operation>
std::string ExpressionWriter::Binary(Operation operation, std::string_view symbol) const
{
    // Rendered ahead of the call below because C++ doesn't fix the order in which arguments are
    // evaluated. Problems in the left operand are thus logged before those in the right.
    const std::string left = ToString(operation.LeftOperand());
    return fmt::format("({}) {} ({})", left, symbol, ToString(operation.RightOperand()));
}

// Recursive: each kind of expression renders its parts through this method again. A part that
// fails turns into nil in its own place, and its siblings are still rendered.
std::string ExpressionWriter::ToString(Expression expression) const
{
    switch (expression.ExpressionTypeCase()) {
    // An expression that isn't set is no fault, so nothing is logged. The result is also what
    // makes `InitialValue` in the trigger compiler give an array or table variable an empty table.
    case Kind::None:
        return "nil";
    case Kind::Literal:
        return LiteralToString(expression.Literal());
    case Kind::VariableRef:
        return ToString(expression.VariableRef());
    case Kind::FunctionCall:
        return FunctionCallToString(expression.FunctionCall().FunctionName().ToString(),
                                    expression.FunctionCall().Parameters());
    case Kind::ArithmeticExpression:
        return Binary(expression.ArithmeticExpression(), SymbolOf(expression.ArithmeticExpression()));
    case Kind::LogicalExpression:
        return Logical(expression.LogicalExpression());
    case Kind::ArrayExpression:
        return OfArray(expression.ArrayExpression());
    case Kind::TableExpression:
        return OfTable(expression.TableExpression());
    case Kind::CreateTableExpression:
        return Members(expression.CreateTableExpression().Table());
    case Kind::CreateArrayExpression:
        return "{" + Joined(expression.CreateArrayExpression().Array()) + "}";
    case Kind::CreateCompositeTypeInstanceExpression:
        return Members(expression.CreateCompositeTypeInstanceExpression().Members());
    case Kind::AccessCompositeTypeInstanceExpression: {
        const auto access = expression.AccessCompositeTypeInstanceExpression();
        // The target may be a table constructor, which Lua can't index without brackets. Each key
        // of the path then adds one index: the keys "a" and "b" on the variable `var_41` give
        // `(var_41)["a"]["b"]`.
        std::string text = "(" + ToString(access.Target()) + ")";
        for (const Expression key : access.AccessPath())
            text += "[" + ToString(key) + "]";
        return text;
    }
    }
    return Unhandled("Unhandled expression type", expression.ExpressionTypeCase());
}

// The answer depends on where the writer is in the code, as `Spilled` changes with each function
// and loop. A variable with the id "A" is `var_41` as a plain local and `locals.var_41` while it
// is spilled, so a reference must be rendered at the point where it is written, not earlier.
std::string ExpressionWriter::ToString(VariableRef variable) const
{
    const std::string name = VariableIdToName(variable.VariableId().ToString());
    return Spilled.contains(name) ? fmt::format("{}.{}", SpillTable, name) : name;
}

std::string ExpressionWriter::ToIndexable(Expression expression) const
{
    const std::string text = ToString(expression);
    // Lua lets an index follow a name, a call, another index or a bracketed expression, but not a
    // bare literal, nil or table constructor. `{1, 2}` therefore becomes `({1, 2})`, and
    // `(nil)[1]` at least parses.
    const bool isValue = expression.ExpressionTypeCase() == Kind::Literal || text == "nil" || text.starts_with('{');
    return isValue ? "(" + text + ")" : text;
}

// Looks the name up in three places, and the first match wins: the internal functions by name, the
// custom functions by instance id, and then the `ZEVO` table. A name found in neither of the first
// two isn't logged; it becomes a call such as `ZEVO.Name(...)`.
std::string ExpressionWriter::FunctionCallToString(const std::string& functionName, Arguments parameters) const
{
    const auto internal = std::ranges::find(InternalFunctions(), functionName, &InternalFunction::Name);
    if (internal != InternalFunctions().end()) {
        // The count comes from the function's definition, not from the call, so surplus arguments
        // are ignored. At most the first two are rendered.
        const std::size_t count = internal->Parameters.size();
        const std::string first = count > 0 ? ToString(parameters[0]) : "";
        // The format comes from a table at run time, hence `fmt::runtime`. A format that uses
        // fewer than two placeholders is fine, since fmt ignores arguments left over.
        return fmt::format(fmt::runtime(internal->Format), first, count > 1 ? ToString(parameters[1]) : "");
    }
    const auto custom = CustomFunctions.find(functionName);
    return (custom != CustomFunctions.end() ? custom->second : "ZEVO." + functionName) + "(" + Joined(parameters) + ")";
}

std::string ExpressionWriter::Logical(LogicalExpression expression) const
{
    using Case = LogicalExpression::LogicalExpressionTypeOneofCase;
    switch (expression.LogicalExpressionTypeCase()) {
    case Case::AndExpression:
        return Binary(expression.AndExpression(), "and");
    case Case::OrExpression:
        return Binary(expression.OrExpression(), "or");
    case Case::NotExpression:
        return "not (" + ToString(expression.NotExpression().Operand()) + ")";
    case Case::ComparisonExpression:
        return Binary(expression.ComparisonExpression(), SymbolOf(expression.ComparisonExpression()));
    default:
        return Unhandled("Unhandled logical expression case", expression.LogicalExpressionTypeCase());
    }
}

std::string ExpressionWriter::OfArray(ArrayExpression expression) const
{
    using Case = ArrayExpression::ArrayExpressionTypeOneofCase;
    switch (expression.ArrayExpressionTypeCase()) {
    case Case::GetElement:
        return fmt::format("{}[{}]", ToIndexable(expression.GetElement().Array()),
                           ToString(expression.GetElement().Index()));
    case Case::GetLength:
        return "#" + ToString(expression.GetLength().Array());
    default:
        return Unhandled("Unhandled array expression type", expression.ArrayExpressionTypeCase());
    }
}

std::string ExpressionWriter::OfTable(TableExpression expression) const
{
    using Case = TableExpression::TableExpressionTypeOneofCase;
    // Reading an element and testing for a key have different view types with the same accessors,
    // so a generic lambda serves both.
    const auto element = [&](auto access) {
        return fmt::format("{}[{}]", ToIndexable(access.Table()), ToString(access.Key()));
    };
    switch (expression.TableExpressionTypeCase()) {
    case Case::GetElement:
        return element(expression.GetElement());
    case Case::HasKey:
        // Lua reads a missing key as nil, so comparing the element with nil answers whether the
        // key is there.
        return "(" + element(expression.HasKey()) + " ~= nil)";
    default:
        return Unhandled("Unhandled table expression type", expression.TableExpressionTypeCase());
    }
}

// Builds a table constructor in the order in which the map yields its entries; an empty map gives
// `{}`.
std::string ExpressionWriter::Members(Native::NativeMessageMapView<Expression> members) const
{
    std::string text;
    for (const auto& [name, value] : members) {
        // A key that is a valid name is written bare, as in `speed = 1`. Others, such as "end" or
        // "my key", would be syntax errors in that form and become `["end"] = 1`.
        const std::string key = name.ToString();
        text += fmt::format("{}{} = {}", text.empty() ? "" : ", ",
                            IsLuaName(key) ? key : "[" + ToLuaQuotedString(key) + "]", ToString(value));
    }
    return "{" + text + "}";
}

// Used for call arguments and array elements alike. A missing or faulty expression still renders
// as `nil`, so those after it keep their positions: `1, nil, 3`.
std::string ExpressionWriter::Joined(Arguments expressions) const
{
    std::string text;
    for (const Expression expression : expressions)
        text += (text.empty() ? "" : ", ") + ToString(expression);
    return text;
}

} // namespace ZEVO::Engine::Scripting
