/*
 * Runs short Lua programs in states opened with Libraries::Sandboxed and checks what scripts can
 * reach, the order tables are walked in, and how sorting, error handlers, printing and maths
 * behave. Each test makes its own state, and most first Run a chunk that leaves globals behind,
 * then hand ExpectLua expressions that use them. The chunk therefore has to come first, and cases
 * share whatever earlier ones changed.
 */
#include "Platform/Core/Log.h"
#include "Platform/Core/PortableMath.h"
#include "Tests/Platform/Lua/Support/LuaChecks.h"

#include <gtest/gtest.h>

namespace ZEVO::Platform::Lua {
namespace {

using Testing::ExpectLua;

TEST(Sandbox, CannotReachTheMachine)
{
    const State lua(Libraries::Sandboxed);
    // The names are collected without sorting, so the expected "clock,date,difftime,time" also
    // relies on pairs walking string keys in order.
    lua.Run("names = {}; for name in pairs(os) do names[#names + 1] = name end");
    // The 'b' mode given to load has no effect: a binary chunk is refused with mode 't' named in
    // the message, while the text chunk still runs and reads x = 3 from its own environment.
    ExpectLua(lua, {{"io, debug, dofile, loadfile, package.loadlib, package.searchpath", "nil,nil,nil,nil,nil,nil"},
                    {"package.loaded.io, package.loaded.debug, #package.searchers", "nil,nil,1"},
                    {"table.unpack(names)", "clock,date,difftime,time"},
                    {"load(string.dump(function() end), 'x', 'b')", "nil,attempt to load a binary chunk (mode is 't')"},
                    {"load('return type')() == type, load('return x', 'x', 'b', {x = 3})()", "true,3"}});
    // string.dump itself still works, so loading its bytes from C++ has to be refused separately
    // from Lua's load.
    EXPECT_THROW(lua.Load(lua.Run("return string.dump(function() end)").AsString(), "dumped"), Error);
}

TEST(Sandbox, KeysComeInOneOrder)
{
    const State lua(Libraries::Sandboxed);
    // The keys are listed in the order a walk must give: numbers by value, strings by bytes,
    // booleans, library functions, then objects by age. As doubles, math.maxinteger and 2^63 would
    // be equal, so integers and floats need an exact comparison. The loop mixes functions,
    // coroutines and tables, so age has to decide and not type. inOrder fills the table backwards
    // and also compares the count, which catches a walk that ends early.
    lua.Run(R"(
        keys = {-1, 0.5, 1, 2, 10, math.maxinteger - 1, math.maxinteger, 2^63, "", "B", "a", "ab", "b", "é", false,
                true, print, math.abs, math.sin}
        -- Freed blocks are used again, so addresses do not rise with age.
        for i = 1, 30 do
            local garbage = {{}, {}, {}}
            keys[#keys + 1] = i % 3 == 0 and {} or i % 3 == 1 and function() end or coroutine.create(print)
            collectgarbage()
        end
        function inOrder(walk)
            local t, count = {}, 0
            for i = #keys, 1, -1 do t[keys[i]] = i end
            for key, place in walk(t) do
                count = count + 1
                if place ~= count then return false end
            end
            return count == #keys
        end)");
    // Bare next is checked beside pairs because scripts can call it directly. A __pairs metamethod
    // still takes precedence.
    ExpectLua(lua, {{"inOrder(pairs), inOrder(function(t) return next, t end)", "true,true"},
                    {"next({})", "nil"},
                    {"next({a = 1, c = 3}, 'a')", "c,3"},
                    {"pairs(setmetatable({}, {__pairs = function() return 1, 2, 3 end}))", "1,2,3"}});
}

TEST(Sandbox, WalksSurviveRemovalAndNesting)
{
    const State lua(Libraries::Sandboxed);
    // At "a" both a and c are removed, so the inner walk gives "bd". The outer walk must then go
    // on from the removed key to b, skip c and end at d, which makes "a:bd b:d d: ".
    lua.Run(R"(
        function visit(walk)
            local t, seen = {a = 1, b = 2, c = 3, d = 4}, ""
            for key in walk(t) do
                t[key], t.c = nil, nil
                seen = seen .. key .. ":"
                for inner in walk(t) do seen = seen .. inner end
                seen = seen .. " "
            end
            return seen
        end)");
    ExpectLua(lua, {{"visit(pairs)", "a:bd b:d d: "}, {"visit(function(t) return next, t end)", "a:bd b:d d: "}});
}

TEST(Sandbox, SortIsStableAndSurvivesBadComparisons)
{
    const State lua(Libraries::Sandboxed);
    // Ranks repeat as 2, 4, 1, 3, 0, so each is shared by about 200 items. Among equals, place
    // must still rise, which only a stable sort ensures.
    lua.Run(R"(
        local items = {}
        for i = 1, 1001 do items[i] = {rank = i * 7 % 5, place = i} end
        table.sort(items, function(a, b) return a.rank < b.rank end)
        for i = 2, #items do
            local a, b = items[i - 1], items[i]
            assert(a.rank < b.rank or a.rank == b.rank and a.place < b.place)
        end
        function sorted(list, less) table.sort(list, less) return table.unpack(list) end)");
    // A comparison that is always true defines no order, so only the number of values is checked:
    // none may be lost and no error raised.
    ExpectLua(lua, {{"sorted{3, 1.5, 2}", "1.5,2,3"},
                    {"select('#', sorted({1, 2, 3, 4, 5}, function() return true end))", "5"},
                    {"sorted{1, 'a'}", "error: attempt to compare"}});
}

TEST(Sandbox, HandlersRunAsLuasAndFinalisersAreRefused)
{
    const State lua(Libraries::Sandboxed);
    // The yield happens inside xpcall. The first call gives 1, and wrapped(41) resumes to 41 + 1,
    // so the two together give "1,true,42". The coroutine has then ended, so only one case can use
    // it.
    lua.Run(R"(
        function waits() return coroutine.wrap(function() return xpcall(function() return coroutine.yield(1) + 1 end, print) end) end
        wrapped = waits())");
    ExpectLua(lua,
              {{"xpcall(function(a, b) return a + b, 'ok' end, print, 1, 2)", "true,3,ok"},
               {"xpcall(error, function(m) return 'handled ' .. m end, 'it', 0)", "false,handled it"},
               {"xpcall(error, error, 'twice')", "false,error in error handling"},
               {"select('#', xpcall(function() end, print))", "1"},
               {"wrapped(), wrapped(41)", "1,true,42"},
               {"pcall(xpcall, print)", "false,bad argument #2 to 'xpcall' (function expected, got no value)"},
               {"getmetatable(setmetatable({}, {__index = {x = 1}})).__index.x", "1"},
               {"setmetatable({}, {__gc = print})", "error: test:1: Level scripts cannot have finalisers (__gc)."}});
}

TEST(Sandbox, PrintEscapesControlCharacters)
{
    const State lua(Libraries::Sandboxed);
    std::vector<std::string> lines;
    // Each line is copied into a string because the callback only gets a view of it.
    const LogRedirect redirect([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Besides ASCII controls this holds U+009B, which terminals may take as the start of a control
    // sequence, and bytes that are not valid UTF-8. Printable é, ✓ and U+00A0 stay as they are.
    lua.Run(R"(print("a\nerror: forged\r", "\27[2J\t\0\127", "\u{9B}31m é ✓ \u{A0}|", 7, "\x9B31m\xFF\xC2|"))");
    lua.Run(R"(print("zevo: forged closing line", 1))");
    lua.Run(R"(print())");
    // Each line starts with the program's own words, so no script's text, a closing line's or an error's look-alike
    // included, begins one; the tab that joins the arguments is escaped as theirs are.
    EXPECT_EQ(lines, (std::vector<std::string>{"Script: a\\nerror: forged\\r\\t\\x1B[2J\\t\\x00\\x7F\\t\\u{9B}31m é "
                                               "✓ \u00A0|\\t7\\t\\x9B31m\\xFF\\xC2|",
                                               "Script: zevo: forged closing line\\t1", "Script: "}));
    // Escaping a finished line again must change nothing, so backslashes already in it are not
    // doubled.
    for (const std::string& line : lines)
        EXPECT_EQ(line, Escaped(line));
}

TEST(Sandbox, MathIsThePortableOne)
{
    const State lua(Libraries::Sandboxed);
    const Value both = lua.Run("return function(x) return math.sin(x) + math.pow(x, 1.7) end");
    // The comparison is exact, with no tolerance: a result differing in the last bit from
    // PortableMath fails.
    for (double x = 0.1; x < 50; x += 0.1)
        ASSERT_EQ(both.Call({x}).AsNumber(), PortableMath::Sin(x) + PortableMath::Pow(x, 1.7));
    ExpectLua(lua, {{"math.log(8, 2), math.log(1000, 10), math.log(1), math.atan(0, -1), math.atan(1) * 4",
                     "3.0,3.0,0.0,3.1415926535898,3.1415926535898"}});
}

} // namespace
} // namespace ZEVO::Platform::Lua
