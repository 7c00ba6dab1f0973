// Coloured lines that nothing hides.

#include "Include/Tinted.glsl"
#include "Include/Transparent.glsl"
#pragma default _ZTest Off
