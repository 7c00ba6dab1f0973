/*
 * Checks how the variable inspector presents a level's Lua globals, first row by row and then
 * through its panel. Rows read from and write to a live Lua table, so the tests change values from
 * both sides and compare the text, type and children that a row shows. The panel test adds a
 * player with a simulation and a presentation engine and works the panel by key presses, with
 * frames run after each change so that it can react.
 */
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Scripting/Runtime/ScriptHost.h"
#include "Engine/Scripting/Runtime/ScriptingEngine.h"
#include "Game/Shell/Lua/LuaVariableInspector.h"
#include "Game/Shell/Lua/LuaVariableInspectorPanel.h"
#include "Platform/Lua/State.h"
#include "Platform/Scene/SceneObject.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gtest/gtest.h>

namespace ZEVO::Testing {
namespace {

namespace Lua = Platform::Lua;
using Tolvane::LuaVariableInspectorEntry;

struct VariableInspector : testing::Test {
    // The ignore table is made a global before the loop fills it, so it lists its own name along
    // with the standard libraries. The three globals set afterwards are the only ones that count
    // as the level's own.
    VariableInspector()
    {
        state.Run("LUA_VARIABLE_INSPECTOR_IGNORED_GLOBAL_KEYS = {}\n"
                  "for key in pairs(_G) do LUA_VARIABLE_INSPECTOR_IGNORED_GLOBAL_KEYS[key] = true end\n"
                  "waves = 3 hero = {name = 'Ada', level = 2} helper = function() end");
    }

    // Makes a top-level row, at depth 0, over the globals. Setting the key is what looks the value
    // up, so a name that does not exist can be tried as well.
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
    // The rows come sorted by name, not in the order the globals were set, and the function
    // `helper` is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"hero", "waves"}));

    const LuaVariableInspectorEntry missing = Row("wavse");
    EXPECT_TRUE(missing.NameIsRed);
    EXPECT_FALSE(missing.IsDeleted) << "a mistyped name stays visible";
    // A row whose name leads to a function is marked as deleted, unlike one whose name leads to
    // nothing.
    EXPECT_TRUE(Row("helper").IsDeleted);
}

TEST_F(VariableInspector, EditsConvertToTheValuesTypeOrAreRefused)
{
    LuaVariableInspectorEntry waves = Row("waves");
    EXPECT_EQ(waves.TypeText, "Int64");
    EXPECT_TRUE(waves.ValueEditable);
    // The value was the integer 3, and text with a fraction is still accepted: the global becomes
    // 2.5 and the row's type changes from Int64 to Double.
    waves.SetValue("2.5");
    EXPECT_EQ(state.Run("return waves").AsNumber(), 2.5);
    EXPECT_EQ(waves.TypeText, "Double");

    LogCapture log;
    // This text is no number, so the edit is refused with a log message, and the row goes back to
    // the value it had.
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
    // Children are sorted by key too, so "level" comes before "name", and they sit one level
    // deeper than their table.
    EXPECT_EQ(hero.Children()[0]->Key(), "level");
    EXPECT_EQ(hero.Children()[0]->Depth(), 1);
    EXPECT_FLOAT_EQ(hero.ExpandRotation, -90);

    // A row follows a table that is replaced; changes inside the one shown wait for the next replacement.
    state.Run("hero = {level = 4, ship = 'Gull'}");
    hero.Refresh();
    // The count stays at two, but the rows now belong to the new table: "name" is gone and "ship"
    // has come in.
    ASSERT_EQ(hero.Children().size(), 2u);
    EXPECT_EQ(hero.Children()[0]->ValueText, "4");
    EXPECT_EQ(hero.Children()[1]->Key(), "ship");

    // A second click folds the row, which drops its children and turns the arrow back.
    hero.ClickExpand();
    EXPECT_TRUE(hero.Children().empty());
    EXPECT_FLOAT_EQ(hero.ExpandRotation, 0);
}

TEST(VariableInspectorPanel, ShowsTheLevelsTwoVmsOnItsKeyAndGoesWhenTheyDo)
{
    TestScene stage;
    auto& host = stage.Scene.AddService<Engine::Scripting::ScriptHost>();
    Platform::SceneObject& level = stage.Scene.Create("Player");
    // The object is switched off before the player is added; the test needs the player only as the
    // holder of the scripting engine provider.
    level.SetActive(false);
    auto& player = level.Add<Engine::Player::ZEVOPlayer>();
    auto provider = std::make_shared<Engine::Scripting::ScriptingEngineProvider>("", host);
    player.ScriptingEngineProvider = provider;
    auto& panel = stage.Scene.Create("Inspector").Add<Tolvane::LuaVariableInspectorPanel>();

    // A press takes two steps, one with the key down and one with it up. Without the release, a
    // later press of the same key would not count as a new one.
    const auto press = [&](Platform::Key key) {
        stage.Scene.Input().InjectKey(key, true);
        stage.RunFrames();
        stage.Scene.Input().InjectKey(key, false);
        stage.RunFrames();
    };
    press(Tolvane::LuaVariableInspectorPanel::ToggleKey);
    EXPECT_FALSE(panel.Inspector().IsActive()) << "no level engines yet";

    Engine::Scripting::ScriptingEngine& simulation = provider->New({});
    // The panel needs both engines, and this option is what tells the presentation engine from the
    // simulation engine.
    Engine::Scripting::ScriptingEngine& presentation = provider->New({.PresentationScripting = true});
    // Each engine has its own globals, so each needs its own ignore table. Only the simulation
    // then sets `waves`, which is why exactly one row is expected.
    simulation.GetLuaEnv().Run("LUA_VARIABLE_INSPECTOR_IGNORED_GLOBAL_KEYS = {} "
                               "for key in pairs(_G) do LUA_VARIABLE_INSPECTOR_IGNORED_GLOBAL_KEYS[key] = true end "
                               "waves = 3");
    presentation.GetLuaEnv().Run("LUA_VARIABLE_INSPECTOR_IGNORED_GLOBAL_KEYS = {} "
                                 "for key in pairs(_G) do LUA_VARIABLE_INSPECTOR_IGNORED_GLOBAL_KEYS[key] = true end");
    press(Tolvane::LuaVariableInspectorPanel::ToggleKey);
    ASSERT_TRUE(panel.Inspector().IsActive());
    ASSERT_EQ(panel.Inspector().SimulationRows().size(), 1U);
    EXPECT_EQ(panel.Inspector().SimulationRows()[0]->ValueText, "3");

    simulation.GetLuaEnv().Run("waves = 4");
    // The changed value is read after the refresh key has been pressed.
    press(Tolvane::LuaVariableInspectorPanel::RefreshKey);
    EXPECT_EQ(panel.Inspector().SimulationRows()[0]->ValueText, "4");

    // Disposing of one engine is enough to close the inspector and clear the simulation's rows,
    // although the simulation engine itself still exists.
    provider->Dispose(presentation);
    stage.RunFrames();
    EXPECT_FALSE(panel.Inspector().IsActive());
    EXPECT_TRUE(panel.Inspector().SimulationRows().empty());
}

} // namespace
} // namespace ZEVO::Testing
