#pragma once

#include "Engine/Simulation/Input/InputPorts.h"

namespace ZEVO::Engine::Simulation {

struct FrameInput;

/// Turns each input of the frame into one call of `actions`, by ascending player index and then in the order sent.
/// An input that is malformed, speaks for another player than its sender or orders another player's unit is logged
/// and skipped.
void ProcessInputs(const FrameInput& frame, const World& world, InputActions& actions);

} // namespace ZEVO::Engine::Simulation
