/*
 * Checks how values, records, handles, objects and errors pass between C++ and Lua. The fixture
 * gives each test a fresh sandboxed state; a test puts C++ functions or objects into its globals,
 * then compares the text of evaluated Lua expressions with what is expected, where a leading
 * "error: " stands for a raised error. The lifetime tests also force garbage collection and watch
 * reference counts from the C++ side.
 */
#include "Tests/Platform/Lua/Support/LuaChecks.h"

#include <gtest/gtest.h>

namespace ZEVO::Platform::Lua {
namespace {

using Testing::ExpectLua;

struct Size {
    // The height of 1 makes defaults visible: a field missing from the Lua table keeps its C++
    // value, so size{width = 3} reads as 3x1.
    int width = 0, height = 1;

    int Area() const { return width * height; }
    std::string ToString() const { return std::to_string(width) + "x" + std::to_string(height); }
    // The area is described by a member function instead of a stored field, so Lua reads a
    // computed value: 3 by 2 gives 6.
    void Describe(Fields& fields) { fields.Of("Size")("width", width)("height", height)("area", &Size::Area); }
};

struct Layout {
    std::optional<std::string> name;
    std::vector<Size> sizes;

    void Describe(Fields& fields) { fields.Of("Layout")("name", name)("sizes", sizes); }
};

struct Ticket {
    static constexpr const char* HandleName = "Ticket";
    std::uint64_t Number = 0;

    Handle ToHandle() const { return {.Id = Number}; }
    static Ticket FromHandle(const Handle& handle) { return {handle.Id}; }
};

// Get counts up whatever key is asked for, while Pairs reports the count without changing it. No
// setter is overridden, so an assignment from Lua must fail.
struct Counter : Object {
    std::string TypeName() const override { return "Counter"; }
    Value Get(const Value&) override { return ++Count; }
    std::vector<std::pair<Value, Value>> Pairs() override { return {{"count", Count}}; }

    int Count = 0;
};

class Binding : public testing::Test {
protected:
    // The registered function returns its argument, so one call tests both directions of the
    // conversion for T, and a call without arguments shows what a missing value becomes.
    template <typename T>
    void AddEcho(const char* name)
    {
        lua.Globals().Set(name, Function([](const T& value) { return value; }));
    }

    State lua{Libraries::Sandboxed};
};

TEST_F(Binding, ConvertsPlainValues)
{
    // Floating-point numbers are cut towards zero and clamped, so -2.7 gives -2 and 1e300 gives
    // 2147483647, while an integer too wide keeps its low 32 bits: 1 << 32 | 5 gives 5.
    AddEcho<int>("int");
    AddEcho<float>("float");
    AddEcho<std::string>("text");
    AddEcho<std::optional<std::string_view>>("maybe");
    ExpectLua(lua, {{"int(), int(-2.7), int('12'), int(0/0), int(1e300), int(1 << 32 | 5)", "0,-2,12,0,2147483647,5"},
                    {"float(), float(0.1) == 0.1, float(0.5), float(1e300)", "0.0,false,0.5,inf"},
                    {"text(), text(5), #text('a\\0b'), maybe(), maybe('')", ",5,3,nil,"},
                    {"int({})", "error: number expected, got table"},
                    {"text(true)", "error: string expected, got boolean"}});
}

TEST_F(Binding, RecordsAreTablesByFieldName)
{
    AddEcho<Size>("size");
    AddEcho<Layout>("layout");
    ExpectLua(lua,
              {{"size(), size{width = 3, depth = 9}, size{width = 3, height = 2}.area, size().depth", "0x1,3x1,6,nil"},
               {"layout{sizes = {{}, {width = 2}}}.sizes[2], layout{}.name", "2x1,nil"},
               {"layout{sizes = {{}, {width = 'wide'}}}", "error: field sizes: item 2: field width: number expected"},
               {"size(3)", "error: Size table expected, got number"}});
    EXPECT_EQ(lua.FromLua<Size>(lua.ToLua(Size{4, 5})).Area(), 20);
    EXPECT_THROW(lua.FromLua<Size>("small"), Error);
}

TEST_F(Binding, EqualHandlesAreOneTableKey)
{
    // Each call makes a new Ticket, so finding seats[ticket(7)] again depends on equal numbers
    // giving the same key, not on the same C++ value.
    lua.Globals().Set("ticket", Function([](int number) { return Ticket{std::uint64_t(number)}; }));
    lua.Globals().Set("number", Function([](Ticket ticket) { return int(ticket.Number); }));
    lua.Globals().Set("counter", Value(std::make_shared<Counter>()));
    lua.Run("seats = {[ticket(7)] = 'window'}");
    // Collecting here shows that the key survives when only the table still holds it.
    lua.CollectGarbage();
    ExpectLua(lua, {{"seats[ticket(7)], seats[ticket(8)], number(ticket(7)), number(), ticket(7)",
                     "window,nil,7,0,Ticket(7)"},
                    {"number(counter)", "error: Ticket expected, got Counter"},
                    {"getmetatable(ticket(1))", "false"}});
}

TEST_F(Binding, ObjectsLiveWhileAScriptHoldsThem)
{
    auto counter = std::make_shared<Counter>();
    const std::weak_ptr<Counter> watch = counter;
    // Moving the pointer in leaves Lua as the only owner; the weak pointer watches without keeping
    // the object alive.
    lua.Globals().Set("counter", Value(std::move(counter)));
    lua.CollectGarbage();
    ExpectLua(lua, {{"counter.next, counter.next, pairs(counter)()", "1,2,count,2"},
                    {"counter[nil]", "error: Invalid access."},
                    {"(function() counter.x = 1 end)()", "error: Setter is not supported on type Counter"}});

    lua.Run("counter = nil");
    lua.CollectGarbage();
    EXPECT_TRUE(watch.expired());
}

TEST_F(Binding, ErrorsCrossTheBoundaryWithTheirText)
{
    // The count of this pointer tells whether C++ locals are destroyed when an error passes
    // through: a copy left behind in "call" would keep it above 1.
    const auto alive = std::make_shared<int>();
    lua.Globals().Set("fail", Function([] { throw std::out_of_range("No such unit."); }));
    lua.Globals().Set("call", Function([&](const Value& callback) {
                          const auto held = alive;
                          return callback.Call();
                      }));
    ExpectLua(lua, {{"pcall(call, function() return call(fail) end)", "false,No such unit."},
                    {"error({})", "error: (error object is a table value)"},
                    {"coroutine.wrap(function() return call(function() return 5 end) end)()", "5"}});
    EXPECT_EQ(alive.use_count(), 1);

    try {
        lua.Run("\xEF\xBB\xBFlocal x = 1\nfail()", "Level/Trigger.lua.txt");
        FAIL();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "No such unit.");
        EXPECT_NE(error.WithTraceback().find("Level/Trigger.lua.txt:2:"), std::string::npos);
    }
    // A chunk that does not compile says why, whether the lexer or the C stack stops it.
    const std::pair<std::string, const char*> unreadable[] = {
        {"x = = 1", "bad:1: unexpected symbol near '='"},
        {"local x = " + std::string(250, '(') + "1" + std::string(250, ')'), "bad: C stack overflow"},
    };
    for (const auto& [source, message] : unreadable) {
        try {
            lua.Load(source, "bad");
            ADD_FAILURE() << message;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
    // Each round enters a new coroutine through a host function, so the recursion has no end of
    // its own and must stop with an Error.
    EXPECT_THROW(lua.Run("local function f() call(coroutine.wrap(f)) end f()"), Error);
}

TEST_F(Binding, ReferencesStayInTheirStateAndMayOutliveIt)
{
    const int before = lua.ReferenceCount();
    Value orphan;
    bool called = false;
    {
        State other(Libraries::Standard);
        orphan = other.Run("return {}");
        // A value belongs to the state that made it, and another state refuses it.
        EXPECT_THROW(lua.Globals().Set("stolen", orphan), Error);
        other.Globals().Set("late", Function([&] { called = true; }));
        // Closing the state would run this finaliser, but the host function behind it must not be
        // called by then. The flag is declared outside the block because the function refers to it
        // until the state is gone.
        other.Run("keep = setmetatable({}, {__gc = late})");
        EXPECT_EQ(lua.Globals().Get("print"), lua.Run("return print"));
    }
    EXPECT_THROW(orphan.Get("x"), Error);
    EXPECT_FALSE(called);
    EXPECT_EQ(lua.ReferenceCount(), before);
}

TEST_F(Binding, LoadersServeRequire)
{
    // A loader answers with source and chunk name, or with nothing for a module it does not know,
    // which lets require report the module as not found.
    lua.AddLoader([](const std::string& module) {
        return module == "a.b" ? std::optional<State::Chunk>({"return 42", "a/b.lua"}) : std::nullopt;
    });
    ExpectLua(lua, {{"(require 'a.b')", "42"}, {"require 'c'", "error: test:1: module 'c' not found"}});
}

TEST_F(Binding, Json)
{
    lua.Run("json = require 'native.json'; loop = {}; loop[1] = loop");
    // Number keys become text, an empty table is written as an array, and 1 and 1.0 stay distinct.
    // The unpack names its range because the null leaves a hole, which makes the table's length
    // unreliable.
    ExpectLua(lua,
              {{R"(json.encode{z = {1, 2.5, 'q"'}, a = {}, [3] = true})", R"({"3":true,"a":[],"z":[1,2.5,"q\""]})"},
               {R"(table.unpack(json.decode('{"k": [1, 1.0, null, "\\u00e9"]}').k, 1, 4))", "1,1.0,nil,é"},
               {"json.encode(loop)", "error: Cannot write JSON: a table is nested"},
               {"json.encode{print}", "error: Cannot write a function"},
               {"json.encode(1/0)", "error: Cannot write a number"},
               {"json.decode('{')", "error: "}});
}

} // namespace
} // namespace ZEVO::Platform::Lua
