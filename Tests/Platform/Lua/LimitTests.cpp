#include "Platform/Lua/State.h"
#include "Tests/Platform/Lua/Support/LuaChecks.h"

#include <gtest/gtest.h>

namespace ZEVO::Platform::Lua {
namespace {

using Testing::ExpectLua;

constexpr Limits Small{.InstructionsPerCall = 10'000, .Bytes = 1 << 20};

std::unique_ptr<State> LimitedState()
{
    auto lua = std::make_unique<State>(Libraries::Sandboxed);
    lua->SetLimits(Small);
    // Stands for the engine, which catches what a script function's callback raises and logs it.
    lua->Globals().Set("swallow", Function([](const Value& callback) {
                           try {
                               callback.Call();
                           } catch (const Error&) {
                           }
                       }));
    return lua;
}

TEST(Limits, ARunawayCallFailsWhereverItLoopsAndCannotCatchItsEnd)
{
    constexpr std::string_view expected = ": The script ran past its budget of 10000 instructions in one call.";
    struct Case {
        const char* Script;
        const char* Place;
    };
    for (const Case c : {
             Case{"while true do end", "loop:1"},
             Case{"local n = 0\nrepeat n = n + 1 until false", "loop:2"},
             Case{"coroutine.wrap(function()\n  while true do end\nend)()", "loop:2"},
             Case{"while true do\n  pcall(function() while true do end end)\nend", "loop:2"},
             Case{"xpcall(function() while true do end end, function() while true do end end)", "loop:1"},
             Case{"swallow(function() while true do end end)\nwhile true do end", "loop:1"},
             Case{"local ok, e = xpcall(function() error('x') end, function() while true do end end)\nreturn e",
                  "loop:1"},
         }) {
        const std::unique_ptr<State> lua = LimitedState();
        try {
            lua->Run(c.Script, "loop");
            ADD_FAILURE() << c.Script << " ended";
        } catch (const LimitError& error) {
            EXPECT_EQ(error.what(), c.Place + std::string(expected)) << c.Script;
        }
        // The state is sound, and the next call has a budget of its own.
        ExpectLua(*lua, {{"(function() local n = 0 for i = 1, 2000 do n = n + i end return n end)()", "2001000"}});
    }
}

TEST(Limits, EachCallFromTheHostHasItsOwnBudget)
{
    const std::unique_ptr<State> lua = LimitedState();
    const Value work = lua->Run("return function() local n = 0 for i = 1, 2000 do n = n + i end return n end");
    for (int call = 0; call < 20; ++call)
        EXPECT_EQ(work.Call().AsInteger(), 2001000);
    EXPECT_THROW(lua->Run("return (function() for i = 1, 20000 do end end)()"), LimitError);
}

TEST(Limits, ARunawayStopsAtTheSameInstructionEveryTime)
{
    // Four instructions a round; the count is looked at every thousand, and the eleventh look is past the budget.
    for (int run = 0; run < 2; ++run) {
        const std::unique_ptr<State> lua = LimitedState();
        lua->Run("calls = 0 for i = 1, 100 do calls = calls + 1 end");
        EXPECT_THROW(lua->Run("n = 0 while true do n = n + 1 end"), LimitError);
        EXPECT_EQ(lua->Globals().Get("n").AsInteger(), 2749);
    }
}

TEST(Limits, MemoryPastTheBudgetFailsAsLuasMemoryErrorAtTheSamePoint)
{
    for (int run = 0; run < 2; ++run) {
        const std::unique_ptr<State> lua = LimitedState();
        lua->SetLimits({.Bytes = Small.Bytes});
        try {
            lua->Run("t = {}\nwhile true do\n  t[#t + 1] = string.rep('x', 100) .. #t\nend", "grow");
            ADD_FAILURE() << "the script ended";
        } catch (const LimitError& error) {
            EXPECT_STREQ(error.what(), "not enough memory: the scripts would hold more than their 1048576 bytes");
        }
        EXPECT_LE(lua->BytesInUse(), Small.Bytes);
        EXPECT_EQ(lua->Globals().Get("t").Length(), 6829);
        lua->Globals().Set("t", nullptr);
        // A script may catch the error, as Lua allows; what it let go is collected, and the state goes on.
        ExpectLua(*lua, {{"pcall(string.rep, 'x', 2 << 20)", "false,not enough memory"},
                         {"#string.rep('x', 500000)", "500000"}});
    }
}

} // namespace
} // namespace ZEVO::Platform::Lua
