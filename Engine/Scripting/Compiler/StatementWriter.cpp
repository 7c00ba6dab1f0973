// Decides the Lua of each statement of a visual trigger, and leaves out a faulty one; see StatementWriter.h.
#include "Engine/Scripting/Compiler/StatementWriter.h"

#include "Engine/Scripting/Compiler/LuaText.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Engine::Scripting {
namespace {

using namespace TriggerViews;
using Kind = Statement::StatementTypeOneofCase;
using ArrayKind = ArrayStatement::ArrayStatementTypeOneofCase;
using TableKind = TableStatement::TableStatementTypeOneofCase;

// Has to agree with `WriteStatement`: a kind reported here must produce no Lua at all, or a
// `return` before it would be written as the end of a block that goes on. The opposite mistake is
// harmless, as it only wraps a `return` without need.
bool WritesNothing(Statement statement)
{
    switch (statement.StatementTypeCase()) {
    case Kind::None:
    case Kind::ContinueStatement:
        return true;
    case Kind::ArrayStatement:
        return statement.ArrayStatement().ArrayStatementTypeCase() == ArrayKind::None;
    case Kind::TableStatement:
        return statement.TableStatement().TableStatementTypeCase() == TableKind::None;
    default:
        return false;
    }
}

} // namespace

// Finds the last statement that leaves any Lua behind, then writes them all in order. In a block
// of a return followed by an unset statement, `last` is 0, so the return still counts as the end
// of the block. In an empty block `last` is -1 and nothing is written.
void StatementWriter::WriteBlock(Block statements)
{
    int last = statements.Count() - 1;
    while (last >= 0 && WritesNothing(statements[last]))
        --last;
    for (int index = 0; index < statements.Count(); ++index)
        WriteStatement(statements[index], index == last);
}

// Nested loops add up, while loops side by side reuse the same slots, so only the deepest chain
// counts. A loop over a table that contains a counting loop needs 6 + 4 = 10; the same two loops
// one after the other need 6.
int StatementWriter::CountLoopLocals(Block statements)
{
    // Besides its variables, Lua gives a counting loop three hidden locals and a loop over a table four.
    constexpr int Counting = 4, OverTable = 6;
    int most = 0;
    // `own` is what the loop itself takes; the recursion adds what its body needs on top. Branches
    // and while loops declare no locals and pass 0.
    const auto count = [&](int own, Block body) { most = std::max(most, own + CountLoopLocals(body)); };
    for (const Statement statement : statements) {
        const Kind kind = statement.StatementTypeCase();
        if (kind == Kind::IfElseStatement) {
            count(0, statement.IfElseStatement().IfBody());
            count(0, statement.IfElseStatement().ElseBody());
        } else if (kind == Kind::WhileStatement)
            count(0, statement.WhileStatement().Body());
        else if (kind == Kind::ForEachStatement)
            count(Counting, statement.ForEachStatement().Body());
        else if (kind == Kind::ArrayStatement && statement.ArrayStatement().HasForEach())
            count(OverTable, statement.ArrayStatement().ForEach().Body());
        else if (kind == Kind::TableStatement && statement.TableStatement().HasForEach())
            count(OverTable, statement.TableStatement().ForEach().Body());
    }
    return most;
}

// `isLast` matters only to a return. Kinds that can't be rendered are logged and skipped, and the
// block goes on with the next statement.
void StatementWriter::WriteStatement(Statement statement, bool isLast)
{
    const Kind kind = statement.StatementTypeCase();
    switch (kind) {
    case Kind::FunctionCall:
        return WriteCall(statement.FunctionCall());
    case Kind::IfElseStatement:
        return WriteIfElseStatement(statement.IfElseStatement());
    case Kind::WhileStatement:
        WriteLine("while " + Text(statement.WhileStatement().Condition()) + " do");
        WriteBody(statement.WhileStatement().Body());
        return WriteLine("end");
    case Kind::ForEachStatement: {
        const ForEachNumberStatement loop = statement.ForEachStatement();
        // The range is rendered before `WriteLoop` starts hiding variables, so a bound that
        // mentions a spilled variable of the same name refers to the one outside the loop, just as
        // Lua evaluates the bounds.
        return WriteLoop({loop.TargetVariableRef()},
                         fmt::format("= {}, {}, {}", Text(loop.From()), Text(loop.To()), Text(loop.Increment())),
                         loop.Body());
    }
    case Kind::AssignmentStatement:
        return WriteLine(Text(statement.AssignmentStatement().LeftOperand()) + " = " +
                         Text(statement.AssignmentStatement().RightOperad()));
    case Kind::BreakStatement:
        return WriteLine("break");
    case Kind::ReturnStatement: {
        // Lua takes a return only at the end of a block.
        const std::string line = "return " + Text(statement.ReturnStatement().ReturnValue());
        // Wrapped in `do ... end`, the return is the last statement of a small block of its own,
        // so more statements may follow it.
        return WriteLine(isLast ? line : "do " + line + " end");
    }
    case Kind::ArrayStatement:
        return WriteArrayStatement(statement.ArrayStatement());
    case Kind::TableStatement:
        return WriteTableStatement(statement.TableStatement());
    default:
        Platform::Log::Error("Unhandled statement type {}", kind == Kind::None ? "None"
                                                            : kind == Kind::ContinueStatement
                                                                ? "ContinueStatement"
                                                                : std::to_string(static_cast<int>(kind)));
    }
}

// Writes the call as a statement, or inside a timer callback if it is asynchronous. In that case
// the arguments are evaluated when the timer fires, as they stand inside the Lua function, while
// the delay is evaluated at once.
void StatementWriter::WriteCall(StatementFunctionCall call)
{
    std::string line = m_expressions.FunctionCallToString(call.FunctionName().ToString(), call.Parameters());
    // Some internal functions are plain values, which Lua does not take as statements.
    if (line.starts_with('(') || !line.ends_with(')'))
        line = "do local _ = " + line + " end";
    if (!call.Async())
        return WriteLine(line);

    WriteLine("ZEVO.TriggerAddTimerEventElapsed(function()");
    {
        const auto indent = m_writer.Indent();
        WriteLine(line);
    }
    WriteLine("end, " + Text(call.Delay()) + ")");
}

void StatementWriter::WriteIfElseStatement(IfElseStatement statement)
{
    WriteLine("if " + Text(statement.Condition()) + " then");
    WriteBody(statement.IfBody());
    // An empty else branch is left out, which means the same in Lua.
    if (statement.ElseBody().Count() > 0) {
        WriteLine("else");
        WriteBody(statement.ElseBody());
    }
    WriteLine("end");
}

// Renders the operations with Lua's table library or with plain assignments. Indices go through
// unchanged, with no shift between bases, so they count as Lua does.
void StatementWriter::WriteArrayStatement(ArrayStatement array)
{
    switch (array.ArrayStatementTypeCase()) {
    case ArrayKind::Add:
        return WriteLine(fmt::format("table.insert({}, {})", Text(array.Add().Array()), Text(array.Add().Element())));
    case ArrayKind::Set:
        return WriteElement(array.Set().Array(), array.Set().Index(), Text(array.Set().Element()));
    case ArrayKind::Remove:
        return WriteLine(
            fmt::format("table.remove({}, {})", Text(array.Remove().Array()), Text(array.Remove().Index())));
    case ArrayKind::Insert:
        return WriteLine(fmt::format("table.insert({}, {}, {})", Text(array.Insert().Array()),
                                     Text(array.Insert().Index()), Text(array.Insert().Element())));
    case ArrayKind::ForEach: {
        const ArrayForEachStatement loop = array.ForEach();
        // `ipairs` starts at 1 and stops at the first nil, so elements behind a gap aren't
        // visited. The loop variables are passed in the order in which it yields them, index
        // first.
        return WriteLoop({loop.Index(), loop.Element()}, "in ipairs(" + Text(loop.Array()) + ") ", loop.Body());
    }
    case ArrayKind::Clear:
        return WriteLine(Text(array.Clear().Array()) + " = {}");
    default:
        return;
    }
}

// The counterpart for tables with arbitrary keys.
void StatementWriter::WriteTableStatement(TableStatement table)
{
    switch (table.TableStatementTypeCase()) {
    case TableKind::Set:
        return WriteElement(table.Set().Table(), table.Set().Key(), Text(table.Set().Element()));
    case TableKind::Remove:
        // In Lua, assigning nil to a key removes it.
        return WriteElement(table.Remove().Table(), table.Remove().Key(), "nil");
    case TableKind::ForEach: {
        const TableForEachStatement loop = table.ForEach();
        // Unlike `ipairs`, `pairs` visits every key but promises no order.
        return WriteLoop({loop.Key(), loop.Element()}, "in pairs(" + Text(loop.Table()) + ") ", loop.Body());
    }
    case TableKind::Clear:
        return WriteLine(Text(table.Clear().Table()) + " = {}");
    default:
        return;
    }
}

// `variables` must be in the order in which the loop yields them, and `range` is Lua already
// rendered in the scope outside.
void StatementWriter::WriteLoop(std::initializer_list<VariableRef> variables, const std::string& range, Block body)
{
    // Within the loop its variables are real locals, which hide those outside.
    std::set<std::string> hidden;
    std::string names;
    for (const VariableRef variable : variables) {
        const std::string name = VariableIdToName(variable.VariableId().ToString());
        // Moves the name out of `Spilled`, so that the body refers to `var_41` and not to
        // `locals.var_41`. If the name isn't there, an empty node is inserted, which does nothing;
        // an inner loop that reuses the variable of an outer one therefore has nothing to restore.
        hidden.insert(m_expressions.Spilled.extract(name));
        names += (names.empty() ? "" : ", ") + name;
    }
    WriteLine(fmt::format("for {} {} do", names, range));
    WriteBody(body);
    WriteLine("end");
    // Puts back just what this loop took out, so statements after it use the spilled variable
    // again.
    m_expressions.Spilled.merge(hidden);
}

void StatementWriter::WriteBody(Block statements)
{
    const auto indent = m_writer.Indent();
    WriteBlock(statements);
}

// `value` is finished Lua rather than an expression, so that removing a key can pass a plain
// "nil".
void StatementWriter::WriteElement(Expression container, Expression key, const std::string& value)
{
    WriteLine(fmt::format("{}[{}] = {}", m_expressions.ToIndexable(container), Text(key), value));
}

// Statements pass through here to get their line feed, which `CodeWriter` needs in order to indent
// the next line.
void StatementWriter::WriteLine(const std::string& line)
{
    // Lua would read a leading bracket as a call of the line before.
    m_writer.Write((line.starts_with('(') ? ";" : "") + line + "\n");
}

} // namespace ZEVO::Engine::Scripting
