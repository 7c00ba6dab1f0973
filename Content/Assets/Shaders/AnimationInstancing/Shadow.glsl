// The shadow of an animated model, which differs from a static one only in having a bone texture.

#include "Props/Shadow.glsl"
