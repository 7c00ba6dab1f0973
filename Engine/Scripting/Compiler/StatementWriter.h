#pragma once

#include "Engine/Definitions/trigger_statement.view.h"
#include "Engine/Scripting/Compiler/CodeWriter.h"
#include "Engine/Scripting/Compiler/ExpressionWriter.h"

namespace ZEVO::Engine::Scripting {

/// Writes the statements of visual triggers as lines of Lua.
class StatementWriter {
public:
    using Block = decltype(TriggerViews::WhileStatement().Body());

    StatementWriter(CodeWriter& writer, ExpressionWriter& expressions) : m_writer(writer), m_expressions(expressions) {}

    /// At the writer's level. Nothing else may follow in the same Lua block.
    void WriteBlock(Block statements);

    /// The most Lua locals that the block's loops hold at one time.
    static int CountLoopLocals(Block statements);

private:
    void WriteStatement(TriggerViews::Statement statement, bool isLast);
    void WriteCall(TriggerViews::StatementFunctionCall call);
    void WriteIfElseStatement(TriggerViews::IfElseStatement statement);
    void WriteArrayStatement(TriggerViews::ArrayStatement statement);
    void WriteTableStatement(TriggerViews::TableStatement statement);
    void WriteLoop(std::initializer_list<TriggerViews::VariableRef> variables, const std::string& range, Block body);
    void WriteBody(Block statements);
    void WriteElement(TriggerViews::Expression container, TriggerViews::Expression key, const std::string& value);
    void WriteLine(const std::string& line);

    template <typename View>
    std::string Text(View view) const
    {
        return m_expressions.ToString(view);
    }

    CodeWriter& m_writer;
    ExpressionWriter& m_expressions;
};

} // namespace ZEVO::Engine::Scripting
