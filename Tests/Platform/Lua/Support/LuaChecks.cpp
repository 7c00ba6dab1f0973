/*
 * Turns Lua expressions into text and compares it with what a test expects. ExpectLua passes each
 * case through Evaluate, which also turns a Lua error into text, so one comparison serves values
 * and failures.
 */
#include "Tests/Platform/Lua/Support/LuaChecks.h"

#include <gtest/gtest.h>

namespace ZEVO::Testing {

std::string Evaluate(const Platform::Lua::State& state, std::string_view expression)
{
    try {
        // table.pack records the count in n, so nils, even trailing ones, are kept. They become
        // "nil" before table.concat, which would refuse them.
        const std::string chunk = "local values = table.pack(" + std::string(expression) + R"()
            for i = 1, values.n do values[i] = tostring(values[i]) end
            return table.concat(values, ","))";
        return state.Run(chunk, "test").AsString();
    } catch (const Platform::Lua::Error& error) {
        return std::string("error: ") + error.what();
    }
}

void ExpectLua(const Platform::Lua::State& state, std::initializer_list<LuaCase> cases)
{
    for (const LuaCase& c : cases) {
        const std::string_view expected = c.Expected;
        const std::string actual = Evaluate(state, c.Expression);
        // Only expectations starting with "error: " match by prefix; values must match whole.
        const bool startsRight = expected.starts_with("error: ") && actual.starts_with(expected);
        EXPECT_TRUE(startsRight || actual == expected)
            << c.Expression << "\n  gave: " << actual << "\n   not: " << expected;
    }
}

} // namespace ZEVO::Testing
