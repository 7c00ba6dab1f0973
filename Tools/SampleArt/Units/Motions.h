#pragma once

// The motions of the sample's figures.

#include "Tools/SampleArt/Units/Rig.h"

namespace ZEVO::Tools {

/// Strides, swings the right arm, and dies by falling over.
Pose Walker(Clip clip, float t);
/// Beats its arms, dives to attack, and drops when it dies.
Pose Flyer(Clip clip, float t);
/// Stands on its root. The body looks about, the right arm recoils, and the whole collapses.
Pose Building(Clip clip, float t);
/// Rolls on the waves, and sinks.
Pose Vessel(Clip clip, float t);

} // namespace ZEVO::Tools
