#pragma once

// Host commands: a name and arguments for the game around the level, which it may answer at once or later
// (`SendWithAnswer`, HostAnswers.cpp). An answer comes back through the input queue, so that it reaches the script in a
// later frame and a replay finds it without the game.

#include "Engine/Scripting/ScriptingApi.h"
#include "Platform/Core/Json.h"

namespace ZEVO::Engine::UI {
class MatchHud;
class UiManager;
} // namespace ZEVO::Engine::UI

// Host commands: a name and arguments for the game around the level, which it may answer at once or later. An answer
// comes back through the input queue, so that it reaches the script in a later frame and a replay finds it without the
// game.
namespace ZEVO::Engine::Scripting {

class ScriptHost;

/// How a command's answer becomes the value of its callback.
enum class AnswerKind { Integer, Text, JsonTable };

/// Sends `command` with an answer function and then four arguments, nil where `arguments` has none. Every answer goes
/// to the callback `instanceId`; one that comes after the level has ended is dropped.
void SendWithAnswer(ScriptingApi& side, std::string command, int instanceId, AnswerKind kind,
                    Platform::Json::Array arguments = {});
/// Registers `callback` for one answer, then sends. A callback that is no function throws, and nothing is sent.
void AskOnce(ScriptingApi& side, std::string command, Lua::Value callback, AnswerKind kind,
             Platform::Json::Array arguments = {});
/// The same for any number of answers, each a table.
void Subscribe(ScriptingApi& side, std::string command, Lua::Value callback, Platform::Json::Array arguments = {});
/// The game's answer at once, or null.
Platform::Json Send(ScriptingApi& side, std::string_view command, Platform::Json::Array arguments = {});

/// What the side's script engine reaches of the game: analytics and the player's settings.
ScriptHost& HostOf(const ScriptingApi& side);

/// Whole seconds since 1970, UTC, now.
std::int64_t UnixSeconds();

/// The root of the level's interface on this machine; null where the side shows none.
UI::UiManager* UiManagerOf(const ScriptingApi& side);
/// The built-in HUD, through which the game hands over levels and tells of focus; null where the side shows none.
UI::MatchHud* MatchHudOf(const ScriptingApi& side);

} // namespace ZEVO::Engine::Scripting
