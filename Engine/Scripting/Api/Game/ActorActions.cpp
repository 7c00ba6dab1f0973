// Script functions that compile and send actor actions; `ActorData::CompileActorAction` in Engine/Data compiles and
// counts them, and `CompiledActorActionEvent` (Engine/Components/ActorEvent.cpp) refuses a target actor's name longer
// than 31.
#include "Engine/Data/Actors/ActorData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Renderers/Models/AnimationClips.h"
#include "Engine/Proto/JsonReader.h"
#include "Engine/Proto/Wire.h"
#include "Engine/Proto/actor_action.pb.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/Simulation/Ports/ActorEvents.h"
#include "Engine/Simulation/Ports/Outbox.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Scripting {
namespace {

// An outdated name is reported but still works, as its replacement is looked up instead. A name
// with no clip is reported too and gives 0, so the script goes on.
int GetAnimationClipId(ScriptingApi& side, std::string_view name)
{
    if (const std::string_view replacement = Presentation::RenameClip(name); replacement != name) {
        side.ReportError(fmt::format("Animation clip name \"{}\" was deprecated and replaced by \"{}\".",
                                     Platform::Log::Name(name), replacement));
        // Set before the lookup, so that the search and a later error both use the current name.
        name = replacement;
    }
    const std::optional<int> id = Presentation::FindClipId(name);
    if (!id)
        side.ReportError(fmt::format("Cannot find clip id for clip name {}!", Platform::Log::Name(name)));
    return id.value_or(0);
}

// Reads the JSON into a message, encodes it and hands both to `ActorData`, which gives back the id
// that `SendActorAction` takes. Keys that the message does not know are skipped, not refused.
int CompileActorAction(ScriptingApi& side, std::string_view action)
{
    zevo::engine::proto::ActorAction message;
    Proto::ReadJson(action, message, {.UnknownKeys = Proto::UnknownKeyRule::Skip});
    const Platform::Bytes encoded = Proto::Encode(message);
    using Simulation::MaxCompiledActorActions;
    // The fourth argument is what this action counts towards the level's limit: one, plus one for
    // each KiB of its encoded size. An action of 3 KiB counts as 1 + 3 = 4.
    const std::optional<int> id = side.Sim.Data.ActorData.CompileActorAction(
        message, encoded, side.Sim.Data, 1 + Simulation::EntriesOfText(encoded.size()), MaxCompiledActorActions);
    // Having no id means that the limit would be passed. This throws instead of returning a
    // fallback number that a script could go on to send.
    if (!id)
        throw Simulation::LevelLimitError(
            fmt::format("The level's scripts would compile more than {} actor actions (each KiB of an action counted "
                        "as one more), the most that a level may compile.",
                        MaxCompiledActorActions));
    return *id;
}

// A unit that does not resolve drops the action with no message from here. Otherwise the event is
// enqueued in the outbox and not carried out in this call.
void SendActorAction(ScriptingApi& side, const Unit& unit, int compiledActorActionId, std::string_view targetActorName)
{
    const auto entity = Resolve(side, unit);
    if (!entity)
        return;
    side.Sim.Outbox.EnqueueActorEvent(CompiledActorActionEvent(*entity, compiledActorActionId, targetActorName));
}

} // namespace

void DeclareActorActions(Api api)
{
    api.Add("GetAnimationClipId", GetAnimationClipId, {"name"}).Doc("Actor");
    api.Add("CompileActorAction", CompileActorAction, {"action"}).Doc("Actor").Unrecorded();
    api.Add("SendActorAction", SendActorAction, {"unit", "compiledActorActionId", Arg("targetActorName") = nullptr})
        .Doc("Actor")
        .Unrecorded();
}

} // namespace ZEVO::Engine::Scripting
