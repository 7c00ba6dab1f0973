#pragma once

#include "Engine/Proto/multiplayer.pb.h"
#include "Engine/Simulation/Input/Messages.h"

#include <map>
#include <set>
#include <vector>

namespace ZEVO::Engine::Simulation {

/// What every player asks of one frame. The maps go by player index, which is the player's id minus 1.
struct FrameInput {
    /// Ordered, so that its order is the order in which the inputs apply: `ProcessInputs` (ProcessInputs.cpp) walks it,
    /// by ascending player index and then in the order sent.
    std::map<int, std::vector<OneInput>> PlayerInputs;
    /// In a match, when each of the player's uploads was sent, in Unix milliseconds.
    std::map<int, std::vector<std::int64_t>> PlayerInputTimestamps;
    /// A frame that names anyone here stops the match: it is a defeat, and its inputs do not apply.
    std::set<int> FinishedPlayers;
};

} // namespace ZEVO::Engine::Simulation
