// Decides how a host command carries its answer function and arguments; `TriggerCallbackManager::Answer`
// (Events/TriggerCallbackManager.cpp) delivers the answer.
#include "Engine/Scripting/Api/Game/HostAnswers.h"

#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Ui/ScriptedUi.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Truncate.h"

#include <chrono>

namespace ZEVO::Engine::Scripting {
namespace {

using Components::TableJson;
using Components::TriggerCallbackData;
using Platform::Json;

/// The answer function and the arguments after it.
constexpr std::size_t AnswerArguments = 4;

// Runs when the answer arrives, not when the command is sent, so a wrong type throws out of the
// answer function and before the callback is reached.
TriggerCallbackData ToCallbackData(AnswerKind kind, std::string_view command, const Json& answer)
{
    switch (kind) {
    case AnswerKind::Integer:
        // A null answer is no number either and throws too; it does not become 0.
        if (!answer.IsNumber())
            throw std::invalid_argument(fmt::format("The answer to {} must be a number.", command));
        return Platform::TruncateToInt32(answer.AsDouble());
    case AnswerKind::Text:
        // The answer input's text must not be nil: the callback stays registered and waits for a real answer.
        if (!answer.IsString())
            throw std::invalid_argument(fmt::format("The answer to {} must be a text.", command));
        return answer.AsString();
    case AnswerKind::JsonTable:
        // Null and empty text both mean that there is no table, and the callback data stays empty.
        if (answer.IsNull() || (answer.IsString() && answer.AsString().empty()))
            return std::monostate();
        // A string is taken as JSON already written and passed on unchanged; anything else is
        // written out as JSON. The object {"a":1} and a string with that same text thus give the
        // same result.
        return TableJson{answer.IsString() ? answer.AsString() : answer.Dump()};
    }
    // Each case above returns or throws, so only a value outside the enumerators gets here.
    return std::monostate();
}

} // namespace

void SendWithAnswer(ScriptingApi& side, std::string command, int instanceId, AnswerKind kind, Json::Array arguments)
{
    // Must come before the resize, which would silently cut off the surplus. One argument becomes
    // that argument and three nulls.
    if (arguments.size() > AnswerArguments)
        throw std::logic_error(fmt::format("{} takes at most {} arguments.", command, AnswerArguments));
    // The game finds each argument at its place, whichever were given.
    arguments.resize(AnswerArguments);
    // Runs long after this call, perhaps, so it has its own copy of the command's name. The engine
    // is held by reference only, and the alive token must be tested before that reference is used.
    ScriptHud::Answer answer = [&owner = side.Owner, alive = side.Alive(), instanceId, kind,
                                command](const Json& value) {
        if (alive.expired())
            return Platform::Log::Warning("The answer to {} came after its level had ended.", command);
        owner.Callbacks.Answer(instanceId, ToCallbackData(kind, command, value));
    };
    HudOf(side).SendCommandWithAnswer(command, std::move(answer), arguments);
}

// Registration comes first, because the answer function needs the id and the game may answer while
// the command is being sent.
void AskOnce(ScriptingApi& side, std::string command, Lua::Value callback, AnswerKind kind, Json::Array arguments)
{
    const int id = side.Owner.Callbacks.RegisterOnce(std::move(callback));
    SendWithAnswer(side, std::move(command), id, kind, std::move(arguments));
}

void Subscribe(ScriptingApi& side, std::string command, Lua::Value callback, Json::Array arguments)
{
    // A persistent registration keeps the id valid after the first answer.
    const int id = side.Owner.Callbacks.RegisterPersistent(std::move(callback));
    SendWithAnswer(side, std::move(command), id, AnswerKind::JsonTable, std::move(arguments));
}

Json Send(ScriptingApi& side, std::string_view command, Json::Array arguments)
{
    return HudOf(side).SendCommand(command, arguments);
}

ScriptHost& HostOf(const ScriptingApi& side)
{
    return side.Owner.Scripts().Host();
}

std::int64_t UnixSeconds()
{
    using namespace std::chrono;
    // Rounds down to the whole second, also for times before 1970, where a plain cast would round
    // towards zero.
    return floor<seconds>(system_clock::now().time_since_epoch()).count();
}

UI::UiManager* UiManagerOf(const ScriptingApi& side)
{
    // Gives null both for a side without an interface and for an interface of another kind.
    auto* ui = dynamic_cast<ScriptedUi*>(side.Owner.InGameUi());
    return ui ? &ui->Host().GetUiManager() : nullptr;
}

// Null has two causes: no interface manager, or a manager that has no HUD at the moment. Callers
// need only the one test.
UI::MatchHud* MatchHudOf(const ScriptingApi& side)
{
    UI::UiManager* ui = UiManagerOf(side);
    return ui ? ui->Hud : nullptr;
}

} // namespace ZEVO::Engine::Scripting
