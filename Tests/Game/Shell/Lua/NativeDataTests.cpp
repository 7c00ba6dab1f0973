/*
 * Reads and writes game definitions from Lua through wrappers around a native data file, and
 * checks the results as text. The fixture wraps a small file of two units, one based on the other,
 * as the global "data", and every test gets its own copy, so a write in one is not seen in
 * another. The loan test builds its own state and file instead, because it has to end the loan
 * while Lua still holds on to the wrappers.
 */
#include "Game/Shell/Lua/NativeDataAccess.h"
#include "Platform/Lua/State.h"
#include "Tests/Engine/Definitions/Support/GameData.h"
#include "Tests/Platform/Lua/Support/LuaChecks.h"

#include <gtest/gtest.h>

namespace ZEVO::Testing {
namespace {

namespace Lua = Platform::Lua;

struct NativeData : testing::Test {
    NativeData()
    {
        // Veteran names Soldier as its base and sets only its level, so its display name "Sol" and
        // its maximum health of 40 can only come through inheritance.
        state.Globals().Set("data", Tolvane::WrapNativeDataFile(MakeDataFile({R"({
            "units": {"Soldier": {"level": 2, "displayName": "Sol", "dependentSpriteAssets": ["a", "b"],
                                  "components": {"health": {"maxHealth": 40}}},
                      "Veteran": {"baseUnit": "Soldier", "level": 5}}})"})));
    }

    Lua::State state{Lua::Libraries::Standard};
};

TEST_F(NativeData, ReadsDefinitionsInPlaceWithInheritance)
{
    // Field names match whatever their case. Lists count from 1 as Lua tables do, so with two
    // entries the indices 0 and 3 both give nil. An unknown unit is nil too, not an error.
    ExpectLua(state, {{"data.Units:Get('Soldier').level", "2"},
                      {"data.Units:Get('Soldier').LEVEL", "2"},
                      {"data.Units:Get('Soldier').Level", "2"},
                      {"data.Units:Get('Veteran').displayName", "Sol"},
                      {"data.Units:Get('Veteran').components.health.maxHealth", "40"},
                      {"data.Units:Get('Nobody')", "nil"},
                      {"data.Units:Get('Soldier').dependentSpriteAssets[1]", "a"},
                      {"data.Units:Get('Soldier').dependentSpriteAssets[0]", "nil"},
                      {"data.Units:Get('Soldier').dependentSpriteAssets[3]", "nil"},
                      {"(function() local names = {} for name in pairs(data.Units) do names[#names + 1] = name end "
                       "return table.concat(names, ',') end)()",
                       "Soldier,Veteran"}});
}

// Each write is followed by a new Get, which shows that it landed in the data and not just in the
// wrapper. An integer field drops the fraction, so 3.7 is read back as 3.
TEST_F(NativeData, WritesChangeTheDataForEveryLaterReader)
{
    ExpectLua(state,
              {{"(function() data.Units:Get('Soldier').level = 3.7 end)()", ""},
               {"data.Units:Get('Soldier').level", "3"},
               {"(function() data.Units:Get('Soldier').displayName = 'Ada' end)()", ""},
               {"data.Units:Get('Soldier').displayName", "Ada"},
               {"(function() local list = data.Units:Get('Soldier').dependentSpriteAssets list:Clear() list:Add('c') "
                "return list[1], list[2] end)()",
                "c,nil"}});
}

TEST(NativeDataLoan, WhatTheGameCodeKeepsOfALentFileFailsOnceTheLoanHasEnded)
{
    Lua::State state{Lua::Libraries::Standard};
    const std::shared_ptr<Engine::Native::NativeDataFile> file =
        MakeDataFile({R"({"units": {"Soldier": {"level": 2, "dependentSpriteAssets": ["a"]}}})"});
    {
        // The loan lasts as long as this object, so the inner block ends it while the globals set
        // from Lua live on. The file itself stays alive in the outer scope, which means the errors
        // below come from the end of the loan and not from the data being destroyed.
        const Tolvane::LentDataFile lent = Tolvane::LendNativeDataFile(*file);
        state.Globals().Set("data", lent.Value);
        state.Run("soldier = data.Units:Get('Soldier') units = data.Units assets = soldier.dependentSpriteAssets");
        ExpectLua(state, {{"soldier.level", "2"}});
    }
    const char* gone = "error: The game data was lent to the game code for one call only, and is gone.";
    // Covers reading, writing, calling, iterating and indexing, since each wrapper taken during
    // the loan must check for itself. Only the start of the message is compared.
    for (const char* late : {"data.Units", "soldier.level", "(function() soldier.level = 3 end)()",
                             "units:Get('Soldier')", "pairs(units)", "assets[1]"})
        EXPECT_EQ(Evaluate(state, late).substr(0, std::string_view(gone).size()), gone) << late;
}

// All cases share one state, so the last one also shows that the refused writes of 'x' and nil
// left the level at 2.
TEST_F(NativeData, MisuseIsALuaErrorThatSaysWhat)
{
    ExpectLua(
        state,
        {{"data.Nothing", "error: Unhandled field: Nothing"},
         {"data[1]", "error: Unhandled field: 1"},
         {"data[true]", "error: Invalid access."},
         {"data.Units[false]", "error: Invalid access."},
         {"data.Units:Get('Soldier')[{}]", "error: Invalid access."},
         {"(function() data.Units = 1 end)()", "error: Cannot use setter."},
         {"pairs(data)", "error: Cannot iterator NativeDataFile"},
         {"data.Units.Count", "error: Unknown field in DictionaryWrapper: Count"},
         {"pairs(data.Units:Get('Soldier'))", "error: pairs is not supported on type NativeProtoWrapper"},
         {"data.Units:Get('Soldier').health", "error: Field doesn't exist: health on"},
         {"(function() data.Units:Get('Soldier').level = 'x' end)()", "error: Unsupported numeric value: string"},
         {"(function() data.Units:Get('Soldier').level = nil end)()", "error: Unsupported numeric value: nil"},
         {"(function() data.Units:Get('Soldier').components = {} end)()", "error: Message fields are not supported."},
         {"(function() data.Units:Get('Soldier').dependentSpriteAssets = {} end)()",
          "error: Map and repeated fields are not supported."},
         {"data.Units:Get('Soldier').level", "2"}});
}

} // namespace
} // namespace ZEVO::Testing
