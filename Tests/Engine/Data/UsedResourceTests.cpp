/*
 * Loads small levels from JSON, Lua and XML and compares the names, actors and log lines that come
 * out. The first tests follow how use spreads from the level's entities, scripts and UI to units,
 * effects, actors and files. The later ones check how actors are put together from their own
 * events and macros, and what is logged when they are faulty. Expected lists are matched in order,
 * so a change in the order of collecting or checking fails them too.
 */
#include "Engine/Data/Actors/ActorData.h"
#include "Tests/Engine/Data/Support/TestLevel.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine {
namespace {

using testing::ElementsAre;
using Testing::LoadSharedData;

// Keeps the set's own order, which the expectations depend on, and drops the empty name so that
// they list real names only.
std::vector<std::string> Loaded(const NameSet& used)
{
    std::vector<std::string> names(used.begin(), used.end());
    std::erase(names, "");
    return names;
}

// The one sound root is the unit Tower. It leads to Bow, Bow to Shoot, Shoot to Arrow and Learn,
// Learn to the upgrade Up, and Up to Ranged, which it modifies. Shoot also names itself as its
// start effect, so the search has to stop at names it has already seen. Axe and both entries
// called Spare are reached by nothing.
TEST(UsedResources, AreAllThatTheRootsReach)
{
    Testing::LogCapture log;
    const auto data =
        LoadSharedData({.Definitions = R"({
        "units": {"Tower": {"ingameIcon": "icon", "references": {"weaponList": ["Bow"]}}, "Arrow": {}, "Spare": {}},
        "weapons": {"Bow": {"effect": "Shoot"}, "Axe": {}},
        "effects": {"Shoot": {"launchMissile": {"missileUnit": "Arrow", "effect": "Learn", "startEffect": "Shoot"}},
                    "Learn": {"modifyUpgradeLevel": {"name": "Up"}}, "Ranged": {"damage": {}}, "Spare": {"kill": {}}},
        "upgrades": {"Up": {"effectModificationRanges": [{"effectModifications": [
            {"effect": "Ranged", "modification": {"path": ["debugLogContext"], "value": {"boolValue": true}}}]}]}},
        "actorEventMacros": {"Twang": {"events": [{"actorTerm": {"unitWeaponStart": {"weapon": "Bow"}},
                                                   "actions": [{"create": {}}, {"playSound": {"soundName": "twang"}}]}]}},
        "actors": {
            "Tower": {"unitActor": {"resource": {"type": "PropModel", "name": "tower"}}},
            "Arrow": {"unitActor": {"resource": {"type": "propmodel", "name": "arrow"}}},
            "Trail": {"actionActor": {"effect": "Shoot", "launchModel": "Puff"}},
            "Puff": {"modelActor": {"resource": {"type": "Sprite", "name": "puff"}}},
            "String": {"modelActor": {"resource": {"type": "None"}, "eventMacros": ["Twang"]}},
            "Chop": {"modelActor": {"events": [{"actorTerm": {"unitWeaponStart": {"weapon": "Axe"}},
                                                "actions": [{"create": {}}]}]}}}})",
                        .GameEntityList = R"({"GameEntityList": [{"UnitName": "Tower"}, {"UnitName": "Gone"}]})",
                        .Prune = true});
    const UsedData& used = data->Used;
    EXPECT_THAT(log.Errors, ElementsAre("Cannot find referenced unit: Gone used by GameEntityList(Terrain)"));
    // Gone has no definition and is logged, but its name stays in the set, and it turns up among
    // the actors as well.
    EXPECT_THAT(Loaded(used.UsedUnits), ElementsAre("Tower", "Arrow", "Gone"));
    EXPECT_THAT(Loaded(used.UsedEffects), ElementsAre("Shoot", "Learn", "Ranged"));
    // Units bring in the actors of the same name. Trail follows from the effect Shoot, Puff from
    // Trail's launch model, and String from the macro that creates it when Bow starts. Chop waits
    // for Axe, which is not used, and so stays out.
    EXPECT_THAT(Loaded(used.UsedActors), ElementsAre("Tower", "Arrow", "Gone", "Trail", "Puff", "String"));
    EXPECT_THAT(Loaded(used.ResourcesOf(ActorResourceType::Sprite)), ElementsAre("icon", "puff"));
    // The actor Arrow is used, but its type is written "propmodel" in lower case, so its resource
    // does not count as a PropModel. No error is logged for it.
    EXPECT_THAT(Loaded(used.ResourcesOf(ActorResourceType::PropModel)), ElementsAre("tower"));

    data->Available.SoundNames = {"twang", "moo"};
    // The sound is played by the macro Twang alone, so this holds only if macro events are
    // searched along with an actor's own.
    EXPECT_FALSE(data->NotUsed({ActorResourceType::Sound, "twang"}));
    EXPECT_TRUE(data->NotUsed({ActorResourceType::Sound, "moo"}));
}

TEST(UsedResources, ScriptsAndUiDeclareThem)
{
    Testing::LogCapture log;
    // Spaces and line breaks around the dot and the brackets are allowed, and either kind of quote
    // may enclose the other. A lower-case prefix, a longer function name, a joined string and an
    // unclosed one all declare nothing.
    const auto data = LoadSharedData({.Script = "ZEVO \n. Texture ( 'a' ) ZEVO.Texture(\"it's\") ZEVO.Font('f') "
                                                "zevo.Texture('no') ZEVO.Texture('') ZEVO.Texture('no' .. x) "
                                                "ZEVO.Textures('no') ZEVO.Texture('x/y') ZEVO.Texture('open",
                                      .UiXml = R"(<UI><Box><Constant name="k"><![CDATA[first]]></Constant></Box>
                                          <Constant name="k" value="second"/><A backgroundImage="@k"/>
                                          <A backgroundImage="@gone"/><A backgroundImage=""/><A backgroundImage="b"/></UI>)"});
    // The script's names come before those of the UI. For "@k" the first constant in the document
    // wins, though it is nested deeper and holds its value as CDATA rather than in an attribute.
    EXPECT_THAT(Loaded(data->Used.ResourcesOf(ActorResourceType::Sprite)), ElementsAre("a", "it's", "first", "b"));
    // Each resource remembers where it was first declared; "level" is the name the test loader
    // gives to the script.
    EXPECT_EQ(data->Used.ResourcesPathDic.At(ActorResourceType::Sprite).At("a"), "Trigger: level");
    EXPECT_THAT(Loaded(data->UsedFonts), ElementsAre("f"));
    EXPECT_THAT(log.Errors, ElementsAre("x/y contains Invalid File Name Characters!",
                                        "Constant named gone used in backgroundImage=\"@gone\" doesn't exist!"));

    // XML that does not parse leaves no document behind, and the load still returns its data.
    EXPECT_TRUE(LoadSharedData({.UiXml = "<UI>"})->UiXmlDocuments().empty());
    EXPECT_EQ(log.Errors.back(), "Failed to parse XML UI");
}

TEST(UsedResources, AConstantNestedDeepInTheUiIsFound)
{
    // Deep enough that a walk which called itself for each level would need 100,000 nested calls
    // and could exhaust the stack.
    constexpr int Depth = 100000;
    std::string xml = "<UI>";
    for (int i = 0; i < Depth; ++i)
        xml += "<B>";
    // The inner constant sits inside another constant, and is not registered: the reference to it
    // below is logged as missing.
    xml += R"(<Constant name="k" value="deep"><Constant name="inner" value="no"/></Constant>)";
    for (int i = 0; i < Depth; ++i)
        xml += "</B>";
    xml += R"(<Constant name="k" value="later"/><A backgroundImage="@k"/><A backgroundImage="@inner"/></UI>)";
    Testing::LogCapture log;
    const auto data = LoadSharedData({.UiXml = xml});
    EXPECT_THAT(Loaded(data->Used.ResourcesOf(ActorResourceType::Sprite)), ElementsAre("deep"));
    EXPECT_THAT(log.Errors, ElementsAre("Constant named inner used in backgroundImage=\"@inner\" doesn't exist!"));
}

// The actor's own events are UnitSpawn without an index, UnitDeath with 2 and UnitWalk with 1. The
// macro's BehaviorOn also has index 2 and takes the place of UnitDeath, while AnimationFinish has
// no index and goes to the end.
TEST(Actors, MacroEventsReplaceThoseOfTheSameIndex)
{
    const auto data = LoadSharedData(R"({"units": {"Cow": {}}, "behaviors": {"Wet": {}},
        "actorEventMacros": {"M": {"events": [{"index": 2, "actorTerm": {"behaviorOn": {"behavior": "Wet"}}},
                                              {"actorTerm": {"animationFinish": {"clip": 7}}}]}},
        "actors": {"Cow": {"unitActor": {"resource": {"type": "Sprite"}, "eventMacros": ["M"],
            "hostSites": {"Head": {"offset": {"up": 2}}},
            "events": [{"actorTerm": {"unitSpawn": {}}}, {"index": 2, "actorTerm": {"unitDeath": {}}},
                       {"index": 1, "actorTerm": {"unitWalk": {}}}]}}}})");
    const ActorInfo& cow = *data->ActorData.GetActorInfo("Cow");
    std::vector<ActorEventType> types;
    for (const ActorActionTerm& term : cow.ActionItems)
        types.push_back(term.EventType);
    using enum ActorEventType;
    // The replacement stays in the second place, ahead of UnitWalk with index 1, so events are not
    // sorted by index. The assertion stops the test on a mismatch, before the list is read by
    // position below.
    ASSERT_THAT(types, ElementsAre(UnitSpawn, BehaviorOn, UnitWalk, AnimationFinish));
    EXPECT_EQ(cow.ActionItems[1].BehaviorRef.Id(), 1);
    EXPECT_EQ(cow.ActionItems[3].ClipId, 7);
    EXPECT_EQ(cow.UnitActorUnitTypeId, 1);
    // The definition gives no scale, so this is the default.
    EXPECT_EQ(cow.ModelScale, 1);
    // With no rotation, the offset of 2 upwards is simply added: (1, 0, 0) becomes (1, 2, 0).
    EXPECT_EQ(cow.HostSites.At("Head").CalculatePosition({1, 0, 0}, FQuaternion::identity), FVector(1, 2, 0));
}

TEST(Actors, FaultsAreLogged)
{
    Testing::LogCapture log;
    // Each actor is faulty in its own way: A has no type, B refers to a wrong and to a missing
    // model, C has a bad resource, macro and events, and D an empty site operation.
    const auto data = LoadSharedData(R"({"effects": {"Chip": {"simpleDamage": {}}}, "actors": {"A": {},
        "B": {"actionActor": {"effect": "Chip", "impactModel": "C", "beamModel": "x"}},
        "C": {"unitActor": {"resource": {"type": "Hologram", "name": "c"}, "eventMacros": ["x"],
                            "events": [{}, {"actorTerm": {"unitWeaponStop": {"weapon": "x"}}}]}},
        "D": {"siteOperation": {}}}})");
    // A is refused for its type but still takes up the first id, so the ids of later actors do not
    // shift.
    EXPECT_EQ(data->ActorData.IdOf("B"), 2);
    // The lines follow the order of the checks, not that of the actors: C's resource is reported
    // early, its macro and events only after B's references. One fault does not keep the others
    // from being found, and the summary comes last.
    EXPECT_THAT(log.Errors,
                ElementsAre("Actor <A> has an unknown actor type: None",
                            "Actor Data Error: Unknown resource type <Hologram> in c",
                            "Actor 'D' has an invalid site operation type 'None'",
                            "A ModelActor is expected in B.ImpactModel but C is a UnitActor",
                            "Invalid model actor reference x used in B.BeamModle",
                            "Action actor won't be triggered because its effect Chip doesn't fire actor events.",
                            "C used invalid actor event macro: x",
                            "Actor Data Error: Unknown event term <None> on actor C.",
                            "Actor validation failed for C with invalid weapon name x",
                            "Game data has errors. The game may not run correctly!"));
}

} // namespace
} // namespace ZEVO::Engine
