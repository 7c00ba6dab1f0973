#pragma once

#include "Engine/Definitions/trigger_expression.view.h"

#include <map>
#include <set>
#include <string>

namespace ZEVO::Engine::Scripting {

/// Renders the expressions of visual triggers as Lua, each on one line. A faulty one is logged and becomes nil.
class ExpressionWriter {
public:
    using Arguments = decltype(TriggerViews::FunctionCall().Parameters());

    /// The table that holds the variables of a function that has more than Lua allows.
    static constexpr std::string_view SpillTable = "locals";

    std::string ToString(TriggerViews::Expression expression) const;
    std::string ToString(TriggerViews::VariableRef variable) const;
    /// Something that brackets may follow.
    std::string ToIndexable(TriggerViews::Expression expression) const;
    /// Throws if an internal function lacks an argument.
    std::string FunctionCallToString(const std::string& functionName, Arguments parameters) const;

    /// The Lua name of each custom function, by instance id.
    std::map<std::string, std::string> CustomFunctions;
    /// The Lua names of the variables that are in `SpillTable` at this point of the code.
    std::set<std::string> Spilled;

private:
    std::string Logical(TriggerViews::LogicalExpression expression) const;
    std::string OfArray(TriggerViews::ArrayExpression expression) const;
    std::string OfTable(TriggerViews::TableExpression expression) const;
    std::string Members(Native::NativeMessageMapView<TriggerViews::Expression> members) const;
    std::string Joined(Arguments expressions) const;
    template <typename Operation>
    std::string Binary(Operation operation, std::string_view symbol) const;
};

} // namespace ZEVO::Engine::Scripting
