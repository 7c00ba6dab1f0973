/*
 * Checks that scripts which use too many instructions or too much memory end with a LimitError
 * that names the place in the script, at the same point on each run. Most tests build a state with
 * small limits, run a script that would not stop by itself or would outgrow its memory, compare
 * the message, and then use the same state again to show that it still works. Later tests cover
 * work done inside library functions, and compare the sandboxed library with the standard one,
 * expression by expression.
 */
#include "Platform/Core/Log.h"
#include "Platform/Lua/State.h"
#include "Tests/Platform/Lua/Support/LuaChecks.h"

#include <gtest/gtest.h>

namespace ZEVO::Platform::Lua {
namespace {

using Testing::ExpectLua;

// The byte limit is 1 << 20, or 1048576, the number that the memory messages below repeat.
// Changing either value also changes the exact messages and counts that the tests expect.
constexpr Limits Small{.InstructionsPerCall = 10'000, .Bytes = 1 << 20};

// The callback given to "swallow" may fail with any Error, a LimitError included, and the function
// then returns normally. Tests use it to show that an exhausted budget still ends the call after
// host code has caught the exception.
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

// A script may loop in the main chunk, in a coroutine, under pcall, in a message handler or in a
// callback from the host. In each case the LimitError has to reach the host, even where the script
// or the host function has caught it on the way.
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
        // Every case gets a new state, so that a budget used up by one script cannot influence the
        // next.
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

// A LimitError thrown by a host function has to behave like the built-in budget: pcall, a
// coroutine or a host function that catches errors cannot keep the script going.
TEST(Limits, AHostFunctionThatMeetsALimitOfTheHostsEndsTheCallAsTheBudgetsDo)
{
    struct Case {
        const char* Script;
        const char* Place;
    };
    for (const Case c : {
             Case{"while true do make() end", "make:1"},
             Case{"while true do\n  pcall(make)\nend", "make:2"},
             Case{"coroutine.wrap(function()\n  while true do pcall(make) end\nend)()", "make:2"},
             // The engine's catch of a callback's error does not let the script go on either.
             Case{"swallow(function()\n  while true do make() end\nend)\nreturn 1", "make:2"},
         }) {
        const std::unique_ptr<State> lua = LimitedState();
        // Three calls raise this to 3 and the fourth throws before counting, so it stays at 3
        // however the script wraps the call.
        int made = 0;
        lua->Globals().Set("make", Function([&made] {
                               if (made == 3)
                                   throw LimitError("The host holds 3 things, the most that it may.");
                               ++made;
                           }));
        try {
            lua->Run(c.Script, "make");
            ADD_FAILURE() << c.Script << " ended";
        } catch (const LimitError& error) {
            // The host's own text is kept, with the place of the script's call to "make" put in
            // front of it.
            EXPECT_EQ(error.what(), c.Place + std::string(": The host holds 3 things, the most that it may."))
                << c.Script;
        }
        EXPECT_EQ(made, 3) << c.Script;
        // The next call starts clean.
        ExpectLua(*lua, {{"(function() local n = 0 for i = 1, 2000 do n = n + i end return n end)()", "2001000"}});
    }
}

// A function kept by the host is called again and again. Twenty calls of 2000 rounds need at least
// 40000 instructions, four times the budget, so they can succeed only if the count starts anew
// with each call.
TEST(Limits, EachCallFromTheHostHasItsOwnBudget)
{
    const std::unique_ptr<State> lua = LimitedState();
    // The sum of 1 to 2000 is 2000 * 2001 / 2 = 2001000, so the result also proves that no round
    // was cut off.
    const Value work = lua->Run("return function() local n = 0 for i = 1, 2000 do n = n + i end return n end");
    for (int call = 0; call < 20; ++call)
        EXPECT_EQ(work.Call().AsInteger(), 2001000);
    // A single call of 20000 rounds needs at least one instruction for each, which is past the
    // 10000 allowed.
    EXPECT_THROW(lua->Run("return (function() for i = 1, 20000 do end end)()"), LimitError);
}

TEST(Limits, ARunawayStopsAtTheSameInstructionEveryTime)
{
    // Four instructions a round; the count is looked at every thousand, and the eleventh look is past the budget.
    for (int run = 0; run < 2; ++run) {
        const std::unique_ptr<State> lua = LimitedState();
        // This call uses up part of a thousand instructions. If that remainder carried over, the
        // next call would be stopped earlier and n would come out smaller.
        lua->Run("calls = 0 for i = 1, 100 do calls = calls + 1 end");
        EXPECT_THROW(lua->Run("n = 0 while true do n = n + 1 end"), LimitError);
        // The eleventh look comes at 11000 instructions. 2749 whole rounds of four make 10996; the
        // rest goes to the start of the chunk and to a round cut short before it stores n.
        EXPECT_EQ(lua->Globals().Get("n").AsInteger(), 2749);
    }
}

TEST(Limits, AResumeAndAYieldEachCountAsManyInstructionsAsTheyCost)
{
    // A round costs each loop a resume, a yield and a few instructions: the budget ends it after about as many rounds
    // as it has room for switches, and at the same round every time.
    constexpr Limits limits{.InstructionsPerCall = 1'000'000, .Bytes = 1 << 20};
    // One resume and one yield make up a round, each charged at SwitchCost.
    constexpr std::int64_t round = 2 * SwitchCost;
    // The scripts count rounds in the global n, in the resuming loop or inside the coroutine, and
    // through wrap as well as resume. The last one nests two coroutines, so each of its rounds
    // switches twice as often.
    for (const char* const script : {
             "local f = coroutine.wrap(function() while true do coroutine.yield() end end)\n"
             "while true do n = n + 1 f() end",
             "local c = coroutine.create(function() while true do coroutine.yield() end end)\n"
             "while true do n = n + 1 coroutine.resume(c) end",
             "local f = coroutine.wrap(function() while true do n = n + 1 coroutine.yield() end end)\n"
             "while true do f() end",
             "local c = coroutine.wrap(function() while true do n = n + 1 coroutine.yield() end end)\n"
             "local f = coroutine.wrap(function() while true do c() coroutine.yield() end end)\n"
             "while true do f() end",
         }) {
        std::vector<std::int64_t> rounds;
        for (int run = 0; run < 2; ++run) {
            State lua(Libraries::Sandboxed);
            lua.SetLimits(limits);
            lua.Run("n = 0");
            // The limit must end the script even where coroutine.resume would otherwise turn the
            // error into a plain return value and the loop would go on.
            EXPECT_THROW(lua.Run(script, "loop"), LimitError) << script;
            rounds.push_back(lua.Globals().Get("n").AsInteger());
        }
        EXPECT_EQ(rounds[0], rounds[1]) << script;
        // Only the nested script calls c(), so that text is enough to tell which cost applies.
        const bool nested = std::string_view(script).find("c()") != std::string_view::npos;
        const std::int64_t cost = nested ? 2 * round : round;
        // The rounds are bounded from both sides. Their switches alone may not exceed the budget,
        // and with 20 more instructions added to each round they must reach it. The first bound
        // fails if a switch is charged too little, the second if it is charged too much.
        EXPECT_LE(rounds[0] * cost, limits.InstructionsPerCall) << script;
        EXPECT_GE(rounds[0] * (cost + 20), limits.InstructionsPerCall) << script;
    }
}

// Unlike the instruction budget, running out of memory is an error that a script may catch.
// Uncaught, it reaches the host as a LimitError with the place in front.
TEST(Limits, MemoryPastTheBudgetFailsAsLuasMemoryErrorAtTheSamePoint)
{
    for (int run = 0; run < 2; ++run) {
        const std::unique_ptr<State> lua = LimitedState();
        // Only the byte limit is set, so InstructionsPerCall falls back to its default. With the
        // 10000 of Small the loop would run out of instructions long before it filled the memory.
        lua->SetLimits({.Bytes = Small.Bytes});
        try {
            // Appending #t makes each string different, so every round holds new memory instead of
            // sharing one string.
            lua->Run("t = {}\nwhile true do\n  t[#t + 1] = string.rep('x', 100) .. #t\nend", "grow");
            ADD_FAILURE() << "the script ended";
        } catch (const LimitError& error) {
            EXPECT_STREQ(error.what(),
                         "grow:3: not enough memory: the scripts would hold more than their 1048576 bytes");
        }
        EXPECT_LE(lua->BytesInUse(), Small.Bytes);
        // The exact length shows that both runs fail at the same allocation. It depends on how
        // much the state and each string take up, so it changes with anything that alters their
        // size.
        EXPECT_EQ(lua->Globals().Get("t").Length(), 6826);
        // Removing the only reference makes the strings collectable, which the checks below need:
        // a string of 500000 bytes fits into the budget only after they are gone. The 2 << 20
        // bytes asked for first are twice the whole budget and can never fit.
        lua->Globals().Set("t", nullptr);
        // A script may catch the error, as Lua allows; what it let go is collected, and the state goes on.
        ExpectLua(*lua, {{"pcall(string.rep, 'x', 2 << 20)", "false,not enough memory"},
                         {"#string.rep('x', 500000)", "500000"}});
    }
}

/// Stands for an object of the host's that holds much more than its handle: 64 KB.
struct Heavy final : Object {
    std::string TypeName() const override { return "Heavy"; }
    // The size is only reported, not allocated, so the test needs no real memory to use up the
    // budget.
    std::size_t HeldBytes() const override { return 64 << 10; }
};

// Objects of the host are charged by what HeldBytes reports, both while a script keeps them and
// when it lets them go at once.
TEST(Limits, WhatAHostObjectHoldsCountsAgainstTheBudget)
{
    const std::unique_ptr<State> lua = LimitedState();
    // As in the test before, the instruction budget goes back to its default so that memory is
    // what ends the script.
    lua->SetLimits({.Bytes = Small.Bytes});
    int made = 0;
    lua->Globals().Set("heavy", Function([&made] {
                           ++made;
                           return Value(std::make_shared<Heavy>());
                       }));
    // Kept, fifteen of them fill the megabyte.
    try {
        // Sixteen objects of 65536 bytes would be exactly 1048576, the whole budget, and the state
        // itself needs some of it. Fifteen take 983040 and fit; the sixteenth does not.
        lua->Run("t = {}\nwhile true do\n  t[#t + 1] = heavy()\nend", "keep");
        ADD_FAILURE() << "the script ended";
    } catch (const LimitError& error) {
        EXPECT_STREQ(error.what(), "keep:3: not enough memory: the scripts would hold more than their 1048576 bytes");
    }
    EXPECT_EQ(lua->Globals().Get("t").Length(), 15);
    lua->Globals().Set("t", nullptr);
    // Let go, they are collected as they go: 64 MB made in all, never more than the megabyte held.
    made = 0;
    // Nothing keeps these objects, so the script can finish only if their reported bytes make the
    // collector run in time and are given back when an object goes.
    EXPECT_NO_THROW(lua->Run("for i = 1, 1000 do heavy() end"));
    EXPECT_EQ(made, 1000);
    EXPECT_LE(lua->BytesInUse(), Small.Bytes);
}

/// Holds a table of the state, as a read-only view of a table does.
struct View final : Object {
    // Because the object refers to a Lua table, that table cannot be collected before the View
    // itself has been destroyed. Freeing both therefore takes the collector more than one step.
    explicit View(Value table) : Table(std::move(table)) {}
    std::string TypeName() const override { return "View"; }
    Value Table;
};

TEST(Limits, HostObjectsLetGoAreCollectedBeforeTheyFillTheBudget)
{
    const std::unique_ptr<State> lua = LimitedState();
    lua->SetLimits({.Bytes = Small.Bytes});
    // In each round one view shares the table t and the other holds a table of its own, which
    // makes 40000 views in a call of 20000 rounds. None is reachable once its round is over, and
    // repeating the call would expose anything left behind by the one before.
    lua->Globals().Set("view", Function([](const Value& table) { return Value(std::make_shared<View>(table)); }));
    // Each call makes many times the budget in handles and in the tables beside them.
    for (int call = 0; call < 5; ++call)
        EXPECT_NO_THROW(lua->Run("local t = {} for i = 1, 20000 do local v = {view(t), view({i})} end")) << call;
    EXPECT_LE(lua->BytesInUse(), Small.Bytes);
}

// A std::bad_alloc from a host function is reported as a LimitError and, unlike the script's own
// memory budget, cannot be caught by pcall.
TEST(Limits, AHostFunctionThatRunsOutOfTheMachinesMemoryEndsTheCall)
{
    const std::unique_ptr<State> lua = LimitedState();
    lua->Globals().Set("grow", Function([] { throw std::bad_alloc(); }));
    try {
        // The loop would try ten times and then return 1 if pcall could hold the error.
        lua->Run("for i = 1, 10 do pcall(grow) end\nreturn 1", "oom");
        ADD_FAILURE() << "the script ended";
    } catch (const LimitError& error) {
        EXPECT_STREQ(error.what(), "oom:1: The machine has no memory left for what the scripts asked.");
    }
    // The next call starts clean.
    ExpectLua(*lua, {{"1 + 1", "2"}});
}

// The same rule holds for a function of the library itself: print writes to the log, and here the
// log is what fails.
TEST(Limits, APrintThatRunsOutOfTheMachinesMemoryEndsTheCall)
{
    const std::unique_ptr<State> lua = LimitedState();
    // The redirect throws for every line logged, so the exception starts inside print, beneath the
    // script's pcall.
    const LogRedirect outOfMemory([](LogLevel, std::string_view) { throw std::bad_alloc(); });
    try {
        lua->Run("pcall(print, 'a line')\nreturn 1", "oom");
        ADD_FAILURE() << "the script ended";
    } catch (const LimitError& error) {
        EXPECT_STREQ(error.what(), "oom:1: The machine has no memory left for what the scripts asked.");
    }
}

} // namespace
} // namespace ZEVO::Platform::Lua

namespace ZEVO::Platform::Lua {
namespace {

/// Each of these does its work inside library functions, or in one instruction, where the count of instructions alone
/// would let it run for hours.
TEST(Limits, LibraryWorkCountsTowardsTheBudget)
{
    // The setup loops of the cases run up to 100000 rounds, so the limits are wider than Small's,
    // which would stop a script before it reached the line under test. 8 << 20 is the 8388608 in
    // the memory message.
    constexpr Limits limits{.InstructionsPerCall = 3'000'000, .Bytes = 8 << 20};
    const std::string budget = ": The script ran past its budget of 3000000 instructions in one call.";
    const std::string memory = ": not enough memory: the scripts would hold more than their 8388608 bytes";
    // Line is where the script has to be stopped, which shows that the setup before it went
    // through. Memory selects the message for scripts that fill the byte limit before they use up
    // their instructions.
    struct Case {
        const char* Script;
        int Line;
        bool Memory = false;
    };
    // Several scripts are costly without looking so. Repeating an empty string 1e15 times yields
    // nothing but still loops, patterns such as '.-.-.-b' backtrack over a text without a b, and
    // '%b()' scans to the end from each unclosed bracket. Thirty tables that each hold the
    // previous one twice unfold to 2^30 branches when written as JSON, and the reader function
    // given to load never signals its end. Where pcall catches a memory error first, the same
    // request outside it must still fail.
    for (const Case c : {
             Case{"for i = 1, 1e7 do\n  string.rep('x', 1e5)\nend", 2},
             Case{"local s = string.rep('', 1e15)", 1},
             Case{"local s = 'x'\nlocal t = s:rep(1e9)", 2, true},
             Case{"pcall(string.rep, 'x', 1e9)\nlocal t = ('x'):rep(1e9, ',')", 2, true},
             Case{"local s = ('x'):rep(1e5)\nwhile true do local t = s .. s end", 2},
             Case{"local s = ('x'):rep(1e5)\nwhile true do local t = string.format('%s%s', s, s) end", 2},
             Case{"local s = ('a'):rep(3e4)\nlocal i = s:find('.-.-.-b')", 2},
             Case{"local s = ('a'):rep(3e4)\nlocal i = s:match('^(a*)%1b')", 2},
             Case{"local s = ('a'):rep(3e4)\nfor w in s:gmatch('.-.-b') do end", 2},
             Case{"local s = ('a'):rep(3e4)\nlocal t = s:gsub('a', '%0%0')\nt = s:gsub('.-.-b', '')", 3},
             Case{"local s, n = ('a'):rep(4e5), ('a'):rep(2e5) .. 'b'\nlocal i = s:find(n, 1, true)", 2},
             Case{"local s = ('(('):rep(2e5)\nwhile true do local i = s:find('%b()') end", 2},
             Case{"local t = {}\nfor i = 1, 100 do t[i] = ('x'):rep(1000) end\nwhile true do table.concat(t) end", 3},
             Case{"local t = table.move({}, 1, 1 << 62, 1, {})", 1},
             Case{"local t = {}\nfor i = 1, 1e5 do t[i] = i end\nwhile true do table.insert(t, 1, 0) end", 3},
             Case{"local t = {}\nfor i = 1, 1e5 do t[i] = i end\nwhile true do table.remove(t, 1) end", 3},
             Case{"local t = {}\nwhile true do\n  local n = select('#', table.unpack(t, 1, 1e5))\nend", 3},
             Case{"local t = {}\nfor i = 1, 1e5 do t[i] = -i end\nwhile true do table.sort(t) end", 3},
             Case{"local s = ('x'):rep(3e4)\nwhile true do local n = select('#', s:byte(1, -1)) end", 2},
             Case{"local t = {}\nfor i = 1, 5000 do t[i] = 65 end\nwhile true do string.char(table.unpack(t)) end", 3},
             Case{"local s = ('x'):rep(1e6)\nwhile true do utf8.len(s) end", 2},
             Case{"local s = ('x'):rep(1e6)\nwhile true do utf8.offset(s, -1) end", 2},
             Case{"local t = {}\nfor i = 1, 2e4 do t['k' .. i] = i end\nwhile true do for k in pairs(t) do break end "
                  "end",
                  3},
             Case{"local t = {}\nfor i = 1, 2e4 do t['k' .. i] = i end\nwhile true do local k = next(t) end", 3},
             Case{"local t = {}\nfor i = 1, 1e5 do t[i] = {} end\nwhile true do collectgarbage() end", 3},
             Case{"local s = (' '):rep(1e6) .. '1'\nwhile true do local n = tonumber(s) end", 2},
             Case{"local s = (' '):rep(1e6) .. '1'\nwhile true do local n = s + 1 end", 2},
             Case{"local s = '--' .. ('x'):rep(1e6)\nwhile true do load(s) end", 2},
             Case{"local s = '--' .. ('x'):rep(1e5)\nload(function() return s end)", 2},
             Case{"local t, s = {}, ('x'):rep(1e4)\nwhile true do t[#t + 1] = s .. #t end", 2, true},
             Case{"local json, t = require('native.json'), {}\nfor i = 1, 30 do t = {t, t} end\nlocal s = "
                  "json.encode(t)",
                  3},
             Case{"local json, s = require('native.json'), '[' .. ('0,'):rep(1e5) .. '0]'\n"
                  "while true do json.decode(s) end",
                  2},
             // Unwinding an error takes as long as a thousand instructions.
             Case{"while true do pcall(error, 'x') end", 1},
             Case{"while true do xpcall(error, function(e) return e end, 'x') end", 1},
             Case{"while true do coroutine.resume(coroutine.create(error), 'x') end", 1},
         }) {
        // A new state for every case keeps strings and tables of one script from counting against
        // the next.
        State lua(Libraries::Sandboxed);
        lua.SetLimits(limits);
        try {
            lua.Run(c.Script, "work");
            ADD_FAILURE() << c.Script << " ended";
        } catch (const LimitError& error) {
            EXPECT_EQ(error.what(), "work:" + std::to_string(c.Line) + (c.Memory ? memory : budget)) << c.Script;
        }
    }
}

/// The counted functions are Lua's own in all that a script sees.
TEST(Limits, CountedFunctionsGiveWhatLuasOwnGive)
{
    // The standard state serves as the reference, so no expected values are written down. No
    // limits are set here: only the results of the two libraries are compared.
    const State standard(Libraries::Standard);
    const State sandboxed(Libraries::Sandboxed);
    // The expressions lean towards edges where a replacement could differ. Searching 'hello' for
    // an empty text from position 6, just past the end, still finds it, while from 10 it does not.
    // Malformed patterns, wrong argument types, and yields and errors passing through pcall are
    // included, so failures have to agree as well as results. A new counted function should get
    // its own edge cases in this list.
    for (const char* const expression : {
             "('hello world'):find('o w')",
             "('hello world'):find('l+')",
             "('hello'):find('l', 1, true)",
             "('hello'):find('', 10)",
             "('hello'):find('', 6)",
             "('hello'):find('xyz', -2)",
             "('a.b'):find('.', 1, true)",
             "('key = value'):match('(%w+)%s*=%s*(%w+)')",
             "('  trim  '):match('^%s*(.-)%s*$')",
             "('f(a(b)c)d'):match('%b()')",
             "('THE (quick) fox'):find('%f[%a]%a+', 5)",
             "('hello'):match('()ll()')",
             "('abcabc'):match('(a)(b)(c)%1%2%3')",
             "('x'):match('[%]]')",
             "('a-z'):match('[a%-z]+')",
             "('[]'):match('[]]')",
             "('^a'):match('^^a')",
             "('a$b'):match('a$b')",
             "('\\0x'):match('%z')",
             "('a1_B2'):match('[%w_]+')",
             "('tab\\there'):match('%c')",
             "('abc'):match('[^%a]')",
             "('aaa'):match('a-b')",
             "('aaab'):match('a-b')",
             "('ab'):match('a?b')",
             "('b'):match('a?b')",
             "string.gsub('hello world', 'o', '0')",
             "string.gsub('hello world', '(%w+)', '<%1>')",
             "string.gsub('hello', '', '-')",
             "string.gsub('abc', '%w', '%0%0', 2)",
             "string.gsub('abc', '%w', {a = 1, b = true})",
             "string.gsub('abc', '%w', function(c) return c:upper() end)",
             "string.gsub('abc', '()', '%1')",
             "string.gsub('abc', '^a', 'x')",
             "string.gsub('abc', 'b', '%%')",
             "(function() local r = {} for k, v in ('a=1, b=2'):gmatch('(%w+)=(%w+)') do r[#r + 1] = k .. v end "
             "return table.concat(r, ';') end)()",
             "(function() local r = {} for w in ('one two'):gmatch('%a+', 2) do r[#r + 1] = w end "
             "return table.concat(r, ';') end)()",
             "(function() local n = 0 for w in ('abc'):gmatch('') do n = n + 1 end return n end)()",
             "('x'):find('%')",
             "('x'):find('[a')",
             "('x'):find('%f')",
             "('x'):find('(')",
             "('x'):find(')')",
             "('x'):find('%1')",
             "('x'):find('%b')",
             "string.gsub('x', 'x', '%2')",
             "string.gsub('x', 'x', '%')",
             "string.gsub('x', 'x', {x = {}})",
             "string.gsub('x', 'x', true)",
             "string.rep('ab', 3, ',')",
             "('x'):match(('(x)'):rep(33))",
             "('x'):match(('x?'):rep(300))",
             "('A1 b2!~\\127'):gsub('%g', '.')",
             "('A1 b2!~'):gsub('%p', '.')",
             "('Ab1F'):gsub('%x', '.')",
             "('aB c'):gsub('%u', '.')",
             "('aB c'):gsub('%A', '.')",
             "('a b\\tc'):gsub('%S', '.')",
             "('a-b_c9'):gsub('[%a%d_]', '.')",
             "('abcd'):gsub('[b-c]', '.')",
             "('abcd'):gsub('[^b-c]', '.')",
             "('a-z'):gsub('[a-]', '.')",
             "('one two'):find('%f[%w]%w+$')",
             "('abc'):find('b', -1)",
             "('abc'):find('c', -1)",
             "('abc'):find('a', 5)",
             "('abc'):find('', 4)",
             "('abc'):find('', 5)",
             "(function() local n = 0 for w in ('^a^a'):gmatch('^a') do n = n + 1 end return n end)()",
             "string.gsub('abc', '', '%0')",
             "string.gsub('abc', '%w', {a = 5})",
             "string.gsub('abc', '(%w)(%w)', '%2%1')",
             "string.gsub('hello world', '%w+', '%0 %0', 1)",
             "string.gsub('abc', '.', {}, -1)",
             "string.match('2024-01-02', '(%d+)-(%d+)-(%d+)')",
             "string.find('a+b', '+', 1, true)",
             "string.match(' x', '^%s*()')",
             "string.rep('x', 0)",
             "string.rep('x', -1)",
             "string.rep('x', 2^31)",
             "string.rep(12, 2)",
             "string.rep('a', 3, 5)",
             "table.concat({1, 2, 3}, ', ')",
             "table.concat({1, 2, 3}, ', ', 2, 3)",
             "table.concat({}, 'x')",
             "table.concat({1, {}, 3})",
             "table.concat({1, 2}, '', 3, 2)",
             "(function() local t = {1, 2, 3} table.insert(t, 1, 0) table.insert(t, 9) return table.concat(t, ',') "
             "end)()",
             "table.insert({}, 5, 1)",
             "table.insert({}, 1, 2, 3)",
             "(function() local t = {1, 2, 3} local r = table.remove(t, 1) return r, table.concat(t, ',') end)()",
             "table.remove({}), table.remove({}, 1), table.remove({1}, 3)",
             "table.concat(table.move({1, 2, 3, 4}, 1, 3, 2), ',')",
             "table.concat(table.move({1, 2, 3}, 2, 3, 1), ',')",
             "table.concat(table.move({1, 2}, 1, 2, 3, {9}), ',')",
             "table.move({}, -1, math.maxinteger, 1)",
             "table.move({}, 1, 2, math.maxinteger)",
             "table.unpack({1, 2, 3})",
             "table.unpack({1, 2, 3}, 2)",
             "table.unpack({1, 2}, 1, 3)",
             "table.unpack({}, 1, 1e8)",
             "table.insert(nil, 1)",
             "table.concat(setmetatable({}, {__index = function(_, i) return i end, __len = function() return 3 end}))",
             "pcall(error, 'x')",
             "pcall(error)",
             "select('#', pcall(error))",
             "pcall(function(...) return ... end, 1, 2)",
             "pcall()",
             "coroutine.wrap(function() return pcall(coroutine.yield, 1) end)()",
             "(function() local f = coroutine.wrap(function() return pcall(function() coroutine.yield(1) error('e') "
             "end) end) f() return f() end)()",
             "(function() local f = coroutine.wrap(function(a) local b = coroutine.yield(a + 1) return b * 2 end) "
             "return f(1), f(5) end)()",
             "pcall(coroutine.wrap(function() error('x') end))",
             "type(select(2, pcall(coroutine.wrap(function() error({}) end))))",
             "(function() local f = coroutine.wrap(function() end) f() return pcall(f) end)()",
             "pcall(coroutine.wrap, 1)",
             "pcall(coroutine.yield, 1)",
             "coroutine.resume(coroutine.create(function(...) return coroutine.yield(...) end), 1, 2)",
             "coroutine.isyieldable()",
         }) {
        // Each expression runs in both states, and the expression is printed when they disagree,
        // since the loop gives no other hint which one failed.
        EXPECT_EQ(Testing::Evaluate(sandboxed, expression), Testing::Evaluate(standard, expression)) << expression;
    }
}

} // namespace
} // namespace ZEVO::Platform::Lua
