// Animated models are always drawn in batches, with a tint for each instance.

#define SCRIPTDRAW
#include "Include/ToonLit.glsl"
