/*
 * Runs script functions inside a small scripted game and checks what Lua returns, what the log
 * holds and what the simulation did. Level supplies the data, and the GameFunctions fixture starts
 * a game on it with a knight, a creep and a HUD that records its calls. Run executes Lua, Expect
 * compares printed results, and Play lets frames pass, which queued work needs before it shows.
 * The later tests build games of their own because they need another script, errors that are
 * logged and not thrown, or a replay. The last one calls the registered functions with bad
 * arguments that ArgumentFor derives from their parameter types.
 */
#include "Engine/Data/Actors/ActorData.h"
#include "Engine/Scripting/Api/ScriptFunctions.h"
#include "Engine/Scripting/Compiler/TriggerCompiler.h"
#include "Engine/Scripting/Compiler/UserDataCompiler.h"
#include "Engine/Scripting/ScriptHud.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/LocalInputProxy.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Engine/Simulation/Rules/EndGameSystem.h"
#include "Tests/Engine/Scripting/Support/ScriptedGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::Scripting {
namespace {

using namespace Testing;
using testing::ElementsAre;

// Builds the level the tests here share. The metatable lets scripts write CreateUnit for
// ZEVO.CreateUnit, and it is set before the caller's script is appended, so that script can use
// the short names too. 'Wet' is the one tag declared, which a later test relies on when it applies
// 'Dry'.
TestLevel Level(const std::string& script = "")
{
    // The expected results are worked out from these numbers: Ten takes 10 health, the Creep has
    // 30, the Knight has 100 with a shield of at most 8, and Smite costs 4 of at most 10 mana and
    // holds 2 charges. A change here moves the expectations of several tests.
    return {.Definitions = R"({
        "units": {
            "Knight": {"displayName": "Sir", "references": {"weaponList": ["Sword"], "abilityList": ["Smite"]},
                       "components": {"unitStats": {"radius": 0.25}, "movement": {"moveSpeed": 2}, "health": {"maxHealth": 100},
                                      "mana": {"maxMana": 10}, "shield": {"maxShield": 8}, "behavior": {"genericControllableUnit": {}}}},
            "Creep": {"components": {"unitStats": {"radius": 0.25}, "movement": {"moveSpeed": 2}, "health": {"maxHealth": 30},
                                     "behavior": {"tdTypes": {"behaviorType": "TD_CREEP"}}}}},
        "effects": {"Ten": {"damage": {"damageAmount": 10}},
                    "Burn": {"persistent": {"periodicCount": 1, "periodicDurations": [0.25], "periodicEffects": ["Ten"]}}},
        "weapons": {"Sword": {"effect": "Ten", "stats": {"period": 0.5, "range": 1, "scanRange": 3}}},
        "abilities": {"Smite": {"effect": "Ten", "abilityType": "TARGET", "cost": {"mana": 4}, "stats": {"range": 9, "period": 5, "maxCharge": 2}}},
        "behaviors": {"Rage": {"duration": 10, "maxStackCount": 5}},
        "localizationEntries": {"greet": {"text": "<{[a]} {[b]}>", "translations": {"en": {"text": "Hi {[a]}"}}}}})",
            .Waypoints = R"({"Road": {"Route": [[[-1,0,-10], [1,0,-10]], [[-1,0,10], [1,0,10]]]}})",
            .Script = "ZEVO.Tag('Wet') setmetatable(_G, {__index = ZEVO}) " + script};
}

// Notifications and targeting go into one list, so a test can check their order against each other
// as well as their content.
struct RecordingHud : ScriptHud {
    // The empty answer is how a test gets a key without a translation. Other keys come back in
    // angle brackets, which shows that a text came through the HUD and not from the level.
    std::string Translate(const std::string& key) override { return key == "nope" ? "" : "<" + key + ">"; }
    void ShowNotification(const std::string& message) override { Calls.push_back(message); }
    void ActivateAbilityForUnit(Entity, int) override { Calls.push_back("targeting"); }
    FVector2 TargetPosition() const override { return Pointer; }

    std::vector<std::string> Calls;
    FVector2 Pointer{3, 4};
};

// Knight and creep are Lua globals, so the scripts of a test can name them directly. The knight
// stands at (0, 0) facing along x, the creep at (0, 8).
struct GameFunctions : testing::Test {
    // The game plays before the units are made, so they enter a level that has already started.
    GameFunctions()
    {
        game.Play();
        game.Run("knight = CreateUnit(1, 1, 'Knight', 0, 0, 1, 0) creep = CreateUnit(-1, -1, 'Creep', 0, 8)");
    }

    LogCapture log;
    RecordingHud hud;
    // Has to stay below hud, whose address it takes: members are built in order and destroyed in
    // reverse, so the HUD outlives the game. With errors thrown, a failing call reaches Expect as
    // "error: ..." in place of a value. The presentation handler notes each command it receives.
    ScriptedGame game{Level(),
                      {.Presentation = "ZEVO.TriggerAddPresentationCommandEvent(function(c) note(c) end)",
                       .Options = {.ThrowTriggerErrorAsException = true, .Hud = &hud}}};
};

TEST_F(GameFunctions, PlainFormsActAtOnceAndAsyncFormsThroughTheQueue)
{
    // The plain calls show at once: gold is 0 + 5, health 500 is cut to the maximum of 100, and
    // shield 99 to 8. Lowering the maximum shield to 2 afterwards leaves the current 8 as it is
    // when read straight away.
    game.Run("SetGold(1, 0) AddGold(1, 5) AddGoldAsync(1, 7) SetHealth(knight, 500) AddHealthAsync(knight, -30)"
             "SetShield(knight, 99) SetMaxShield(knight, 2) SetUnitPosition2DAsync(knight, 5, 6) late = "
             "CreateChildUnitAsync(knight, 'Creep', 9, 9)");
    const char* state = "GetGold(1), GetHealth(knight), GetShield(knight), GetUnitPosition2D(knight), GetHealth(late), "
                        "UnitIsAlive(late)";
    // Nothing queued has happened yet. The handle of the late child is already valid and counts as
    // alive, but its health still reads 0.
    game.Expect({{state, "5,100.0,8.0,(0,0),0.0,true"}});
    game.Play();
    // After the frames the queue has run: 5 + 7 gold, 100 - 30 health, the new position, and a
    // child with the Creep's 30 health on its parent's team.
    game.Expect({{"GetGold(1), GetHealth(knight), GetUnitPosition2D(knight), GetHealth(late)", "12,70.0,(5,6),30.0"},
                 {"GetUnitTeamId(late)", "1"}});
}

TEST_F(GameFunctions, ReadAndChangeUnits)
{
    // Stacks and tags add up and charges are capped: Rage goes to 3 and back to 2, the tag counts
    // 2 + 1, and 9 charges become the 2 that Smite may hold. The weapon is added to the type
    // 'Creep', yet the creep that already exists gets it.
    game.Run("ApplyBehaviorToSelf(knight, 'Rage', 3) RemoveBehavior(knight, 'Rage', 1) ApplyTag(knight, 'Wet', 0, 2) "
             "ApplyTag(knight, 'Wet', 0, 1)"
             "SetAbilityCurrentCharge(knight, 'Smite', 9, true) SetUnitAbilityCooldown(knight, 'Smite', 1.5) "
             "AddUnitWeapon('Creep', 'Sword')"
             "CastAbilityEffect('Smite', knight, creep)");
    // The Creep has no displayName, so its type name is shown. ApplyModifier gives (4 + 1) * (1 +
    // 1) + 3 = 13, and the one cast of Ten leaves the creep 30 - 10 = 20 health. A search that
    // finds no unit returns UnitAny, not nil.
    game.Expect({{"GetUnitType(knight), GetUnitDisplayName(knight), GetUnitDisplayName(creep), GetUnitCategory(creep)",
                  "Knight,Sir,Creep,Unit"},
                 {"GetUnitFacing2D(knight).x > 0.99", "true"},
                 {"GetUnitBehaviorList(knight)[1].stack_count, GetUnitBehaviorStackCount(knight, 'Nope')", "2,0"},
                 {"GetUnitTagCount(knight, 'Wet'), GetUnitTagList(knight)[1].name, #GetUnitTagList(creep)", "3,Wet,0"},
                 {"GetUnitAbilityCurrentCharge(knight, 'Smite'), GetUnitAbilityCooldown(knight, 'Smite'), "
                  "GetAbilityCost('Smite').mana",
                  "2,1.5,4.0"},
                 {"GetUnitWeaponList(creep)[1], GetHealth(creep)", "Sword,20.0"},
                 {"ApplyModifier({scaled = 1, additive_factor = 1, unscaled = 3}, 4)", "13.0"},
                 {"FindUnitAtPosition('Creep', 0, 0) == creep, FindUnit('Nope') == UnitAny, #FindUnitsByTeamId(1)",
                  "true,true,1"}});

    game.Run("AttachUnit(creep, knight, {polar_offset = {yaw = 90, distance = 4}, orientation_type = 1})");
    game.Play(2);
    // Adding 0.5 before floor rounds to the nearest whole number, so a small error from turning
    // the angle into a position does not matter.
    game.Expect({{"math.floor(GetUnitPosition2D(creep).x - GetUnitPosition2D(knight).x + 0.5)", "4"}});
}

TEST_F(GameFunctions, RegionsAndRoutesKeepTheirAxesApart)
{
    // The sizes differ on purpose. Moved to (0, 7), a region of 2 by 6 covers x from -1 to 1 and y
    // from 4 to 10; with the axes swapped it would cover -3 to 3 and 6 to 8.
    game.Run("region = CreateRegion(20, 0, 2, 6) MoveRegion(region, 0, 7)");
    game.Play(2);
    // Both point checks would flip if width and height were exchanged: (0, 9.5) would fall outside
    // and (2.5, 7) inside. The creep at (0, 8) is in the region and the knight at the origin is
    // not. In the waypoint data the third coordinate becomes y, and a start position without a
    // second argument is the middle of the first pair, (0, -10), while 1 picks its end at x = 1.
    game.Expect({{"GetCenterOfRegion(region), GetSizeOfRegion(region)", "(0,7),(2,6)"},
                 {"CheckPointInRegion(region, 0, 9.5), CheckPointInRegion(region, 2.5, 7)", "true,false"},
                 {"#GetUnitsInRegion(region), GetUnitsInRegion(region)[1] == creep", "1,true"},
                 {"GetWaypointPaths(false)[1], #GetWaypointPaths(true)", "Road,1"},
                 {"GetWaypointPathStartPosition('Road'), GetWaypointPathStartPosition('Road', 1)", "(0,-10),(1,-10)"},
                 {"FindClosestPointOnRoad(3, -20, false)", "(0,-10)"}});
    // Removing a region a second time is no error, unlike hiding one that is gone.
    game.Run("EnableRoute('Road', false) RemoveRegion(region) RemoveRegion(region)");
    // With its one route disabled, the search has no road to offer and returns the point it was
    // given, while the path is still listed.
    game.Expect({{"FindClosestPointOnRoad(3, -20, false), #GetWaypointPaths(true)", "(3,-20),1"},
                 {"HideRegion(region)", "error: HideRegion called on an invalid region."}});
}

TEST_F(GameFunctions, SelectFollowPaceAndRecord)
{
    // Both pace values lie out of range, so that the reads below show the limits: a speed of -2
    // becomes 0 and a frequency of 10 becomes 4.
    game.Run("SelectUnit(knight) FollowUnit(knight, creep, 3, 0, 1) SetSpeedFactor(-2) SetUpdateFrequency(10)"
             "LogEndGameUnitsTotalHp('hp', {'Knight', 'Creep'})");
    game.Expect({{"IsUnitSelected(knight), IsUnitSelected(creep), IsUnitSelected(nil)", "true,false,false"},
                 {"GetSpeedFactor(), GetUpdateFrequency()", "0.0,4.0"}});
    // The statistic sums the health of both listed types: 100 for the knight and 30 for the creep.
    EXPECT_EQ(game.Sim.EndGame->GetEndGameStats().Find("hp")->AsDouble(), 130);
    // The speed has to return to 1 before the knight is expected to walk, since it was held at 0
    // above.
    game.Run("SetSpeedFactor(1) ClearUpdateFrequency() DeselectUnit(knight)");
    game.Play(16);
    // The creep stands straight ahead along y, so growth in x comes from the follow offset of 3.
    // At a move speed of 2 the knight covers about 2 units in these 16 frames, which is why the
    // bounds are small.
    game.Expect({{"IsUnitSelected(knight), GetUpdateFrequency()", "false,1.0"},
                 {"GetUnitPosition2D(knight).x > 0.2, GetUnitPosition2D(knight).y > 1", "true,true"}});
}

// Functions differ in how they treat a bad unit or name: some return a neutral value, some raise
// an error, and some do nothing. Scripts can depend on either, so the table pins each one down,
// wording and spelling included.
TEST_F(GameFunctions, EachFailsInItsOwnWay)
{
    game.Run("simple = CreateSimpleUnit(1, {type_name = 'Creep', max_health = 5}, {radius = 1}, 2, 3)");
    // Some expected errors stop before a part that varies, such as the entity number after "Unit
    // <". The failed CreateSimpleUnit leaves nothing behind, as the count for player 1 is still 1
    // after it. An unknown ability passes quietly through CastAbilityAtUnit but raises an error in
    // CastAbilityAtPosition; the parentheses around the second pcall keep its first result and
    // drop the message.
    game.Expect(
        {{"GetHealth(UnitAny), GetUnitType(nil), UnitIsAlive(nil)", "0.0,,false"},
         {"GetUnitPosition2D(simple), #FindSimpleUnitsByName('Creep')", "(2,3),1"},
         {"GetShield(simple)", "error: "},
         {"CreateSimpleUnit(1, {type_name = 'Nope'}, {}, 0, 0)", "error: Script: Error: \"Nope\" is not a valid"},
         {"#FindSimpleUnitsByPlayerId(1)", "1"},
         {"CreateUnit(1, 1, 'Nope', 0, 0)", "error: Script: Error: \"Nope\" is not a valid \"Unit\" type asset name."},
         {"SetMaxHealth(knight, -0.5)", "error: SetMaxHealth error: value <-0.5> cannot be negative number."},
         {"ApplyTag(nil, 'Dry', 0, 1)", "error: Script: ApplyTag error: \"Dry\" is undeclared Tag type asset."},
         {"IsUnitWeaponEnabled(creep, 'Sword')", "error: IsUnitWeaponEnabled error: Unit <"},
         {"pcall(CastAbilityAtUnit, 'Nope', knight, nil), (pcall(CastAbilityAtPosition, 'Nope', nil, 0, 0))",
          "true,false"},
         {"CreateEffectAtUnit('Ten', creep, UnitAny)", "error: Script: CreateEffect error, invalid caster "},
         {"GetCenterOfRegion(FindRegion('Nope'))", "error: GetCenterOfRegion called on an invalid region."},
         {"GetCurrentPlayerId()", "error: GetCurrentPlayerId can only be used in presentation scripts."},
         {"GetEffectHookFieldValue({})", "error: GetEffectHookFieldValue can only be used in a effect hook callback."},
         {"GetAnimationClipId('die')", "error: Animation clip name \"die\" was deprecated and replaced by \"death\"."},
         {"SendActorAction(knight, 0, ('x'):rep(32))",
          "error: Complied actor action has a target actor name too long"}});

    // In a game that does not throw, the same kinds of misuse give a fallback value and the script
    // goes on. 'die', an error above, yields a clip id here. The fixture's log also receives the
    // lines of this second game.
    ScriptedGame lenient(Level());
    lenient.Play();
    lenient.Expect({{"GetUnitWeaponList(nil), GetUnitsInRegion(nil), GetAnimationClipId('die')", "0,nil,1"}});
    EXPECT_TRUE(log.Contains("GetUnitWeaponList called on non-exist unit <"));
}

// UnitAny is the null entity and prints as Entity.Null. A function's message cannot be derived
// from its name: the plain and the queued bounty setters word it differently, RemoveBehavior
// reports as RemoveBehaviorCount, and SetUnitPosition3D as SetUnitPosition. The last row raises
// nothing: the 3D read gives the origin where the 2D read fails, and a filter passed as a unit has
// an empty type.
TEST_F(GameFunctions, AMissingUnitIsNamedInEachFunctionsOwnWords)
{
    game.Expect(
        {{"GetMaxShield(UnitAny)", "error: GetMaxShield error: unit <Entity.Null> does not exist."},
         {"SetGoldBounty(UnitAny, 1)", "error: SetGoldBounty called on non-exist unit Entity.Null."},
         {"SetGoldBountyAsync(UnitAny, 1)",
          "error: SetGoldBounty error: setting bounty of non-existing unit Entity.Null"},
         {"ApplyBehaviorCount(knight, UnitAny, knight, 'Rage', 1)",
          "error: ApplyBehaviorCount called on non-existing unit source Entity.Null"},
         {"RemoveBehavior(UnitAny, 'Rage')", "error: RemoveBehaviorCount called on non-existing unit 'Entity.Null'."},
         {"SetBehaviorDuration(UnitAny, 'Rage', 1, false)",
          "error: SetBehaviorDuration called on non-existing unit Entity.Null"},
         {"FollowUnit(knight, UnitAny, 0, 0, 3)", "error: FollowUnit error: targetUnit <Entity.Null> does not exist."},
         {"ClearFollowUnit(UnitAny)", "error: ClearFollowUnit error: unit <Entity.Null> does not exist."},
         {"CreateChildUnit(UnitAny, 'Creep', 0, 0)", "error: Script: Invalid parent <Entity.Null>."},
         {"ApplyWaypoint(UnitAny, 'Road', 0.5)",
          "error: ApplyWaypoint error: calling on non-existing unit Entity.Null"},
         {"ApplyWaypoint(knight, 'Nope', 0.5)", "error: ApplyWaypoint error: calling on non-existing waypoint Nope"},
         {"UnitHasAbility(UnitAny, 'Smite')",
          "error: Script: UnitHasAbility error: unit <Entity.Null> does not exist."},
         {"EnterTargetingMode(UnitAny, 'Smite')", "error: EnterTargetingMode error: non-existing unit Entity.Null"},
         {"CancelAbilities(UnitAny)", "error: CancelAbilities error: unit <Entity.Null> does not exist."},
         {"SetUnitPosition3D(UnitAny, 1, 2, 3)", "error: SetUnitPosition called on non-exist unit Entity.Null."},
         {"SetUnitPosition2DAsync(UnitAny, 1, 2)", "error: Unit Entity.Null doesn't exist"},
         {"UnitIsMoving(UnitAny)", "error: UnitIsMoving called on non-exist unit Entity.Null."},
         {"Attack(knight, UnitAny)", "error: Attack called to attack non-exist unit <Entity.Null>"},
         {"GetUnitPosition2D(UnitAny)", "error: GetUnitPosition2D called on non-exist unit."},
         {"GetUnitPosition3D(UnitAny), GetUnitType(CreateUnitFilter({name = 'Knight'}))", "(0,0,0),"}});
}

TEST_F(GameFunctions, AHooksFieldHoldsForOneApplicationAndAPlayersForGood)
{
    // The hook changes the amount once, guarded by the global hooked. Both applications still read
    // 10, because the change lasts only for the application in which it was made.
    game.Run(R"(amount = {'damage', 'damageAmount'}
        TriggerAddEffectHookEvent('Ten', function()
            note(GetEffectHookFieldValue(amount))
            if not hooked then hooked = true SetEffectHookFieldValue(amount, 1) end
        end, true)
        CreateEffectAtUnit('Ten', creep) CreateEffectAtUnit('Ten', creep))");
    game.Play();
    // The creep has lost 1 from the changed application and 10 from the other, so 30 - 11 = 19 is
    // noted first. The value set for player 1 then applies to an effect whose caster is the
    // knight, that player's unit.
    game.Run("note(GetHealth(creep)) SetEffectFieldValueForPlayer(1, 'Ten', amount, 2) CreateEffectAtUnit('Ten', "
             "creep, knight)");
    game.Play();
    EXPECT_THAT(game.Notes(), ElementsAre("10.0", "10.0", "19.0", "2.0"));
    // The player's 2 brings the creep to 17, yet the level data still reads 10, so the overwrite
    // is kept apart from it. A path may spell a field damageAmount or damage_amount. List items
    // count from 0, so '1' is already past the single weapon. A path that stops at 'units' is not
    // valid, and an enum value reads as an integer.
    game.Expect(
        {{"GetHealth(creep), GetValueFromDataPath({'effects', 'Ten', 'damage', 'damage_amount'}), GetEffectType('Ten')",
          "17.0,10.0,Damage"},
         {"math.type(GetValueFromDataPath({'abilities', 'Smite', 'abilityType'}))", "integer"},
         {"ValidateDataPath({'units'}), ValidateDataPath({'units', 'Nope', 'displayName'}), ValidateDataPath({})",
          "false,false,false"},
         {"GetValueFromDataPath({'units', 'Knight', 'references', 'weaponList', '0'})", "Sword"},
         {"GetValueFromDataPath({'units', 'Knight', 'references', 'weaponList', '1'})",
          "error: GetValueFromDataPath: [units.Knight.references.weaponList.1] is not a valid data path"}});
}

TEST_F(GameFunctions, AnOverwriteOfAnItemThatIsNotThereFailsInTheScript)
{
    // The list has one duration, so there is no item 5 to overwrite. The error is raised at this
    // call and not later, when the effect would run.
    game.Expect({{"SetEffectFieldValueForPlayer(1, 'Burn', {'persistent', 'periodicDurations', '5'}, 9)",
                  "error: Index out of range: 5"}});
    game.Run("SetEffectFieldValueForPlayer(1, 'Burn', {'persistent', 'periodicCount'}, 2)"
             "CreateEffectAtUnit('Burn', creep, knight)");
    // The overwritten count gives two hits of 10, so the creep falls from 30 to 10. With the count
    // of 1 from the data it would stay at 20. Both periods of 0.25 seconds fit into these 16
    // frames.
    game.Play(16);
    game.Expect({{"GetHealth(creep)", "10.0"}});
}

// The simulation has to run the same everywhere, so the presentation side may read from it and
// send it commands but must not change its state directly.
TEST_F(GameFunctions, TheSidesTalkWithoutSharingState)
{
    game.Run(
        "TriggerAddSimulationCommandEvent(1, function(c) note(c) end) ShareDataWithPresentation('k', {a = {5}})"
        "SendPresentationCommand(2, 'theirs') SendPresentationCommand(1, 'mine') region = CreateRegion(0, 0, 4, 4)");
    const auto& presentation = game.State(Side::Presentation);
    // The region was made on the simulation side. Its handle is copied over by the host, so that
    // both sides speak of the same region.
    presentation.Globals().Set("region", game.Run("return region"));
    // A copy taken before the presentation script draws a random point. It is compared with the
    // simulation's generator afterwards, so it must be taken first.
    FRandom before = game.Sim.Random;
    // Shared data can be read but not written, so the assignment fails inside pcall. The region is
    // 4 wide around 0, which bounds x by 2.
    ExpectLua(presentation,
              {{"ZEVO.GetSharedDataFromSimulation('k').a[1], ZEVO.GetSharedDataFromSimulation('x')", "5,nil"},
               {"(pcall(function() ZEVO.GetSharedDataFromSimulation('k').a = 1 end))", "false"},
               {"math.abs(ZEVO.GetRandomPointInRegion(region).x) <= 2", "true"}});
    // Equal next values mean that the random point did not advance the simulation's generator. The
    // temporary copy keeps this check from advancing it as well.
    EXPECT_EQ(FRandom(game.Sim.Random).Next(), before.Next());
    presentation.Run("ZEVO.SendSimulationCommand('go')");
    game.Play(2);
    EXPECT_THAT(game.Notes(), ElementsAre("go"));
    // The command for player 2 does not arrive here, as this game presents player 1.
    EXPECT_THAT(game.Notes(Side::Presentation), ElementsAre("mine"));
}

TEST_F(GameFunctions, ReachTheLocalPlayer)
{
    // Smite costs 4 mana. With 3 the HUD is asked to show the translated notice, and with exactly
    // 4 targeting begins.
    game.Run("SetMana(knight, 3) EnterTargetingMode(knight, 'Smite') SetMana(knight, 4) EnterTargetingMode(knight, "
             "'Smite')");
    EXPECT_THAT(hud.Calls, ElementsAre("<ui/ingame/not_enough_mana>", "targeting"));
    // An empty value leaves its placeholder in the text, so {[b]} stays. Compiling an action that
    // was seen before returns its earlier number, and the unknown key "x" makes no difference,
    // hence 0, 1, 0. Two kinds of action in one object are refused.
    game.Expect(
        {{"GetTranslationText('greet', {a = 1, b = ''})", "<1 {[b]}>"},
         {"GetMultiplayerGamePlayerId(1)", "-1"},
         {R"(CompileActorAction('{"destroy": {}}'), CompileActorAction('{}'), CompileActorAction('{"destroy": {}, "x": 1}'))",
          "0,1,0"},
         {R"(select(2, pcall(CompileActorAction, '{"playSound": {}, "stopMusic": {}}')))",
          "Multiple values specified for oneof oneof_actor_action"}});
    game.Run("SendActorAction(knight, 1, 'Hat')");
    EXPECT_STREQ(game.Outbox.Events(ActorEventType::CompiledActorAction).at(0).TargetActorName.data(), "Hat");
    // Number 0 is the destroy action compiled above.
    EXPECT_TRUE(game.Sim.Data.ActorData.GetCompiledActorAction(0).HasDestroy());
}

/// The presentation side asks the HUD, in the player's language; the simulation side reads the level's own text, and
/// a key that neither has is an error each time.
TEST_F(GameFunctions, TranslateOnlyOnThePresentationSideInThePlayersLanguage)
{
    // The bracketed text holds no placeholder, so the parameter a has nothing to replace.
    ExpectLua(game.State(Side::Presentation), {{"ZEVO.GetTranslationText('greet', {a = 1})", "<greet>"},
                                               {"(pcall(ZEVO.GetTranslationText, 'nope'))", "false"}});
    game.Expect({{"(pcall(GetTranslationText, 'nope'))", "false"}, {"GetTranslationText('')", ""}});
}

/// A missing key logs its first reports and then once that the others are not, while a level that throws its errors
/// gets one at every call.
TEST(ScriptedMatch, MissingTranslationsAreLoggedOnlySoOftenButThrownEveryTime)
{
    for (const bool throws : {false, true}) {
        // A new capture for each mode keeps the counts of the two rounds apart.
        LogCapture log;
        ScriptedGame game{Level(), {.Options = {.ThrowTriggerErrorAsException = throws}}};
        game.Play();
        for (const auto side : {Side::Simulation, Side::Presentation}) {
            // The 30 keys differ from one another, so the limit must count reports of this kind
            // and not repeats of one key. In the lenient mode the calls succeed, which leaves the
            // failure count at 0.
            EXPECT_EQ(game.State(side)
                          .Run("local failed = 0 for i = 1, 30 do if not pcall(ZEVO.GetTranslationText, 'k' .. i) then "
                               "failed = failed + 1 end end return failed")
                          .AsInteger(),
                      throws ? 30 : 0);
        }
        const auto reports = std::ranges::count_if(log.Errors, [](const std::string& line) {
            return line.find("GetTranslationText called with invalid translation key") != std::string::npos;
        });
        // Doubled because each side counts its own reports. The 30 calls must stay above
        // RepeatedReports, or the closing warning below would never be due.
        EXPECT_EQ(reports, throws ? 0 : 2 * ScriptContext::RepeatedReports) << throws;
        EXPECT_EQ(std::ranges::count_if(log.Warnings,
                                        [](const std::string& line) {
                                            return line.find("invalid translation keys; the others are not reported") !=
                                                   std::string::npos;
                                        }),
                  throws ? 0 : 2)
            << throws;
    }
}

// Plays a whole match from spawning to victory while recording it, then replays it and demands the
// same state hash at every step.
TEST(ScriptedMatch, SpawnsFightsWinsAndReplays)
{
    LogCapture log;
    // The knight's place depends on the pointer: at y = 4 it starts at 4 - 12 = -8, close to the
    // route's start at y = -10. The spawn trigger sends it against the creep, and a death ends the
    // match. The triggers are registered before StartWaves, so the first creep cannot slip past
    // them.
    const TestLevel level = Level(R"(OnMapStart(function()
        local knight = CreateUnit(1, 1, 'Knight', 0, GetMouseWorldPosition2D().y - 12)
        TriggerAddUnitSpawnEvent(CreateUnitFilter({name = 'Creep'}), function() Attack(knight, TriggeringUnit) end)
        TriggerAddUnitDiedEvent(UnitAny, function() SetVictoryForPlayer(1, GetUnitType(TriggeringUnit)) end)
        RegisterSpawnPattern('Fast', 0.1, 0.2, 0, 1)
        AddDynamicSpawnWaves(1, function() AddSpawnWave({groups = {{route_name = 'Road', unit = 'Creep', pattern = 'Fast', count = 1}}}) end)
        Wait(0.25)
        StartWaves()
    end))");
    const auto play = [&](FP pointer, std::unique_ptr<Simulation::InputProxy> source) {
        RecordingHud hud;
        // Set before the game is built, because the level reads the pointer as soon as the map
        // starts.
        hud.Pointer.y = pointer;
        ScriptedGame game(level, {.Options = {.Hud = &hud}});
        // The proxy goes in before the first step, so that recording or replay covers the match
        // from its beginning.
        game.Sim.Input->SetInputProxy(std::move(source));
        std::vector<std::int32_t> hashes;
        // The comma operator stores the hash before asking whether the match has ended, so the
        // last step is compared too.
        game.StepUntil([&] { return hashes.push_back(game.Hash()), game.Sim.EndGame->GameEnded(); });
        EXPECT_EQ(game.Sim.EndGame->GetEndStatusForPlayer(1), EndStatus::Victory);
        game.Sim.Input->Proxy().SaveReplay();
        return hashes;
    };
    using namespace Simulation;
    TempDirectory folder;
    // This run must finish first, as its SaveReplay writes the file that the next one loads.
    const auto hashes =
        play(4, std::make_unique<LocalInputProxy>(LocalInputOptions{
                    .Recording = true, .MapData = ReplayMapData(), .ReplayPath = folder / "match.zip"}));
    // Guards the comparison below against a match that ends almost at once and proves little.
    EXPECT_GT(hashes.size(), 20u);
    // The pointer is now at 0, which would put the knight at y = -12. Equal hashes therefore show
    // that the recorded pointer was used and not the HUD's.
    EXPECT_EQ(play(0, std::make_unique<ReplayInputProxy>(*ReplayFile::Load(folder / "match.zip"))), hashes);
    EXPECT_THAT(log.Errors, testing::IsEmpty());
}

TEST(ScriptedMatch, RunsVisualTriggersAndCustomData)
{
    LogCapture log;
    TestLevel level = Level();
    // The trigger fires after 2 seconds, waits 1 and delays its message by 3, so "done" is due
    // after 6. Instance A holds no number itself but refers to the instance named default.
    level.Overrides = {R"({
        "triggers": {"T": {"event": {"eventName": "TriggerAddTimerEventElapsed"}, "parameters": [{"value": {"literal": {"type": "NUMBER", "stringValue": "2"}}}],
            "statements": [{"functionCall": {"functionName": "Wait", "parameters": [{"literal": {"type": "NUMBER", "stringValue": "1"}}]}},
                           {"functionCall": {"functionName": "LogMessage", "async": true, "delay": {"literal": {"type": "NUMBER", "stringValue": "3"}},
                                             "parameters": [{"literal": {"type": "STRING", "stringValue": "done"}}]}}]}},
        "userDataValues": {"T": {"instances": {
            "A": {"object": {"userDataType": "T", "value": {"properties": [{"name": "n", "value": {"referencingUserDataValue": "default"}}]}}},
            "default": {"object": {"userDataType": "T", "value": {"properties": [{"name": "n", "value": {"number": {"value": 7}}}]}}}}}}})"};
    ScriptedGame game(level);
    // Triggers and user data are turned into Lua here and handed over before the first Play, so
    // the level starts with them.
    game.Sim.Data.GeneratedScriptData = {{TriggersChunkName, GenerateLuaFromTrigger(game.Sim.Data.ProtoData())}};
    game.Sim.Data.GeneratedUserData = GenerateUserDataScript(game.Sim.Data.ProtoData());
    // At 16 frames a second this stops at 5 seconds, before the message is due; the 2 seconds
    // played next carry the game past 6.
    game.Play(5 * 16);
    EXPECT_FALSE(log.Contains("Script: done"));
    game.Play(2 * 16);
    EXPECT_TRUE(log.Contains("Script: done"));
    // The 7 is stored in default and reaches A through the reference.
    game.Expect({{"GetCustomDataByInstance('T', 'A').n", "7"}});
}

/// Lua for each kind of argument.
struct Misuse {
    // A Lua expression, usually the name of a global that the test sets before the call.
    const char* Unit;
    // Lua source and not a number, so that "0/0" can stand for NaN.
    const char* Number = "1";
    /// For every argument.
    const char* All = nullptr;
    /// For the units after the first, if they differ.
    const char* OtherUnits = nullptr;
};

// Returns Lua source for one argument, calling itself for the parts of optional, list and record
// types. A list of units under a misuse with the unit dead becomes "{dead}". The kinds are right
// unless All is set, so that a call gets past the type checks and meets the bad value further in.
std::string ArgumentFor(std::string_view name, const Lua::TypeInfo& type, const Misuse& misuse)
{
    using Kind = Lua::TypeInfo::Kind;
    // Matched against the start of the parameter's name, so "effectName" gets 'Ten'. Real asset
    // names let the call go beyond its name lookup.
    constexpr std::pair<const char*, const char*> Names[] = {
        {"effect", "Ten"}, {"weapon", "Sword"}, {"ability", "Smite"}, {"behavior", "Rage"},
        {"tag", "Wet"},    {"route", "Road"},   {"waypoint", "Road"}};
    // Comes before the switch, so it replaces a whole record or list and not just the values
    // inside.
    if (misuse.All)
        return misuse.All;
    switch (type.Is) {
    case Kind::Bool:
        return "true";
    case Kind::Handle:
        return type.Name == "Region" ? "region" : misuse.Unit;
    case Kind::Any:
        return "function() end";
    case Kind::Optional:
        // Optional arguments are filled in too, so that the code behind them is reached.
        return ArgumentFor(name, *type.Element, misuse);
    case Kind::List:
        return "{" + ArgumentFor(name, *type.Element, misuse) + "}";
    case Kind::String:
        for (const auto& [prefix, value] : Names) {
            if (name.starts_with(prefix))
                return fmt::format("'{}'", value);
        }
        return "'Creep'";
    case Kind::Record: {
        std::string table = "{";
        // The quoted key in brackets is valid Lua for any field name, and Lua accepts the comma
        // after the last field.
        for (const auto& field : type.Fields)
            table += fmt::format("['{}'] = {},", field.Name, ArgumentFor(field.Name, *field.Type, misuse));
        return table + "}";
    }
    default:
        return misuse.Number;
    }
}

TEST(ScriptErrors, QuoteAHugeNameCutInEveryLine)
{
    LogCapture log;
    // Each round of the loop names the route in three failing calls, and one more call follows: 3
    // * 3 + 1 = 10 lines, the number expected at the end. The pcall keeps an error in AddSpawnWave
    // from ending the loop.
    ScriptedGame game(Level(R"(OnMapStart(function()
        local name = ('h'):rep(100000)
        local knight = CreateUnit(1, 1, 'Knight', 0, 0)
        RegisterSpawnPattern('Fast', 0.1, 0.2, 0, 1)
        for i = 1, 3 do
            pcall(AddSpawnWave, {groups = {{route_name = name, unit = 'Creep', pattern = 'Fast', count = 1}}})
            ApplyWaypoint(knight, name, 0)
            EnableRoute(name, true)
        end
        GetWaypointPathStartPosition(name, 0)
    end))"));
    game.Play(2);
    // The first 200 characters, an ellipsis and the full length in bytes.
    const std::string shown = std::string(200, 'h') + "\u2026 (100000 bytes)";
    EXPECT_TRUE(log.Contains("Invalid way point name: " + shown));
    EXPECT_TRUE(log.Contains("calling on non-existing waypoint " + shown));
    EXPECT_TRUE(log.Contains("Script: " + shown + " is not a valid route name."));
    EXPECT_TRUE(log.Contains("waypoint with name \"" + shown + "\" cannot be found."));
    int lines = 0;
    for (const auto* level : {&log.Errors, &log.Warnings, &log.Infos}) {
        for (const std::string& line : *level) {
            // Checked for every captured line, not just those that quote the name. A failure
            // prints the first 300 characters, so that an overlong line does not flood the report.
            EXPECT_LT(line.size(), 1024u) << line.substr(0, 300);
            lines += line.find(shown) != std::string::npos;
        }
    }
    EXPECT_GE(lines, 10);
}

// Calls every registered function with each misuse. A Lua error is fine, since pcall takes it; an
// exception out of Run or out of the frames that follow is not.
TEST(EveryScriptFunction, SurvivesMisuseAndSoDoesTheGame)
{
    LogCapture log;
    std::vector<Misuse> misuses = {
        {"knight"}, {"knight", "0/0"}, {"creep", "-1"}, {"creep", "1e30"}, {"knight", "-1e30"}};
    // Three ways for each doubtful unit: in every place, only in the first, and only after the
    // first. When the call runs, dead has been killed, unborn is merely queued for creation, and
    // simple belongs to the simple units.
    for (const char* unit : {"dead", "unborn", "simple"})
        misuses.insert(misuses.end(),
                       {{unit}, {.Unit = unit, .OtherUnits = "creep"}, {.Unit = "knight", .OtherUnits = unit}});
    // Unit is never read for these, because All wins in ArgumentFor.
    for (const char* value : {"nil", "'x'", "{{}}"})
        misuses.push_back({.Unit = "", .All = value});

    for (const FunctionInfo& function : ScriptFunctions().Functions) {
        ScriptedGame game(Level());
        game.Play();
        // A copy, because the loop over the parameters changes Unit.
        for (Misuse misuse : misuses) {
            // The text stays open, as in "pcall(ZEVO.SetHealth, knight, 1", until the closing
            // parenthesis is added in Run.
            std::string call = fmt::format("pcall(ZEVO.{}{}{}", function.SubApi ? function.SubApi : "",
                                           function.SubApi ? "." : "", function.Name);
            for (const ParameterInfo& parameter : function.Parameters) {
                call += ", " + ArgumentFor(parameter.Name, *parameter.Type, misuse);
                // Takes effect after the first unit argument has been written, so {knight, dead}
                // calls Attack with knight and then dead.
                if (parameter.Type->Name == "Unit" && misuse.OtherUnits)
                    misuse.Unit = misuse.OtherUnits;
            }
            // Each misuse meets units and a region of its own. Those of the one before go, in whatever state it left
            // them, so that the world keeps its size and every frame costs what the first did.
            game.Run(
                "if knight then for _, unit in ipairs({knight, creep, dead, unborn}) do pcall(RemoveUnit, unit) end "
                "pcall(RemoveSimpleUnit, simple) pcall(RemoveRegion, region) end "
                "knight = CreateUnit(1, 1, 'Knight', 0, 0) creep = CreateUnit(-1, -1, 'Creep', 0, 8) dead = "
                "CreateUnit(1, 1, 'Knight', 5, 0)"
                "KillUnit(dead) unborn = CreateUnitAsync(1, 1, 'Knight', 9, 0) region = CreateRegion(0, 0, 4, 4)"
                "simple = CreateSimpleUnit(1, {type_name = 'Creep', max_health = 5}, {radius = 1}, 2, 3) " +
                call + ")");
            // Damage may show only when later frames touch what the call left behind, so two of
            // them are played after each call.
            EXPECT_NO_THROW(game.Play(2)) << call;
        }
        log.Clear();
    }
}

} // namespace
} // namespace ZEVO::Engine::Scripting
