#include "Include/Tinted.glsl"
#include "Include/Transparent.glsl"
