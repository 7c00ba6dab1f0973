#pragma once

#include "Engine/Simulation/Input/Messages.h"

namespace ZEVO::Engine::Simulation {

/// Logs every value that differs between two snapshots of the units, field by field, and a summary line for each
/// hashed type. Units are matched by their handles. Throws `std::runtime_error` on a malformed snapshot.
void ReportSnapshotDifferences(const FrameSnapshot& recorded, const FrameSnapshot& runtime);

} // namespace ZEVO::Engine::Simulation
