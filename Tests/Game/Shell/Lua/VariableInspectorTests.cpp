#include "Game/Shell/Lua/LuaVariableInspector.h"
#include "Platform/Lua/State.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace ZEVO::Testing {
namespace {

namespace Lua = Platform::Lua;
using Tolvane::LuaVariableInspectorEntry;

struct VariableInspector : testing::Test {
    VariableInspector()
    {
        state.Run("LUA_VARIABLE_INSPECTOR_IGNORED_GLOBAL_KEYS = {}\n"
                  "for key in pairs(_G) do LUA_VARIABLE_INSPECTOR_IGNORED_GLOBAL_KEYS[key] = true end\n"
                  "waves = 3 hero = {name = 'Ada', level = 2} helper = function() end");
    }

    LuaVariableInspectorEntry Row(std::string name)
    {
        LuaVariableInspectorEntry row(state.Globals(), 0);
        row.SetKey(std::move(name));
        return row;
    }

    Lua::State state{Lua::Libraries::Standard};
};

TEST_F(VariableInspector, ListsTheLevelsOwnGlobalsButNoFunctions)
{
    const auto rows = Tolvane::LuaVariableInspector::RootRows(state.Globals());
    std::vector<std::string> names;
    for (const auto& row : rows)
        names.push_back(row->Key());
    EXPECT_EQ(names, (std::vector<std::string>{"hero", "waves"}));

    const LuaVariableInspectorEntry missing = Row("wavse");
    EXPECT_TRUE(missing.NameIsRed);
    EXPECT_FALSE(missing.IsDeleted) << "a mistyped name stays visible";
    EXPECT_TRUE(Row("helper").IsDeleted);
}

TEST_F(VariableInspector, EditsConvertToTheValuesTypeOrAreRefused)
{
    LuaVariableInspectorEntry waves = Row("waves");
    EXPECT_EQ(waves.TypeText, "Int64");
    EXPECT_TRUE(waves.ValueEditable);
    waves.SetValue("2.5");
    EXPECT_EQ(state.Run("return waves").AsNumber(), 2.5);
    EXPECT_EQ(waves.TypeText, "Double");

    LogCapture log;
    waves.SetValue("many");
    EXPECT_TRUE(log.Contains("Unable to convert many to a Double type value."));
    EXPECT_EQ(waves.ValueText, "2.5");
}

TEST_F(VariableInspector, TablesExpandFoldAndFollowChangesOnRefresh)
{
    LuaVariableInspectorEntry hero = Row("hero");
    EXPECT_TRUE(hero.IsTable);
    hero.ClickExpand();
    ASSERT_EQ(hero.Children().size(), 2u);
    EXPECT_EQ(hero.Children()[0]->Key(), "level");
    EXPECT_EQ(hero.Children()[0]->Depth(), 1);
    EXPECT_FLOAT_EQ(hero.ExpandRotation, -90);

    // A row follows a table that is replaced; changes inside the one shown wait for the next replacement.
    state.Run("hero = {level = 4, ship = 'Gull'}");
    hero.Refresh();
    ASSERT_EQ(hero.Children().size(), 2u);
    EXPECT_EQ(hero.Children()[0]->ValueText, "4");
    EXPECT_EQ(hero.Children()[1]->Key(), "ship");

    hero.ClickExpand();
    EXPECT_TRUE(hero.Children().empty());
    EXPECT_FLOAT_EQ(hero.ExpandRotation, 0);
}

} // namespace
} // namespace ZEVO::Testing
