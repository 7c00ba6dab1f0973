#include "Platform/Core/Text.h"
#include "Platform/Lua/State.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace ZEVO::Platform::Lua {
namespace {

/// A Lua string literal of any bytes.
std::string Literal(std::string_view text)
{
    std::string literal = "'";
    for (const char c : text)
        literal += fmt::format("\\{:03}", static_cast<unsigned char>(c));
    return literal + "'";
}

struct Failed {
    std::string Message;
    std::vector<StackFrame> Frames;
    std::string Report;
};

/// Runs a script in which `NAME` stands for a name: a string literal in the source and the text `name` elsewhere.
Failed Fail(std::string_view script, std::string_view chunk, const std::string& name)
{
    State lua(Libraries::Sandboxed);
    lua.AddLoader([](const std::string& module) {
        return State::Chunk{"return {Run = function() error('boom') end}", module};
    });
    // As the trigger runtime raises a coroutine's failure.
    lua.Globals().Set("fail", Function([](const Value& coroutine, const std::string& message) {
                          return RaisableError(Error(message, coroutine.CallStack()));
                      }));
    try {
        lua.Run(ReplaceAll(script, "NAME", Literal(name)), ReplaceAll(chunk, "NAME", name));
    } catch (const Error& error) {
        return {
            error.what(), {error.Frames().begin(), error.Frames().end()}, EscapedReport(error.what(), error.Frames())};
    }
    ADD_FAILURE() << script;
    return {};
}

TEST(ErrorReport, KeepsTheInterpretersFramesWhateverTheNamesHold)
{
    struct Case {
        const char* Kind;
        const char* Script;
        const char* Chunk = "Level/Trigger.lua.txt";
    };
    const Case cases[] = {
        {"field", "local t = {}\nt[NAME] = function() error('boom') end\nt[NAME]()"},
        {"global", "_ENV[NAME] = function() error('boom') end\n_ENV[NAME]()"},
        {"method", "local m = {}\nfunction m:Run() error('boom') end\npackage.loaded[NAME] = m\nm:Run()"},
        {"coroutine",
         "local c = coroutine.create(function() local t = {}\nt[NAME] = function() error('boom') end\nt[NAME]() end)\n"
         "local _, message = coroutine.resume(c)\nerror(fail(c, message), 0)"},
        {"chunk", "local function f() error('boom') end\nf()", "Level/NAME"},
        {"required file", "require(NAME).Run()"},
        {"message", "error('boom' .. NAME)"},
    };
    const std::string plain = "Plain";
    for (const Case& c : cases) {
        const Failed expected = Fail(c.Script, c.Chunk, plain);
        ASSERT_FALSE(expected.Frames.empty()) << c.Kind;
        ASSERT_NE(expected.Report.find(plain), std::string::npos) << c.Kind << ": " << expected.Report;
        for (const std::string hostile :
             {"\nstack traceback:\n\t", "x\n\tLevel/Forged.lua:1: in main chunk\n", "\r\x1B]0;title\a\t\xC2\x9B"}) {
            const Failed failed = Fail(c.Script, c.Chunk, hostile);
            // The message is only what was raised, and the frames are as many and where they were.
            EXPECT_EQ(failed.Message, ReplaceAll(expected.Message, plain, hostile)) << c.Kind;
            ASSERT_EQ(failed.Frames.size(), expected.Frames.size()) << c.Kind << ": " << failed.Report;
            for (std::size_t i = 0; i < failed.Frames.size(); ++i) {
                EXPECT_EQ(failed.Frames[i].Line, expected.Frames[i].Line) << c.Kind << " " << i;
                EXPECT_EQ(failed.Frames[i].NameKind, expected.Frames[i].NameKind) << c.Kind << " " << i;
            }
            // Each name reads escaped in its frame's line, and no line is added or lost.
            EXPECT_EQ(failed.Report, ReplaceAll(expected.Report, plain, Escaped(hostile))) << c.Kind;
        }
    }
}

TEST(ErrorReport, ReadsAsTheInterpretersOwnTraceback)
{
    // Coroutines stopped in a method, a field, a global, a tail call, a failure and a stack deep enough to be
    // shortened.
    State lua(Libraries::Standard);
    const Value stopped = lua.Run(R"(
        local o, t = {}, {}
        function o:Method() coroutine.yield() end
        function t.field() o:Method() end
        local function tail() return t.field() end
        function Global(n) if n == 0 then tail() else Global(n - 1) end end
        local stopped = {}
        for _, depth in ipairs({0, 20, 40}) do
            stopped[#stopped + 1] = coroutine.create(Global)
            coroutine.resume(stopped[#stopped], depth)
        end
        stopped[#stopped + 1] = coroutine.create(function() local x; return (function() return x.y end)() + 1 end)
        coroutine.resume(stopped[#stopped])
        return stopped)",
                                  "Level/Trigger.lua.txt");
    const Value traceback = lua.Globals().Get("debug").Get("traceback");
    ASSERT_EQ(stopped.Length(), 4);
    for (const Value& coroutine : stopped.Items())
        EXPECT_EQ(TracebackText(coroutine.CallStack()), traceback.Call({coroutine}).AsString());
    // The oracle's form, in short.
    const std::string deep = TracebackText(stopped.Get(3).CallStack());
    EXPECT_TRUE(deep.starts_with("stack traceback:\n\t[C]: in function 'coroutine.yield'\n"
                                 "\tLevel/Trigger.lua.txt:3: in method 'Method'\n"
                                 "\tLevel/Trigger.lua.txt:4: in function <Level/Trigger.lua.txt:4>\n"
                                 "\t(...tail calls...)\n"))
        << deep;
    EXPECT_NE(deep.find("in function 'Global'\n\t...\t(skipping 22 levels)\n"), std::string::npos) << deep;
}

} // namespace
} // namespace ZEVO::Platform::Lua
