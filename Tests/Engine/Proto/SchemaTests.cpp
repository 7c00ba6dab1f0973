/*
 * Pins the engine's message schemas so that an accidental change of a field number, type or name
 * fails a test. One test compares descriptor names, sizes and counts; the others give a message
 * type, its JSON and the exact bytes expected for it. Stored and transmitted data depends on those
 * bytes, so a differing byte means older data would be read differently.
 */
#include "Engine/Proto/actor_action.pb.h"
#include "Engine/Proto/multiplayer.pb.h"
#include "Engine/Proto/package_info.pb.h"
#include "Tests/Engine/Proto/Support/SchemaChecks.h"

#include <gtest/gtest.h>

namespace ZEVO::Testing {
namespace {

using namespace zevo::engine::proto;
using OneInput = InputDataEvent::OneInput;

TEST(EngineSchemas, KeepTheirPublishedShape)
{
    // The name is part of the descriptor, so moving the schema file to another path is noticed as
    // well.
    EXPECT_EQ(ActorExpressions::descriptor()->file()->name(), "zevo/engine/actor_expression.proto");
    EXPECT_EQ(PublishedSize(*ActorExpressions::descriptor()->file()), 5782u);
    EXPECT_EQ(PublishedSize(*ReplayRecord::descriptor()->file()), 9119u);
    EXPECT_EQ(PublishedSize(*PackageInfo::descriptor()->file()), 237u);
    // Adding or removing a single action changes this count, even where no sample below uses it.
    EXPECT_EQ(ActorAction::descriptor()->field_count(), 38);
    EXPECT_EQ(ActorAction::descriptor()->nested_type_count(), 40);
    EXPECT_EQ(KeyCode_descriptor()->value_count(), 144);
}

TEST(EngineSchemas, EncodeActorActions)
{
    // Zeros are written because these fields track presence; 255 needs two varint bytes, ff01.
    ExpectForms(TintColor(), R"({ "r": 255, "g": 0, "b": 0 })", "08ff01 1000 1800");
    // A negative int32 is sign-extended to 64 bits, so -1 takes ten bytes after its tag.
    ExpectForms(TeamColor(), R"({ "a": -1 })", "20 ffffffffffffffffff01");
    ExpectForms(PriorityLabel(), R"({ "label": "" })", "0a00");
    ExpectForms(ActorAction(), "{ }", "");
    // An empty member still writes its tag and a zero length; that is how the chosen case
    // survives, unlike the empty action above.
    ExpectForms(ActorAction(), R"({ "stopAnimation": { } })", "1200");
    // Field numbers above 15 need a longer tag: ca02 is 330, or 41 * 8 + 2, so field 41 with a
    // length.
    ExpectForms(ActorAction(), R"({ "setModel": { } })", "ca0200");
    ExpectForms(ActorAction::PlayAnimationWithDuration(),
                R"({ "clipId": 7, "speedAdditiveFactor": 0, "clipDuration": 2, "useRealTimer": true })",
                "0807 110000000000000000 190000000000000040 2001");
    // d03e is 8016, or 1002 * 8, so eventId is field 1002, far from its neighbours.
    ExpectForms(ActorAction::SendCustomEvent(), R"({ "actor": "a", "identifier": "hit", "eventId": 5 })",
                "0a0161 1203686974 d03e05");
    ExpectForms(ActorAction::DebugLog(), R"({ "type": "ERROR", "message": "hi" })", "0802 12026869");
    ExpectForms(ActorAction::CreateActor(),
                R"({ "actor": "fx1", "hostSiteOperations": [ "op" ], "aliases": [ "x", "y" ] })",
                "0a03667831 1a026f70 220178 220179");
    ExpectForms(ActorAction::SetTintColor(), R"({ "actor": "a", "duration": 0.5, "ease": "OUT_QUAD" })",
                "0a0161 21000000000000e03f 2805");
    ExpectForms(ActorAction::SetModelScale(),
                R"({ "modelScale": 2, "duration": 0.5, "modelScaleExpression": [ { } ], "ease": "IN_OUT_FLASH" })",
                "110000000000000040 19000000000000e03f 2200 2822");
    ExpectForms(ActorExpressions::Expression(), R"({ "unitTeamId": { } })", "c20100");
    ExpectForms(ActorExpressions::Value(), R"({ "addExpressions": { } })", "aa0600");
    ExpectForms(ActorExpressions::CompareExpression(), R"({ "op": 12 })", "100c");
}

TEST(EngineSchemas, EncodeInputs)
{
    // 300 is split into seven-bit groups, low one first: ac02 is 44 + 2 * 128.
    ExpectForms(InputDataEvent(), R"({ "frame": 0, "timestamp": "300" })", "0800 20ac02");
    // "Entity" keeps its capital; the JSON name is matched by case.
    ExpectForms(OneInput(), R"({ "selectUnit": { "Entity": 7 } })", "0a020807");
    ExpectForms(OneInput(), R"({ "startWaves": { } })", "820100");
    ExpectForms(OneInput(), R"({ "joystickTap": { "joystickId": 2, "player": 1 } })", "ba0104 0802 5801");
    ExpectForms(OneInput::TextCommand(), R"({ "command": "", "player": 0 })", "0a00 5800");
    ExpectForms(OneInput::JoystickEvent(), R"({ "horizontal": 1, "vertical": -0.5, "joystickId": 0, "player": 1 })",
                "0d0000803f 15000000bf 1800 5801");
    // The position is ten bytes, two floats of five bytes with their tags; y is unset and takes no
    // space.
    ExpectForms(OneInput::MouseTrackingEvent(), R"({ "player": 1, "mousePosition": { "x": 2, "z": 3 } })",
                "0801 120a 0d00000040 1d00004040");
    // Strings repeat their tag for each item, while enums are packed behind one tag and a length
    // of 2.
    ExpectForms(OneInput::KeyMappedEvent(),
                R"({ "keyEventNames": [ "a", "b" ], "keyEventTypes": [ "DOWN", "UP" ], "player": 1 })",
                "0a0161 0a0162 12020001 5801");
    ExpectForms(OneInput::RunTriggerCallback(), R"({ "instanceId": 3, "callbackData": { "boolValue": true } })",
                "0803 12020801");
}

TEST(EngineSchemas, EncodeReplaysAndSettings)
{
    // The base64 text stands for the two bytes fb and ff.
    ExpectForms(ReplayRecord::MapData(), R"({ "pathFinding": "+/8=", "frameRate": 32, "projectSettings": { } })",
                "3202fbff 800120 aa0100");
    // The packed list is 11 bytes long: one for 1 and ten for -1.
    ExpectForms(ReplayRecord::CheckPointData(), R"({ "frameHashes": [ 1, -1 ] })", "0a0b 01 ffffffffffffffffff01");
    // Entries are written in the order they were added, z before a, and a's empty value is still
    // written as 1200.
    ExpectForms(ReplayRecord(), R"({ "checkPoints": { "z": { "frameHashes": [ 5 ] }, "a": { } } })",
                "1208 0a017a 12030a0105 1205 0a0161 1200");
    ExpectForms(ProjectSettings(),
                R"({ "graphics": { "useLegacyLighting": false }, "game": { "simulationFrameRate": "FPS_32" } })",
                "3a021800 4a020801");
    // 500 has no name in the enum, so it is read and written as a number and its value is kept.
    ExpectForms(InputSettings(), R"({ "keyMappings": [ { "key": "Mouse0" }, { "key": "Delete" }, { "key": 500 } ] })",
                "0a0310c302 0a02107f 0a0310f403");
}

} // namespace
} // namespace ZEVO::Testing
