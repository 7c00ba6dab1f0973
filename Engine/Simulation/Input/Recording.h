#pragma once

// What the writers and the reader of a replay record share.

#include "Engine/Simulation/Input/Messages.h"

#include <optional>
#include <string>
#include <string_view>

namespace ZEVO::Engine::Simulation {

/// `text` as a message can carry it. Scripts can make any bytes, and one that is not UTF-8 would make a whole frame
/// or replay unreadable, so such bytes are replaced.
std::string WireText(std::string_view text);

void AppendTriggerFunctionCall(ReplayRecord& record, std::string_view name,
                               std::optional<std::string_view> returnValue);

/// Appends the snapshot of a frame, after an empty one for each earlier frame that has none.
void AppendSnapshot(CheckPointData& series, int frame, FrameSnapshot&& snapshot);

} // namespace ZEVO::Engine::Simulation
