#include "Include/Tinted.glsl"
#include "Include/Transparent.glsl"
#pragma default _Dst One
