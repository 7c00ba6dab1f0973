// What the writers and the reader of a replay record share; see Recording.h.

#include "Engine/Simulation/Input/Recording.h"

#include "Engine/Proto/multiplayer.pb.h"
#include "Platform/Core/Text.h"

namespace ZEVO::Engine::Simulation {

// Fills a replay record's messages in place. Names and return values go through `WireText` first,
// so a script's stray bytes cannot spoil the record.
std::string WireText(std::string_view text)
{
    return Platform::IsValidUtf8(text) ? std::string(text) : Platform::ToUtf8(Platform::ToUtf32(text));
}

void AppendTriggerFunctionCall(ReplayRecord& record, std::string_view name, std::optional<std::string_view> returnValue)
{
    auto& call = *record.mutable_trigger_function_call_data()->add_calls();
    call.set_name(WireText(name));
    // A call without a return value leaves the field unset, which replay reads as empty text.
    if (returnValue)
        call.set_return_value(WireText(*returnValue));
}

void AppendSnapshot(CheckPointData& series, int frame, FrameSnapshot&& snapshot)
{
    // A snapshot's index is its frame number: with 2 held and `frame` 5, empty ones fill 2 to 4.
    while (series.frame_snapshots_size() < frame)
        series.add_frame_snapshots();
    *series.add_frame_snapshots() = std::move(snapshot);
}

} // namespace ZEVO::Engine::Simulation
